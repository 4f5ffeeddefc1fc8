// The live board painted into a memory picture: fills, highlights, flags,
// watermark, title, column thresholds and the rows shown.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "board_canvas.h"
#include "board/board_bitmaps.h"
#include "board/board_painter.h"
#include "board/board_row_metrics.h"
#include "test_support.h"

namespace {

// Column widths in design units, copied into scene.widths by useTestSettings; they add up to 1450,
// so at 1600 wide the finish flags start 1455 pixels right of the grid's left edge.
const int32_t shippedWidths[BOARD_COLUMN_COUNT] = {80, 280, 130, 140, 80, 140, 130, 130, 130, 130, 80};

// All these colours differ from one another, so counting one colour's pixels tells which fill,
// flag or text was painted there.
const COLORREF WINDOW = RGB(1, 2, 3);
const COLORREF BACKGROUND = RGB(100, 5, 200);
const COLORREF WATERMARK = RGB(90, 0, 190);  // colour 2 less 10 a channel, 5 -> 0
const COLORREF TITLE_BACK = RGB(250, 240, 10);
const COLORREF PASSING = RGB(255, 128, 0);
const COLORREF RACE_BEST = RGB(10, 200, 30);
const COLORREF PERSONAL_BEST = RGB(30, 30, 230);
const COLORREF HEADER_TOP = RGB(20, 60, 160);
const COLORREF HEADER_BOTTOM = RGB(220, 120, 40);
const COLORREF GRID_TOP = RGB(255, 255, 255);
const COLORREF GRID_BOTTOM = RGB(120, 180, 240);
const COLORREF LINES = RGB(128, 128, 128);
const COLORREF HEADER_TEXT = RGB(255, 255, 0);
const COLORREF FINISH_FLAG = RGB(0, 255, 0);
const COLORREF ABANDON_FLAG = RGB(255, 0, 255);
const COLORREF NATION_FLAG = RGB(0, 0, 255);
const COLORREF LOGO = RGB(0, 255, 255);

// The text colour of column k: far from each other and from the fills.
COLORREF columnColor(int k) { return RGB(40 + 20 * k, 0, 90 - 8 * k); }

// Every font "Arial" bold of cell height 20, the title 30; distinct colours.
void useTestSettings(BoardScene& scene)
{
    DisplaySettings& s = scene.settings;
    s.style = DISPLAY_STYLE_RELIEF;
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) {
        std::strcpy(s.fonts[i].face, "Arial");
        s.fonts[i].height = i == BOARD_FONT_TITLE ? 30 : 20;
        s.fonts[i].weight = 700;
    }
    s.fontColors[BOARD_FONT_TITLE] = RGB(0, 0, 0);
    s.fontColors[BOARD_FONT_HEADER] = HEADER_TEXT;
    // Each of the eleven columns gets its own text colour, so one column's text can be counted
    // apart from the rest of the row.
    for (int k = 0; k < BOARD_COLUMN_COUNT; ++k) s.fontColors[BOARD_FONT_FIRST_COLUMN + k] = columnColor(k);
    s.colors[BOARD_COLOR_WINDOW] = WINDOW;
    s.colors[BOARD_COLOR_BACKGROUND] = BACKGROUND;
    s.colors[BOARD_COLOR_TITLE] = TITLE_BACK;
    s.colors[BOARD_COLOR_PASSING] = PASSING;
    s.colors[BOARD_COLOR_RACE_BEST] = RACE_BEST;
    s.colors[BOARD_COLOR_PERSONAL_BEST] = PERSONAL_BEST;
    s.colors[BOARD_COLOR_HEADER_TOP] = HEADER_TOP;
    s.colors[BOARD_COLOR_HEADER_BOTTOM] = HEADER_BOTTOM;
    s.colors[BOARD_COLOR_GRID_TOP] = GRID_TOP;
    s.colors[BOARD_COLOR_GRID_BOTTOM] = GRID_BOTTOM;
    s.colors[BOARD_COLOR_LINES] = LINES;
    // Tests that change widths start again from this copy when they need to.
    std::memcpy(scene.widths, shippedWidths, sizeof scene.widths);
}

