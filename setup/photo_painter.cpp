#include "setup/photo_painter.h"

void paintBitmapFileSized(HWND window, const char* path, int32_t x, int32_t y, int32_t width,
                          int32_t height)
{
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    HBITMAP bitmap =
        (HBITMAP)LoadImageA(NULL, path, IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
    if (bitmap) {
        DrawStateA(dc, NULL, NULL, (LPARAM)bitmap, 0, x, y, 0, 0, DST_BITMAP);
        DeleteObject(bitmap);
    }
    EndPaint(window, &paint);
}

bool insidePhotoArea(int32_t x, int32_t y)
{
    return x >= PHOTO_LEFT && x <= PHOTO_CLICK_RIGHT && y >= PHOTO_TOP && y <= PHOTO_BOTTOM;
}

RECT photoArea()
{
    RECT area = {PHOTO_LEFT, PHOTO_TOP, PHOTO_LEFT + PHOTO_WIDTH, PHOTO_BOTTOM};
    return area;
}
