/*
 * Paints the live results board. drawResultsBoard takes everything from a BoardPaintInput and
 * draws onto any device context in a fixed order: logo, background, watermark, fills, lines,
 * title, header labels, rows and clocks. A Painter holds the prefix sums of the column widths and
 * the range of rows shown, computed once per paint. paintResultsBoard double-buffers the drawing:
 * it draws the invalid part into a kept off-screen bitmap, then copies back only where the board's
 * own areas lie. The fonts and pens of one paint are gathered in GdiObjects and deleted once the
 * device context is restored. Bitmaps come from the board_bitmaps cache, looked up again at each
 * draw.
 */
#include "board/board_painter.h"

#include <cstdio>
#include <cstring>

#include "board/board_bitmaps.h"
#include "board/board_hit_zones.h"
#include "board/board_painter_fonts.h"
#include "board/board_row_metrics.h"
#include "files/rider_record.h"
#include "resources/texts.h"
#include "ui/vertical_gradient.h"

namespace {

const char WATERMARK_TEXT[] = "Brenvik Dezozazuv";
const char VERSION_TEXT[] = "v 1.1.d";
// These are relative paths: boardBitmap makes them full with GetFullPathNameA against the current
// directory.
const char FINISH_FLAG_FILE[] = "images/drapeauArrivee.bmp";
const char ABANDON_FLAG_FILE[] = "images/drapeauAbandon.bmp";

const COLORREF BLACK = RGB(0, 0, 0);
const COLORREF PLACE_COLUMN_FLAT = RGB(255, 255, 200);
const COLORREF REMAINING_GREEN = RGB(0, 150, 0);
const COLORREF ELAPSED_DARK_RED = RGB(150, 0, 0);
const int FRAME_PEN_WIDTH = 2;
// With a width of 2 this is 1 pixel.
const int FRAME_PEN_REACH = FRAME_PEN_WIDTH / 2;  // pixels past the line's own

// One paint's device context, sizes and the sums of the column widths.
struct Painter {
    HDC dc;
    const BoardPaintInput* in;
    const DisplaySettings* settings;
    const BoardLayout* layout;
    int32_t W, H;
    // There are 12 entries: S[0] = 0 and S[11] = the sum of all widths.
    int32_t S[BOARD_COLUMN_COUNT + 1];  // S[k]: sum of the first k widths
    int32_t firstRow;                   // board row shown in line 0
    int32_t rowCount;                   // lines drawn
};

COLORREF color(const Painter& p, int entry) { return (COLORREF)p.settings->colors[entry]; }

int32_t columnWidth(const Painter& p, int column) { return p.in->liveColumnWidths[column]; }

// Design units across to pixels.
int32_t ux(const Painter& p, int32_t units) { return units * p.W / 1600; }

// Top of the text line of shown row i.
int32_t rowTextY(const Painter& p, int32_t i)
{
    // The text sits one twelfth of a row below its band. Example: rowHeight 36, H = 900, i = 2
    // gives grid top + (3 + 72) * 900 / 900 = grid top + 75.
    return p.layout->resultsGrid.top + (p.in->rowHeight / 12 + i * p.in->rowHeight) * p.H / 900;
}

// Pixel offset of row j's band from the grid top.
int32_t rowOffset(const Painter& p, int32_t j) { return j * p.in->rowHeight * p.H / 900; }

void fillRect(HDC dc, LONG left, LONG top, LONG right, LONG bottom, COLORREF c)
{
    RECT r = {left, top, right, bottom};
    // The stock DC brush takes its colour from SetDCBrushColor, so no brush is created per fill.
    SetDCBrushColor(dc, c);
    FillRect(dc, &r, (HBRUSH)GetStockObject(DC_BRUSH));
}

// The same gradient repeated in every shown row's band.
void fillRowGradients(const Painter& p, const RECT& r, COLORREF from, COLORREF to)
{
    const int32_t rows = p.in->rowsShown;
    if (rows <= 0) return;
    // Each band is the rectangle's height divided by rows, while its top comes from rowOffset.
    // With truncation, the two can differ by a pixel.
    const int32_t span = (r.bottom - r.top) / rows;
    for (int32_t j = 0; j < rows; ++j) {
        const LONG top = r.top + rowOffset(p, j);
        const RECT band = {r.left, top, r.right, top + span};
        fillVerticalGradient(p.dc, band, from, to);
    }
}

void line(HDC dc, int32_t x0, int32_t y0, int32_t x1, int32_t y1)
{
    MoveToEx(dc, x0, y0, NULL);
    LineTo(dc, x1, y1);
}

void text(HDC dc, int32_t x, int32_t y, UINT align, const char* s)
{
    // TA_TOP is always added, so y is the top of the text.
    SetTextAlign(dc, align | TA_TOP);
    TextOutA(dc, x, y, s, (int)std::strlen(s));
}

// Copies a bitmap at its own size with its top-left corner at (x, y).
void drawBitmap(const Painter& p, const BoardBitmap* bitmap, int32_t x, int32_t y)
{
    if (!bitmap) return;
    // The bitmap is copied at its own size; a NULL bitmap (no file, or none readable) draws
    // nothing.
    BitBlt(p.dc, x, y, bitmap->width, bitmap->height, bitmap->dc, 0, 0, SRCCOPY);
}

// Fonts, pens and the previous objects of the device context for one paint.
struct GdiObjects {
    // One paint makes at most 17 fonts: watermark, title, header, up to 11 columns, places and two
    // for the clocks.
    HFONT fonts[24];
    int fontCount;
    // drawLines makes 3 pens, within the 4 here.
    HPEN pens[4];
    int penCount;
};

HFONT makeFont(GdiObjects* objects, const LOGFONTA& font)
{
    HFONT created = CreateFontIndirectA(&font);
    // A font is kept for deletion only while there is room in the array.
    if (objects->fontCount < (int)(sizeof objects->fonts / sizeof objects->fonts[0]))
        objects->fonts[objects->fontCount++] = created;
    return created;
}

HPEN makePen(GdiObjects* objects, int width, COLORREF c)
{
    HPEN created = CreatePen(PS_SOLID, width, c);
    objects->pens[objects->penCount++] = created;
    return created;
}

void drawBackground(const Painter& p)
{
    const RECT& frame = p.layout->boardFrame;
    const RECT& band = p.layout->headerBand;
    const RECT& grid = p.layout->resultsGrid;
    const COLORREF c2 = color(p, BOARD_COLOR_BACKGROUND);
    // These fills cover the strip above the header band, the strips left and right of it, and
    // everything from the grid's top down to the frame's bottom. Each stops 1 pixel short of the
    // frame so its lines stay clear. drawFills may then paint over the part under the grid.
    fillRect(p.dc, band.left, frame.top + 1, band.right, band.top - 1, c2);
    fillRect(p.dc, frame.left + 1, frame.top + 1, band.left, frame.bottom - 1, c2);
    fillRect(p.dc, band.right, frame.top + 2, frame.right - 1, frame.bottom - 1, c2);
    fillRect(p.dc, band.left, grid.top + 1, band.right, frame.bottom - 1, c2);
}

// Example: 200 becomes 190 and 5 becomes 0, so the watermark is just darker than the background.
int darkened(int channel) { return channel < 10 ? 0 : channel - 10; }

void drawWatermark(const Painter& p, GdiObjects* objects)
{
    const RECT& frame = p.layout->boardFrame;
    // The font height is a twelfth of the frame's width.
    SelectObject(p.dc, makeFont(objects, plainLogFont("Arial Black", (frame.right - frame.left) / 12)));
    SetBkMode(p.dc, TRANSPARENT);
    const COLORREF c2 = color(p, BOARD_COLOR_BACKGROUND);
    SetTextColor(p.dc, RGB(darkened(GetRValue(c2)), darkened(GetGValue(c2)), darkened(GetBValue(c2))));
    const int32_t x = (frame.left + frame.right) / 2;
    // The first text is centred across the frame 170 design units down; the second sits at a third
    // of the screen height.
    text(p.dc, x, 170 * p.H / 900, TA_CENTER, WATERMARK_TEXT);
    text(p.dc, x, p.H / 3, TA_CENTER, VERSION_TEXT);
}

void drawFills(const Painter& p)
{
    const COLORREF c8 = color(p, BOARD_COLOR_HEADER_TOP);
    const COLORREF c9 = color(p, BOARD_COLOR_HEADER_BOTTOM);
    const RECT& band = p.layout->headerBand;
    const RECT& place = p.layout->positionColumn;
    const RECT& grid = p.layout->resultsGrid;

    // One switch for both: equal header colours make the band and the place
    // column flat, any difference makes both gradients.
    if (p.settings->colors[BOARD_COLOR_HEADER_TOP] == p.settings->colors[BOARD_COLOR_HEADER_BOTTOM]) {
        fillRect(p.dc, band.left, band.top, band.right, band.bottom, c8);
        // The flat place column takes a fixed colour, not one from the settings.
        fillRect(p.dc, place.left, place.top, place.right, place.bottom, PLACE_COLUMN_FLAT);
    } else {
        fillVerticalGradient(p.dc, band, c8, c9);
        // The place column's gradient uses fixed colours, repeated in every row.
        fillRowGradients(p, place, RGB(255, 255, 255), RGB(215, 215, 160));
    }

    const COLORREF c10 = color(p, BOARD_COLOR_GRID_TOP);
    const COLORREF c11 = color(p, BOARD_COLOR_GRID_BOTTOM);
    // Equal grid colours give a flat fill. Otherwise the style picks one gradient over the whole
    // grid or one per row, and any other style leaves the background.
    if (p.settings->colors[BOARD_COLOR_GRID_TOP] == p.settings->colors[BOARD_COLOR_GRID_BOTTOM])
        fillRect(p.dc, grid.left, grid.top, grid.right, grid.bottom, c10);
    else if (p.settings->style == DISPLAY_STYLE_GRADIENT)
        fillVerticalGradient(p.dc, grid, c10, c11);
    else if (p.settings->style == DISPLAY_STYLE_RELIEF)
        fillRowGradients(p, grid, c10, c11);
}

void drawLines(const Painter& p, GdiObjects* objects)
{
    const RECT& frame = p.layout->boardFrame;
    const RECT& band = p.layout->headerBand;
    const RECT& place = p.layout->positionColumn;
    const RECT& grid = p.layout->resultsGrid;

    SelectObject(p.dc, makePen(objects, FRAME_PEN_WIDTH, BLACK));
    // The top and right lines are drawn 1 pixel inside the frame rectangle.
    line(p.dc, frame.left, frame.top + 1, frame.right - 1, frame.top + 1);
    line(p.dc, frame.left, frame.bottom - 1, frame.right - 1, frame.bottom - 1);
    line(p.dc, frame.left, frame.top + 1, frame.left, frame.bottom - 1);
    line(p.dc, frame.right - 1, frame.top + 1, frame.right - 1, frame.bottom - 1);

    const COLORREF c12 = color(p, BOARD_COLOR_LINES);
    SelectObject(p.dc, makePen(objects, 2, c12));
    line(p.dc, band.left, band.top, band.right, band.top);
    line(p.dc, band.left, band.bottom, band.right, band.bottom);
    // The left line starts 1 pixel higher to join the top line.
    line(p.dc, band.left, band.top - 1, band.left, band.bottom);
    line(p.dc, band.right, band.top, band.right, band.bottom);
    line(p.dc, place.left, place.top, place.left, place.bottom);
    line(p.dc, grid.right, grid.top, grid.right, grid.bottom);
    // Row lines run from the place column's left to the grid's right, below each shown row.
    for (int32_t k = 1; k <= p.in->rowsShown; ++k) {
        const int32_t y = grid.top + rowOffset(p, k);
        line(p.dc, place.left, y, grid.right, y);
    }

    SelectObject(p.dc, makePen(objects, 1, c12));
    // This line lies W / 40 pixels into the band and sets off the place label.
    line(p.dc, band.left + p.W / 40, band.top, band.left + p.W / 40, band.bottom);
    for (int k = 1; k <= BOARD_COLUMN_COUNT; ++k) {
        // This is the same function the mouse's hit test uses, so a drag picks up the line drawn
        // here.
        const int32_t x = columnSeparatorX(p.layout, p.W, p.in->liveColumnWidths, k - 1);
        line(p.dc, x, band.top, x, band.bottom);
    }
    const int32_t rowsBottom = grid.top + rowOffset(p, p.in->rowsShown);
    line(p.dc, grid.left, grid.top, grid.left, rowsBottom);
    for (int k = 1; k < BOARD_COLUMN_COUNT; ++k) {
        // Measured from the grid's left without the 40 place units. The band's left (25 units)
        // plus 40 units is the grid's 65, up to rounding, so these lines meet the header's.
        const int32_t x = grid.left + ux(p, p.S[k]);
        line(p.dc, x, grid.top, x, rowsBottom);
    }
    // The right edge runs down to the grid's bottom; the inner lines stop at the last row shown.
    const int32_t right = grid.left + ux(p, p.S[BOARD_COLUMN_COUNT]);
    line(p.dc, right, grid.top, right, grid.bottom);
}

void drawTitle(const Painter& p, GdiObjects* objects)
{
    // "2" is what a race without a name stores.
    if (std::strcmp(p.in->title, "2") == 0) return;
    SelectObject(p.dc, makeFont(objects, boardFontLogFont(p.settings->fonts[BOARD_FONT_TITLE], p.W)));
    SetBkMode(p.dc, OPAQUE);
    SetBkColor(p.dc, color(p, BOARD_COLOR_TITLE));
    SetTextColor(p.dc, (COLORREF)p.settings->fontColors[BOARD_FONT_TITLE]);
    text(p.dc, p.layout->titleBox.left + 5, p.layout->titleBox.top, TA_LEFT, p.in->title);
}

// Where each column's label and cells stand, in design units from the left of
// the header band (labels) or of the grid (cells).
struct ColumnPlace {
    UINT align;
    int32_t labelX;
    int32_t cellX;
};

// labelX counts from the header band's left and cellX from the grid's, which lies 40 units further
// right, so most labels are offset 40 from their cells. Right-aligned columns anchor at the
// column's right edge, S[k + 1].
ColumnPlace columnPlace(const Painter& p, int k)
{
    const int32_t* S = p.S;
    switch (k) {
    case 0: return {TA_CENTER, columnWidth(p, 0) / 2 + 40, columnWidth(p, 0) / 2};
    case 1: return {TA_LEFT, columnWidth(p, 0) + 50, columnWidth(p, 0) + 10};
    case 2:
    case 3: return {TA_LEFT, S[k] + 50, S[k] + 10};
    case 4: return {TA_RIGHT, S[5] + 35, S[5] - 5};
    case 10: return {TA_CENTER, S[10] + columnWidth(p, 10) / 2 + 40, S[10] + columnWidth(p, 10) / 2};
    default: return {TA_RIGHT, S[k + 1] + 35, S[k + 1] - 10};
    }
}

const char* columnLabel(const Painter& p, int k)
{
    static const TextId labels[BOARD_COLUMN_COUNT] = {
        TXT_BOARD_BIKE, TXT_BOARD_NAME, TXT_BOARD_CATEGORY, TXT_BOARD_CLUB, TXT_BOARD_LAPS,
        TXT_BOARD_TOTAL, TXT_BOARD_GAP_LEADER, TXT_BOARD_GAP_PREVIOUS, TXT_BOARD_LAST_LAP,
        TXT_BOARD_BEST_LAP, TXT_BOARD_TRANSPONDER};
    // The fourth column's label follows international: 0 gives the club, 1 the nation, and any
    // other value leaves it blank.
    if (k == 3) {
        if (p.in->international == 0) return tx(TXT_BOARD_CLUB);
        if (p.in->international == 1) return tx(TXT_BOARD_NATION);
        return "";
    }
    return tx(labels[k]);
}

void drawHeaderLabels(const Painter& p, GdiObjects* objects)
{
    SelectObject(p.dc, makeFont(objects, boardFontLogFont(p.settings->fonts[BOARD_FONT_HEADER], p.W)));
    SetBkMode(p.dc, TRANSPARENT);
    SetTextColor(p.dc, (COLORREF)p.settings->fontColors[BOARD_FONT_HEADER]);
    const int32_t left = p.layout->headerBand.left;
    // Labels sit 125 design units down.
    const int32_t y = 125 * p.H / 900;
    text(p.dc, left + p.W / 80, y, TA_CENTER, tx(TXT_BOARD_PLACE));
    for (int k = 0; k < BOARD_COLUMN_COUNT; ++k) {
        // A hidden column gets neither label nor cells, because drawColumn applies the same test.
        if (!boardColumnShown(k, columnWidth(p, k))) continue;
        const ColumnPlace place = columnPlace(p, k);
        text(p.dc, left + ux(p, place.labelX), y, place.align, columnLabel(p, k));
    }
    // The finish label stands 58 units past the last column's right edge.
    text(p.dc, left + ux(p, p.S[BOARD_COLUMN_COUNT] + 58), y, TA_CENTER, tx(TXT_BOARD_FINISH));
}

const char* cellText(const BoardRow& row, int k)
{
    switch (k) {
    case 0: return row.bikeNumber;
    case 1: return row.name;
    case 2: return row.category;
    case 3: return row.club;
    case 4: return row.lapsText;
    case 5: return row.totalText;
    case 6: return row.gapToLeaderText;
    case 7: return row.gapToPreviousText;
    case 8: return row.lastLapText;
    case 9: return row.bestLapText;
    default: return row.transponder;
    }
}

// The opaque highlight behind a cell, or -1 for none.
int cellHighlight(const BoardRow& row, int k)
{
    // Only the bike number shows a passing, and only the best lap shows the best-lap colours.
    if (k == 0 && row.passInProgress == 1) return BOARD_COLOR_PASSING;
    if (k == 9) {
        // The race's best lap wins over a new personal best.
        if (row.holdsRaceBest == 1) return BOARD_COLOR_RACE_BEST;
        if (row.newPersonalBest == 1) return BOARD_COLOR_PERSONAL_BEST;
    }
    return -1;
}

void drawNationFlags(const Painter& p)
{
    // x lies 3.5 heights of the fourth column's font, taken as design units, left of that column's
    // left edge, S[3].
    const int32_t h6 = p.settings->fonts[BOARD_FONT_FIRST_COLUMN + 3].height;
    const int32_t x = p.layout->resultsGrid.left + ux(p, p.S[3] - 7 * h6 / 2);
    // Sized on the row's pitch in pixels (the row height is in design units).
    const int32_t pitch = rowOffset(p, 1);
    // Example: a pitch of 40 pixels gives a flag 32 wide and 24 high.
    const int width = 4 * pitch / 5;
    const int height = 3 * pitch / 5;
    for (int32_t i = 0; i < p.rowCount; ++i) {
        char path[64];
        // The file is named after the row's club field; a longer name is cut to fit 64 bytes.
        std::snprintf(path, sizeof path, "paysDrapeaux/%s.bmp", p.in->rows[p.firstRow + i].club);
        drawBitmap(p, boardBitmap(path, width, height), x, rowTextY(p, i));
    }
}

void drawColumn(const Painter& p, GdiObjects* objects, int k)
{
    if (!boardColumnShown(k, columnWidth(p, k))) return;
    const int entry = BOARD_FONT_FIRST_COLUMN + k;
    SelectObject(p.dc, makeFont(objects, boardFontLogFont(p.settings->fonts[entry], p.W)));
    SetTextColor(p.dc, (COLORREF)p.settings->fontColors[entry]);
    const ColumnPlace place = columnPlace(p, k);
    const int32_t x = p.layout->resultsGrid.left + ux(p, place.cellX);
    for (int32_t i = 0; i < p.rowCount; ++i) {
        const BoardRow& row = p.in->rows[p.firstRow + i];
        // The background mode is set on every row, because an earlier highlighted row leaves it
        // OPAQUE.
        const int highlight = cellHighlight(row, k);
        if (highlight >= 0) {
            SetBkMode(p.dc, OPAQUE);
            SetBkColor(p.dc, color(p, highlight));
        } else {
            SetBkMode(p.dc, TRANSPARENT);
        }
        text(p.dc, x, rowTextY(p, i), place.align, cellText(row, k));
    }
    // In the international layout, flags are drawn after the column's text, over it where they
    // overlap.
    if (k == 3 && p.in->international == 1) drawNationFlags(p);
}

void drawPlaces(const Painter& p, GdiObjects* objects)
{
    SelectObject(p.dc, makeFont(objects, plainLogFont("Arial Black", p.W / 80)));
    SetBkMode(p.dc, TRANSPARENT);
    SetTextColor(p.dc, BLACK);
    // Place numbers are centred W / 80 pixels into the place column.
    const int32_t x = p.layout->positionColumn.left + p.W / 80;
    // Measured from the place column's own top, level with the grid's.
    const int32_t shift = p.layout->positionColumn.top - p.layout->resultsGrid.top;
    for (int32_t i = 0; i < p.rowCount; ++i)
        text(p.dc, x, rowTextY(p, i) + shift, TA_CENTER, p.in->rows[p.firstRow + i].positionText);
}

void drawRows(const Painter& p, GdiObjects* objects)
{
    drawColumn(p, objects, 0);
    drawPlaces(p, objects);
    for (int k = 1; k < BOARD_COLUMN_COUNT; ++k) drawColumn(p, objects, k);

    // The finish and abandon flags stand 5 units past the last column, W / 64 pixels wide and 16
    // high.
    const int32_t x = p.layout->resultsGrid.left + ux(p, p.S[BOARD_COLUMN_COUNT] + 5);
    const int32_t flagWidth = p.W / 64;
    for (int32_t i = 0; i < p.rowCount; ++i) {
        const BoardRow& row = p.in->rows[p.firstRow + i];
        // A retired rider is also marked finished when the race stops.
        const char* flag = row.retired == 1 ? ABANDON_FLAG_FILE : row.finished == 1 ? FINISH_FLAG_FILE : NULL;
        // Looked up per row: a kept record holds only until the next lookup.
        if (flag) drawBitmap(p, boardBitmap(flag, flagWidth, 16), x, rowTextY(p, i));
    }
}

void drawClock(const Painter& p, GdiObjects* objects)
{
    SelectObject(p.dc, makeFont(objects, plainLogFont("Arial", 30)));
    SetBkMode(p.dc, TRANSPARENT);
    SetTextColor(p.dc, BLACK);
    // The countdown is right-aligned on the countdown box's right edge, 735 design units down.
    text(p.dc, p.layout->countdownBox.right, 735 * p.H / 900, TA_RIGHT, p.in->countdown);

    SelectObject(p.dc, makeFont(objects, plainLogFont("Arial Black", 35 * p.W / 1600)));
    const int32_t y = 740 * p.H / 900;
    const int32_t left = p.layout->clockBox.left;
    // Three right-aligned texts at fixed offsets from the clock box's left: 160, 290 and 420
    // design units.
    text(p.dc, left + p.W / 10, y, TA_RIGHT, p.in->clock->durationText);
    SetTextColor(p.dc, REMAINING_GREEN);
    text(p.dc, left + 290 * p.W / 1600, y, TA_RIGHT, p.in->clock->remainingText);
    SetTextColor(p.dc, ELAPSED_DARK_RED);
    text(p.dc, left + 420 * p.W / 1600, y, TA_RIGHT, p.in->clock->elapsedText);
}

// The paint buffer, kept between paints and grown to the largest invalid part
// seen: a fresh screen-sized bitmap costs more to make than the board's fills.
HBITMAP keptBuffer;
// These are 0 whenever no buffer is kept.
int32_t keptBufferWidth, keptBufferHeight;

HBITMAP paintBuffer(HDC windowDc, int32_t width, int32_t height)
{
    // The kept buffer is reused when it is at least as large in both directions.
    if (keptBuffer && keptBufferWidth >= width && keptBufferHeight >= height) return keptBuffer;
    if (keptBuffer) DeleteObject(keptBuffer);
    // A new buffer takes the larger size in each direction and never shrinks. Example: kept 800 x
    // 100, asked 200 x 600, makes 800 x 600.
    if (width < keptBufferWidth) width = keptBufferWidth;
    if (height < keptBufferHeight) height = keptBufferHeight;
    keptBuffer = CreateCompatibleBitmap(windowDc, width, height);
    // After a failed creation the sizes are 0, so the next paint tries again.
    keptBufferWidth = keptBuffer ? width : 0;
    keptBufferHeight = keptBuffer ? height : 0;
    return keptBuffer;
}

}  // namespace

