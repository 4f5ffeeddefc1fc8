/*
 * Passes board mouse, cursor and scroll messages to the column-resize and scroll helpers, and
 * redraws only the rectangles they report. A scroll that moved closes the in-place edit fields
 * first, because they stand over the rows of the old scroll position.
 */
#include "app/board_mouse.h"

#include "app/board_editing.h"
#include "app/main_controls.h"
#include "app/main_window_state.h"
#include "board/board_scrolling.h"

namespace {

void redrawBoardRect(HWND window, const RECT& rect)
{
    RedrawWindow(window, &rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
}

}  // namespace

LRESULT onBoardMouseMove(HWND, LPARAM position)
{
    noteBoardMouse(position);
    return 0;
}

LRESULT onBoardSetCursor(HWND)
{
    SetCursor(boardCursorSizes(&app) ? app.sizeCursor : app.arrowCursor);
    // Returning TRUE tells Windows the cursor is set, so the class cursor does not replace it.
    return TRUE;
}

LRESULT onBoardVScroll(HWND window, WPARAM request)
{
    if (!scrollBoard(boardScrollBar(), request, &app)) return 0;
    destroyBoardEditFields(window);
    if (app.heat.race.readyToStart == 0) reformatBoardRows(&app.heat);
    redrawBoardRect(window, app.layout.boardFrame);
    return 0;
}

LRESULT onBoardLeftButtonUp(HWND window, LPARAM position)
{
    RECT area;
    if (releaseColumnResize(position, &app, app.display.columnWidths, &area))
        redrawBoardRect(window, area);
    endColumnDrag();
    return 0;
}

LRESULT onBoardCaptureChanged(HWND)
{
    dropColumnResize();
    return 0;
}
