// The vertical colour gradient of the live board and of the display dialog's
// preview: one filled one-pixel line per pixel row, every channel going from
// the top colour to the bottom one as c_top - MulDiv(i, c_top - c_bottom, span).
#pragma once
#include <windows.h>
#include <cstdint>

// Fills the rectangle with the gradient over its own height; nothing when
// the rectangle has no height.
void fillVerticalGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to);
