// The detailed results viewer without its dialog: places after every lap,
// compaction, cells, scroll ranges, chart coordinates and what each view paints.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "board_canvas.h"
#include "files/detailed_results.h"
#include "files/race_file.h"
#include "results/detailed_viewer_paint.h"
#include "results/detailed_viewer_race.h"
#include "test_support.h"

namespace {

// The race in static storage, as in the viewer.
ViewerRace race;

// A rider of a test grid: grid place and race times at the end of each lap.
struct Rider {
    // The name defaults to "Pilote", so tests that only care about places and times can leave it
    // out.
    Rider(int32_t p, std::vector<int32_t> times, const char* n = "Pilote")
        : place(p), raceTimes(std::move(times)), name(n) {}
    // One-based grid place: setGrid writes the rider into records[place - 1], so it must lie
    // between 1 and GRID_SLOTS.
    int32_t place;
    // Elapsed race time at the end of each lap, in ms; its size becomes the record's passingCount.
    std::vector<int32_t> raceTimes;
    // Copied into the record by setGrid and cut to the record's name field, so the pointer need
    // only live through that call.
    const char* name;
};

// The records as the reader leaves them: 20 places, "(NA)" where nobody is.
void setGrid(const std::vector<Rider>& riders, const char* ranking = RANKING_LAPS_AND_TIME)
{
    // race is static and shared by every test, so each grid starts by clearing it whole:
    // positions, lap times, counts, slots and keyword all go back to zero.
    std::memset(&race, 0, sizeof race);
    // The keyword must fit rankingKeyword, since strcpy does not check its length.
    std::strcpy(race.rankingKeyword, ranking);
    // Every place gets "(NA)" first, so the places no Rider names look as the reader leaves them.
    for (RiderRecord& r : race.records) std::strcpy(r.name, "(NA)");
    for (const Rider& rider : riders) {
        RiderRecord& r = race.records[rider.place - 1];
        // snprintf cuts a name that is too long to the field and keeps its terminator.
        std::snprintf(r.name, sizeof r.name, "%s", rider.name);
        // Times are stored from entry 0, one per lap, the layout the reader gives back after
        // loading a file.
        r.passingCount = (int32_t)rider.raceTimes.size();
        for (size_t i = 0; i < rider.raceTimes.size(); ++i) r.passingTimes[i] = rider.raceTimes[i];
    }
}

// Grid places of the records in the order computeLapPositions ranked them at lap index k.
std::vector<int32_t> placesByRank(int32_t k)
{
    // Inverts the ranks: order[rank - 1] = grid place. This works only when the ranks at lap k are
    // 1 to GRID_SLOTS, each used once.
    std::vector<int32_t> order(GRID_SLOTS, 0);
    for (int32_t g = 0; g < GRID_SLOTS; ++g) order[race.records[g].positions[k] - 1] = g + 1;
    return order;
}

// laps(3, 60000) gives {60000, 120000, 180000}: a rider whose every lap takes the same time.
std::vector<int32_t> laps(int32_t count, int32_t lapMs)
{
    std::vector<int32_t> times;
    for (int32_t i = 1; i <= count; ++i) times.push_back(i * lapMs);
    return times;
}

TEST(DetailedViewerPlaces, EqualTimesGoToTheLaterGridPlaceAndEmptyPlacesComeLast)
{
    // Grid place 9 is fastest at 59000. Places 2 and 5 tie at 60000, and place 5 is ranked ahead
    // because it is the later grid place.
    setGrid({{2, {60000}}, {5, {60000}}, {9, {59000}}});
    computeLapPositions(race.records);
    // Timed riders first; then the untimed places, later grid place first.
    const std::vector<int32_t> expected = {9, 5, 2, 20, 19, 18, 17, 16, 15, 14,
                                           13, 12, 11, 10, 8, 7, 6, 4, 3, 1};
    EXPECT_EQ(expected, placesByRank(0));
    EXPECT_EQ(60000, race.records[1].passingTimes[0]) << "the ranking changes no time";
}

TEST(DetailedViewerPlaces, ARiderWhoStoppedFallsBehindEveryRiderStillRunning)
{
    // At lap index 1 only places 9 and 5 have times, so they rank 1 and 2. The untimed places 20
    // down to 3, leaving out 5 and 9, take ranks 3 to 18, then place 2 gets 19 and place 1 gets
    // 20.
    setGrid({{2, {60000}}, {5, {61000, 121000, 182000}}, {9, {59000, 120000, 181000}}});
    computeLapPositions(race.records);
    EXPECT_EQ(2, race.records[1].positions[0]);
    EXPECT_EQ(19, race.records[1].positions[1]) << "behind grid places 20 to 3";
    EXPECT_EQ(2, race.records[4].positions[1]);
    EXPECT_EQ(1, race.records[8].positions[1]);
    // The stopped rider keeps rank 19 through to the last lap index.
    EXPECT_EQ(19, race.records[1].positions[4999]);
}

TEST(DetailedViewerPlaces, AStoredZeroIsATimeAtTheFirstLapOnly)
{
    // Place 1 stored 0 for lap 1, which counts as a time and ranks first. Place 2's 0 at lap 2
    // counts as no passing, so at that lap it is the untimed rider with the earliest grid place
    // after place 1, and comes last.
    setGrid({{1, {0, 70000}}, {2, {100, 0}}, {3, {50}}});
    computeLapPositions(race.records);
    EXPECT_EQ(1, race.records[0].positions[0]);
    EXPECT_EQ(1, race.records[0].positions[1]);
    EXPECT_EQ(20, race.records[1].positions[1]) << "0 at lap 2 is no passing";
}

TEST(DetailedViewerRace, RidersMoveToTheFrontWithTheirGridPlaceAndTheirPlaces)
{
    // CHARLIE's 58000 is quickest at lap 1, so ALPHA is third there. BRAVO's 25 laps set mostLaps.
    setGrid({{2, laps(3, 60000), "ALPHA"}, {5, laps(25, 59000), "BRAVO"}, {9, laps(1, 58000), "CHARLIE"}});
    prepareViewerRace(&race);
    EXPECT_EQ(3, race.riderCount);
    // columnCount follows the number of riders; with twelve riders below it stops at 10.
    EXPECT_EQ(3, race.columnCount);
    EXPECT_EQ(25, race.mostLaps);
    const char* names[] = {"ALPHA", "BRAVO", "CHARLIE"};
    const int32_t slots[] = {2, 5, 9};
    const int32_t counts[] = {3, 25, 1};
    for (int i = 0; i < 3; ++i) {
        // Riders move up to the front in grid order and keep their grid place in slot.
        EXPECT_STREQ(names[i], race.records[i].name);
        EXPECT_EQ(slots[i], race.records[i].slot);
        EXPECT_EQ(counts[i], race.records[i].passingCount);
    }
    // Places were given over the whole grid before the move.
    EXPECT_EQ(3, race.records[0].positions[0]);
    EXPECT_EQ(1, race.records[2].positions[0]);
    EXPECT_EQ(59000 * 25, race.records[1].passingTimes[24]);
    // Each lap time is the gap between two race times in a row: 25 × 59000 − 24 × 59000 = 59000.
    EXPECT_EQ(59000, race.records[1].lapTimes[24]);
    // Records past the riders are cleared to "(NA)" with slot, count, times and places all 0.
    for (int i = 3; i < GRID_SLOTS; ++i) {
        EXPECT_STREQ("(NA)", race.records[i].name) << i;
        EXPECT_EQ(0, race.records[i].slot) << i;
        EXPECT_EQ(0, race.records[i].passingCount) << i;
        EXPECT_EQ(0, race.records[i].passingTimes[0]) << i;
        EXPECT_EQ(0, race.records[i].positions[0]) << i;
    }
}

TEST(DetailedViewerRace, ABlankNameIsARiderButANeverFilledRecordIsNot)
{
    // A name of one blank still counts as a rider.
    setGrid({{3, laps(2, 60000), " "}});
    // An all-zero name with no passing is not a rider.
    std::memset(race.records[6].name, 0, sizeof race.records[6].name);  // cleared
    std::memset(race.records[7].name, 0, sizeof race.records[7].name);
    // An all-zero name that has a passing still counts, so two riders remain: grid places 3 and 8.
    race.records[7].passingCount = 1;  // no name but a passing: a rider
    race.records[7].passingTimes[0] = 65000;
    prepareViewerRace(&race);
    EXPECT_EQ(2, race.riderCount);
    EXPECT_EQ(3, race.records[0].slot);
    EXPECT_EQ(8, race.records[1].slot);
}

TEST(DetailedViewerRace, TenColumnsAtMostAndMostLapsOverEveryRider)
{
    std::vector<Rider> riders;
    // The rider at place p has p laps, so the most laps is 12 while the columns stop at 10.
    for (int32_t p = 1; p <= 12; ++p) riders.push_back({p, laps(p, 60000)});
    setGrid(riders);
    prepareViewerRace(&race);
    EXPECT_EQ(12, race.riderCount);
    EXPECT_EQ(10, race.columnCount);
    EXPECT_EQ(12, race.mostLaps);
}

TEST(DetailedViewerRace, CellsShowRaceTimesAndLapTimesInBoardFormat)
{
    // The lap cells come from the gaps: 120500 − 61000 = 59500 is shown as "59.500" with no
    // minutes, and 181000 − 120500 = 60500 as "1:00.500".
    setGrid({{4, {61000, 120500, 181000}}});
    prepareViewerRace(&race);
    const char* lapCells[] = {"1:01.000", "59.500", "1:00.500"};
    const char* raceCells[] = {"1:01.000", "2:00.500", "3:01.000"};
    char cell[32];
    for (int32_t k = 0; k < 3; ++k) {
        viewerCellText(cell, race.records[0], VIEW_LAP_TIMES, k);
        EXPECT_STREQ(lapCells[k], cell) << k;
        viewerCellText(cell, race.records[0], VIEW_RACE_TIMES, k);
        EXPECT_STREQ(raceCells[k], cell) << k;
    }
}

class DetailedViewerFile : public TempFolderTest {};

TEST_F(DetailedViewerFile, AMissingFileGivesAnEmptyRace)
{
    // Set to something other than 0, so that the test shows the loader resets it when the file is
    // missing.
    race.riderCount = 7;
    EXPECT_EQ(0, loadViewerRace(&race));
    EXPECT_EQ(0, race.riderCount);
    EXPECT_EQ(0, race.columnCount);
    EXPECT_EQ(0, race.mostLaps);
    EXPECT_STREQ("", race.rankingKeyword);
}

TEST_F(DetailedViewerFile, AShortFileShowsOnlyTheRidersItHolds)
{
    // The file holds only four records. Places 2 and 4 have riders, and their keyword and counts
    // come from the file.
    writeBytes(DETAILED_RESULTS_FILE,
               "CLASSEMENTToursTemps\t\r\n(NA)\t0\t\r\nMARTIN Luc\t2\t61000\t120500\t\r\n"
               "(NA)\t0\t\r\nDUBOIS Eric\t1\t59000\t\r\n");
    EXPECT_EQ(1, loadViewerRace(&race));
    EXPECT_EQ(2, race.riderCount);
    EXPECT_EQ(2, race.records[0].slot);
    EXPECT_EQ(4, race.records[1].slot);
    EXPECT_STREQ("DUBOIS Eric", race.records[1].name);
    EXPECT_EQ(2, race.mostLaps);
    EXPECT_STREQ(RANKING_LAPS_AND_TIME, race.rankingKeyword);
}

TEST(DetailedViewerScrolling, BarsAppearWhenTheViewCannotShowEverything)
{
    // Each range is {shown, minimum, maximum}.
    struct Case {
        int32_t view, riders, mostLaps;
        ViewerScrollRange vertical, horizontal;
    } cases[] = {
        {VIEW_LAP_TIMES, 10, 19, {0, 0, 0}, {0, 0, 0}},
        {VIEW_LAP_TIMES, 11, 20, {1, 0, 1}, {1, 0, 1}},
        {VIEW_RACE_TIMES, 20, 57, {1, 0, 38}, {1, 0, 10}},
        {VIEW_RACE_TIMES, 0, 0, {0, 0, 0}, {0, 0, 0}},
        {VIEW_POSITION_CHART, 20, 9, {0, 0, 0}, {0, 0, 0}},
        {VIEW_POSITION_CHART, 20, 10, {0, 0, 0}, {1, 0, 1}},
        {VIEW_POSITION_CHART, 2, 5000, {0, 0, 0}, {1, 0, 4991}},
    };
    for (const Case& c : cases) {
        // Preset to 9, so any field the function leaves unwritten would show up as a wrong value.
        ViewerScrollRange v = {9, 9, 9}, h = {9, 9, 9};
        viewerScrollRanges(c.view, c.riders, c.mostLaps, &v, &h);
        const std::string what = "view " + std::to_string(c.view) + ", " +
                                 std::to_string(c.riders) + " riders, " +
                                 std::to_string(c.mostLaps) + " laps";
        EXPECT_EQ(c.vertical.shown, v.shown) << what;
        EXPECT_EQ(c.vertical.minimum, v.minimum) << what;
        EXPECT_EQ(c.vertical.maximum, v.maximum) << what;
        EXPECT_EQ(c.horizontal.shown, h.shown) << what;
        EXPECT_EQ(c.horizontal.minimum, h.minimum) << what;
        EXPECT_EQ(c.horizontal.maximum, h.maximum) << what;
    }
}

TEST(DetailedViewerScrolling, EachRequestMovesWithinTheRange)
{
    struct Case {
        // Each case is a scroll request, the thumb position it carries, the position before, and
        // the position expected within the range 0 to 5.
        int32_t request, thumb, position, expected;
    } cases[] = {
        {SB_LINEUP, 0, 3, 2},         {SB_LINEUP, 0, 0, 0},
        {SB_LINEDOWN, 0, 3, 4},       {SB_LINEDOWN, 0, 5, 5},
        {SB_PAGEUP, 0, 3, 0},         {SB_PAGEDOWN, 0, 1, 5},
        {SB_THUMBPOSITION, 4, 1, 4},  {SB_THUMBTRACK, 4, 1, 1},
        {SB_TOP, 0, 3, 3},            {SB_ENDSCROLL, 0, 3, 3},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.expected, scrolledPosition(c.request, c.thumb, c.position, 0, 5))
            << "request " << c.request << " from " << c.position;
}

TEST(DetailedViewerChart, PlacesAndLapsSitOnTheChartGrid)
{
    // Places spread from 80 to 560: with 3 riders each step is 480 / 2 = 240, and with 20 riders
    // it is 480 / 19, truncated to 25.
    EXPECT_EQ(80, chartPlaceY(1, 3));
    EXPECT_EQ(320, chartPlaceY(2, 3));
    EXPECT_EQ(560, chartPlaceY(3, 3));
    EXPECT_EQ(560, chartPlaceY(20, 20));
    EXPECT_EQ(105, chartPlaceY(2, 20)) << "480/19 truncated";
    // Laps start at x = 280 and step by 600 / 9, truncated, so chartLapX(1) = 346 and chartLapX(9)
    // = 880.
    EXPECT_EQ(280, chartLapX(0));
    EXPECT_EQ(346, chartLapX(1)) << "600/9 truncated";
    EXPECT_EQ(880, chartLapX(9));
}

// --- What the views paint ------------------------------------------------------

const RECT LEGEND = VIEWER_LEGEND_RECT;
const RECT TABLE = VIEWER_TABLE_RECT;
// The whole 1000 × 660 canvas the views paint on.
const RECT WHOLE = {0, 0, 1000, 660};
// A colour the painters do not use, so every pixel still this colour was left untouched.
const COLORREF OUTSIDE = RGB(1, 2, 3);
const COLORREF CHART_LEGEND = 0xE6F0F0;
const COLORREF CHART_BACKGROUND = 0xF0FAFA;

// Width times height; this assumes right ≥ left and bottom ≥ top.
int area(const RECT& r) { return (r.right - r.left) * (r.bottom - r.top); }

// Pixels of colour c in the table rectangle right of the legend.
int inTable(const Canvas& canvas, COLORREF c) { return canvas.count(TABLE, c); }

// Saves the canvas as a PNG named by the view and the build language, and fails the test if the
// file cannot be written.
void keepPicture(const Canvas& canvas, const char* view)
{
    const std::string path =
        artifactsFolder() + "\\detailed-viewer-" + view + "-unit-" + buildLanguage() + ".png";
    EXPECT_TRUE(canvas.savePng(path)) << path;
}

// Three riders over twelve laps who swap places, ranked by laps and time.
void chartRace(const char* ranking)
{
    // ALPHA laps in 61000 and BRAVO in 60000, both over 12 laps; CHARLIE laps in 59000 and stops
    // after 3.
    setGrid({{2, laps(12, 61000), "ALPHA"}, {5, laps(12, 60000), "BRAVO"},
             {9, laps(3, 59000), "CHARLIE"}}, ranking);
    // records[1] is grid place 2, ALPHA. Slowing its first lap to 62000 keeps it last there.
    race.records[1].passingTimes[0] = 62000;  // ALPHA (grid place 2) last at lap 1
    prepareViewerRace(&race);
}

TEST(DetailedViewerPaint, AChartRankedByBestLapShowsOnlyItsTwoBackgrounds)
{
    // With the best-lap keyword or with no keyword at all, the chart draws no rider lines.
    for (const char* ranking : {RANKING_BEST_LAP, ""}) {
        chartRace(ranking);
        Canvas canvas(WHOLE.right, WHOLE.bottom, OUTSIDE);
        paintPositionChart(canvas.dc, &race, 0);
        // Makes sure pending GDI drawing is finished before any pixel is read.
        GdiFlush();
        EXPECT_EQ(area(LEGEND), canvas.count(LEGEND, CHART_LEGEND)) << ranking;
        EXPECT_EQ(area(TABLE), canvas.count(TABLE, CHART_BACKGROUND)) << ranking;
        // Everything outside the legend and table keeps OUTSIDE, so nothing is painted past the
        // two rectangles.
        EXPECT_EQ(area(WHOLE) - area(LEGEND) - area(TABLE), canvas.count(WHOLE, OUTSIDE)) << ranking;
    }
}

TEST(DetailedViewerPaint, AChartOfOneRiderShowsOnlyItsTwoBackgrounds)
{
    // A single rider draws no line either.
    setGrid({{7, laps(12, 61000)}});
    prepareViewerRace(&race);
    Canvas canvas(WHOLE.right, WHOLE.bottom, OUTSIDE);
    paintPositionChart(canvas.dc, &race, 0);
    GdiFlush();
    EXPECT_EQ(area(TABLE), canvas.count(TABLE, CHART_BACKGROUND));
    EXPECT_EQ(area(LEGEND), canvas.count(LEGEND, CHART_LEGEND));
}

TEST(DetailedViewerPaint, ChartLinesFollowEachRiderUpToHisLastLapShown)
{
    chartRace(RANKING_LAPS_AND_TIME);
    Canvas canvas(WHOLE.right, WHOLE.bottom, OUTSIDE);
    paintPositionChart(canvas.dc, &race, 0);
    GdiFlush();
    // Each rider's line colour covers more than 100 pixels of the table.
    for (int32_t k = 0; k < 3; ++k)
        EXPECT_GT(inTable(canvas, chartLineColor(k)), 100) << "rider " << k;
    // CHARLIE leads three laps and stops; ALPHA, third behind BRAVO until
    // then, is second from lap 4 on: a flat line at y(2) = 320 from x(3) on.
    EXPECT_EQ(chartLineColor(0), canvas.pixel(700, 320));
    EXPECT_EQ(OUTSIDE, canvas.pixel(500, 620)) << "nothing below the chart";
    keepPicture(canvas, "chart");

    // Scrolled to lap 4: CHARLIE stopped after lap 3, so no line of his.
    Canvas later(WHOLE.right, WHOLE.bottom, OUTSIDE);
    // The chart now starts at lap index 3, the fourth lap.
    paintPositionChart(later.dc, &race, 3);
    GdiFlush();
    EXPECT_EQ(0, inTable(later, chartLineColor(2)));
    EXPECT_GT(inTable(later, chartLineColor(0)), 100);
    // His label goes to his place after every runner, far below: nothing may
    // land outside the two rectangles.
    EXPECT_EQ(area(WHOLE) - area(LEGEND) - area(TABLE), later.count(WHOLE, OUTSIDE));
}

TEST(DetailedViewerPaint, TablesColourOneColumnPerRiderShown)
{
    std::vector<Rider> riders;
    // Riders at grid places 3, 6 and 9, each with 24 laps and each a little slower per lap than
    // the one before.
    for (int32_t p = 1; p <= 3; ++p) riders.push_back({p * 3, laps(24, 60000 + p * 700)});
    setGrid(riders);
    prepareViewerRace(&race);
    // The plain fill, the colour of the body row lines, and black for the column edges.
    const COLORREF plain = 0xDCE6E6, bodyLine = 0xA0C8C8, black = RGB(0, 0, 0);
    struct Case {
        const char* view;
        void (*paint)(HDC, const ViewerRace*, int32_t, int32_t);
        COLORREF body, header;
    } cases[] = {
        {"lap-times", paintLapTimesTable, 0xC8FFC8, 0x96E696},
        {"race-times", paintElapsedTimesTable, 0xC8FFFF, 0x96FFFF},
    };
    for (const Case& c : cases) {
        Canvas canvas(WHOLE.right, WHOLE.bottom, OUTSIDE);
        c.paint(canvas.dc, &race, 4, 0);
        GdiFlush();
        // Three columns of 70 pixels: body up to x = 460, the rest the plain fill.
        EXPECT_EQ(plain, canvas.pixel(470, 300)) << c.view;
        EXPECT_EQ(c.body, canvas.pixel(455, 300)) << c.view;
        EXPECT_EQ(c.header, canvas.pixel(455, 55)) << c.view;
        // The remaining probes check the lap-number column, the left edge, a body row line, the
        // legend and the space below the table.
        EXPECT_EQ(c.header, canvas.pixel(203, 590)) << c.view << ": lap-number column";
        EXPECT_EQ(black, canvas.pixel(200, 300)) << c.view << ": its left edge";
        EXPECT_EQ(bodyLine, canvas.pixel(300, 106)) << c.view << ": a body row line";
        EXPECT_EQ(plain, canvas.pixel(100, 560)) << c.view << ": legend below three lines";
        EXPECT_EQ(OUTSIDE, canvas.pixel(500, 620)) << c.view;
        keepPicture(canvas, c.view);
    }
}

}  // namespace