// Runs in a fresh folder with solid-colour fixture flags.
class BoardPainterTest : public TempFolderTest {
protected:
    // These subfolders hold the flag files that SetUp writes.
    BoardPainterTest()
    {
        withSubfolder("images");
        withSubfolder("paysDrapeaux");
    }
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // The flags are solid colour, so a drawn flag shows up as a count of its colour; the
        // finish and abandon bitmaps are 25 wide, which equals W/64 at 1600 pixels.
        writeBandsBmp("images/drapeauArrivee.bmp", 25, 16, {FINISH_FLAG}, false);
        writeBandsBmp("images/drapeauAbandon.bmp", 25, 16, {ABANDON_FLAG}, false);
        writeBandsBmp("paysDrapeaux/FRA.bmp", 20, 12, {NATION_FLAG}, false);
        // Applied after the base SetUp, so every test starts from the same fonts, colours and
        // widths.
        useTestSettings(scene);
    }

    // Paints the scene on a W x H canvas filled with the window colour.
    void paint(Canvas& canvas, const BoardPaintInput* input)
    {
        // GdiFlush completes any batched GDI drawing before the test reads pixels back.
        drawResultsBoard(canvas.dc, input);
        GdiFlush();
    }

    BoardScene scene;
};

int32_t sumWidths(const int32_t* widths, int k)
{
    int32_t s = 0;
    for (int i = 0; i < k; ++i) s += widths[i];
    return s;
}

COLORREF gradient(COLORREF from, COLORREF to, int i, int span)
{
    // Each channel moves from a toward b by MulDiv(i, a - b, span), which rounds, and & 0xFF keeps
    // one byte. For example, header red going from 20 to 220 at i = h/2 with an even h gives 20 -
    // MulDiv(h/2, -200, h) = 120.
    auto channel = [&](int a, int b) { return (a - MulDiv(i, a - b, span)) & 0xFF; };
    return RGB(channel(GetRValue(from), GetRValue(to)), channel(GetGValue(from), GetGValue(to)),
               channel(GetBValue(from), GetBValue(to)));
}

// The band of shown row i, between its separators.
RECT rowBand(const BoardPaintInput* in, int i, int32_t left, int32_t right)
{
    const int32_t top = in->layout.resultsGrid.top;
    // Row i spans rowHeight design units scaled by screenHeight/900, skipping 2 pixels at the top
    // and 1 at the bottom for the separators. With rowHeight 30 at 900 high, row 1 runs from top +
    // 32 to top + 59.
    const RECT r = {left, top + i * in->rowHeight * in->screenHeight / 900 + 2, right,
                    top + (i + 1) * in->rowHeight * in->screenHeight / 900 - 1};
    return r;
}

// Column k's cells in shown row i, inside its separators.
RECT cellArea(const BoardPaintInput* in, int k, int i)
{
    const int32_t left = in->layout.resultsGrid.left;
    const int32_t W = in->screenWidth;
    // Column edges are the width sums scaled by W/1600, with the left edge one pixel past its
    // separator.
    return rowBand(in, i, left + sumWidths(in->liveColumnWidths, k) * W / 1600 + 1,
                   left + sumWidths(in->liveColumnWidths, k + 1) * W / 1600);
}

// Where the finish or abandon flag of shown row i lands.
RECT flagArea(const BoardPaintInput* in, int i)
{
    const int32_t W = in->screenWidth;
    // The flag sits 5 design units past the last column; at 1600 wide with shippedWidths that is
    // grid left + 1455.
    const int32_t x = in->layout.resultsGrid.left + (sumWidths(in->liveColumnWidths, 11) + 5) * W / 1600;
    // The offset rowHeight/12 is integer division, so 30/12 = 2, and row 1's flag at 1600 x 900
    // starts at grid top + (2 + 30) = 32.
    const int32_t y = in->layout.resultsGrid.top +
                      (in->rowHeight / 12 + i * in->rowHeight) * in->screenHeight / 900;
    // The height stays 16 pixels on every screen, while the width is W/64: 25 at 1600 and 30 at
    // 1920.
    const RECT r = {x, y, x + W / 64, y + 16};
    return r;
}

// Width times height, the pixel count a rectangle fully covered by one colour must reach.
int area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

