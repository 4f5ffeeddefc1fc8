// The heat in hand: the grid's rider records, their classification and board
// texts, the race flags and clocks, and the race settings of the working race
// file. The main window owns one; the race routines take it by pointer.
#pragma once
#include <cstdint>

#include "files/race_file.h"
#include "race/classification.h"
#include "race/race_state.h"
#include "race/rider_records.h"

struct Heat {
    RiderRecord riderRecords[GRID_SLOTS];
    ClassificationRow classificationRows[GRID_SLOTS];
    BoardRow boardRows[GRID_SLOTS];
    RaceState race;

    RaceTitle title;
    RaceDurations durations;
    RaceOptions options;
};
