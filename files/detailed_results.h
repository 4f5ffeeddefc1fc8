// "DetailResultats.res": the race handed from the main window to the detailed
// results viewer. Text mode (CR LF on disk), 21 lines, every value followed by
// a TAB:
//   ranking keyword TAB
//   20 times, in grid order: name TAB n TAB t1 TAB ... tn TAB
// where t1..tn are the race times (ms) of the slot's counted passings.
#pragma once
#include <cstdint>

#include "files/rider_record.h"

constexpr char DETAILED_RESULTS_FILE[] = "DetailResultats.res";

enum {
    DETAILED_RANKING_WIDTH = 23,        // the reader's keyword buffer
    DETAILED_MAX_PASSINGS = 5000,       // times a line holds at most
};

// Writes the ranking keyword and, for each of the 20 records, its name, its
// passingCount n (cut to 5000) and passingTimes[1..n]. Returns 1, or 0 when the
// file cannot be written whole (nothing shown: the caller reports it; the file
// stays as it was).
int writeDetailedResults(const RiderRecord riders[GRID_SLOTS], const char* ranking);

// Clears the keyword (23 bytes) and, in each of the 20 records, the name,
// passingCount and the first 5000 entries of passingTimes, lapTimes and
// positions; then reads the file: the keyword, and per record the name,
// passingCount = n and passingTimes[0..n-1] = t1..tn (one place lower than in
// the main window). A damaged file is read within bounds: a name is cut to 39
// characters and the keyword to 22, a count is held within 0..5000 (the times
// past the 5000th are skipped), and a line that ends early leaves the rest of
// its record cleared, its passingCount the number of times it holds. Returns 1, or 0 when the file cannot be opened (nothing
// changed).
int readDetailedResults(RiderRecord records[GRID_SLOTS], char* ranking);
