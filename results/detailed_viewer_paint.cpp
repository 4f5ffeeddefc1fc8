/*
 * Paints the viewer's three views into fixed client pixels. Every paint saves the DC and clips it
 * to the legend and table rectangles, then creates fonts and pens that are selected and recorded
 * in one PaintObjects; at its end the DC is restored and they are deleted. The two tables share
 * one routine that differs only in colours and in whether a cell shows a lap time or a race time.
 * The chart draws each rider's place lap by lap.
 */
#include "results/detailed_viewer_paint.h"

#include <cstdio>
#include <cstring>

#include "board/board_painter_fonts.h"
#include "files/race_file.h"
#include "resources/texts.h"

namespace {

// Line and label colours of the chart by rider index; only 8 differs, a
// darker yellow for the text.
const COLORREF CHART_LINES[GRID_SLOTS] = {
    0xFF05A0, 0x00A005, 0xC35A37, 0x0F05E1, 0x005F8C, 0x000000, 0x9605AA,
    0x0064FF, 0x1EE6E1, 0xAAAAAA, 0x008755, 0x32EBA5, 0xFFDC46, 0x463CFF,
    0x00A0E1, 0xFA69FF, 0x50A0FF, 0xFF87CD, 0xC8C8C8, 0x00C8B4,
};
// Used only for rider 8's label; that rider's line keeps CHART_LINES[8].
const COLORREF CHART_LABEL_8 = 0x0AD2CD;

// The fonts and pens of one paint, deleted together at its end.
struct PaintObjects {
    HDC dc;
    HGDIOBJ firstFont;
    HGDIOBJ firstPen;
    // A paint makes at most GRID_SLOTS + 2 objects: the chart makes one dotted pen, one pen per
    // rider and one font, and a table makes two pens and three fonts.
    HGDIOBJ made[GRID_SLOTS + 8];
    int count;
};

// The DC is saved before the clip and before any selection, so the restore puts back the original
// clip, font and pen.
void beginPaint(PaintObjects* p, HDC dc)
{
    std::memset(p, 0, sizeof *p);
    p->dc = dc;
    SaveDC(dc);
    // Nothing a view draws may land outside its two rectangles.
    IntersectClipRect(dc, VIEWER_LEGEND_RECT.left, VIEWER_LEGEND_RECT.top,
                      VIEWER_TABLE_RECT.right, VIEWER_TABLE_RECT.bottom);
}

void endPaint(PaintObjects* p)
{
    // Restoring first deselects this paint's objects; GDI does not delete an object still selected
    // into a DC.
    RestoreDC(p->dc, -1);
    for (int i = 0; i < p->count; ++i) DeleteObject(p->made[i]);
}

void keep(PaintObjects* p, HGDIOBJ object)
{
    // Selecting replaces the previous object of the same kind, which stays in made until endPaint.
    p->made[p->count++] = object;
    SelectObject(p->dc, object);
}

void useFont(PaintObjects* p, int32_t height)
{
    LOGFONTA font = plainLogFont("Arial", height);
    keep(p, CreateFontIndirectA(&font));
}

void usePen(PaintObjects* p, int style, int width, COLORREF c)
{
    keep(p, CreatePen(style, width, c));
}

void fill(HDC dc, int32_t left, int32_t top, int32_t right, int32_t bottom, COLORREF c)
{
    const RECT area = {left, top, right, bottom};
    HBRUSH brush = CreateSolidBrush(c);
    FillRect(dc, &area, brush);
    DeleteObject(brush);
}

void line(HDC dc, int32_t x1, int32_t y1, int32_t x2, int32_t y2)
{
    MoveToEx(dc, x1, y1, NULL);
    LineTo(dc, x2, y2);
}

void text(HDC dc, int32_t x, int32_t y, const char* s)
{
    TextOutA(dc, x, y, s, (int)std::strlen(s));
}

void riderLabel(char* out, size_t size, const RiderRecord& rider)
{
    std::snprintf(out, size, tx(TXT_VIEWER_RIDER_LABEL), (int)rider.slot, rider.name);
}

// What differs between the two tables.
struct TableLook {
    COLORREF body;
    COLORREF header;
    int32_t view;
};

// The body spans c columns of 70 pixels from x 250: with 5 columns it ends at x 600, and the rest
// up to 950 keeps the grey-green background.
void paintTable(HDC dc, const ViewerRace* race, int32_t v, int32_t h, const TableLook& look)
{
    PaintObjects p;
    beginPaint(&p, dc);
    const int32_t c = race->columnCount;
    const int32_t right = 250 + 70 * c;

    fill(dc, 0, 50, 250, 600, 0xDCE6E6);
    fill(dc, 250, 50, 950, 600, 0xDCE6E6);
    fill(dc, 250, 50, right, 600, look.body);
    fill(dc, 250, 50, right, 80, look.header);
    fill(dc, 200, 50, 250, 600, look.header);

    // Header row and lap-number column in black.
    usePen(&p, PS_SOLID, 1, 0x000000);
    line(dc, 250, 50, right, 50);
    line(dc, 250, 80, right, 80);
    line(dc, 250, 50, 250, 80);
    for (int32_t k = 1; k <= c; ++k) line(dc, 250 + 70 * k, 50, 250 + 70 * k, 80);
    line(dc, 200, 50, 200, 600);
    line(dc, 250, 50, 250, 600);
    line(dc, 200, 50, 250, 50);
    line(dc, 200, 80, 250, 80);
    for (int32_t k = 0; k < VIEWER_TABLE_ROWS; ++k) line(dc, 200, 106 + 26 * k, 250, 106 + 26 * k);

    // Body grid in a pale grey-green.
    usePen(&p, PS_SOLID, 1, 0xA0C8C8);
    for (int32_t k = 0; k < VIEWER_TABLE_ROWS; ++k) line(dc, 250, 106 + 26 * k, right, 106 + 26 * k);
    for (int32_t k = 1; k <= c; ++k) line(dc, 250 + 70 * k, 80, 250 + 70 * k, 600);

    char s[96];
    useFont(&p, 15);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    // Every rider of the race is listed, 20 pixels apart from y 90, whatever the side bar shows.
    for (int32_t j = 0; j < race->riderCount; ++j) {
        riderLabel(s, sizeof s, race->records[j]);
        text(dc, 5, 90 + 20 * j, s);
    }

    useFont(&p, 16);
    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    text(dc, 240, 60, tx(TXT_VIEWER_LAP_HEAD));
    // Row i shows lap v + i + 1, so the laps bar at 0 starts the table at lap 1.
    for (int32_t i = 0; i < VIEWER_TABLE_ROWS; ++i) {
        std::snprintf(s, sizeof s, "%d", (int)(v + i + 1));
        text(dc, 230, 90 + 26 * i, s);
    }
    // Columns show riders h to h + c - 1; the side bar's range keeps h + c within the rider count.
    for (int32_t i = 0; i < c; ++i) {
        std::snprintf(s, sizeof s, tx(TXT_VIEWER_PILOT_HEAD), (int)race->records[h + i].slot);
        text(dc, 305 + 70 * i, 60, s);
    }

    useFont(&p, 14);
    for (int32_t i = 0; i < c; ++i) {
        const RiderRecord& rider = race->records[h + i];
        const int32_t n = rider.passingCount;
        // A rider whose passing count does not exceed the first lap shown has an empty column.
        // Otherwise the rows are the lesser of passings - v and the table rows: 30 passings with v
        // 25 fill 5 rows when the table has 5 or more.
        if (n <= v) continue;
        const int32_t rows = n - v < VIEWER_TABLE_ROWS ? n - v : VIEWER_TABLE_ROWS;
        for (int32_t j = 0; j < rows; ++j) {
            viewerCellText(s, rider, look.view, v + j);
            // Still right-aligned, each time ends at x 312 + 70 * i, 8 pixels before its column's
            // right line.
            text(dc, 312 + 70 * i, 90 + 26 * j, s);
        }
    }
    endPaint(&p);
}

}  // namespace

