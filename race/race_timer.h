// The race's pieces of the main window's 10 ms timer: while the heat is
// armed, the countdown, then the decoder clock reset and the start; while
// the race runs, the race clock, the decoder's passings and the end checks.
#pragma once
#include "decoder/decoder_link.h"
#include "decoder/interface_settings.h"
#include "race/heat.h"
#include "race/race_context.h"

// The heat's decoder: the link whose race consumer the steps read, and the
// settings that name its model.
struct RaceDecoder {
    DecoderLink* link;
    const InterfaceSettings* settings;
};

void raceTimerSteps(Heat* heat, const RaceContext* context, const RaceDecoder* decoder);
