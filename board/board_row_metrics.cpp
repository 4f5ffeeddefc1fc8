#include "board/board_row_metrics.h"

#include <cstring>

#include "board/board_painter_fonts.h"
#include "files/rider_record.h"

BoardRowMetrics measureBoardRowMetrics(HDC dc, const DisplaySettings* settings,
                                       const RECT& boardFrame, const RECT& resultsGrid,
                                       int32_t W, int32_t H, int32_t entrantCount)
{
    BoardRowMetrics metrics = {0, 0, 0};
    // Only the fonts of columns 0..8 set the row height: a large best-lap or
    // transponder font must not make every row taller.
    int32_t pixels = 0;
    for (int n = BOARD_FONT_FIRST_COLUMN; n <= BOARD_FONT_FIRST_COLUMN + 8; ++n) {
        LOGFONTA font = boardFontLogFont(settings->fonts[n], W);
        font.lfUnderline = 0;
        font.lfStrikeOut = 0;
        HFONT created = CreateFontIndirectA(&font);
        HGDIOBJ previous = SelectObject(dc, created);
        TEXTMETRICA tm;
        std::memset(&tm, 0, sizeof tm);
        GetTextMetricsA(dc, &tm);
        const int32_t t = (int32_t)tm.tmHeight * 120 / 100;
        if (t > pixels) pixels = t;
        SelectObject(dc, previous);
        DeleteObject(created);
    }

    // The fonts are scaled by W/1600, so their pixels are brought back to
    // design units (times 900/H) like every other height of the board: the
    // rows that fit then do not depend on the screen size. Rounded up, so
    // that a row's pixel pitch rowHeight*H/900 is never less than measured.
    metrics.rowHeight = H > 0 ? (pixels * 900 + H - 1) / H : pixels;

    const int32_t room = boardFrame.bottom - resultsGrid.top;
    for (int32_t n = 0; n <= GRID_SLOTS; ++n) {
        if (metrics.rowHeight * n * H / 900 < room) metrics.rowsFit = n;
        else break;
    }
    metrics.rowsShown = entrantCount > metrics.rowsFit ? metrics.rowsFit : entrantCount;
    return metrics;
}

void computeBoardRowMetrics(HWND window, const DisplaySettings* settings,
                            int32_t* rowHeight, int32_t* rowsFit, int32_t* rowsShown,
                            const RECT& boardFrame, const RECT& resultsGrid,
                            int32_t screenWidth, int32_t screenHeight, int32_t entrantCount)
{
    HDC dc = GetDC(window);
    const BoardRowMetrics metrics = measureBoardRowMetrics(dc, settings, boardFrame, resultsGrid,
                                                           screenWidth, screenHeight, entrantCount);
    ReleaseDC(window, dc);
    *rowHeight = metrics.rowHeight;
    *rowsFit = metrics.rowsFit;
    *rowsShown = metrics.rowsShown;
}

BoardRelayoutPlan planBoardRelayout(HDC dc, const DisplaySettings* settings,
                                    const int32_t liveColumnWidths[BOARD_COLUMN_COUNT],
                                    int32_t W, int32_t H, int32_t entrantCount)
{
    BoardRelayoutPlan plan;
    // The frame and the grid's top do not depend on the rows.
    const BoardLayout rowless = computeBoardLayout(W, H, liveColumnWidths, 0, 0);
    plan.metrics = measureBoardRowMetrics(dc, settings, rowless.boardFrame, rowless.resultsGrid,
                                          W, H, entrantCount);
    plan.layout = computeBoardLayout(W, H, liveColumnWidths, plan.metrics.rowHeight,
                                     plan.metrics.rowsShown);
    plan.scrollBarShown = entrantCount > plan.metrics.rowsFit;
    plan.scrollMax = plan.scrollBarShown ? entrantCount - plan.metrics.rowsFit : 0;
    // A position kept from other metrics could point past the riders.
    plan.scrollPos = 0;
    return plan;
}

int32_t clampBoardScrollPos(int32_t boardScrollPos, int32_t rowsShown, int32_t entrantCount)
{
    int32_t rowsInUse = entrantCount < GRID_SLOTS ? entrantCount : GRID_SLOTS;
    int32_t last = rowsInUse - rowsShown;
    if (boardScrollPos > last) boardScrollPos = last;
    if (boardScrollPos < 0) boardScrollPos = 0;
    return boardScrollPos;
}
