#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "board/board_layout.h"
#include "board/board_row_metrics.h"
#include "files/rider_record.h"
#include "test_support.h"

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
    // heights scale with the width: 25 -> 30 at 1920 -> 36 pixels, 30 design units
    // (36 * 900/1080); rows of 30 * 1080/900 = 36 pixels, 15 end at 540 < 558, 16 at 576
    {"1920 x 1080", 1920, 1080, 25, -1, 0, 20, 30, 15, 15},
    // 20 -> 16 at 1280 -> 19 pixels, 23.75 design units rounded up to 24: a row
    // is never shorter than its fonts; 19 rows of 24 * 720/900 end at 364 < 372
    {"1280 x 720", 1280, 720, 20, -1, 0, 20, 24, 19, 19},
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

// The fonts and the rows both follow the screen size, so a screen of the
// same shape shows the same rows: a projector at 1280 x 720 or a TV at
// 3840 x 2160 shows as many riders as the 1600 x 900 design. Only the
// rounding of a font's pixels at each size leaves a unit or two of height,
// and so a row at most, between them.
TEST(BoardRowMetrics, SameRowsFitAtEverySizeOfOneAspectRatio)
{
    const struct {
        int32_t W, H;
    } screens[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};
    // Character heights as the font chooser stores them (the shipped -17)
    // and cell heights; 20 and 22 leave fewer than 20 rows on the board.
    for (int32_t height : {-13, -17, -24, -30, 16, 20, 22}) {
        const DisplaySettings settings = fontsOfHeight(height);
        const BoardRowMetrics design = measure(settings, 1600, 900, GRID_SLOTS);
        for (const auto& screen : screens) {
            SCOPED_TRACE(testing::Message() << "height " << height << " at " << screen.W << "x" << screen.H);
            const BoardRowMetrics m = measure(settings, screen.W, screen.H, GRID_SLOTS);
            EXPECT_NEAR(design.rowHeight, m.rowHeight, 2) << "design units";
            EXPECT_NEAR(design.rowsFit, m.rowsFit, 1);
            EXPECT_EQ(m.rowsFit, m.rowsShown);
        }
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

// The main window's re-layout after a grid or a look is loaded, on a
// 1920 x 1080 screen: the rows that fit, the layout with them, the board back
// at its first row and the scroll bar over the riders that do not fit.
TEST(BoardRelayout, ScrollRangeIsTheRidersThatDoNotFit)
{
    DisplaySettings shipped;
    std::memset(&shipped, 0, sizeof shipped);
    COLORREF custom[DISPLAY_CUSTOM_COLOR_COUNT];
    const std::string path = shippedDataFolder() + "/" + DISPLAY_SETTINGS_FILE;
    ASSERT_EQ(1, readDisplaySettings(path.c_str(), &shipped, custom)) << path;
    const struct {
        const char* what;
        int32_t columnFont;  // LOGFONT height of the column fonts, 0: as shipped
        int32_t entrants;
        bool allFit;
    } cases[] = {
        {"shipped look, full grid", 0, GRID_SLOTS, true},
        {"larger column fonts, full grid", -28, GRID_SLOTS, false},
        {"larger column fonts, few riders", -28, 5, true},
        {"no rider", 0, 0, true},
    };
    HDC dc = CreateCompatibleDC(NULL);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        DisplaySettings settings = shipped;
        if (c.columnFont != 0)
            for (int k = BOARD_FONT_FIRST_COLUMN; k < DISPLAY_FONT_COUNT; ++k) settings.fonts[k].height = c.columnFont;
        const BoardRelayoutPlan plan = planBoardRelayout(dc, &settings, settings.columnWidths, 1920, 1080, c.entrants);
        const BoardRowMetrics& m = plan.metrics;
        EXPECT_EQ(c.allFit, c.entrants <= m.rowsFit) << "rows that fit: " << m.rowsFit;
        EXPECT_EQ(c.entrants < m.rowsFit ? c.entrants : m.rowsFit, m.rowsShown);
        EXPECT_EQ(!c.allFit, plan.scrollBarShown);
        EXPECT_EQ(c.allFit ? 0 : c.entrants - m.rowsFit, plan.scrollMax);
        EXPECT_EQ(0, plan.scrollPos);
        // The layout already has the new rows, and they end inside the frame.
        EXPECT_EQ(145 * 1080 / 900, plan.layout.resultsGrid.top);
        EXPECT_EQ((m.rowHeight * m.rowsShown + 145) * 1080 / 900, plan.layout.resultsGrid.bottom);
        EXPECT_LT(plan.layout.resultsGrid.bottom, plan.layout.boardFrame.bottom);
    }
    DeleteDC(dc);
}

}  // namespace
