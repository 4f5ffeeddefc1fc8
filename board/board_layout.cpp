/*
 * Computes the board's rectangles from the screen size, the sum of the live column widths, the row
 * height and the number of rows shown. Positions are in units of the 1600 x 900 design grid,
 * scaled with scaleX and scaleY, and most are shifted 10 pixels right. The header band, place
 * column and results grid share edges: the band ends where the grid's rows begin, and the place
 * column ends where the grid starts.
 */
#include "board_layout.h"

static RECT makeRect(int32_t left, int32_t top, int32_t right, int32_t bottom)
{
    RECT r;
    r.left = left;
    r.top = top;
    r.right = right;
    r.bottom = bottom;
    return r;
}

BoardLayout computeBoardLayout(int32_t W, int32_t H,
                               const int32_t liveColumnWidths[BOARD_COLUMN_COUNT],
                               int32_t rowHeight, int32_t rowsShown)
{
    int32_t S = 0;
    // Example: eleven widths of 100 give S = 1100, so the grid's right edge is scaleX(1200) + 10.
    for (int i = 0; i < BOARD_COLUMN_COUNT; ++i) S += liveColumnWidths[i];

    const int32_t gridTop = scaleY(145, H);
    // Example: rowHeight 30 and 10 rows give a grid bottom of scaleY(445).
    const int32_t gridBottom = scaleY(rowHeight * rowsShown + 145, H);
    const int32_t gridRight = scaleX(S + 100, W) + 10;

    BoardLayout layout;
    layout.boardFrame = makeRect(scaleX(22, W) + 10, scaleY(115, H), scaleX(S + 110, W) + 10,
                                 scaleY(610, H));
    // W / 64 is 25 design units, unscaled by scaleX, and the place column shares this left edge.
    layout.headerBand = makeRect(W / 64 + 10, scaleY(123, H), gridRight, gridTop);
    layout.positionColumn = makeRect(W / 64 + 10, gridTop, scaleX(65, W) + 10, gridBottom);
    layout.resultsGrid = makeRect(scaleX(65, W) + 10, gridTop, gridRight, gridBottom);
    layout.titleBox = makeRect(W / 80 + 10, H / 90 + 50, 45 * W / 100 - 110, scaleY(110, H));
    layout.clockBox = makeRect(W / 32, scaleY(730, H), scaleX(480, W), scaleY(780, H));
    layout.countdownBox = makeRect(scaleX(560, W) + 10, scaleY(730, H), scaleX(560, W) + 90,
                                   scaleY(770, H));
    return layout;
}