TEST_F(BoardPainterTest, HeaderBandAndPlaceColumnGradientsOrFlat)
{
    // Four rows of height 30 on the design screen.
    const BoardPaintInput* in = scene.at(1600, 900, 30, 4, 4);
    const RECT& band = in->layout.headerBand;
    const RECT& place = in->layout.positionColumn;
    // Inside the name column, right of its label.
    const int32_t bandX = band.left + (40 + sumWidths(scene.widths, 2) - 15);
    // placeX lies four pixels inside the place column, and p is one row's share of that column's
    // height.
    const int32_t placeX = place.left + 4;
    const int32_t h = band.bottom - band.top;
    const int32_t p = (place.bottom - place.top) / 4;
    {
        // The place column restarts its gradient in every row, going from white toward (215, 215,
        // 160); at i = p/2 with an even p, red and green are 235 and blue is 255 - 48 = 207.
        Canvas canvas(1600, 900, WINDOW);
        paint(canvas, in);
        // Only lines at least three away from each edge of the band are compared.
        for (int i = 3; i < h - 3; ++i)
            EXPECT_EQ(gradient(HEADER_TOP, HEADER_BOTTOM, i, h), canvas.pixel(bandX, band.top + i))
                << "header line " << i;
        // White towards pale yellow in every row's band.
        for (int j = 0; j < 4; ++j)
            for (int i : {3, p / 2, p - 3})
                EXPECT_EQ(RGB(255 - MulDiv(i, 40, p), 255 - MulDiv(i, 40, p), 255 - MulDiv(i, 95, p)),
                          canvas.pixel(placeX, place.top + j * p + i))
                    << "place column row " << j << " line " << i;
    }
    // Equal header colours: both flat, the place column pale yellow.
    scene.settings.colors[BOARD_COLOR_HEADER_BOTTOM] = HEADER_TOP;
    // From here on, header top and bottom are equal.
    Canvas canvas(1600, 900, WINDOW);
    paint(canvas, in);
    for (int i = 3; i < h - 3; ++i) EXPECT_EQ(HEADER_TOP, canvas.pixel(bandX, band.top + i));
    // The flat place colour (255, 255, 200) differs from the end of its gradient (215, 215, 160).
    for (int j = 0; j < 4; ++j)
        for (int i : {3, p / 2, p - 3})
            EXPECT_EQ(RGB(255, 255, 200), canvas.pixel(placeX, place.top + j * p + i))
                << "place column row " << j << " line " << i;
}

TEST_F(BoardPainterTest, GridFillFollowsTheStyle)
{
    // Four rows on the design screen, where h is the grid's height in pixels and p one row's
    // height.
    const BoardPaintInput* in = scene.at(1600, 900, 30, 4, 4);
    const RECT& grid = in->layout.resultsGrid;
    const int32_t x = grid.left + 30;  // inside the bike number column, rows empty
    const int32_t h = grid.bottom - grid.top;
    const int32_t p = h / 4;

    struct Case {
        int32_t style;
        COLORREF bottom;
        const char* what;
    } cases[] = {{DISPLAY_STYLE_GRADIENT, GRID_BOTTOM, "one gradient"},
                 {DISPLAY_STYLE_RELIEF, GRID_BOTTOM, "relief"},
                 {DISPLAY_STYLE_RELIEF, GRID_TOP, "flat relief"},
                 {DISPLAY_STYLE_GRADIENT, GRID_TOP, "flat gradient"},
                 {7, GRID_BOTTOM, "unknown style"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        scene.settings.style = c.style;
        scene.settings.colors[BOARD_COLOR_GRID_BOTTOM] = c.bottom;
        Canvas canvas(1600, 900, WINDOW);
        paint(canvas, in);
        for (int j = 0; j < 4; ++j)
            for (int i : {3, p / 2, p - 3}) {
                const int32_t y = grid.top + j * p + i;
                COLORREF expected = GRID_TOP;
                // The flat case is decided first, so a gradient or relief style with equal colours
                // paints GRID_TOP. Otherwise the gradient style runs once over the whole grid
                // height, relief restarts in each row (i over p), and any other style value, here
                // 7, leaves the grid in the background colour.
                if (c.bottom == GRID_TOP) expected = GRID_TOP;
                else if (c.style == DISPLAY_STYLE_GRADIENT) expected = gradient(GRID_TOP, GRID_BOTTOM, y - grid.top, h);
                else if (c.style == DISPLAY_STYLE_RELIEF) expected = gradient(GRID_TOP, GRID_BOTTOM, i, p);
                else expected = BACKGROUND;
                EXPECT_EQ(expected, canvas.pixel(x, y)) << "row " << j << " line " << i;
            }
    }
}

TEST_F(BoardPainterTest, HighlightsRaceBestOverPersonalBestAndPassing)
{
    for (int i = 0; i < 4; ++i) {
        std::strcpy(scene.rows[i].bestLapText, "1:02.345");
        std::strcpy(scene.rows[i].bikeNumber, "88");
    }
    // Row 0 holds both the race best and a new personal best, and only the race best colour may
    // show there; row 3's passing highlight belongs in column 0, not in the best lap column.
    scene.rows[0].holdsRaceBest = 1;
    scene.rows[0].newPersonalBest = 1;
    scene.rows[1].newPersonalBest = 1;
    scene.rows[2].holdsRaceBest = 1;
    scene.rows[3].passInProgress = 1;
    const BoardPaintInput* in = scene.at(1600, 900, 30, 4, 4);
    Canvas canvas(1600, 900, WINDOW);
    paint(canvas, in);

    struct Expect {
        bool raceBest, personalBest, passing;
    } expected[4] = {{true, false, false}, {false, true, false}, {true, false, false}, {false, false, true}};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(testing::Message() << "row " << i);
        // Column 9 is the best lap column (bestLapText in the row's field order), and more than 50
        // pixels of a colour count as highlighted.
        const RECT best = cellArea(in, 9, i);
        EXPECT_EQ(expected[i].raceBest, canvas.count(best, RACE_BEST) > 50);
        EXPECT_EQ(expected[i].personalBest, canvas.count(best, PERSONAL_BEST) > 50);
        EXPECT_EQ(expected[i].passing, canvas.count(cellArea(in, 0, i), PASSING) > 50);
        // The highlight is the text's own background, not the whole cell.
        EXPECT_LT(canvas.count(best, RACE_BEST) + canvas.count(best, PERSONAL_BEST), area(best));
    }
}

