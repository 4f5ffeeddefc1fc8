// Rebuilding the board after the heat was read back from the working race
// file (race/heat_read_back.h: Load race, and the starting grid command): the
// riders' texts from the rider database, the results test, the commit, the
// clocks, the lap buttons and the board.
#pragma once
#include <windows.h>

// The whole rebuild, for the main window's heat.
void reloadGrid(HWND window);

// The board, its title, the clock and the countdown, redrawn in this order.
void redrawBoardAndClocks(HWND window);
