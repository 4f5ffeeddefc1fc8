// The board re-layout of the main window after the grid or the display
// settings changed.
#pragma once
#include <windows.h>

// As planBoardRelayout (board/board_row_metrics.h) plans it: the board back at
// its first row and the scroll bar set. The caller then redraws the board as
// its command requires.
void relayoutBoardRows(HWND window);