TEST_F(BoardPainterTest, RetiredFlagWinsOverFinishFlag)
{
    // Row 0 is both retired and finished and must show the abandon flag, while row 3 is neither
    // and must show no flag at all.
    scene.rows[0].retired = 1;
    scene.rows[0].finished = 1;
    scene.rows[1].finished = 1;
    scene.rows[2].retired = 1;
    for (int W : {1600, 1920}) {
        SCOPED_TRACE(testing::Message() << W << " wide");
        // Nine sixteenths of the width gives 900 and 1080, so flags are checked at W/64 = 25 and
        // 30 pixels wide.
        const int H = W * 9 / 16;
        const BoardPaintInput* in = scene.at(W, H, 30, 4, 4);
        Canvas canvas(W, H, WINDOW);
        paint(canvas, in);
        const COLORREF expected[4] = {ABANDON_FLAG, FINISH_FLAG, ABANDON_FLAG, WINDOW};
        for (int i = 0; i < 4; ++i) {
            const RECT flag = flagArea(in, i);
            // Loaded at W/64 x 16 pixels and drawn whole.
            EXPECT_EQ(expected[i] == FINISH_FLAG ? area(flag) : 0, canvas.count(flag, FINISH_FLAG)) << i;
            EXPECT_EQ(expected[i] == ABANDON_FLAG ? area(flag) : 0, canvas.count(flag, ABANDON_FLAG)) << i;
        }
    }
}

TEST_F(BoardPainterTest, NationFlagAfterTheCodeInAnInternationalRace)
{
    std::strcpy(scene.rows[0].club, "FRA");
    std::strcpy(scene.rows[1].club, "XYZ");  // no flag file: the code alone
    // With a club font height of -17, the flag sits 3.5 x 17 = 59.5 pixels past the column start,
    // truncated to 59.
    scene.settings.fonts[BOARD_FONT_FIRST_COLUMN + 3].height = -17;
    for (int32_t international : {1, 0}) {
        SCOPED_TRACE(testing::Message() << "international " << international);
        const BoardPaintInput* in = scene.at(1600, 900, 30, 2, 2, 0, international);
        Canvas canvas(1600, 900, WINDOW);
        paint(canvas, in);
        // 3.5 font heights right of the column start, at 4/5 x 3/5 of the row height.
        const int32_t x = in->layout.resultsGrid.left + sumWidths(scene.widths, 3) + 59;
        const int32_t y = in->layout.resultsGrid.top + 30 / 12;
        // Four fifths and three fifths of row height 30 give a 24 x 18 flag, and 30/12 puts it 2
        // pixels below the grid top.
        const RECT flag = {x, y, x + 24, y + 18};
        // Only an international race fills the whole rectangle with the nation flag; otherwise
        // none of its colour appears.
        EXPECT_EQ(international ? area(flag) : 0, canvas.count(flag, NATION_FLAG));
        // Row 1's code has no flag file, so no flag colour appears anywhere across its row, yet
        // the code text is still painted in column 3's colour.
        EXPECT_EQ(0, canvas.count(rowBand(in, 1, 0, 1600), NATION_FLAG));
        EXPECT_GT(canvas.count(cellArea(in, 3, 1), columnColor(3)), 20);
    }
}

