/*
 * Loads a bitmap file and draws it during a paint, always pairing BeginPaint with EndPaint.
 */
#include "bitmap_file_paint.h"

void paintBitmapFile(HWND window, const char* path, int x, int y, int width, int height)
{
    HBITMAP bitmap = (HBITMAP)LoadImageA(NULL, path, IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(window, &paint);
    if (bitmap) {
        // Width and height 0 let DrawState use the bitmap's own size.
        DrawStateA(dc, NULL, NULL, (LPARAM)bitmap, 0, x, y, 0, 0, DST_BITMAP);
        DeleteObject(bitmap);
    }
    EndPaint(window, &paint);
}
