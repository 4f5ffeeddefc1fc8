/*
 * Turns a wanted client size into a frame size by the dialog's own styles, then centres that frame
 * on the screen.
 */
#include "results/dialog_frame.h"

void centreWithClientSize(HWND dialog, int32_t width, int32_t height)
{
    RECT frame = {0, 0, width, height};
    AdjustWindowRectEx(&frame, (DWORD)GetWindowLongPtrA(dialog, GWL_STYLE), FALSE,
                       (DWORD)GetWindowLongPtrA(dialog, GWL_EXSTYLE));
    const int32_t w = frame.right - frame.left;
    const int32_t h = frame.bottom - frame.top;
    const int32_t x = (GetSystemMetrics(SM_CXSCREEN) - w) / 2;
    const int32_t y = (GetSystemMetrics(SM_CYSCREEN) - h) / 2;
    // A frame wider than the screen, 1000 pixels on an 800 pixel screen, gives x = -100, which is
    // moved to 0.
    MoveWindow(dialog, x > 0 ? x : 0, y > 0 ? y : 0, w, h, FALSE);
}
