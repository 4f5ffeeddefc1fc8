// The lap buttons beside the board: add one lap to a grid slot's rider as if
// the decoder had seen him (or start the race on him while the heat waits for
// its first bike), or take one lap away. With confirmManualLaps each asks
// first in a box owned by owner; the race's state is looked at again after the
// answer, since the timer runs on while the box is open.
#pragma once
#include <windows.h>

#include <cstdint>

#include "race/heat.h"
#include "race/race_context.h"

// slot 1..20.
void addManualLap(HWND owner, Heat* heat, const RaceContext* context, int32_t slot);
void removeManualLap(HWND owner, Heat* heat, const RaceContext* context, int32_t slot);

// The question of a lap button (TXT_MANUAL_LAP_ADD_QUESTION or _REMOVE_) for
// the slot's rider, bike number first, into text (160 bytes).
void manualLapQuestion(const Heat* heat, int32_t slot, int32_t adding, char* text);
