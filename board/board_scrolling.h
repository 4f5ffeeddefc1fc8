// The mouse over the board and its scroll bar: the last mouse position, the
// cursor over the header's column separators, the column drag (pressed on a
// separator, released in the header band) and the board's scroll position.
// The main window's mouse handlers (app/board_mouse.h) run these on its view.
#pragma once
#include <windows.h>

#include <cstdint>

#include "board/board_view.h"

// WM_MOUSEMOVE: the last position, which the cursor shape and a drag's start
// are taken from.
void noteBoardMouse(LPARAM position);

// WM_SETCURSOR: true for the sizing cursor (in the header band, over a
// separator or while a drag runs), false for the arrow.
bool boardCursorSizes(const BoardView* view);

// WM_VSCROLL: the request applied to the board's scroll bar, and
// view->boardScrollPos set to its new position. True when it moved.
bool scrollBoard(HWND bar, WPARAM request, BoardView* view);

// First step of a press on the board (x from the message): a press on a
// separator in the header band starts a drag of that column, the mouse
// captured by window.
void startColumnResize(HWND window, const BoardView* view, int32_t x);

// WM_LBUTTONUP, first step: a drag released in the header band gives its
// column the width it was dragged to, in the view and in storedWidths (the
// display settings' column widths); true then, with the part of the board to
// repaint in area.
bool releaseColumnResize(LPARAM position, BoardView* view,
                         int32_t storedWidths[BOARD_COLUMN_COUNT], RECT* area);
// Then the drag ends, the mouse released.
void endColumnDrag();

// WM_CAPTURECHANGED: another window took the mouse; the drag is dropped, no
// width changes.
void dropColumnResize();