TEST_F(BoardPainterTest, WatermarkLogoTitleAndClockWithNoRows)
{
    // The 98 x 25 logo must fill the 196 x 50 rectangle at (4, 2), which is twice its size.
    writeBandsBmp("logo.bmp", 98, 25, {LOGO}, false);
    std::strcpy(scene.settings.logoPath, "logo.bmp");
    // Rows hold data, but no rider is in use: nothing of them is drawn.
    for (int i = 0; i < GRID_SLOTS; ++i) {
        std::strcpy(scene.rows[i].bikeNumber, "12");
        std::strcpy(scene.rows[i].name, "Somebody");
        scene.rows[i].finished = 1;
    }
    // No rows are in use, so the row data set above must leave no trace.
    const BoardPaintInput* in = scene.at(1600, 900, 30, 0, 0);
    const RECT& frame = in->layout.boardFrame;
    // The board below the header band, 2 pixels in from the frame on each side.
    const RECT inside = {frame.left + 2, in->layout.headerBand.bottom + 2, frame.right - 2, frame.bottom - 2};
    const RECT logo = {4, 2, 200, 52};

    Canvas canvas(1600, 900, WINDOW);
    paint(canvas, in);
    // With no rows shown, the watermark colour has to cover more than 500 pixels there.
    EXPECT_GT(canvas.count(inside, WATERMARK), 500);
    EXPECT_EQ(area(logo), canvas.count(logo, LOGO));
    EXPECT_EQ(0, canvas.count(in->layout.titleBox, TITLE_BACK)) << "\"2\" is a race without a name";
    EXPECT_GT(canvas.count(in->layout.clockBox, RGB(0, 150, 0)), 50) << "remaining time";
    EXPECT_GT(canvas.count(in->layout.clockBox, RGB(150, 0, 0)), 50) << "elapsed time";
    EXPECT_GT(canvas.count(in->layout.countdownBox, RGB(0, 0, 0)), 20) << "countdown";
    EXPECT_GT(canvas.count(in->layout.headerBand, HEADER_TEXT), 50) << "header labels";
    // Neither flags nor bike number or name text may appear below the header.
    EXPECT_EQ(0, canvas.count(inside, FINISH_FLAG));
    EXPECT_EQ(0, canvas.count(inside, columnColor(0)));
    EXPECT_EQ(0, canvas.count(inside, columnColor(1)));
    EXPECT_EQ(0, canvas.count(inside, LINES)) << "no row separators";

    // A name that merely starts with 2 is shown.
    std::strcpy(scene.title, "2x");
    // A logo path with no file behind it draws no logo.
    std::strcpy(scene.settings.logoPath, "missing.bmp");
    Canvas named(1600, 900, WINDOW);
    paint(named, in);
    EXPECT_GT(named.count(in->layout.titleBox, TITLE_BACK), 100);
    EXPECT_EQ(0, named.count(logo, LOGO));
}

TEST_F(BoardPainterTest, BitmapsAreReadOnceUntilForgotten)
{
    // The first paint reads logo.bmp and keeps it.
    writeBandsBmp("logo.bmp", 98, 25, {LOGO}, false);
    std::strcpy(scene.settings.logoPath, "logo.bmp");
    const BoardPaintInput* in = scene.at(1600, 900, 30, 0, 0);
    const RECT logo = {4, 2, 200, 52};
    Canvas first(1600, 900, WINDOW);
    paint(first, in);
    ASSERT_EQ(area(logo), first.count(logo, LOGO));

    // Another picture under the same name shows only once the board has
    // been told to read its files again.
    writeBandsBmp("logo.bmp", 98, 25, {TITLE_BACK}, false);
    Canvas kept(1600, 900, WINDOW);
    paint(kept, in);
    EXPECT_EQ(area(logo), kept.count(logo, LOGO));
    // Drops the kept pictures, so the next paint reads logo.bmp again and shows its new colour.
    forgetBoardBitmaps();
    Canvas reread(1600, 900, WINDOW);
    paint(reread, in);
    EXPECT_EQ(area(logo), reread.count(logo, TITLE_BACK));
}

