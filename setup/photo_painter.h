// The rider's photo in the riders dialog: a bitmap file painted stretched into
// a fixed area of the dialog's client pixels (with paintBitmapFile).
#pragma once
#include <windows.h>

#include <cstdint>

enum {
    PHOTO_LEFT = 541,
    PHOTO_TOP = 31,
    PHOTO_WIDTH = 217,
    PHOTO_HEIGHT = 148,
    PHOTO_CLICK_RIGHT = 754,  // double-clicks count up to here
    PHOTO_BOTTOM = PHOTO_TOP + PHOTO_HEIGHT,
};

// True when a double-click at these client pixels picks or clears the photo.
bool insidePhotoArea(int32_t x, int32_t y);

// The area to repaint (erased) when the photo changes.
RECT photoArea();
