// The results dialogs lay their contents out at fixed client pixels: their
// frame is sized around that client area whatever the system's borders.
#pragma once
#include <windows.h>

#include <cstdint>

// Sizes the dialog for a client area of width x height and centres it on the
// screen, its top-left corner kept on the screen.
void centreWithClientSize(HWND dialog, int32_t width, int32_t height);
