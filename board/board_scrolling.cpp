#include "board/board_scrolling.h"

#include "app/board_editing.h"
#include "board/board_hit_zones.h"
#include "app/main_controls.h"
#include "app/main_window_state.h"

namespace {

struct BoardMouse {
    int32_t lastX;
    int32_t lastY;
    int32_t resizeActive;
    int32_t resizeColumn;
    int32_t resizeStartX;
};
BoardMouse mouse;

void redrawBoardRect(HWND window, const RECT& rect)
{
    RedrawWindow(window, &rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
}

void endDrag()
{
    mouse.resizeActive = 0;
    // Released last: ReleaseCapture sends WM_CAPTURECHANGED to this window.
    if (GetCapture() != NULL) ReleaseCapture();
}

}  // namespace

LRESULT onBoardMouseMove(HWND, LPARAM position)
{
    mouse.lastX = (int16_t)LOWORD(position);
    mouse.lastY = (int16_t)HIWORD(position);
    return 0;
}

LRESULT onBoardSetCursor(HWND)
{
    const bool overSeparator =
        separatorAt(&app.layout, app.screenWidth, app.liveColumnWidths, mouse.lastX, mouse.lastY) >= 0;
    const bool sizing = inHeaderBand(&app.layout, mouse.lastY) &&
                        (mouse.resizeActive == 1 || overSeparator);
    SetCursor(sizing ? app.sizeCursor : app.arrowCursor);
    return TRUE;
}

LRESULT onBoardVScroll(HWND window, WPARAM request)
{
    HWND bar = boardScrollBar();
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    const int32_t old = info.nPos;
    info.nPos = scrolledPosition(LOWORD(request), (int16_t)HIWORD(request), info.nPos, info.nMin,
                                 info.nMax);
    info.fMask = SIF_POS;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    app.boardScrollPos = info.nPos;
    if (info.nPos == old) return 0;

    destroyBoardEditFields(window);
    if (app.heat.race.readyToStart == 0) reformatBoardRows(&app.heat);
    redrawBoardRect(window, app.layout.boardFrame);
    return 0;
}

void startColumnResize(HWND window, int32_t x)
{
    const int32_t i =
        separatorAt(&app.layout, app.screenWidth, app.liveColumnWidths, mouse.lastX, mouse.lastY);
    if (i < 0) return;
    mouse.resizeActive = 1;
    mouse.resizeColumn = i;
    mouse.resizeStartX = x;
    // The release must come back here even outside the window.
    SetCapture(window);
}

LRESULT onBoardLeftButtonUp(HWND window, LPARAM position)
{
    const int32_t x = (int16_t)LOWORD(position);
    if (mouse.resizeActive == 1 && inHeaderBand(&app.layout, mouse.lastY)) {
        const int32_t column = mouse.resizeColumn;
        const int32_t width = resizedColumnWidth(app.liveColumnWidths[column],
                                                 x - mouse.resizeStartX, app.screenWidth);
        app.display.columnWidths[column] = width;
        app.liveColumnWidths[column] = width;
        RECT area = app.layout.boardFrame;
        if (x > mouse.resizeStartX)
            area.right = scaleX(columnWidthSum(app.liveColumnWidths, BOARD_COLUMN_COUNT) + 110,
                                app.screenWidth) + 200;
        redrawBoardRect(window, area);
    }
    endDrag();
    return 0;
}

LRESULT onBoardCaptureChanged(HWND)
{
    mouse.resizeActive = 0;
    return 0;
}
