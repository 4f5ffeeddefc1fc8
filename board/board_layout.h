// The live board's rectangles on the 1600 x 900 design grid, scaled to the screen.
#pragma once
#include <windows.h>
#include <cstdint>

enum { BOARD_COLUMN_COUNT = 11 };

struct BoardLayout {
    RECT boardFrame;
    RECT headerBand;
    RECT positionColumn;
    RECT resultsGrid;
    RECT titleBox;
    RECT clockBox;
    RECT countdownBox;
};

// Design unit to pixels: product first, then truncating division.
inline int32_t scaleX(int32_t units, int32_t screenWidth) { return units * screenWidth / 1600; }
inline int32_t scaleY(int32_t units, int32_t screenHeight) { return units * screenHeight / 900; }

// Pure computation; rowHeight is in design units, rowsShown rows of the grid.
BoardLayout computeBoardLayout(int32_t screenWidth, int32_t screenHeight,
                               const int32_t liveColumnWidths[BOARD_COLUMN_COUNT],
                               int32_t rowHeight, int32_t rowsShown);
