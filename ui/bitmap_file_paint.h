// Painting a .bmp file of the data folder into a window.
#pragma once
#include <windows.h>

// From inside the window's WM_PAINT: loads the file, begins painting, draws
// the bitmap with its top-left corner at (x, y), stretched to width x height
// (0, 0: its own size), deletes it and ends painting. A file that does not
// load paints nothing.
void paintBitmapFile(HWND window, const char* path, int x, int y, int width = 0, int height = 0);
