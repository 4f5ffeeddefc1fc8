// Where the mouse hits the board: separators, edit cells, place cells, the
// edit fields' rectangles, the column drag and the scroll bar requests.
#include <gtest/gtest.h>

#include "board/board_hit_zones.h"

namespace {

const int32_t widths[BOARD_COLUMN_COUNT] = {60, 100, 300, 120, 120, 120, 100, 100, 100, 90, 90};

struct Screen {
    int32_t W, H;
    BoardLayout layout;
};

Screen screen(int32_t W, int32_t H, const int32_t* w = widths)
{
    return {W, H, computeBoardLayout(W, H, w, 22, 5)};
}

struct Place {
    int32_t x, y, width, height;
};

void expectPlaces(const std::vector<Place>& want, const FieldPlace* got, int32_t count)
{
    ASSERT_EQ((int32_t)want.size(), count);
    for (int32_t i = 0; i < count; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(want[i].x, got[i].x);
        EXPECT_EQ(want[i].y, got[i].y);
        EXPECT_EQ(want[i].width, got[i].width);
        EXPECT_EQ(want[i].height, got[i].height);
    }
}

// Row 2's total cell: at 1600 x 900 it spans 775 < x < 895, 167 < y < 189;
// at 1920 x 1080, 928 < x < 1072, 200 < y < 226.
TEST(BoardHitTest, TotalCellOfRowTwoOpensFourFieldsAtTheirPlaces)
{
    struct Case {
        int32_t W, H, x, y;
        std::vector<Place> fields;
    };
    const Case cases[] = {
        {1600, 900, 835, 178, {{777, 169, 25, 18}, {802, 169, 25, 18}, {828, 169, 25, 18}, {854, 169, 39, 18}}},
        {1920, 1080, 1000, 213, {{930, 202, 30, 21}, {960, 202, 30, 21}, {991, 202, 30, 21}, {1022, 202, 46, 21}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.W);
        Screen s = screen(c.W, c.H);
        int32_t row = -9;
        const EditCell cell = editCellAt(&s.layout, c.W, c.H, widths, 22, 5, c.x, c.y, &row);
        EXPECT_EQ(EDIT_CELL_TOTAL, cell);
        EXPECT_EQ(1, row);
        FieldPlace places[4];
        expectPlaces(c.fields, places, editFieldPlaces(&s.layout, c.W, c.H, widths, 22, row, cell, places));
    }
}

TEST(BoardHitTest, EdgesAndBordersBelongToNoCell)
{
    Screen s = screen(1600, 900);
    struct Case {
        int32_t x, y;
        EditCell want;
    };
    const Case cases[] = {
        {775, 178, EDIT_CELL_NONE},   // laps | total edge
        {895, 178, EDIT_CELL_NONE},   // total's right edge
        {835, 167, EDIT_CELL_NONE},   // border of rows 1 and 2
        {835, 189, EDIT_CELL_NONE},
        {776, 168, EDIT_CELL_TOTAL},  // just inside
        {700, 178, EDIT_CELL_LAPS},
        {1150, 150, EDIT_CELL_LAST_LAP},
        {1240, 250, EDIT_CELL_BEST_LAP},
        {1240, 260, EDIT_CELL_NONE},  // below the fifth shown row
        {500, 178, EDIT_CELL_NONE},   // the name column
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
        int32_t row;
        EXPECT_EQ(c.want, editCellAt(&s.layout, 1600, 900, widths, 22, 5, c.x, c.y, &row));
    }
}

TEST(BoardHitTest, LapsFieldAndPlaceCells)
{
    Screen s = screen(1600, 900);
    FieldPlace places[4];
    expectPlaces({{75 + 582, 145 + 2, 116, 18}}, places,
                 editFieldPlaces(&s.layout, 1600, 900, widths, 22, 0, EDIT_CELL_LAPS, places));
    // The place column runs from 35 to 75.
    EXPECT_EQ(2, placeCellAt(&s.layout, 900, 22, 5, 50, 200));
    EXPECT_EQ(-1, placeCellAt(&s.layout, 900, 22, 5, 35, 200));
    EXPECT_EQ(-1, placeCellAt(&s.layout, 900, 22, 5, 75, 200));
    EXPECT_EQ(-1, placeCellAt(&s.layout, 900, 22, 5, 50, 189));
    EXPECT_EQ(-1, placeCellAt(&s.layout, 900, 22, 2, 50, 200));
}

// The separators are where the painter draws the header lines and, below the
// header, the grid's column lines: the hit test and the drawing agree.
TEST(BoardHitTest, SeparatorsFollowTheColumns)
{
    for (int32_t W : {1600, 1920, 1366}) {
        SCOPED_TRACE(W);
        Screen s = screen(W, 900);
        for (int32_t i = 0; i < BOARD_COLUMN_COUNT - 1; ++i) {
            const int32_t x = columnSeparatorX(&s.layout, W, widths, i);
            EXPECT_NEAR(s.layout.resultsGrid.left + columnWidthSum(widths, i + 1) * W / 1600, x, 2);
            EXPECT_EQ(i, separatorAt(&s.layout, W, widths, x + 2, 130));
            EXPECT_EQ(i, separatorAt(&s.layout, W, widths, x - 2, 130));
            EXPECT_EQ(-1, separatorAt(&s.layout, W, widths, x + 3, 130));
            EXPECT_EQ(-1, separatorAt(&s.layout, W, widths, x, s.layout.headerBand.top));
            EXPECT_EQ(-1, separatorAt(&s.layout, W, widths, x, s.layout.headerBand.bottom));
        }
    }
    Screen s = screen(1600, 900);
    EXPECT_EQ(135, columnSeparatorX(&s.layout, 1600, widths, 0));
    // Two separators within 4 pixels: the later column wins.
    const int32_t narrow[BOARD_COLUMN_COUNT] = {60, 100, 300, 120, 2, 120, 100, 100, 100, 90, 90};
    Screen n = screen(1600, 900, narrow);
    EXPECT_EQ(4, separatorAt(&n.layout, 1600, narrow, columnSeparatorX(&n.layout, 1600, narrow, 3) + 1, 130));
}

TEST(BoardHitTest, ColumnDragFollowsTheMouse)
{
    struct Case {
        int32_t start, travel, W, want;
    };
    const Case cases[] = {
        {120, 60, 1600, 180},
        {120, 60, 1920, 170},   // 60 px are 50 units on a 1920 screen
        {120, -60, 1920, 70},
        {120, -200, 1600, 5},   // never narrower than 5
        {7, -4, 1600, 5},
        {990, 50, 1600, 999},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.start << " " << c.travel << " " << c.W);
        EXPECT_EQ(c.want, resizedColumnWidth(c.start, c.travel, c.W));
    }
    // After a 60 px drag of column 4's separator at 1920, the separator is 60 px further.
    int32_t w[BOARD_COLUMN_COUNT];
    for (int i = 0; i < BOARD_COLUMN_COUNT; ++i) w[i] = widths[i];
    Screen before = screen(1920, 1080, w);
    const int32_t x0 = columnSeparatorX(&before.layout, 1920, w, 4);
    w[4] = resizedColumnWidth(w[4], 60, 1920);
    Screen after = screen(1920, 1080, w);
    EXPECT_EQ(x0 + 60, columnSeparatorX(&after.layout, 1920, w, 4));
}

TEST(BoardHitTest, ScrollRequests)
{
    struct Case {
        int request, thumb, pos, want;
    };
    const Case cases[] = {
        {SB_LINEUP, 0, 3, 2},     {SB_LINEUP, 0, 0, 0},      {SB_LINEDOWN, 0, 3, 4},
        {SB_LINEDOWN, 0, 5, 5},   {SB_PAGEUP, 0, 3, 0},      {SB_PAGEDOWN, 0, 1, 5},
        {SB_THUMBPOSITION, 4, 1, 4}, {SB_THUMBTRACK, 4, 1, 1}, {SB_TOP, 0, 3, 3},
        {SB_BOTTOM, 0, 3, 3},     {SB_ENDSCROLL, 0, 3, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.request << " at " << c.pos);
        EXPECT_EQ(c.want, scrolledPosition(c.request, c.thumb, c.pos, 0, 5));
    }
}

}  // namespace
