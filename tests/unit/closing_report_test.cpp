// The closing report's classification: rows read back from the working race
// file, completed from the rider database, grouped by category, sorted by
// both rankings, with their gaps and the points of the points scale.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/race_file.h"
#include "files/text_fields.h"
#include "results/closing_report.h"
#include "test_support.h"

namespace {

struct RowValues {
    const char* name;
    int32_t laps;
    int32_t totalMs;
    int32_t bestLapMs;
    int32_t lastLapMs;
    int32_t retired;
};

// Starts from an all-zero row and copies name and category with copyFixedText bounded by each
// field's size, so over-long text is held to the field's width. The default empty category is the
// same value that riders unknown to the database end up with.
ReportRow makeRow(const RowValues& s, const char* category = "")
{
    ReportRow row;
    std::memset(&row, 0, sizeof row);
    copyFixedText(row.name, sizeof row.name, s.name);
    copyFixedText(row.category, sizeof row.category, category);
    row.laps = s.laps;
    row.totalMs = s.totalMs;
    row.bestLapMs = s.bestLapMs;
    row.lastLapMs = s.lastLapMs;
    row.retired = s.retired;
    return row;
}

// Rows 0..n-1 from the values, the rest zero.
void fillRows(ReportRow rows[REPORT_ROW_COUNT], const std::vector<RowValues>& values)
{
    clearReportRows(rows);
    for (size_t i = 0; i < values.size(); ++i) rows[i] = makeRow(values[i]);
}

// Names of rows first to end-1, the same half-open range the sort, gap and points functions take,
// so their results can be compared directly.
std::vector<std::string> names(const ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end)
{
    std::vector<std::string> out;
    for (int32_t i = first; i < end; ++i) out.push_back(rows[i].name);
    return out;
}

// Both ranking sorts have this signature, which lets one SortCase table drive either of them over
// a half-open range of rows.
typedef void (*SortFn)(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end);

// ---- grouping ----

TEST(ClosingReportGroups, CategoriesInOrderOfFirstAppearanceRidersInGridOrder)
{
    // Static storage keeps these large tables off the stack, and the memset clears them before
    // each use.
    static PilotSummary pilots[PILOT_CAPACITY];
    static CountryEntry countries[COUNTRY_COUNT];
    std::memset(pilots, 0, sizeof pilots);
    std::memset(countries, 0, sizeof countries);
    const char* db[][4] = {{"Bernard", "B", "MC Nord", "12"},
                           {"Adam", "A", "MC Sud", "7"},
                           {"Bruno", "B", "MC Est", "3"}};
    for (int i = 0; i < 3; ++i) {
        // The riders sit at places 10 to 12 rather than 0 to 2, so the merge has to find each
        // rider by name and cannot rely on the row index.
        copyFixedText(pilots[i + 10].name, PILOT_NAME_WIDTH, db[i][0]);
        copyFixedText(pilots[i + 10].category, CATEGORY_NAME_WIDTH, db[i][1]);
        copyFixedText(pilots[i + 10].club, CLUB_SHORT_NAME_WIDTH, db[i][2]);
        copyFixedText(pilots[i + 10].bikeNumber, BIKE_NUMBER_WIDTH, db[i][3]);
    }
    ReportRow rows[REPORT_ROW_COUNT];
    // The grid has an empty place, "(NA)", at index 1, and "Inconnu" is missing from the database.
    // The rows after index 4 are then marked "(NA)" like any other empty grid place.
    fillRows(rows, {{"Bernard", 5, 0, 0, 0, 0},
                    {"(NA)", 0, 0, 0, 0, 0},
                    {"Adam", 4, 0, 0, 0, 0},
                    {"Inconnu", 3, 0, 0, 0, 0},
                    {"Bruno", 2, 0, 0, 0, 0}});
    for (int i = 5; i < REPORT_ROW_COUNT; ++i) std::strcpy(rows[i].name, "(NA)");
    // The last argument 0 runs the merge for a national race, so each rider keeps the club from
    // the database; the test at the end of this section shows the contrast.
    mergePilotSummaries(rows, pilots, countries, 0);

    ReportCategory categories[REPORT_CATEGORY_COUNT];
    // Categories appear in the order of their first rider on the grid: B from Bernard at index 0,
    // A from Adam at index 2, then "" for Inconnu. Bruno joins B, so B has two members.
    ASSERT_EQ(3, groupReportRowsByCategory(rows, categories));
    EXPECT_STREQ("B", categories[0].name);
    EXPECT_EQ(2, categories[0].memberCount);
    EXPECT_STREQ("A", categories[1].name);
    EXPECT_EQ(1, categories[1].memberCount);
    EXPECT_STREQ("", categories[2].name);  // riders unknown to the database
    EXPECT_EQ(1, categories[2].memberCount);
    for (int c = 3; c < REPORT_CATEGORY_COUNT; ++c) EXPECT_EQ(0, categories[c].memberCount);

    // After grouping, the rows run B members in grid order, then A, then the unknown rider. The
    // "(NA)" places are not kept, so the slots after the riders read as empty names.
    EXPECT_EQ((std::vector<std::string>{"Bernard", "Bruno", "Adam", "Inconnu", "", ""}),
              names(rows, 0, 6));
    // Each rider brings his laps and the database's fields along.
    EXPECT_EQ(2, rows[1].laps);
    // rows[1] is now Bruno, moved from grid index 4, carrying his 2 laps and his club and bike
    // number from the database.
    EXPECT_STREQ("MC Est", rows[1].club);
    EXPECT_STREQ("3", rows[1].bikeNumber);
    EXPECT_STREQ("", rows[3].club);
    EXPECT_STREQ("", rows[3].bikeNumber);
}

TEST(ClosingReportGroups, CategoryNamesCompareExactly)
{
    ReportRow rows[REPORT_ROW_COUNT];
    clearReportRows(rows);
    // Only byte-equal names share a category. The two "MX1" rows form the first group of two,
    // while "mx1" and "MX1 " (with a trailing space) each start a group of their own.
    const char* categories[] = {"MX1", "mx1", "MX1 ", "MX1"};
    for (int i = 0; i < 4; ++i) rows[i] = makeRow({"Rider", 1, 0, 0, 0, 0}, categories[i]);
    for (int i = 4; i < REPORT_ROW_COUNT; ++i) std::strcpy(rows[i].name, "(NA)");
    ReportCategory list[REPORT_CATEGORY_COUNT];
    ASSERT_EQ(3, groupReportRowsByCategory(rows, list));
    EXPECT_EQ(2, list[0].memberCount);
    EXPECT_STREQ("mx1", list[1].name);
    EXPECT_STREQ("MX1 ", list[2].name);
}

TEST(ClosingReportGroups, InternationalRaceTakesTheNationCodeOfTheCountry)
{
    static PilotSummary pilots[PILOT_CAPACITY];
    static CountryEntry countries[COUNTRY_COUNT];
    std::memset(pilots, 0, sizeof pilots);
    std::memset(countries, 0, sizeof countries);
    // The country is stored at index 3, so the nation code must be looked up by country name.
    std::strcpy(countries[3].name, "Pays-Bas");
    std::strcpy(countries[3].code, "NED");
    const char* riders[][3] = {{"Jan", "Pays-Bas", "MC Oss"}, {"Ola", "Atlantide", "MC Bergen"}};
    for (int i = 0; i < 2; ++i) {
        std::strcpy(pilots[i].name, riders[i][0]);
        std::strcpy(pilots[i].country, riders[i][1]);
        std::strcpy(pilots[i].club, riders[i][2]);
    }
    ReportRow rows[REPORT_ROW_COUNT];
    fillRows(rows, {{"Jan", 1, 0, 0, 0, 0}, {"Ola", 1, 0, 0, 0, 0}});
    // For an international race (last argument 1) the club field is replaced by the nation code.
    // Ola's "Atlantide" has no entry in the country list, so his club becomes empty.
    mergePilotSummaries(rows, pilots, countries, 1);
    EXPECT_STREQ("NED", rows[0].club);
    EXPECT_STREQ("", rows[1].club);  // a country missing from the list
    // Merging again as a national race writes the database club back over the nation code in the
    // same rows.
    mergePilotSummaries(rows, pilots, countries, 0);
    EXPECT_STREQ("MC Oss", rows[0].club);
}

// ---- sorting ----

struct SortCase {
    const char* what;
    SortFn sort;
    std::vector<RowValues> grid;
    std::vector<std::string> expected;
};

// Each case sorts twice. A single call reverses fully tied rows (shown in the next test), so the
// second call restores grid order for them. Rows with equal laps are ordered by total time, then
// by last lap. With no laps, a row that has a time comes before one without. By best lap, a
// one-lap row with no best sorts after the rows with bests, but a two-lap row whose best is 0
// compares as 0 and leads.
TEST(ClosingReportSorts, BothRankingsCalledTwiceAsTheReportDoes)
{
    const SortCase cases[] = {
        {"laps, then time, then last lap",
         sortReportRowsByLapsAndTime,
         {{"four laps", 4, 300000, 60000, 61000, 0},
          {"five laps slow", 5, 330000, 60000, 64000, 0},
          {"five laps fast last", 5, 320000, 60000, 62000, 0},
          {"five laps fast", 5, 320000, 60000, 61000, 0}},
         {"five laps fast", "five laps fast last", "five laps slow", "four laps"}},
        {"full ties keep grid order",
         sortReportRowsByLapsAndTime,
         {{"first", 5, 320000, 60000, 61000, 0},
          {"second", 5, 320000, 60000, 61000, 0},
          {"leader", 6, 380000, 60000, 61000, 0},
          {"third", 5, 320000, 60000, 61000, 0}},
         {"leader", "first", "second", "third"}},
        {"no laps after every lap, a time before none",
         sortReportRowsByLapsAndTime,
         {{"no laps", 0, 0, 0, 0, 0},
          {"one lap", 1, 900000, 0, 900000, 0},
          {"no laps, a time", 0, 12000, 0, 0, 0},
          {"no laps either", 0, 0, 0, 0, 0}},
         {"one lap", "no laps, a time", "no laps", "no laps either"}},
        {"best lap: bests, one lap without one, then no laps",
         sortReportRowsByBestLap,
         {{"no laps", 0, 0, 0, 0, 0},
          {"one lap, no best", 1, 70000, 0, 70000, 0},
          {"best 61", 3, 200000, 61000, 62000, 0},
          {"best 60", 3, 210000, 60000, 65000, 0}},
         {"best 60", "best 61", "one lap, no best", "no laps"}},
        {"best lap: two laps with a best of 0 compare as 0",
         sortReportRowsByBestLap,
         {{"best 60", 3, 210000, 60000, 65000, 0}, {"two laps, best 0", 2, 130000, 0, 65000, 0}},
         {"two laps, best 0", "best 60"}},
        {"best lap: ties broken by the last lap, full ties kept in grid order",
         sortReportRowsByBestLap,
         {{"a", 3, 0, 60000, 63000, 0},
          {"b", 3, 0, 60000, 62000, 0},
          {"c", 3, 0, 60000, 63000, 0},
          {"d", 3, 0, 60000, 63000, 0}},
         {"b", "a", "c", "d"}},
    };
    for (const SortCase& c : cases) {
        ReportRow rows[REPORT_ROW_COUNT];
        fillRows(rows, c.grid);
        const int32_t end = (int32_t)c.grid.size();
        c.sort(rows, 0, end);
        c.sort(rows, 0, end);
        EXPECT_EQ(c.expected, names(rows, 0, end)) << c.what;
    }
}

TEST(ClosingReportSorts, OneCallReversesFullTiesAndTouchesOnlyItsRange)
{
    ReportRow rows[REPORT_ROW_COUNT];
    fillRows(rows, {{"outside", 1, 0, 0, 0, 0},
                    {"x", 5, 100, 10, 10, 0},
                    {"y", 5, 100, 10, 10, 0},
                    {"z", 5, 100, 10, 10, 0},
                    {"after", 9, 0, 0, 0, 0}});
    // Only rows 1 to 3 are sorted. "after", with 9 laps, would lead a wider sort but stays at
    // index 4.
    sortReportRowsByLapsAndTime(rows, 1, 4);
    EXPECT_EQ((std::vector<std::string>{"outside", "z", "y", "x", "after"}), names(rows, 0, 5));
    // A sorted rider keeps his own fields: a 0 written back stays 0.
    fillRows(rows, {{"no laps", 0, 0, 0, 0, 1}, {"lap", 1, 5000, 0, 5000, 0}});
    // The retired row with no laps drops to index 1 and keeps its own zero time, zero best and
    // retired flag.
    sortReportRowsByBestLap(rows, 0, 2);
    EXPECT_STREQ("lap", rows[0].name);
    EXPECT_EQ(0, rows[1].totalMs);
    EXPECT_EQ(0, rows[1].bestLapMs);
    EXPECT_EQ(1, rows[1].retired);
}

// ---- gaps ----

TEST(ClosingReportGaps, ByLapsAndTime)
{
    ReportRow rows[REPORT_ROW_COUNT];
    fillRows(rows, {{"leader", 5, 300000, 0, 0, 0},
                    {"same lap", 5, 302500, 0, 0, 0},
                    {"lap down", 4, 290000, 0, 0, 0},
                    {"also lap down", 4, 295000, 0, 0, 0},
                    {"no laps", 0, 0, 0, 0, 0}});
    // A non-zero value set beforehand shows that the computation clears the leader's gap.
    rows[0].gapToLeaderMs = 99;  // the leader's gaps are cleared
    // While laps are equal the gap is the time difference: 302500 - 300000 = 2500. Once laps
    // differ, only laps behind count and the millisecond gap is 0. "also lap down" is 1 lap behind
    // the leader but level with the row before it, so its gap there is 295000 - 290000 = 5000. "no
    // laps" is 5 laps behind the leader and 4 behind the previous row.
    computeReportGapsByLapsAndTime(rows, 0, 5);
    const int32_t expected[5][4] = {
        {0, 0, 0, 0}, {0, 2500, 0, 2500}, {1, 0, 1, 0}, {1, 0, 0, 5000}, {5, 0, 4, 0}};
    for (int i = 0; i < 5; ++i) {
        const ReportRow& r = rows[i];
        EXPECT_EQ((std::vector<int32_t>(expected[i], expected[i] + 4)),
                  (std::vector<int32_t>{r.lapsBehindLeader, r.gapToLeaderMs, r.lapsBehindPrevious,
                                        r.gapToPreviousMs}))
            << r.name;
    }
}

TEST(ClosingReportGaps, ByBestLapOnlyForRowsWithABestLap)
{
    ReportRow rows[REPORT_ROW_COUNT];
    fillRows(rows, {{"leader", 5, 0, 60000, 0, 0},
                    {"second", 4, 0, 61500, 0, 0},
                    {"third", 6, 0, 62000, 0, 0},
                    {"one lap, no best", 1, 0, 0, 0, 0}});
    // Gaps come from best laps alone: 61500 - 60000 = 1500, and 62000 - 60000 = 2000 with 500 to
    // the previous row. The third rider's 6 laps are ignored. A row whose best is 0 gets no gaps.
    computeReportGapsByBestLap(rows, 0, 4);
    EXPECT_EQ(1500, rows[1].gapToLeaderMs);
    EXPECT_EQ(1500, rows[1].gapToPreviousMs);
    EXPECT_EQ(2000, rows[2].gapToLeaderMs);
    EXPECT_EQ(500, rows[2].gapToPreviousMs);
    EXPECT_EQ(0, rows[2].lapsBehindLeader);  // laps never count here
    EXPECT_EQ(0, rows[3].gapToLeaderMs);
    EXPECT_EQ(0, rows[3].gapToPreviousMs);
}

// ---- points ----

struct PointsCase {
    const char* what;
    RacePoints scale;
    std::vector<int32_t> retired;  // one per rider, in classified order
    std::vector<int32_t> expected;
};

TEST(ClosingReportPoints, PlacesOfTheScale)
{
    // The scale reads: points for place 1, the drops for places 2 to 5, a drop repeated for every
    // place from 6 on, and the points given to a retired rider. From 14 with a repeated drop of 3,
    // places 6 to 9 get 7, 4, 1 and -2. Retired riders take their points without using up a place.
    const PointsCase cases[] = {
        {"the scale 20, 3, 2, 2, 1, 1, 0 with eight riders",
         {20, 3, 2, 2, 1, 1, 0},
         {0, 0, 0, 0, 0, 0, 0, 0},
         {20, 17, 15, 13, 12, 11, 10, 9}},
        {"below zero after the fifth place, no floor",
         {14, 1, 1, 1, 1, 3, 0},
         {0, 0, 0, 0, 0, 0, 0, 0, 0},
         {14, 13, 12, 11, 10, 7, 4, 1, -2}},
        {"a retired leader: retired points, the next rider takes place 1",
         {20, 3, 2, 2, 1, 1, 5},
         {1, 0, 0, 1, 0},
         {5, 20, 17, 5, 15}},
    };
    for (const PointsCase& c : cases) {
        ReportRow rows[REPORT_ROW_COUNT];
        clearReportRows(rows);
        const int32_t n = (int32_t)c.retired.size();
        for (int32_t i = 0; i < n; ++i) rows[i].retired = c.retired[i];
        awardReportPoints(rows, 0, n, c.scale);
        std::vector<int32_t> got;
        for (int32_t i = 0; i < n; ++i) got.push_back(rows[i].points);
        EXPECT_EQ(c.expected, got) << c.what;
    }
}

// ---- the whole classification ----

TEST(ClosingReportClassification, EachCategoryRankedAndScoredOnItsOwn)
{
    // Static because of the report's size; the memset gives every field a zero start.
    static ClosureReport report;
    std::memset(&report, 0, sizeof report);
    const struct {
        RowValues values;
        const char* category;
    } grid[] = {
        {{"B slow", 5, 330000, 60000, 66000, 0}, "B"},
        {{"A only", 2, 100000, 50000, 50000, 0}, "A"},
        {{"B retired leader", 6, 300000, 49000, 50000, 1}, "B"},
        {{"B fast", 5, 320000, 61000, 63000, 0}, "B"},
        {{"B no laps", 0, 0, 0, 0, 0}, "B"},
    };
    for (int i = 0; i < 5; ++i) report.rows[i] = makeRow(grid[i].values, grid[i].category);
    for (int i = 5; i < REPORT_ROW_COUNT; ++i) std::strcpy(report.rows[i].name, "(NA)");
    report.points = {20, 3, 2, 2, 1, 1, 0};
    std::strcpy(report.options.ranking, RANKING_LAPS_AND_TIME);
    // Classification groups by category: B comes first from its first rider, then A. Each group is
    // then sorted, given gaps and scored on its own, so "A only" gets the 20 of place 1 again.
    classifyClosureReport(&report);

    ASSERT_EQ(2, report.categoryCount);
    EXPECT_EQ((std::vector<std::string>{"B retired leader", "B fast", "B slow", "B no laps", "A only"}),
              names(report.rows, 0, 5));
    // The retired leader gets the retired points, 0, and still leads his group by laps. That puts
    // "B fast" 1 lap behind him and "B slow" 330000 - 320000 = 10000 behind the row before.
    EXPECT_EQ(0, report.rows[0].points);
    EXPECT_EQ(20, report.rows[1].points);
    EXPECT_EQ(17, report.rows[2].points);
    EXPECT_EQ(15, report.rows[3].points);  // no laps, not retired: a place like any other
    EXPECT_EQ(20, report.rows[4].points);
    EXPECT_EQ(1, report.rows[1].lapsBehindLeader);
    EXPECT_EQ(10000, report.rows[2].gapToPreviousMs);

    // By best lap, then an unknown keyword: grouped order, no gaps.
    for (int i = 0; i < 5; ++i) report.rows[i] = makeRow(grid[i].values, grid[i].category);
    std::strcpy(report.options.ranking, RANKING_BEST_LAP);
    classifyClosureReport(&report);
    EXPECT_EQ((std::vector<std::string>{"B retired leader", "B slow", "B fast", "B no laps", "A only"}),
              names(report.rows, 0, 5));
    // By best lap the retired leader's 49000 leads. "B slow" follows at 60000 - 49000 = 11000,
    // ahead of "B fast" at 61000.
    EXPECT_EQ(11000, report.rows[1].gapToLeaderMs);

    for (int i = 0; i < 5; ++i) report.rows[i] = makeRow(grid[i].values, grid[i].category);
    std::strcpy(report.options.ranking, "CLASSEMENTAutre");
    classifyClosureReport(&report);
    EXPECT_EQ((std::vector<std::string>{"B slow", "B retired leader", "B fast", "B no laps", "A only"}),
              names(report.rows, 0, 5));
    EXPECT_EQ(0, report.rows[1].gapToLeaderMs);
    EXPECT_EQ(0, report.rows[1].lapsBehindLeader);
    // With an unknown ranking keyword the rows stay in grouped grid order without gaps, but points
    // are still given by position. The retired rider takes no place, so "B fast" gets the 17 of
    // place 2.
    EXPECT_EQ(17, report.rows[2].points);
}

// ---- the results section read back ----

class ReportRowsFile : public TempFolderTest {
protected:
    ReportRowsFile() { withSubfolder("Private"); }
};

TEST_F(ReportRowsFile, ReadsWhatTheResultsCommitWrote)
{
    static RiderRecord riders[GRID_SLOTS];
    std::memset(riders, 0, sizeof riders);
    for (RiderRecord& r : riders) std::strcpy(r.name, "(NA)");
    std::strcpy(riders[0].name, "Rider One");
    riders[0].laps = 3;
    riders[0].totalMs = 185000;
    riders[0].bestLapMs = 60000;
    riders[0].passingCount = 3;
    // Passing times are cumulative from the start. The last lap is stored at lapTimes indexed by
    // the lap count, and the test expects it back as lastLapMs, 63000 here.
    const int32_t times[] = {0, 62000, 122000, 185000};
    for (int k = 0; k < 4; ++k) riders[0].passingTimes[k] = times[k];
    riders[0].lapTimes[3] = 63000;
    std::strcpy(riders[2].name, "Rider Three");
    riders[2].retired = 1;
    riders[2].laps = 1;
    riders[2].totalMs = 70000;
    riders[2].passingCount = 1;
    riders[2].lapTimes[1] = 70000;
    int32_t written[5];
    writeDefaultRaceFile(NULL, riders, written);
    ASSERT_EQ(1, writeResultsSection(NULL, riders, "i_n_t_Coupe A/B"));

    // "r+" needs the file to exist, so this open also checks that the commit wrote it.
    FILE* file = std::fopen(RACE_FILE_PATH, "r+");
    ASSERT_NE(nullptr, file);
    int first = 0;
    ASSERT_EQ(1, seekRaceFileSection(file, RESULTS_SECTION_NAME, &first));
    ReportRow rows[REPORT_ROW_COUNT];
    clearReportRows(rows);
    char raceName[RACE_NAME_WIDTH] = {};
    // Starting at -1 proves that readReportRows writes RESULTS_NOT_DAMAGED itself.
    int32_t damagedPlace = -1;
    EXPECT_EQ(1, readReportRows(file, first, rows, raceName, &damagedPlace));
    EXPECT_EQ(RESULTS_NOT_DAMAGED, damagedPlace);
    std::fclose(file);

    EXPECT_STREQ("i_n_t_Coupe A/B", raceName);
    EXPECT_STREQ("Rider One", rows[0].name);
    EXPECT_EQ(3, rows[0].laps);
    EXPECT_EQ(185000, rows[0].totalMs);
    EXPECT_EQ(60000, rows[0].bestLapMs);
    EXPECT_EQ(63000, rows[0].lastLapMs);
    EXPECT_EQ(0, rows[0].retired);
    // Empty places are read back with their "(NA)" marker at their grid position, up to the last
    // place, index 19.
    EXPECT_STREQ("(NA)", rows[1].name);
    EXPECT_STREQ("Rider Three", rows[2].name);
    EXPECT_EQ(1, rows[2].retired);
    EXPECT_EQ(70000, rows[2].lastLapMs);
    EXPECT_STREQ("(NA)", rows[19].name);
}

TEST(ClosingReportSeries, UnsafeCharactersBecomeUnderscores)
{
    char series[RACE_NAME_WIDTH];
    makeSeriesName("i_n_t_Coupe A/B", series);
    EXPECT_STREQ("i_n_t_Coupe_A_B", series);
    makeSeriesName("a<b>c:d\"e/f\\g|h?i*j k-l.m", series);
    EXPECT_STREQ("a_b_c_d_e_f_g_h_i_j_k-l.m", series);
}

}  // namespace
