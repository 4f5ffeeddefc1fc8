// How many rider rows the live board shows, and how tall they are.
#pragma once
#include <windows.h>
#include <cstdint>

#include "board/board_layout.h"
#include "files/display_settings.h"

// The board's row metrics. rowHeight is in design units, 1/900 of the screen
// height, like every other height of the board (row pitch rowHeight*H/900).
struct BoardRowMetrics {
    int32_t rowHeight;
    int32_t rowsFit;    // rows that end above the board frame's bottom, 0..20
    int32_t rowsShown;  // min(rowsFit, entrantCount)
};

// rowHeight from the fonts of the columns bike number .. last lap (entries
// 3..11; the best-lap and transponder fonts do not count), measured in pixels
// on the window's device context and turned into design units; then the rows
// that fit between resultsGrid.top and boardFrame.bottom, and the rows shown
// for entrantCount riders.
void computeBoardRowMetrics(HWND window, const DisplaySettings* settings,
                            int32_t* rowHeight, int32_t* rowsFit, int32_t* rowsShown,
                            const RECT& boardFrame, const RECT& resultsGrid,
                            int32_t screenWidth, int32_t screenHeight, int32_t entrantCount);

// The same measured on any device context (a memory one in the tests).
BoardRowMetrics measureBoardRowMetrics(HDC dc, const DisplaySettings* settings,
                                       const RECT& boardFrame, const RECT& resultsGrid,
                                       int32_t screenWidth, int32_t screenHeight,
                                       int32_t entrantCount);

// The first board row to show: the scroll position kept inside 0 ..
// rows in use - rowsShown, so that no row past the riders (or past the 20
// board rows) is ever shown.
int32_t clampBoardScrollPos(int32_t boardScrollPos, int32_t rowsShown, int32_t entrantCount);

// What a board re-layout sets, measured on a device context: the row metrics
// for the fonts and riders, the layout with them, and the scroll bar, shown
// with the range 0 .. entrantCount - rowsFit when riders do not all fit,
// else hidden with range 0, at position 0 either way.
struct BoardRelayoutPlan {
    BoardRowMetrics metrics;
    BoardLayout layout;
    bool scrollBarShown;
    int32_t scrollMax;
    int32_t scrollPos;
};
BoardRelayoutPlan planBoardRelayout(HDC dc, const DisplaySettings* settings,
                                    const int32_t liveColumnWidths[BOARD_COLUMN_COUNT],
                                    int32_t screenWidth, int32_t screenHeight,
                                    int32_t entrantCount);