TEST_F(BoardPainterTest, EveryFlagShownWhenTheKeptBitmapsOverflowDuringAPaint)
{
    // Boards of 12 nations never seen before, paint after paint: the kept
    // bitmaps fill up and start again in the middle of the fourth paint.
    forgetBoardBitmaps();
    scene.settings.fonts[BOARD_FONT_FIRST_COLUMN + 3].height = -17;
    // All twelve rows are finished and row 11 is also retired, so finish flags and an abandon flag
    // are needed besides the nation flags.
    for (int i = 0; i < 12; ++i) scene.rows[i].finished = 1;
    scene.rows[11].retired = 1;
    // Row height 36, twelve rows shown, in an international race.
    const BoardPaintInput* in = scene.at(1600, 900, 36, 12, 12, 0, 1);
    for (int board = 0; board < 5; ++board) {
        SCOPED_TRACE(testing::Message() << "board " << board);
        for (int i = 0; i < 12; ++i) {
            // Codes N00 to N59 (board x 12 + i) are new on every board, so each paint reads twelve
            // flag files it has never loaded.
            std::snprintf(scene.rows[i].club, sizeof scene.rows[i].club, "N%02d", board * 12 + i);
            char path[64];
            std::snprintf(path, sizeof path, "paysDrapeaux/%s.bmp", scene.rows[i].club);
            writeBandsBmp(path, 20, 12, {NATION_FLAG}, false);
        }
        Canvas canvas(1600, 900, WINDOW);
        paint(canvas, in);
        for (int i = 0; i < 12; ++i) {
            // 3.5 font heights right of the column start, at 4/5 x 3/5 of the row height.
            const int32_t x = in->layout.resultsGrid.left + sumWidths(scene.widths, 3) + 59;
            // Row height 36 gives a 28 x 21 nation flag (four fifths and three fifths, truncated),
            // 36/12 = 3 pixels below each row's top.
            const int32_t y = in->layout.resultsGrid.top + 36 / 12 + i * 36;
            const RECT nation = {x, y, x + 28, y + 21};
            // Every nation, finish and abandon flag must fill its whole rectangle, including on
            // the paint where the kept bitmaps start over.
            EXPECT_EQ(area(nation), canvas.count(nation, NATION_FLAG)) << i;
            const RECT flag = flagArea(in, i);
            EXPECT_EQ(area(flag), canvas.count(flag, i == 11 ? ABANDON_FLAG : FINISH_FLAG)) << i;
        }
    }
}

TEST_F(BoardPainterTest, ScrolledRowsStayWithinTheTwentyRows)
{
    // Even rows finished, odd rows retired: each shown line tells its row.
    for (int i = 0; i < GRID_SLOTS; ++i) {
        scene.rows[i].finished = i % 2 == 0;
        scene.rows[i].retired = i % 2 == 1;
    }
    // Twelve lines are shown from 20 rows, so the first row is the scroll position clamped to 0..8
    // (20 - 12): 15 and 400 show rows 8..19, and -2 shows rows 0..11.
    struct Case {
        int32_t scrollPos, firstRow;
    } cases[] = {{0, 0}, {3, 3}, {8, 8}, {15, 8}, {400, 8}, {-2, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "scroll position " << c.scrollPos);
        const BoardPaintInput* in = scene.at(1600, 900, 36, 12, 20, c.scrollPos);
        Canvas canvas(1600, 900, WINDOW);
        paint(canvas, in);
        for (int i = 0; i < 12; ++i) {
            // Line i shows row firstRow + i, so the colour of its flag reveals which row was
            // drawn.
            const bool finished = (c.firstRow + i) % 2 == 0;
            const RECT flag = flagArea(in, i);
            EXPECT_EQ(finished ? area(flag) : 0, canvas.count(flag, FINISH_FLAG)) << "line " << i;
            EXPECT_EQ(finished ? 0 : area(flag), canvas.count(flag, ABANDON_FLAG)) << "line " << i;
        }
        EXPECT_EQ(0, canvas.count(flagArea(in, 12), ABANDON_FLAG)) << "no thirteenth line";
    }
}

