// The results commit (CMD_EDIT_RESULTS_OFF): leaves results editing, ranks the
// riders again, writes the results section of the working race file and
// repaints the board, so that file and board agree with the records in memory.
#pragma once
#include <windows.h>

#include <cstdint>

#include "race/heat.h"

// The whole commit for the main window: resultsEditMode 0, the in-place edit
// fields destroyed, rankForResultsCommit, the results section written (the
// file error is shown when it fails, and the commit goes on), resultsGrid
// repainted. Returns what writeResultsSection returned.
int32_t commitResults(HWND window, Heat* heat, const RECT* resultsGrid);

// The commit sent to the main window as its command, so that it completes
// before the caller goes on. False when the results section could not be
// written (the box has been shown): the file is then behind the race in hand.
bool commitResultsNow(HWND window);
