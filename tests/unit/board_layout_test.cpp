/*
 * Checks the board geometry and the main window's control placements against fixed pixel values.
 * computeBoardLayout takes the screen size, a column width table, a row height and a row count,
 * and returns the board's rectangles, which the tests compare edge by edge. mainControlPlacements
 * fills a caller's array of MAIN_CONTROL_COUNT entries and returns a count that bounds the
 * lookups, and findPlacement finds entries by control id. The 1600 x 900 screen gives the design
 * values unchanged, and other screen sizes are checked for their scaled results.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/command_ids.h"
#include "app/main_controls.h"
#include "board/board_layout.h"
#include "resources/texts.h"

namespace {

// Eleven columns adding up to 1300 design units.
const int32_t widths1300[BOARD_COLUMN_COUNT] = {60, 100, 300, 120, 120, 120, 100, 100, 100, 90, 90};

// Checks each edge on its own, so a failure names the wrong edge and carries the label passed in
// what.
void expectRect(const RECT& r, LONG left, LONG top, LONG right, LONG bottom, const char* what)
{
    EXPECT_EQ(left, r.left) << what;
    EXPECT_EQ(top, r.top) << what;
    EXPECT_EQ(right, r.right) << what;
    EXPECT_EQ(bottom, r.bottom) << what;
}

// One screen size with the seven rectangles that computeBoardLayout must return for it.
struct LayoutCase {
    int32_t width, height;
    RECT frame, header, position, grid, title, clock, countdown;
};

// 20 rows of 22 design units; the 1600 x 900 row is the design grid itself.
const LayoutCase layoutCases[] = {
    {1600, 900, {32, 115, 1420, 610}, {35, 123, 1410, 145}, {35, 145, 75, 585},
     {75, 145, 1410, 585}, {30, 60, 610, 110}, {50, 730, 480, 780}, {570, 730, 650, 770}},
    {1366, 768, {28, 98, 1213, 520}, {31, 104, 1205, 123}, {31, 123, 65, 499},
     {65, 123, 1205, 499}, {27, 58, 504, 93}, {42, 622, 409, 665}, {488, 622, 568, 657}},
    {1920, 1080, {36, 138, 1702, 732}, {40, 147, 1690, 174}, {40, 174, 88, 702},
     {88, 174, 1690, 702}, {34, 62, 754, 132}, {60, 876, 576, 936}, {682, 876, 762, 924}},
};

TEST(BoardLayout, RectanglesOnCommonScreens)
{
    for (const LayoutCase& c : layoutCases) {
        SCOPED_TRACE(testing::Message() << c.width << "x" << c.height);
        // The grid is as wide as the column sum plus 35 units, so 1300 gives 75..1410 on the
        // design screen, and the frame ends 10 past the header band.
        const BoardLayout l = computeBoardLayout(c.width, c.height, widths1300, 22, 20);
        expectRect(l.boardFrame, c.frame.left, c.frame.top, c.frame.right, c.frame.bottom, "frame");
        expectRect(l.headerBand, c.header.left, c.header.top, c.header.right, c.header.bottom,
                   "header");
        expectRect(l.positionColumn, c.position.left, c.position.top, c.position.right,
                   c.position.bottom, "position");
        expectRect(l.resultsGrid, c.grid.left, c.grid.top, c.grid.right, c.grid.bottom, "grid");
        expectRect(l.titleBox, c.title.left, c.title.top, c.title.right, c.title.bottom, "title");
        expectRect(l.clockBox, c.clock.left, c.clock.top, c.clock.right, c.clock.bottom, "clock");
        expectRect(l.countdownBox, c.countdown.left, c.countdown.top, c.countdown.right,
                   c.countdown.bottom, "countdown");
    }
}

TEST(BoardLayout, NoColumnsAndNoRows)
{
    const int32_t zero[BOARD_COLUMN_COUNT] = {};
    // With zero widths the grid still spans 35 units (75..110), and the frame's right edge sits 10
    // past it at 120, the same offsets as in the 1300-unit case.
    const BoardLayout l = computeBoardLayout(1600, 900, zero, 0, 0);
    expectRect(l.boardFrame, 32, 115, 120, 610, "frame");
    EXPECT_EQ(110, l.headerBand.right);
    EXPECT_EQ(110, l.resultsGrid.right);
    // Before a grid is loaded the place column and the grid have no height.
    EXPECT_EQ(145, l.positionColumn.top);
    EXPECT_EQ(145, l.positionColumn.bottom);
    EXPECT_EQ(145, l.resultsGrid.bottom);
}

TEST(BoardLayout, WideningAColumnMovesOnlyTheRightEdges)
{
    int32_t widths[BOARD_COLUMN_COUNT];
    for (int i = 0; i < BOARD_COLUMN_COUNT; ++i) widths[i] = widths1300[i];
    const BoardLayout before = computeBoardLayout(1600, 900, widths, 22, 20);
    // At 1600 x 900 one design unit is one pixel, so 50 more units in column 2 move every right
    // edge by exactly 50, while the grid's left edge and the title box stay put.
    widths[2] += 50;
    const BoardLayout after = computeBoardLayout(1600, 900, widths, 22, 20);
    EXPECT_EQ(before.headerBand.right + 50, after.headerBand.right);
    EXPECT_EQ(before.resultsGrid.right + 50, after.resultsGrid.right);
    EXPECT_EQ(before.boardFrame.right + 50, after.boardFrame.right);
    EXPECT_EQ(before.resultsGrid.left, after.resultsGrid.left);
    EXPECT_EQ(before.titleBox.right, after.titleBox.right);
}

// Linear search that returns the first placement carrying id, or nullptr when none does.
const ControlPlacement* findPlacement(const ControlPlacement* placements, int32_t count, int32_t id)
{
    for (int32_t i = 0; i < count; ++i)
        if (placements[i].id == id) return &placements[i];
    return nullptr;
}

TEST(MainControls, DesignPositionsAt1600x900)
{
    ControlPlacement placements[MAIN_CONTROL_COUNT];
    const int32_t count = mainControlPlacements(1600, 900, placements);
    // Every slot of the array is expected to be filled.
    ASSERT_EQ(MAIN_CONTROL_COUNT, count);

    // id, x, y, width, height on the design screen.
    struct Place { int32_t id, x, y, w, h; };
    // On the design screen the expected values are design pixels; the entry with id 0 matches the
    // first placement carrying id 0, because findPlacement stops at its first hit.
    const Place places[] = {
        {CMD_START_RACE, 620, 40, 80, 45},
        {IDC_START_LABEL, 625, 86, 70, 20},
        {CMD_STOP_RACE, 720, 40, 80, 45},
        {IDC_STOP_LABEL, 725, 86, 70, 20},
        {CMD_CLEAR_RESULTS, 820, 40, 80, 45},
        {IDC_CLEAR_LABEL, 825, 86, 70, 20},
        {IDC_TRANSPONDER_GROUP, 920, 700, BY_LANG(330, 350, 330), 85},
        {CMD_MODE_PERSONAL_CHIPS, 925, 727, BY_LANG(105, 130, 130), 20},
        {CMD_CONFIRM_MANUAL_LAPS, BY_LANG(1070, 1080, 1080), 727, BY_LANG(165, 155, 145), 23},
        {CMD_MODE_MIXED_SCAN, 925, 760, 105, 20},
        {CMD_SCAN, 1040, 757, 60, 23},
        {IDC_SCAN_STATUS, 1110, 757, BY_LANG(110, 150, 130), 23},
        {IDC_CLOCK_GROUP, 45, 710, 440, 75},
        {IDC_COUNTDOWN_GROUP, 560, 710, 100, 75},
        {0, 275, 606, 1050, 70},
        {CMD_ADD_LAP_BASE + 1, 300, 625, 40, 18},
        {CMD_ADD_LAP_BASE + 11, 800, 625, 40, 18},
        {CMD_ADD_LAP_BASE + 20, 1250, 625, 40, 18},
        {CMD_REMOVE_LAP_BASE + 1, 300, 650, 40, 18},
        {CMD_REMOVE_LAP_BASE + 20, 1250, 650, 40, 18},
        {CMD_RESULTS_MENU, 1520, 30, 40, 40},
    };
    for (const Place& p : places) {
        const ControlPlacement* s = findPlacement(placements, count, p.id);
        ASSERT_NE(nullptr, s) << p.id;
        EXPECT_EQ(p.x, s->x) << p.id;
        EXPECT_EQ(p.y, s->y) << p.id;
        EXPECT_EQ(p.w, s->width) << p.id;
        EXPECT_EQ(p.h, s->height) << p.id;
    }
    // Lap buttons stand every 50 pixels, "+" row first, captions by slot.
    for (int k = 1; k <= 20; ++k) {
        const ControlPlacement* plus = findPlacement(placements, count, CMD_ADD_LAP_BASE + k);
        const ControlPlacement* minus = findPlacement(placements, count, CMD_REMOVE_LAP_BASE + k);
        // Slot 1 lands at 300, slot 11 at 800 and slot 20 at 1250, matching the table above.
        EXPECT_EQ(250 + 50 * k, plus->x);
        EXPECT_EQ(plus->x, minus->x);
        EXPECT_EQ(std::to_string(k) + "+", plus->caption);
        EXPECT_EQ(std::to_string(k) + "-", minus->caption);
        // Pointer differences compare array indices, so each "+" entry must come before its "-"
        // entry.
        EXPECT_LT(plus - placements, minus - placements);
    }
}

TEST(MainControls, ScaleWithTheScreen)
{
    ControlPlacement placements[MAIN_CONTROL_COUNT];
    const int32_t count = mainControlPlacements(1366, 768, placements);
    const ControlPlacement* first = findPlacement(placements, count, CMD_ADD_LAP_BASE + 1);
    const ControlPlacement* last = findPlacement(placements, count, CMD_REMOVE_LAP_BASE + 20);
    EXPECT_EQ(257, first->x);
    // Vertical values follow the design value times 768/900, truncated: 625 -> 533, 18 -> 15, 30
    // -> 25, 700 -> 597, 85 -> 72.
    EXPECT_EQ(533, first->y);
    EXPECT_EQ(34, first->width);
    EXPECT_EQ(15, first->height);
    EXPECT_EQ(1067, last->x);
    const ControlPlacement* results = findPlacement(placements, count, CMD_RESULTS_MENU);
    EXPECT_EQ(1286, results->x);
    EXPECT_EQ(25, results->y);
    const ControlPlacement* group = findPlacement(placements, count, IDC_TRANSPONDER_GROUP);
    EXPECT_EQ(597, group->y);
    EXPECT_EQ(72, group->height);
}

}  // namespace
