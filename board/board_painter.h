// The live results board: logo, frame, watermark, header band, place column,
// rider rows with their highlights and flags, race title, countdown and clock.
#pragma once
#include <windows.h>
#include <cstdint>

#include "board/board_layout.h"
#include "files/display_settings.h"
#include "race/classification.h"
#include "race/race_clock_text.h"

// Everything one paint reads; nothing in it is changed.
struct BoardPaintInput {
    const DisplaySettings* settings;
    const int32_t* liveColumnWidths;  // BOARD_COLUMN_COUNT design units
    int32_t rowHeight;                // from the row metrics
    int32_t rowsShown;
    BoardLayout layout;
    int32_t boardScrollPos;           // index of the first board row shown
    int32_t entrantCount;             // board rows in use; no row past them is shown
    int32_t screenWidth;              // W and H of the whole screen
    int32_t screenHeight;
    const char* title;                // displayTitle; "2" shows no title
    const char* countdown;
    const BoardRow* rows;             // the GRID_SLOTS board rows
    const RaceClockText* clock;
    int32_t international;            // 1: nation codes and flags, 0: clubs
};

// WM_PAINT: draws the whole board into a memory bitmap over the window
// background (colour 0), then copies the board's areas to the window in one
// blit, so the public never sees a half-drawn board.
void paintResultsBoard(HWND window, const BoardPaintInput* input);

// Draws the board onto a device context whose pixels already hold the window
// background. Files read: "images/drapeauArrivee.bmp",
// "images/drapeauAbandon.bmp", the logo and "paysDrapeaux/<code>.bmp",
// relative to the current directory; a missing one is simply not drawn.
void drawResultsBoard(HDC dc, const BoardPaintInput* input);

// The rectangles the painter owns in the client area: the logo, the title
// box, the board frame with the full width of its pen, the clock box and the
// countdown box. Only these are copied to the window, and the background
// erase leaves them to the painter. A title longer than its box is cut at the
// box's right edge: the race buttons stand there.
enum { BOARD_PAINT_AREA_COUNT = 5 };
void boardPaintAreas(const BoardLayout& layout, RECT areas[BOARD_PAINT_AREA_COUNT]);

// Whether column k (0..10) is shown, label and cells, at width w design
// units, whatever the screen size.
bool boardColumnShown(int column, int32_t width);
