// What one decoder passing does to a running heat: the slots it belongs to,
// lap protection, counting under the start rule, best laps, finish rules,
// classification, the stops, the sounds, the repaint and the live results.
#pragma once
#include <cstdint>

#include "race/heat.h"
#include "race/race_context.h"

// Applies the passing of a transponder ("%06d") at rawTimeMs (decoder time for
// a KX2, host time since perfReference for a KX1, before the race offset) to
// every grid slot that carries it and has not finished, retired riders
// included. Each counted passing is shown (board repainted at once) before
// the call goes on to the next slot.
void processPassing(Heat* heat, const RaceContext* context, const char* transponder,
                    int64_t rawTimeMs);

// Counts the passing that records[index] has just been timed with (its
// passingTimeMs and currentLapMs set): recordPassing, best laps, finish
// rules, classification, the stops, the sounds, the repaint. A decoder's
// passing (fromDecoder 1) is painted at once and publishes the live results
// when the rider has just finished; a manual lap (0) is erased at once and
// painted later, and publishes nothing.
void countPassing(Heat* heat, const RaceContext* context, int32_t index, int32_t fromDecoder);

// The race's reader of the decoder: a passing while the race runs goes to
// processPassing; while the heat waits for its first bike, the first passing
// of a grid rider starts the race, and the passings after it in the same read
// then count as race passings. Otherwise the passing is dropped.
void takeRacePassing(Heat* heat, const RaceContext* context, const char* transponder,
                     int64_t rawTimeMs);
