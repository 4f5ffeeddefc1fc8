// How one counted passing is stored under the start rule, the personal and
// race best laps, and the finish rules that end a rider's race.
#pragma once
#include <cstdint>

#include "race/heat.h"

// A rider's passing arrays end here: the race stops when a rider reaches it,
// so no passing is ever stored past it.
enum { LAST_PASSING_INDEX = 4999 };

// Counts one passing for records[index] under the start rule keyword; the
// caller has set the record's passingTimeMs and currentLapMs. The staggered
// start takes a rider's first passing as his own start, the "Bis" signal start
// stores it at index 0 uncounted; the best lap is not taken from a partial
// first lap. newPersonalBest is 1 only when this lap beat an earlier best.
void recordPassing(RiderRecord records[GRID_SLOTS], int32_t index, const char* startRule);

// The record's best lap becomes the race best when it is strictly lower; the
// holder flag moves to it. A tie keeps the earlier holder.
void updateRaceBestLap(int32_t* raceBestLapMs, RiderRecord records[GRID_SLOTS], int32_t index);

// 1 when a rider of the grid (not an empty slot) has finished.
int32_t anyRiderFinished(const RiderRecord records[GRID_SLOTS]);

// The finish rules of the heat's race mode applied to records[index] after a
// counted passing: its finished flag may become 1. Ending the race on the
// signal is not here (Stop does it).
void applyFinishRules(Heat* heat, int32_t index);

// 1 when the heat is a race by laps ended by the signal and this record has
// just reached the lap target: the race stops and the rider hears no finish voice.
int32_t lapTargetEndsRace(const Heat* heat, const RiderRecord* record);

// Under "FINTEMPSFaire2Tours" in a race by time: once the race time of the
// rider with the most laps (the leader by laps and time, whatever the
// ranking) is up, the lap count at which riders finish is his laps + 2 (set
// once); a rider finishes when his laps reach it or more.
void setExtraLapsTarget(Heat* heat);
