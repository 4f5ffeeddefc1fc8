// The mouse over the board and its scroll bar: the last mouse position, the
// cursor over the header's column separators, the column drag (pressed on a
// separator, released in the header band) and the board scroll bar.
#pragma once
#include <windows.h>

#include <cstdint>

LRESULT onBoardMouseMove(HWND window, LPARAM position);
LRESULT onBoardSetCursor(HWND window);
LRESULT onBoardVScroll(HWND window, WPARAM request);

// First step of a press on the board (x from the message): a press on a
// separator in the header band starts a drag of that column.
void startColumnResize(HWND window, int32_t x);
LRESULT onBoardLeftButtonUp(HWND window, LPARAM position);
// Another window took the mouse: the drag is dropped, no width changes.
LRESULT onBoardCaptureChanged(HWND window);
