// The main window's board re-layout: row metrics, scroll position and bar.
#include "race/board_row_metrics.h"

#include "race/board_bitmaps.h"

#include "race/main_controls.h"
#include "race/main_window_state.h"

void relayoutBoardRows(HWND window)
{
    const int32_t entrantCount = app.heat.race.entrantCount;
    // New settings or a new grid: a logo or a flag may have changed on disk.
    forgetBoardBitmaps();
    computeBoardRowMetrics(window, &app.display, &app.rowHeight, &app.rowsFit, &app.rowsShown,
                           app.layout.boardFrame, app.layout.resultsGrid, app.screenWidth,
                           app.screenHeight, entrantCount);
    // A position kept from other metrics could point past the riders.
    app.boardScrollPos = 0;

    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    HWND bar = boardScrollBar();
    if (entrantCount > app.rowsFit) {
        ShowWindow(bar, SW_SHOWNORMAL);
        info.nMax = entrantCount - app.rowsFit;
    } else {
        ShowWindow(bar, SW_HIDE);
    }
    info.nPos = 0;
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // The layout of this message still has the old row metrics.
    app.layout = computeBoardLayout(app.screenWidth, app.screenHeight, app.liveColumnWidths,
                                    app.rowHeight, app.rowsShown);
}
