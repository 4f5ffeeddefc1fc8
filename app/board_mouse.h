// The main window's mouse over the board and its scroll bar: the cursor over
// the header's column separators, the column drag and the board scroll bar
// (board/board_scrolling.h), with what the window does around them.
#pragma once
#include <windows.h>

LRESULT onBoardMouseMove(HWND window, LPARAM position);
LRESULT onBoardSetCursor(HWND window);
LRESULT onBoardVScroll(HWND window, WPARAM request);
LRESULT onBoardLeftButtonUp(HWND window, LPARAM position);
// Another window took the mouse: the drag is dropped, no width changes.
LRESULT onBoardCaptureChanged(HWND window);