TEST_F(BoardPainterTest, ColumnsShowOnlyAboveTheirThreshold)
{
    // The place cell always holds text, so its black digits can be checked at every width.
    std::strcpy(scene.rows[0].positionText, "1");
    for (int k = 0; k < BOARD_COLUMN_COUNT; ++k) {
        // Every cell of the row holds "888".
        char* texts[BOARD_COLUMN_COUNT] = {scene.rows[0].bikeNumber, scene.rows[0].name,
                                           scene.rows[0].category,   scene.rows[0].club,
                                           scene.rows[0].lapsText,   scene.rows[0].totalText,
                                           scene.rows[0].gapToLeaderText, scene.rows[0].gapToPreviousText,
                                           scene.rows[0].lastLapText, scene.rows[0].bestLapText,
                                           scene.rows[0].transponder};
        // The array lists the row's fields in column order 0..10, so index k fills the text of
        // column k.
        std::strcpy(texts[k], "888");
    }
    // Widths are design units, so are the thresholds: a column as wide as
    // on the design screen shows on every screen.
    const int32_t thresholds[BOARD_COLUMN_COUNT] = {40, 80, 50, 50, 50, 85, 85, 85, 85, 85, 55};
    struct Screen {
        int32_t W, H;
    } screens[] = {{1600, 900}, {1920, 1080}, {3840, 2160}};
    for (const Screen& screen : screens)
        for (int k = 0; k < BOARD_COLUMN_COUNT; ++k) {
            int labelPixels[2] = {0, 0};
            for (int above = 0; above <= 1; ++above) {
                SCOPED_TRACE(testing::Message() << screen.W << " wide, column " << k << " at "
                                                << thresholds[k] + above);
                // Widths are restored on each pass, so only column k differs from shippedWidths.
                std::memcpy(scene.widths, shippedWidths, sizeof scene.widths);
                scene.widths[k] = thresholds[k] + above;
                const BoardPaintInput* in = scene.at(screen.W, screen.H, 30, 1, 1);
                Canvas canvas(screen.W, screen.H, WINDOW);
                paint(canvas, in);
                const RECT row = rowBand(in, 0, in->layout.boardFrame.left, in->layout.boardFrame.right);
                // At its threshold the column's text stays hidden, and one unit above it the text
                // shows (more than 10 pixels of its colour).
                EXPECT_EQ(above == 1, canvas.count(row, columnColor(k)) > 10);
                labelPixels[above] = canvas.count(in->layout.headerBand, HEADER_TEXT);
                // "Pos", "Fin" and the place number are there whatever the widths.
                const RECT placeCell = rowBand(in, 0, in->layout.positionColumn.left, in->layout.positionColumn.right);
                EXPECT_GT(canvas.count(placeCell, RGB(0, 0, 0)), 10);
            }
            // The column's header label appears along with its text, adding more than 20 header
            // text pixels.
            EXPECT_GT(labelPixels[1], labelPixels[0] + 20) << screen.W << " wide, label of column " << k;
        }
}

// Every pixel the board draws lands in the areas copied to the window (the
// frame pen's full width included), so the screen shows all of it.
TEST_F(BoardPainterTest, EverythingDrawnLiesInThePaintAreas)
{
    writeBandsBmp("logo.bmp", 98, 25, {LOGO}, false);
    std::strcpy(scene.settings.logoPath, "logo.bmp");
    // A title, a logo and full rows, so every part of the board draws something.
    std::strcpy(scene.title, "Coupe");
    for (int i = 0; i < 4; ++i) {
        std::strcpy(scene.rows[i].positionText, "8");
        std::strcpy(scene.rows[i].bikeNumber, "888");
        std::strcpy(scene.rows[i].name, "Somebody");
        std::strcpy(scene.rows[i].transponder, "888888");
        scene.rows[i].finished = 1;
    }
    // Three 16:9 screens, 1280 x 720 among them.
    for (int W : {1280, 1600, 1920}) {
        SCOPED_TRACE(testing::Message() << W << " wide");
        const int H = W * 9 / 16;
        const BoardPaintInput* in = scene.at(W, H, 30, 4, 4);
        Canvas canvas(W, H, WINDOW);
        paint(canvas, in);
        RECT areas[BOARD_PAINT_AREA_COUNT];
        // boardPaintAreas turns the layout into BOARD_PAINT_AREA_COUNT rectangles, and pixels
        // outside them must keep the window colour.
        boardPaintAreas(in->layout, areas);
        EXPECT_EQ(0, canvas.countOutside(areas, BOARD_PAINT_AREA_COUNT, WINDOW));
        // The frame's left line is two pixels wide, one of them left of boardFrame.left.
        const RECT& frame = in->layout.boardFrame;
        const int32_t middle = (frame.top + frame.bottom) / 2;
        EXPECT_EQ(RGB(0, 0, 0), canvas.pixel(frame.left - 1, middle));
        EXPECT_EQ(RGB(0, 0, 0), canvas.pixel(frame.left, middle));
    }
}

