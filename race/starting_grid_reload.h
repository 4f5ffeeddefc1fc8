// The heat read back from the working race file after the starting grid
// dialog: the grid and its results, the race title, the rider texts from the
// database and the results test, before the main window re-ranks, resets its
// clocks, lap buttons and board.
#pragma once
#include <windows.h>

#include "files/databases.h"
#include "race/heat.h"

// The main window's state for a freshly loaded grid (ready, no results
// editing, no riders, no title, records and rows cleared), then the results
// section read twice around the reset of the records and rows: the first
// read gives the names the rows are built from, the second puts back the
// laps, times and passings the reset cleared. The title is derived only from
// a successful second read. Then the rider texts are merged into the records
// and readyToStart says whether the grid has no results. Failures are shown
// in boxes owned by owner and the reload goes on with what it has.
void reloadGridFromRaceFile(HWND owner, Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                            const CountryEntry countries[COUNTRY_COUNT]);
