// What the board keeps between the main window's messages: the screen it is
// laid out for, the live column widths (the working copy of the display
// settings' widths that every x position comes from), the row metrics, the
// scroll position and the layout of the current message. The main window's
// state extends this record; the board's routines take it alone.
#pragma once
#include <cstdint>

#include "board/board_layout.h"

struct BoardView {
    // Screen and board geometry, recomputed for every message.
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t liveColumnWidths[BOARD_COLUMN_COUNT];
    int32_t rowHeight;
    int32_t rowsFit;
    int32_t rowsShown;
    int32_t boardScrollPos;
    BoardLayout layout;
};
