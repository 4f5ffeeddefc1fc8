// The heat's side of Start, of the race start (on the signal or by the first
// bike), of Stop and of Clear. The buttons' handlers (race_buttons.h) add the
// menus, the controls, the port and the results commit around these.
#pragma once
#include <windows.h>

#include <cstdint>

#include "race/heat.h"
#include "race/race_context.h"

// Start, once the port is drained: the Start sound when the countdown speaks
// and lasts over 1 s (waited for unless it is a custom file), then the heat
// armed with its countdown, announcements and best lap cleared, the folder
// "WebResults" made and the live results published.
void armRace(Heat* heat, const RaceContext* context);

// The race starts on the signal: start signal, clocks from now, the race
// running with no offset, every rider's total "00:00.000".
void startRace(Heat* heat, const RaceContext* context);

// The first grid slot (1..20) whose transponder is this one, 0 when none.
int32_t firstBikeSlot(const Heat* heat, const char* transponder);

// The race starts at the first bike's passing (slot 1..20, raw time as the
// decoder gave it): that time becomes the race offset and the rider's first
// lap is counted at race time 0.
void startOnFirstBike(Heat* heat, const RaceContext* context, int32_t slot, int64_t rawTimeMs);

// Stop: the heat is no longer armed; a running race ends with the end signal,
// every rider finished and the live results published.
void stopRace(Heat* heat, const RaceContext* context);

// Clear, after the operator said Yes: the heat ready to start again with
// fresh records and rows, the detailed results file and the results section
// rewritten (each failure shown in a box owned by owner), the clocks and
// their texts back to the start. The caller repaints the clock and countdown.
void clearResults(HWND owner, Heat* heat, const RaceContext* context);