COLORREF chartLineColor(int32_t k)
{
    return CHART_LINES[k];
}

COLORREF chartLabelColor(int32_t k)
{
    return k == 8 ? CHART_LABEL_8 : CHART_LINES[k];
}

void paintElapsedTimesTable(HDC dc, const ViewerRace* race, int32_t v, int32_t h)
{
    paintTable(dc, race, v, h, TableLook{0xC8FFFF, 0x96FFFF, VIEW_RACE_TIMES});
}

void paintLapTimesTable(HDC dc, const ViewerRace* race, int32_t v, int32_t h)
{
    paintTable(dc, race, v, h, TableLook{0xC8FFC8, 0x96E696, VIEW_LAP_TIMES});
}

void paintPositionChart(HDC dc, const ViewerRace* race, int32_t h)
{
    fill(dc, 0, 50, 250, 600, 0xE6F0F0);
    fill(dc, 250, 50, 950, 600, 0xF0FAFA);
    const int32_t N = race->riderCount;
    // Places mean nothing in a race ranked by best lap.
    if (N <= 1 || std::strcmp(race->rankingKeyword, RANKING_LAPS_AND_TIME) != 0) return;

    PaintObjects p;
    beginPaint(&p, dc);
    const int32_t lapsShown = race->mostLaps < VIEWER_CHART_LAPS ? race->mostLaps : VIEWER_CHART_LAPS;

    usePen(&p, PS_DOT, 1, 0xA0A0A0);
    for (int32_t place = 1; place <= N; ++place) {
        const int32_t y = chartPlaceY(place, N);
        line(dc, 50, y, 250, y);
        line(dc, 250, y, 950, y);
    }
    // The lap lines stop at y 578, above the lap numbers written at y 580.
    for (int32_t l = 0; l < lapsShown; ++l) line(dc, chartLapX(l), 50, chartLapX(l), 578);

    for (int32_t k = 0; k < N; ++k) {
        const RiderRecord& rider = race->records[k];
        usePen(&p, PS_SOLID, 2, chartLineColor(k));
        const int32_t after = rider.passingCount - h;
        if (after <= 1) continue;
        // A rider needs two passings from lap h on to get a segment. With 12 passings and h 3, the
        // line joins positions[3] to positions[11] in 8 segments, when the chart shows 9 laps or
        // more.
        const int32_t segments = after - 1 < VIEWER_CHART_LAPS - 1 ? after - 1 : VIEWER_CHART_LAPS - 1;
        MoveToEx(dc, chartLapX(0), chartPlaceY(rider.positions[h], N), NULL);
        for (int32_t l = 1; l <= segments; ++l)
            LineTo(dc, chartLapX(l), chartPlaceY(rider.positions[h + l], N));
    }

    char s[96];
    useFont(&p, 15);
    SetBkMode(dc, TRANSPARENT);
    SetTextAlign(dc, TA_LEFT | TA_TOP);
    SetTextColor(dc, 0x646464);
    // The axis word ends 30 pixels (40 for the longer Spanish word) before the right edge.
    text(dc, BY_LANG(920, 910, 920), 580, tx(TXT_VIEWER_CHART_LAP));
    text(dc, 252, 50, tx(TXT_VIEWER_CHART_PLACE));
    SetTextColor(dc, 0x969696);
    for (int32_t l = 0; l < lapsShown; ++l) {
        std::snprintf(s, sizeof s, "%d", (int)(h + l + 1));
        text(dc, chartLapX(l) - 5, 580, s);
    }
    for (int32_t place = 1; place <= N; ++place) {
        std::snprintf(s, sizeof s, "%d", (int)place);
        text(dc, 255, chartPlaceY(place, N) - 15, s);
    }

    SetTextAlign(dc, TA_RIGHT | TA_TOP);
    for (int32_t k = 0; k < N; ++k) {
        const RiderRecord& rider = race->records[k];
        if (rider.passingCount <= 0) continue;
        SetTextColor(dc, chartLabelColor(k));
        riderLabel(s, sizeof s, rider);
        // Each label is right-aligned at x 248 on the place held at the first lap shown, in the
        // rider's line colour except for rider 8.
        text(dc, 248, chartPlaceY(rider.positions[h], N) - 15, s);
    }
    endPaint(&p);
}
