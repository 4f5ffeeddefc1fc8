// Where things are on the live board, for the mouse: the column separators of
// the header band, the cells of a shown row, the place cells, and where the
// in-place edit fields of a cell stand. Pure arithmetic on the layout, the
// screen size, the live column widths and the row height (design units), so
// the painter and the mouse handlers agree and a test needs no window.
#pragma once
#include <windows.h>

#include <cstdint>

#include "board/board_layout.h"
#include "ui/scroll_requests.h"

// Sum of the first k live widths (k = 0..11), design units.
int32_t columnWidthSum(const int32_t widths[BOARD_COLUMN_COUNT], int32_t k);

// x of the separator at the right edge of column i (0..10) in the header band.
// The painter draws the header lines here too.
int32_t columnSeparatorX(const BoardLayout* layout, int32_t screenWidth,
                         const int32_t widths[BOARD_COLUMN_COUNT], int32_t i);

// Strictly inside the header band's top and bottom.
bool inHeaderBand(const BoardLayout* layout, int32_t y);

// The separator (0..10) within 2 pixels of (x, y) in the header band, the
// higher one when two are that close; -1 when none.
int32_t separatorAt(const BoardLayout* layout, int32_t screenWidth,
                    const int32_t widths[BOARD_COLUMN_COUNT], int32_t x, int32_t y);

// The pixel band of shown row r: top < y < bottom is inside it.
void shownRowBand(const BoardLayout* layout, int32_t screenHeight, int32_t rowHeight, int32_t r,
                  int32_t* top, int32_t* bottom);

// The cells a click in results editing opens fields on.
enum EditCell {
    EDIT_CELL_NONE = -1,
    EDIT_CELL_LAPS,     // column 4: one field
    EDIT_CELL_TOTAL,    // column 5: hours, minutes, seconds, milliseconds
    EDIT_CELL_LAST_LAP, // column 8
    EDIT_CELL_BEST_LAP, // column 9
};

// The board column of a cell (4, 5, 8 or 9).
int32_t editCellColumn(EditCell cell);

// The shown row and cell strictly containing (x, y): edges and row borders
// belong to no cell. Returns EDIT_CELL_NONE and *row -1 when none.
EditCell editCellAt(const BoardLayout* layout, int32_t screenWidth, int32_t screenHeight,
                    const int32_t widths[BOARD_COLUMN_COUNT], int32_t rowHeight,
                    int32_t rowsShown, int32_t x, int32_t y, int32_t* row);

// The shown row whose place cell strictly contains (x, y); -1 when none.
int32_t placeCellAt(const BoardLayout* layout, int32_t screenHeight, int32_t rowHeight,
                    int32_t rowsShown, int32_t x, int32_t y);

// Where the fields of a cell of shown row r stand, in creation order: one
// rectangle (left, top, width, height in right, bottom) for the laps, four
// (hours, minutes, seconds, milliseconds) for a time. Returns their number.
struct FieldPlace {
    int32_t x, y, width, height;
};
int32_t editFieldPlaces(const BoardLayout* layout, int32_t screenWidth, int32_t screenHeight,
                        const int32_t widths[BOARD_COLUMN_COUNT], int32_t rowHeight, int32_t r,
                        EditCell cell, FieldPlace places[4]);

// The width a column drag gives: the travel in pixels converted to design
// units, so that the separator stays under the mouse, kept within 5..999.
int32_t resizedColumnWidth(int32_t startWidth, int32_t travelPixels, int32_t screenWidth);