// A display settings file with zero, negative and huge widths and font
// heights: the board is laid out and painted within sane sizes, with no
// product of a width or height and the screen size overflowing.
TEST_F(BoardPainterTest, HostileDisplaySettingsFileGivesASaneBoard)
{
    // INT32_MIN is written as -2147483647 - 1 because the literal 2147483648 does not fit in an
    // int.
    const int32_t hugeWidths[BOARD_COLUMN_COUNT] = {2000000000, 2000000000, -2147483647 - 1, 0, -80, 2147483647, 5000000, 0, -1, 999, 130};
    const int32_t hugeHeights[DISPLAY_FONT_COUNT] = {2147483647, -20, -2147483647 - 1, 0, -900000, 2147483647, -2147483647 - 1, 0, -17, 90000, 1, -1, 2147483647, -2147483647 - 1};
    std::memcpy(scene.settings.columnWidths, hugeWidths, sizeof hugeWidths);
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) scene.settings.fonts[i].height = hugeHeights[i];
    COLORREF custom[DISPLAY_CUSTOM_COLOR_COUNT] = {0};
    // The board only sees these values after a write and read of the settings file, so the checks
    // below rest on what reading leaves in the fields.
    ASSERT_EQ(1, writeDisplaySettings("hostile.scrn2", scene.settings, custom));
    ASSERT_EQ(1, readDisplaySettings("hostile.scrn2", &scene.settings, custom));
    // The read widths become the scene's widths, so both the layout and the painting use them.
    std::memcpy(scene.widths, scene.settings.columnWidths, sizeof scene.widths);
    for (int i = 0; i < 20; ++i) {
        std::strcpy(scene.rows[i].positionText, "8");
        std::strcpy(scene.rows[i].bikeNumber, "888");
        std::strcpy(scene.rows[i].totalText, "1:02.345");
        scene.rows[i].finished = 1;
    }
    for (int W : {1600, 3840}) {
        SCOPED_TRACE(testing::Message() << W << " wide");
        const int H = W * 9 / 16;
        Canvas canvas(W, H, WINDOW);
        // A layout with no rows, whose frame and grid bound the row metrics measured next.
        const BoardLayout empty = computeBoardLayout(W, H, scene.widths, 0, 0);
        const BoardRowMetrics m = measureBoardRowMetrics(canvas.dc, &scene.settings, empty.boardFrame,
                                                         empty.resultsGrid, W, H, GRID_SLOTS);
        EXPECT_GT(m.rowHeight, 0);
        EXPECT_LE(m.rowHeight, 200) << "design units";
        EXPECT_GE(m.rowsFit, 1);
        EXPECT_LE(m.rowsFit, GRID_SLOTS);
        const BoardPaintInput* in = scene.at(W, H, m.rowHeight, m.rowsShown, GRID_SLOTS);
        // Every width within 0..999: the frame starts where it always does
        // and ends no further right than eleven columns of 999.
        const RECT& frame = in->layout.boardFrame;
        // At 1600 wide this is 32, the frame's left edge on the design screen; at 3840 wide it is
        // 52 + 10 = 62.
        EXPECT_EQ(22 * W / 1600 + 10, frame.left);
        EXPECT_GT(frame.right, frame.left);
        // Eleven columns of 999 units plus 110 more, scaled by W/1600 and offset by 10, is the
        // furthest the frame may reach.
        EXPECT_LE(frame.right, (11 * 999 + 110) * W / 1600 + 10);
        EXPECT_LT(in->layout.resultsGrid.bottom, frame.bottom);
        paint(canvas, in);
        RECT areas[BOARD_PAINT_AREA_COUNT];
        boardPaintAreas(in->layout, areas);
        EXPECT_EQ(0, canvas.countOutside(areas, BOARD_PAINT_AREA_COUNT, WINDOW));
        // The place numbers are still painted in black despite the hostile font heights.
        EXPECT_GT(canvas.count(in->layout.positionColumn, RGB(0, 0, 0)), 50) << "place numbers";
    }
}

}  // namespace
