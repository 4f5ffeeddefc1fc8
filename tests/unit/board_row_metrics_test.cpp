#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>

#include "race/board_layout.h"
#include "race/board_row_metrics.h"

namespace {

const int32_t widths[BOARD_COLUMN_COUNT] = {60, 280, 130, 140, 80, 140, 130, 130, 130, 130, 80};

// Every font "Arial" of the given LOGFONT height (a positive height is the
// cell height, so the text metrics height is that number of pixels).
DisplaySettings fontsOfHeight(int32_t height)
{
    DisplaySettings settings;
    std::memset(&settings, 0, sizeof settings);
    for (BoardFont& font : settings.fonts) {
        std::strcpy(font.face, "Arial");
        font.height = height;
        font.weight = 700;
    }
    return settings;
}

BoardRowMetrics measure(const DisplaySettings& settings, int32_t W, int32_t H, int32_t entrants)
{
    // The rows' height does not enter the frame and the grid top.
    const BoardLayout layout = computeBoardLayout(W, H, widths, 0, 0);
    HDC dc = CreateCompatibleDC(NULL);
    const BoardRowMetrics metrics =
        measureBoardRowMetrics(dc, &settings, layout.boardFrame, layout.resultsGrid, W, H, entrants);
    DeleteDC(dc);
    return metrics;
}

struct MetricsCase {
    const char* what;
    int32_t W, H;
    int32_t allFonts;        // LOGFONT height of every entry
    int font;                // one entry changed, -1 none
    int32_t fontHeight;
    int32_t entrants;
    int32_t rowHeight, rowsFit, rowsShown;
};

// 1600 x 900: the rows have 610 - 145 = 465 pixels; 1920 x 1080: 732 - 174 = 558.
const MetricsCase metricsCases[] = {
    // cell 20 -> 20 * 1.2 = 24; 19 rows of 24 = 456 < 465, 20 rows = 480 do not fit
    {"cell 20, full grid", 1600, 900, 20, -1, 0, 20, 24, 19, 19},
    {"cell 20, few riders", 1600, 900, 20, -1, 0, 5, 24, 19, 5},
    {"cell 20, no rider", 1600, 900, 20, -1, 0, 0, 24, 19, 0},
    // cell 16 -> 19; 20 rows = 380 fit with room to spare: never more than 20
    {"cell 16", 1600, 900, 16, -1, 0, 20, 19, 20, 20},
    // the largest counted font decides: the last-lap column (entry 11) at 38 -> 45
    {"one large column font", 1600, 900, 20, 11, 38, 20, 45, 10, 10},
    {"bike number font", 1600, 900, 20, 3, 30, 20, 36, 12, 12},
    // title, unused, header, best-lap and transponder fonts do not count
    {"large title font", 1600, 900, 20, 0, 80, 20, 24, 19, 19},
    {"large header font", 1600, 900, 20, 2, 80, 20, 24, 19, 19},
    {"large best-lap font", 1600, 900, 20, 12, 80, 20, 24, 19, 19},
    {"large transponder font", 1600, 900, 20, 13, 80, 20, 24, 19, 19},
    // heights scale with the width: 25 -> 30 at 1920 -> 36; rows of 36 * 1080/900 pixels,
    // 12 end at 518 < 558, 13 at 561
    {"1920 x 1080", 1920, 1080, 25, -1, 0, 20, 36, 12, 12},
    // not even one row fits: 400 -> 480 > 465, and nothing is shown
    {"huge font", 1600, 900, 400, -1, 0, 20, 480, 0, 0},
};

TEST(BoardRowMetrics, RowsThatFitForFontsAndScreens)
{
    for (const MetricsCase& c : metricsCases) {
        SCOPED_TRACE(c.what);
        DisplaySettings settings = fontsOfHeight(c.allFonts);
        if (c.font >= 0) settings.fonts[c.font].height = c.fontHeight;
        const BoardRowMetrics m = measure(settings, c.W, c.H, c.entrants);
        EXPECT_EQ(c.rowHeight, m.rowHeight);
        EXPECT_EQ(c.rowsFit, m.rowsFit);
        EXPECT_EQ(c.rowsShown, m.rowsShown);
    }
}

TEST(BoardRowMetrics, UnderlineAndStrikeOutDoNotChangeTheRows)
{
    DisplaySettings plain = fontsOfHeight(-17);
    DisplaySettings marked = plain;
    for (BoardFont& font : marked.fonts) {
        font.underline = 1;
        font.strikeOut = 1;
    }
    EXPECT_EQ(measure(plain, 1600, 900, 20).rowHeight, measure(marked, 1600, 900, 20).rowHeight);
}

TEST(BoardRowMetrics, WindowRoutineWritesTheThreeOutputs)
{
    const DisplaySettings settings = fontsOfHeight(20);
    const BoardLayout layout = computeBoardLayout(1600, 900, widths, 0, 0);
    int32_t rowHeight = -1, rowsFit = -1, rowsShown = -1;
    computeBoardRowMetrics(NULL, &settings, &rowHeight, &rowsFit, &rowsShown, layout.boardFrame,
                           layout.resultsGrid, 1600, 900, 7);
    EXPECT_EQ(24, rowHeight);
    EXPECT_EQ(19, rowsFit);
    EXPECT_EQ(7, rowsShown);
}

struct ScrollCase {
    int32_t pos, rowsShown, entrants, expected;
};

TEST(BoardRowMetrics, ScrollPositionStaysWithinTheRowsInUse)
{
    const ScrollCase cases[] = {
        {0, 12, 20, 0},   {8, 12, 20, 8},  {9, 12, 20, 8},  {19, 12, 20, 8},  {-3, 12, 20, 0},
        {5, 20, 20, 0},   {5, 0, 0, 0},    {2, 5, 5, 0},    {4, 12, 14, 2},
        // more riders than board rows can never push the window past row 19
        {30, 12, 25, 8},
    };
    for (const ScrollCase& c : cases)
        EXPECT_EQ(c.expected, clampBoardScrollPos(c.pos, c.rowsShown, c.entrants))
            << "pos " << c.pos << ", shown " << c.rowsShown << ", riders " << c.entrants;
}

}  // namespace
