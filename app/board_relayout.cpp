// The main window's board re-layout: row metrics, scroll position and bar.
#include "app/board_relayout.h"

#include "app/main_controls.h"
#include "app/main_window_state.h"
#include "board/board_bitmaps.h"
#include "board/board_row_metrics.h"

void relayoutBoardRows(HWND window)
{
    // New settings or a new grid: a logo or a flag may have changed on disk.
    forgetBoardBitmaps();
    HDC dc = GetDC(window);
    const BoardRelayoutPlan plan = planBoardRelayout(dc, &app.display, app.liveColumnWidths,
                                                     app.screenWidth, app.screenHeight,
                                                     app.heat.race.entrantCount);
    ReleaseDC(window, dc);
    app.rowHeight = plan.metrics.rowHeight;
    app.rowsFit = plan.metrics.rowsFit;
    app.rowsShown = plan.metrics.rowsShown;
    app.boardScrollPos = plan.scrollPos;

    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    info.nMax = plan.scrollMax;
    info.nPos = plan.scrollPos;
    HWND bar = boardScrollBar();
    ShowWindow(bar, plan.scrollBarShown ? SW_SHOWNORMAL : SW_HIDE);
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // The layout of this message still has the old row metrics.
    app.layout = plan.layout;
}
