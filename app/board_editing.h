// Results editing on the board: a click in editing mode opens numeric fields
// over a rider's laps, total, last lap or best lap; each keystroke goes into
// the row and the rider's record (board_edit_values.h). A Ctrl+click in a
// place cell retires a rider or cancels it, after a question.
#pragma once
#include <windows.h>

#include "race/heat.h"

void onEditResultsOn(HWND window);
// WM_LBUTTONDOWN on the main window.
LRESULT onBoardLeftButtonDown(HWND window, LPARAM position);
// WM_COMMAND of a field 4201..4213; only EN_CHANGE is handled.
void onEditFieldCommand(HWND window, WORD id, WORD notification);

void destroyBoardEditFields(HWND window);
// Board texts from the classification rows as they stand, in their order.
void reformatBoardRows(Heat* heat);
