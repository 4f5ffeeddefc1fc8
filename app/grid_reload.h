// Rebuilding the heat after its results section was read back from the
// working race file (Load race, and the starting grid command): records and
// rows, the title, the riders' texts from the rider database, the results
// test, the commit, the clocks, the lap buttons and the board.
#pragma once
#include <windows.h>

#include "race/heat.h"

// The race title of the results section read again: displayTitle and
// international from raceName (missing section: reported, title left empty).
void rereadRaceTitle(HWND owner, Heat* heat);

// The whole rebuild, for the main window's heat.
void reloadGrid(HWND window);

// The board, its title, the clock and the countdown, redrawn in this order.
void redrawBoardAndClocks(HWND window);