// Example: column 5 at width 85 is hidden and at 86 is shown.
bool boardColumnShown(int column, int32_t width)
{
    // Widths are design units, and so are these: the thresholds of the
    // 1600-wide design, the same on every screen.
    switch (column) {
    case 0: return width > 40;
    case 1: return width > 80;
    case 2:
    case 3:
    case 4: return width > 50;
    case 10: return width > 55;
    default: return width > 85;
    }
}

void boardPaintAreas(const BoardLayout& layout, RECT areas[BOARD_PAINT_AREA_COUNT])
{
    // This is the logo's place, drawn at (4, 2) and asked at 196 x 50 pixels, unscaled.
    const RECT logo = {4, 2, 4 + 196, 2 + 50};
    areas[0] = logo;
    areas[1] = layout.titleBox;
    // The frame's lines lie on boardFrame's edges, drawn with a pen 2 pixels
    // wide that reaches one pixel past them (the left line's outer half, the
    // round ends): the whole pen is copied.
    areas[2] = layout.boardFrame;
    InflateRect(&areas[2], FRAME_PEN_REACH, FRAME_PEN_REACH);
    areas[3] = layout.clockBox;
    areas[4] = layout.countdownBox;
}

void drawResultsBoard(HDC dc, const BoardPaintInput* in)
{
    Painter p;
    p.dc = dc;
    p.in = in;
    p.settings = in->settings;
    p.layout = &in->layout;
    p.W = in->screenWidth;
    p.H = in->screenHeight;
    p.S[0] = 0;
    // Prefix sums: S[k + 1] = S[k] + the width of column k.
    for (int k = 0; k < BOARD_COLUMN_COUNT; ++k) p.S[k + 1] = p.S[k] + in->liveColumnWidths[k];
    // Never a row past those in use, nor past the 20 board rows.
    p.firstRow = clampBoardScrollPos(in->boardScrollPos, in->rowsShown, in->entrantCount);
    p.rowCount = in->rowsShown;
    // Example: firstRow 15 and rowsShown 10 give 5 lines.
    if (p.rowCount > GRID_SLOTS - p.firstRow) p.rowCount = GRID_SLOTS - p.firstRow;
    if (p.rowCount < 0) p.rowCount = 0;

    // RestoreDC below puts back the context's original font and pen, so none made here is still
    // selected when deleted.
    const int saved = SaveDC(dc);
    GdiObjects objects;
    objects.fontCount = 0;
    objects.penCount = 0;

    // The logo is drawn first; the board's fills that follow do not reach the logo's area.
    drawBitmap(p, boardBitmap(in->settings->logoPath, 196, 50), 4, 2);
    drawBackground(p);
    drawWatermark(p, &objects);
    drawFills(p);
    drawLines(p, &objects);
    drawTitle(p, &objects);
    drawHeaderLabels(p, &objects);
    drawRows(p, &objects);
    drawClock(p, &objects);

    RestoreDC(dc, saved);
    for (int i = 0; i < objects.fontCount; ++i) DeleteObject(objects.fonts[i]);
    for (int i = 0; i < objects.penCount; ++i) DeleteObject(objects.pens[i]);
}

