/*
 * Keeps one file-scope mouse record shared by every handler here: the position last noted on a
 * move is what the cursor test and a press's separator test read. A press on a separator marks a
 * drag, keeps its x and captures the mouse; the release turns the x travelled into the column's
 * width; endColumnDrag or dropColumnResize then clears the mark.
 */
#include "board/board_scrolling.h"

#include "board/board_hit_zones.h"

namespace {

struct BoardMouse {
    int32_t lastX;
    int32_t lastY;
    int32_t resizeActive;
    int32_t resizeColumn;
    int32_t resizeStartX;
};
// Zero-initialised at namespace scope, so no drag is active before the first press.
BoardMouse mouse;

}  // namespace

void noteBoardMouse(LPARAM position)
{
    // Cast to signed 16 bits so that, under capture, positions left of or above the client area
    // come out negative.
    mouse.lastX = (int16_t)LOWORD(position);
    mouse.lastY = (int16_t)HIWORD(position);
}

bool boardCursorSizes(const BoardView* view)
{
    const bool overSeparator = separatorAt(&view->layout, view->screenWidth,
                                           view->liveColumnWidths, mouse.lastX, mouse.lastY) >= 0;
    return inHeaderBand(&view->layout, mouse.lastY) &&
           (mouse.resizeActive == 1 || overSeparator);
}

bool scrollBoard(HWND bar, WPARAM request, BoardView* view)
{
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    const int32_t old = info.nPos;
    info.nPos = scrolledPosition(LOWORD(request), (int16_t)HIWORD(request), info.nPos, info.nMin,
                                 info.nMax);
    // Only the position is written back; range and page stay as they were.
    info.fMask = SIF_POS;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    view->boardScrollPos = info.nPos;
    return info.nPos != old;
}

void startColumnResize(HWND window, const BoardView* view, int32_t x)
{
    const int32_t i = separatorAt(&view->layout, view->screenWidth, view->liveColumnWidths,
                                  mouse.lastX, mouse.lastY);
    if (i < 0) return;
    mouse.resizeActive = 1;
    mouse.resizeColumn = i;
    mouse.resizeStartX = x;
    // The release must come back here even outside the window.
    SetCapture(window);
}

bool releaseColumnResize(LPARAM position, BoardView* view,
                         int32_t storedWidths[BOARD_COLUMN_COUNT], RECT* area)
{
    const int32_t x = (int16_t)LOWORD(position);
    if (mouse.resizeActive != 1 || !inHeaderBand(&view->layout, mouse.lastY)) return false;
    const int32_t column = mouse.resizeColumn;
    const int32_t width = resizedColumnWidth(view->liveColumnWidths[column],
                                             x - mouse.resizeStartX, view->screenWidth);
    storedWidths[column] = width;
    view->liveColumnWidths[column] = width;
    *area = view->layout.boardFrame;
    // When the column grew, the repaint reaches right to the scaled sum of all widths plus 110
    // design units, then 200 pixels more.
    if (x > mouse.resizeStartX)
        area->right = scaleX(columnWidthSum(view->liveColumnWidths, BOARD_COLUMN_COUNT) + 110,
                             view->screenWidth) + 200;
    return true;
}

void endColumnDrag()
{
    mouse.resizeActive = 0;
    // Released last: ReleaseCapture sends WM_CAPTURECHANGED to this window.
    if (GetCapture() != NULL) ReleaseCapture();
}

void dropColumnResize()
{
    mouse.resizeActive = 0;
}
