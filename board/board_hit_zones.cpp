/*
 * Hit-tests the live board in pixels. Every position is computed from design units with the same
 * product-then-division scaling as the layout, so the painter and the mouse land on the same
 * pixel. Separators are measured from the header band's left plus 40 units. Cells and edit fields
 * are measured from the results grid's left, and rows from the grid's top in steps of rowHeight *
 * H / 900. A column drag goes the other way, from pixels back to units.
 */
#include "board/board_hit_zones.h"

int32_t columnWidthSum(const int32_t widths[BOARD_COLUMN_COUNT], int32_t k)
{
    int32_t sum = 0;
    // k is capped at the column count, so k = 11 sums every width, and k <= 0 gives 0.
    for (int32_t i = 0; i < k && i < BOARD_COLUMN_COUNT; ++i) sum += widths[i];
    return sum;
}

int32_t columnSeparatorX(const BoardLayout* layout, int32_t W,
                         const int32_t widths[BOARD_COLUMN_COUNT], int32_t i)
{
    // 40 units of place column first; one product and one division, as every
    // other design position, so the line drawn and the line hit are the same.
    return layout->headerBand.left + scaleX(40 + columnWidthSum(widths, i + 1), W);
}

bool inHeaderBand(const BoardLayout* layout, int32_t y)
{
    return layout->headerBand.top < y && y < layout->headerBand.bottom;
}

int32_t separatorAt(const BoardLayout* layout, int32_t W,
                    const int32_t widths[BOARD_COLUMN_COUNT], int32_t x, int32_t y)
{
    if (!inHeaderBand(layout, y)) return -1;
    int32_t hit = -1;
    for (int32_t i = 0; i < BOARD_COLUMN_COUNT; ++i) {
        const int32_t d = x - columnSeparatorX(layout, W, widths, i);
        // There is no break, so a later separator within 2 pixels overwrites an earlier one and
        // the higher index wins.
        if (d >= -2 && d <= 2) hit = i;
    }
    return hit;
}

// Example: rowHeight 40 units, H = 900, r = 2: the band runs from grid top + 80 to grid top + 120,
// and its borders belong to neither row.
void shownRowBand(const BoardLayout* layout, int32_t H, int32_t rowHeight, int32_t r,
                  int32_t* top, int32_t* bottom)
{
    *top = layout->resultsGrid.top + r * rowHeight * H / 900;
    *bottom = layout->resultsGrid.top + (r + 1) * rowHeight * H / 900;
}

int32_t editCellColumn(EditCell cell)
{
    static const int32_t columns[] = {4, 5, 8, 9};
    // Indexed by the enum's value: LAPS 0 gives column 4, up to BEST_LAP 3 gives column 9.
    return cell == EDIT_CELL_NONE ? -1 : columns[cell];
}

EditCell editCellAt(const BoardLayout* layout, int32_t W, int32_t H,
                    const int32_t widths[BOARD_COLUMN_COUNT], int32_t rowHeight,
                    int32_t rowsShown, int32_t x, int32_t y, int32_t* row)
{
    const int32_t L = layout->resultsGrid.left;
    for (int32_t r = 0; r < rowsShown; ++r) {
        int32_t top, bottom;
        shownRowBand(layout, H, rowHeight, r, &top, &bottom);
        if (!(top < y && y < bottom)) continue;
        for (int c = EDIT_CELL_LAPS; c <= EDIT_CELL_BEST_LAP; ++c) {
            const int32_t k = editCellColumn((EditCell)c);
            // Unlike the separators, there are no 40 place units here: cells start at the grid's
            // own left.
            const int32_t S = columnWidthSum(widths, k);
            const int32_t left = L + scaleX(S, W);
            const int32_t right = L + scaleX(S + widths[k], W);
            if (left < x && x < right) {
                *row = r;
                return (EditCell)c;
            }
        }
    }
    *row = -1;
    return EDIT_CELL_NONE;
}

int32_t placeCellAt(const BoardLayout* layout, int32_t H, int32_t rowHeight, int32_t rowsShown,
                    int32_t x, int32_t y)
{
    const RECT& place = layout->positionColumn;
    if (!(place.left < x && x < place.right)) return -1;
    for (int32_t r = 0; r < rowsShown; ++r) {
        int32_t top, bottom;
        shownRowBand(layout, H, rowHeight, r, &top, &bottom);
        if (top < y && y < bottom) return r;
    }
    return -1;
}

int32_t editFieldPlaces(const BoardLayout* layout, int32_t W, int32_t H,
                        const int32_t widths[BOARD_COLUMN_COUNT], int32_t rowHeight, int32_t r,
                        EditCell cell, FieldPlace places[4])
{
    if (cell == EDIT_CELL_NONE) return 0;
    const int32_t L = layout->resultsGrid.left;
    const int32_t k = editCellColumn(cell);
    const int32_t S = columnWidthSum(widths, k);
    const int32_t w = widths[k];
    // The top is 2 pixels below the row's band; the height is 4 design units short of the row.
    const int32_t y = layout->resultsGrid.top + r * rowHeight * H / 900 + 2;
    const int32_t height = scaleY(rowHeight - 4, H);
    if (cell == EDIT_CELL_LAPS) {
        places[0] = {L + scaleX(S + 2, W), y, scaleX(w - 4, W), height};
        return 1;
    }
    // Example: w = 180 units gives q = 40. Hours start at S + 2, minutes at S + 41 and seconds at
    // S + 80, each 39 wide. The milliseconds start at S + 119 and are 59 wide, which is w / 3 - 1.
    const int32_t q = (2 * w) / 9;
    places[0] = {L + scaleX(S + 2, W), y, scaleX(q - 1, W), height};
    places[1] = {L + scaleX(S + q + 1, W), y, scaleX(q - 1, W), height};
    places[2] = {L + scaleX(S + (4 * w) / 9, W), y, scaleX(q - 1, W), height};
    places[3] = {L + scaleX(S + (6 * w) / 9 - 1, W), y, scaleX(w / 3 - 1, W), height};
    return 4;
}

int32_t resizedColumnWidth(int32_t startWidth, int32_t travelPixels, int32_t W)
{
    // Example: W = 800, a drag of 10 pixels gives 20 units. A width of 0 or less takes pixels as
    // units.
    const int32_t travelUnits = W > 0 ? travelPixels * 1600 / W : travelPixels;
    int32_t width = startWidth + travelUnits;
    if (width < 5) width = 5;
    if (width > 999) width = 999;
    return width;
}
