/*
 * Hit-tests and repaint area for the rider's photo, built from the fixed pixel constants.
 */
#include "setup/photo_painter.h"

bool insidePhotoArea(int32_t x, int32_t y)
{
    return x >= PHOTO_LEFT && x <= PHOTO_CLICK_RIGHT && y >= PHOTO_TOP && y <= PHOTO_BOTTOM;
}

RECT photoArea()
{
    RECT area = {PHOTO_LEFT, PHOTO_TOP, PHOTO_LEFT + PHOTO_WIDTH, PHOTO_BOTTOM};
    return area;
}
