// What the decoder link reads and sets of the heat it serves: whether a race
// or a transponder test takes the passings, the race's start for the times of
// the link report, the clock reset of this heat and the time base of the
// host-timed passings. The race engine's RaceState extends this record, so
// the link works on the heat's own fields and never on a copy.
#pragma once
#include <cstdint>

struct DecoderHeatState {
    int32_t raceArmed;      // Start pressed, race not started yet
    int32_t raceRunning;
    int32_t scanMode;       // a transponder test runs
    int32_t raceStartTick;  // GetTickCount at the race start
    int32_t decoderSynced;  // decoder clock reset for this heat

    // Passing time base: QueryPerformanceFrequency, and the counter at the
    // clock reset and again at the start.
    int64_t perfFrequency;
    int64_t perfReference;
};