void paintResultsBoard(HWND window, const BoardPaintInput* in)
{
    PAINTSTRUCT paint;
    HDC windowDc = BeginPaint(window, &paint);
    const RECT& part = paint.rcPaint;
    const int32_t width = part.right - part.left;
    const int32_t height = part.bottom - part.top;
    // An empty invalid part draws nothing, but EndPaint still pairs BeginPaint.
    if (width <= 0 || height <= 0) {
        EndPaint(window, &paint);
        return;
    }

    // The buffer covers the invalid part only; its origin is moved so the
    // board is drawn in client coordinates.
    HDC memory = CreateCompatibleDC(windowDc);
    HGDIOBJ previousBitmap = SelectObject(memory, paintBuffer(windowDc, width, height));
    // Example: with the part's top-left at (300, 200), that client point lands at (0, 0) of the
    // buffer.
    SetViewportOrgEx(memory, -part.left, -part.top, NULL);
    // A larger kept buffer: draw no more than the invalid part needs.
    IntersectClipRect(memory, part.left, part.top, part.right, part.bottom);
    // What the background erase would have left under the board.
    fillRect(memory, part.left, part.top, part.right, part.bottom,
             (COLORREF)in->settings->colors[BOARD_COLOR_WINDOW]);
    drawResultsBoard(memory, in);

    // Only the board's own areas: the controls standing beside them keep
    // their pixels.
    RECT areas[BOARD_PAINT_AREA_COUNT];
    boardPaintAreas(in->layout, areas);
    // Starts as an empty region; each board area is ORed into it.
    HRGN clip = CreateRectRgn(0, 0, 0, 0);
    for (const RECT& area : areas) {
        HRGN one = CreateRectRgnIndirect(&area);
        CombineRgn(clip, clip, one, RGN_OR);
        DeleteObject(one);
    }
    // RGN_AND keeps the paint's own clip as well, so only the invalid part that lies inside the
    // board's areas is copied.
    ExtSelectClipRgn(windowDc, clip, RGN_AND);
    DeleteObject(clip);
    // Source and destination use the same client coordinates, because of the viewport shift.
    BitBlt(windowDc, part.left, part.top, width, height, memory, part.left, part.top, SRCCOPY);

    // The kept buffer is deselected before DeleteDC, so it outlives the memory context for the
    // next paint.
    SelectObject(memory, previousBitmap);
    DeleteDC(memory);
    EndPaint(window, &paint);
}
