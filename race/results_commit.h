// The results commit (CMD_EDIT_RESULTS_OFF): leaves results editing, ranks the
// riders again, writes the results section of the working race file and
// repaints the board, so that file and board agree with the records in memory.
#pragma once
#include <windows.h>

#include <cstdint>

#include "race/heat.h"

// Ranks and formats the rows by the heat's ranking keyword; while the heat has
// no results yet (readyToStart 1) the records are reset for a new heat and the
// rows rebuilt in grid order from them. The records are then what the results
// section must receive.
void rankForResultsCommit(Heat* heat);

// The whole commit for the main window: resultsEditMode 0, the in-place edit
// fields destroyed, rankForResultsCommit, the results section written (the
// file error is shown when it fails, and the commit goes on), resultsGrid
// repainted. Returns what writeResultsSection returned.
int32_t commitResults(HWND window, Heat* heat, const RECT* resultsGrid);
