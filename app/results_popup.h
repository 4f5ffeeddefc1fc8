// The Results button's pop-up menu and its Detailed results item.
#pragma once
#include <windows.h>

#include <cstdint>

#include "race/heat.h"

// CMD_RESULTS_MENU: the results pop-up at the mouse cursor; the chosen item
// comes back to the window as an ordinary WM_COMMAND.
void onResultsMenu(HWND window, HMENU resultsPopup);

// Writes the heat into "DetailResultats.res" for the viewer. 1 when written;
// else the failure is shown (owned by window) and 0 is returned, so that the
// viewer does not open on an older race's file.
int32_t handOverToViewer(HWND window, const Heat* heat);

// CMD_DETAILED_RESULTS: the results commit, the hand-over, then the viewer.
void onDetailedResults(HWND window, HINSTANCE instance, const Heat* heat);
