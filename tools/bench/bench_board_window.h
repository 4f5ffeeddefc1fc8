// A borderless window the size of a screen that paints a live board, for the
// figures that measure real repaints.
#pragma once
#include <windows.h>

#include <cstdint>

#include "board/board_painter.h"

// The window paints *input with paintResultsBoard at every WM_PAINT; input
// must outlive it. Fill input before the first paint (see settleBenchWindow).
HWND createBenchBoardWindow(const BoardPaintInput* input, int32_t width, int32_t height);

// Dispatches the queue for about 200 ms, so the window has appeared.
void settleBenchWindow();
