/*
 * Checks the race classification pipeline against hand-built grids. Rider records become
 * classification rows, which are ranked by laps and time or by best lap. Gaps are then computed,
 * times are split into hours, minutes, seconds and milliseconds, and board rows get their texts.
 * The records, rows and board rows are static arrays shared by every test, so each test rebuilds
 * what it reads, mostly through setGrid and then buildClassificationRows. The calls always run in
 * the order build, classify, gaps, split, format, and refreshClassification is expected to give
 * the same order and gap texts in one call for a known ranking keyword.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "race/classification.h"
#include "race/rider_records.h"
#include "resources/texts.h"

namespace {

// Large records: kept out of the stack.
RiderRecord records[GRID_SLOTS];
// Filled by buildClassificationRows in grid slot order, then reordered in place by the classify
// functions; slotOrder reads its first entries.
ClassificationRow rows[GRID_SLOTS];
// Written by resetBoardRows and formatBoardRows; several tests pre-fill it to see which fields
// those calls write and which they leave.
BoardRow boardRows[GRID_SLOTS];

// One rider of a test grid; a slot not listed stays empty ("(NA)").
struct Rider {
    // One-based: the rider lands in records[slot - 1].
    int slot;  // 1..20
    int32_t laps;
    // All times are milliseconds; a bestLapMs of 0 stands for no best lap in the best-lap cases
    // below.
    int32_t totalMs;
    int32_t bestLapMs;
    int32_t lastLapMs;
};

// Builds a heat: empty slots reset to their sentinels, riders with the given
// laps and times; the last lap sits at lapTimes[passingCount] as the passing
// procedure leaves it.
void setGrid(const std::vector<Rider>& riders)
{
    // Every slot is first marked "(NA)" so only the riders listed count as entrants;
    // buildClassificationRows skips a name that is exactly that text.
    clearRiderRecords(records);
    for (int i = 0; i < GRID_SLOTS; ++i) std::strcpy(records[i].name, "(NA)");
    for (const Rider& r : riders) {
        RiderRecord& rec = records[r.slot - 1];
        std::snprintf(rec.name, sizeof rec.name, "Rider %d", r.slot);
        // For slot 2 this gives transponder "100002", club "Club2", bike number "12" and category
        // "MX2" (2 % 3 = 2), the texts checked in the build test.
        std::snprintf(rec.transponder, sizeof rec.transponder, "%06d", 100000 + r.slot);
        std::snprintf(rec.club, sizeof rec.club, "Club%d", r.slot);
        std::snprintf(rec.bikeNumber, sizeof rec.bikeNumber, "%d", 10 + r.slot);
        std::snprintf(rec.category, sizeof rec.category, "MX%d", r.slot % 3);
    }
    // Laps and times are written only after the reset, so the reset cannot overwrite them.
    resetRiderRecords(records);
    for (const Rider& r : riders) {
        RiderRecord& rec = records[r.slot - 1];
        rec.laps = r.laps;
        rec.totalMs = r.totalMs;
        rec.bestLapMs = r.bestLapMs;
        // The start counts as a passing, so 3 laps means 4 passings and the last lap time goes to
        // lapTimes[4]; a rider with 0 laps gets passingCount 1 and lapTimes[1] = 0.
        rec.passingCount = r.laps + 1;
        rec.lapTimes[rec.passingCount] = r.lastLapMs;
    }
}

// Slots of the first count rows, from first place down, in the form OrderCase::order uses.
std::vector<int> slotOrder(int count)
{
    std::vector<int> order;
    for (int k = 0; k < count; ++k) order.push_back(rows[k].slot);
    return order;
}

// Builds the expected laps-down text with the same per-build format that LapSuffixTextOfEachBuild
// compares with tx(TXT_LAPS_BEHIND).
std::string lapsBehindText(int laps)
{
    char text[16];
    std::snprintf(text, sizeof text, BY_LANG("%dt", "%dv", "%dL"), laps);
    return text;
}

// ---- building and resetting the rows ----

TEST(Classification, BuildLeavesEmptySlotsOutAndFinishesUnusedRows)
{
    // Slot 5 has no lap at all and slot 9 has one lap without a best lap; all three must still be
    // rows.
    setGrid({{2, 3, 90000, 28000, 30000}, {5, 0, 0, 0, 0}, {9, 1, 31000, 0, 31000}});
    std::strcpy(records[11].name, "(NA)x");  // a name that only starts like an empty slot
    // The 0x5A fill makes any field the build leaves unwritten show up as non-zero.
    std::memset(rows, 0x5A, sizeof rows);

    // Slots 2, 5, 9 and 12 are not exactly "(NA)", so the count is 4, in grid order.
    const int32_t count = buildClassificationRows(rows, records);

    ASSERT_EQ(4, count);
    EXPECT_EQ((std::vector<int>{2, 5, 9, 12}), slotOrder(count));
    EXPECT_STREQ("Rider 2", rows[0].name);
    EXPECT_STREQ("100002", rows[0].transponder);
    EXPECT_STREQ("Club2", rows[0].club);
    EXPECT_STREQ("12", rows[0].bikeNumber);
    EXPECT_STREQ("MX2", rows[0].category);
    EXPECT_STREQ("(NA)x", rows[3].name);
    for (int k = 0; k < GRID_SLOTS; ++k) {
        const ClassificationRow& row = rows[k];
        // Laps and times wait for the next ranking.
        EXPECT_EQ(0, row.laps) << k;
        EXPECT_EQ(0, row.totalMs) << k;
        EXPECT_EQ(0, row.bestLapMs) << k;
        EXPECT_EQ(0, row.lastLapMs) << k;
        EXPECT_EQ(0, row.gapToLeaderMs) << k;
        EXPECT_EQ(0, row.retired + row.passInProgress + row.newPersonalBest + row.holdsRaceBest)
            << k;
        EXPECT_EQ(0, row.totalSplit.milliseconds + row.previousGapSplit.hours) << k;
        // Rows in use start unfinished, while every row past the count is marked finished with its
        // slot and texts blank.
        EXPECT_EQ(k < count ? 0 : 1, row.finished) << k;
        if (k >= count) {
            EXPECT_EQ(0, row.slot) << k;
            EXPECT_STREQ("", row.name) << k;
            EXPECT_STREQ("", row.category) << k;
        }
    }
}

TEST(Classification, ResetBoardRowsShowsGridOrderWithoutTimes)
{
    setGrid({{1, 0, 0, 0, 0}, {4, 0, 0, 0, 0}, {7, 0, 0, 0, 0}});
    const int32_t count = buildClassificationRows(rows, records);
    // Slot 7 is changed after the build to show that resetBoardRows takes the laps from the rows,
    // not from the records.
    rows[2].laps = 12;
    std::memset(boardRows, 0x5A, sizeof boardRows);

    resetBoardRows(boardRows, rows, count);

    const char* places[] = {"1", "2", "3"};
    const char* names[] = {"Rider 1", "Rider 4", "Rider 7"};
    for (int k = 0; k < count; ++k) {
        EXPECT_STREQ(places[k], boardRows[k].positionText);
        EXPECT_STREQ(names[k], boardRows[k].name);
        EXPECT_STREQ("", boardRows[k].totalText);
        EXPECT_STREQ("", boardRows[k].gapToLeaderText);
        EXPECT_EQ(0, boardRows[k].finished);
    }
    EXPECT_STREQ("12", boardRows[2].lapsText);
    EXPECT_STREQ("100007", boardRows[2].transponder);
    EXPECT_STREQ("17", boardRows[2].bikeNumber);
    // Rows past the riders are blank.
    EXPECT_STREQ("", boardRows[3].name);
    EXPECT_STREQ("", boardRows[3].positionText);
    // Even the last row, past the riders and pre-filled with 0x5A, reads unfinished after the
    // reset.
    EXPECT_EQ(0, boardRows[19].finished);
}

// ---- ranking ----

struct OrderCase {
    const char* what;
    std::vector<Rider> riders;
    std::vector<int> order;  // slots from first place down
};

// Keys in turn: more laps, smaller total, smaller last lap, later slot; riders with nothing come
// last in reverse grid order. Traced on the full grid: 7 laps gives 15; 6 laps gives 4 (399000),
// then 16 ahead of 3 (both 400000, last lap 59000 against 60000); 3 laps gives 11 ahead of 10 (a
// full tie, so the later slot) and then 9 (last lap 66000); 1 lap gives 20, 14, 6; then 13 and 5.
const OrderCase lapsAndTimeCases[] = {
    {"first passing of the heat: the passer leads, the others in reverse grid order",
     {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {3, 1, 61000, 0, 61000}, {5, 0, 0, 0, 0}, {6, 0, 0, 0, 0}},
     {3, 6, 5, 2, 1}},
    {"more laps beat a shorter time",
     {{1, 2, 120000, 58000, 58000}, {2, 3, 190000, 62000, 65000}, {3, 2, 119000, 57000, 59000}},
     {2, 3, 1}},
    {"same laps: the smaller total is ahead",
     {{1, 4, 250000, 60000, 61000}, {2, 4, 240000, 59000, 62000}, {3, 4, 245000, 59000, 58000}},
     {2, 3, 1}},
    {"same laps and total: the smaller last lap is ahead",
     {{1, 4, 240000, 59000, 61000}, {2, 4, 240000, 59000, 60000}, {3, 4, 240000, 58000, 62000}},
     {2, 1, 3}},
    {"same laps, total and last lap: the later slot is ahead",
     {{2, 4, 240000, 59000, 60000}, {7, 4, 240000, 59000, 60000}, {4, 4, 240000, 59000, 60000}},
     {7, 4, 2}},
    {"a time without laps still goes before riders with nothing",
     {{1, 0, 0, 0, 0}, {2, 0, 15000, 0, 0}, {3, 1, 75000, 0, 75000}},
     {3, 2, 1}},
    {"a full grid",
     {{1, 5, 300000, 0, 60000},  {2, 5, 301000, 0, 60000},  {3, 6, 400000, 0, 60000},
      {4, 6, 399000, 0, 60000},  {5, 0, 0, 0, 0},           {6, 1, 62000, 0, 62000},
      {7, 2, 130000, 0, 65000},  {8, 2, 129000, 0, 64000},  {9, 3, 200000, 0, 66000},
      {10, 3, 200000, 0, 65000}, {11, 3, 200000, 0, 65000}, {12, 4, 260000, 0, 65000},
      {13, 0, 0, 0, 0},          {14, 1, 61000, 0, 61000},  {15, 7, 450000, 0, 60000},
      {16, 6, 400000, 0, 59000}, {17, 4, 259000, 0, 70000}, {18, 5, 299000, 0, 61000},
      {19, 2, 129000, 0, 63000}, {20, 1, 61000, 0, 61000}},
     {15, 4, 16, 3, 18, 1, 2, 17, 12, 11, 10, 9, 19, 8, 7, 20, 14, 6, 13, 5}},
};

// Each case rebuilds the grid, so the ranking starts from grid order every time.
TEST(Classification, LapsThenTimeOrder)
{
    for (const OrderCase& c : lapsAndTimeCases) {
        setGrid(c.riders);
        const int32_t count = buildClassificationRows(rows, records);
        classifyByLapsAndTime(records, rows, count);
        EXPECT_EQ(c.order, slotOrder(count)) << c.what;
        // Every place is filled from the records, never from an empty slot.
        for (int k = 0; k < count; ++k) EXPECT_STRNE("(NA)", rows[k].name) << c.what;
    }
}

TEST(Classification, LapsThenTimeRowsCarryTheRecordWithoutSentinels)
{
    setGrid({{3, 2, 125000, 61000, 64000}, {8, 0, 0, 0, 0}});
    // Flags go on the records after setGrid; the build zeroes them in the rows, and the
    // classification must copy them back to the right rider.
    records[2].finished = 1;
    records[2].retired = 1;
    records[2].holdsRaceBest = 1;
    records[2].newPersonalBest = 1;
    records[7].passInProgress = 1;
    // Slot 3 ranks first on laps and slot 8 second, so the flags of slot 3 must appear only in the
    // first row.
    const int32_t count = buildClassificationRows(rows, records);

    classifyByLapsAndTime(records, rows, count);

    ASSERT_EQ(2, count);
    const ClassificationRow& first = rows[0];
    EXPECT_EQ(3, first.slot);
    EXPECT_STREQ("Rider 3", first.name);
    EXPECT_STREQ("Club3", first.club);
    EXPECT_EQ(2, first.laps);
    EXPECT_EQ(125000, first.totalMs);
    EXPECT_EQ(61000, first.bestLapMs);
    EXPECT_EQ(64000, first.lastLapMs);
    EXPECT_EQ(1, first.finished);
    EXPECT_EQ(1, first.retired);
    EXPECT_EQ(1, first.holdsRaceBest);
    EXPECT_EQ(1, first.newPersonalBest);
    // Slot 8's passInProgress must not leak into the first row, which would happen if rows were
    // filled from the wrong record.
    EXPECT_EQ(0, first.passInProgress);
    // The rider without a passing reads zeros, not the sorting values.
    const ClassificationRow& second = rows[1];
    EXPECT_EQ(8, second.slot);
    EXPECT_EQ(0, second.totalMs);
    EXPECT_EQ(0, second.lastLapMs);
    EXPECT_EQ(0, second.bestLapMs);
    EXPECT_EQ(1, second.passInProgress);
    EXPECT_EQ(0, second.finished);
}

// Best lap first regardless of laps; a tie goes to the smaller last lap and then the later slot.
// In the second case slots 1 and 3 tie at 58000 and 61000, so 3 goes ahead despite its larger
// total. In the third, slots 4 and 2 have laps but no best lap and follow the best laps, with
// 69000 before 70000.
const OrderCase bestLapCases[] = {
    {"smallest best lap first, laps do not count",
     {{1, 5, 300000, 58000, 59000}, {2, 2, 130000, 57000, 60000}, {3, 7, 420000, 59000, 59000}},
     {2, 1, 3}},
    {"same best lap: the smaller last lap, then the later slot",
     {{1, 3, 180000, 58000, 61000}, {2, 3, 180000, 58000, 60000}, {3, 3, 181000, 58000, 61000}},
     {2, 3, 1}},
    {"one lap without a best lap goes after every best lap, before riders without laps",
     {{1, 0, 0, 0, 0}, {2, 1, 70000, 0, 70000}, {3, 4, 260000, 62000, 66000},
      {4, 1, 69000, 0, 69000}, {5, 0, 0, 0, 0}},
     {3, 4, 2, 5, 1}},
    {"nobody has a lap: reverse grid order",
     {{1, 0, 0, 0, 0}, {2, 0, 0, 0, 0}, {4, 0, 0, 0, 0}},
     {4, 2, 1}},
};

TEST(Classification, BestLapOrder)
{
    for (const OrderCase& c : bestLapCases) {
        setGrid(c.riders);
        const int32_t count = buildClassificationRows(rows, records);
        classifyByBestLap(records, rows, count);
        EXPECT_EQ(c.order, slotOrder(count)) << c.what;
    }
}

TEST(Classification, BestLapRowsShowNoBestLapAsZero)
{
    // Slot 1 has a lap but no best lap, slot 2 holds the race best, slot 3 has nothing.
    setGrid({{1, 1, 70000, 0, 70000}, {2, 3, 190000, 61000, 63000}, {3, 0, 0, 0, 0}});
    records[1].holdsRaceBest = 1;
    const int32_t count = buildClassificationRows(rows, records);

    classifyByBestLap(records, rows, count);
    computeGapsByBestLap(rows, count);
    splitClassificationTimes(rows, count);
    // The ranking text is compared with the two keywords passed after it, which decide how the gap
    // texts are written.
    formatBoardRows(rows, boardRows, RANKING_BEST_LAP, RANKING_LAPS_AND_TIME, RANKING_BEST_LAP,
                    count);

    ASSERT_EQ((std::vector<int>{2, 1, 3}), slotOrder(count));
    // The holder of the heat's best lap leads and keeps the flag on the board.
    EXPECT_EQ(1, boardRows[0].holdsRaceBest);
    EXPECT_EQ(0, boardRows[1].holdsRaceBest);
    // 61000 ms shows as "1:01.000", with minutes because it is a full minute or more.
    EXPECT_STREQ("1:01.000", boardRows[0].bestLapText);
    // One lap under a start that gives no best lap: 0.000, no gap.
    EXPECT_EQ(0, rows[1].bestLapMs);
    EXPECT_EQ(1, rows[1].laps);
    EXPECT_EQ(70000, rows[1].totalMs);
    EXPECT_EQ(70000, rows[1].lastLapMs);
    EXPECT_STREQ("0.000", boardRows[1].bestLapText);
    // No best lap means no gap is computed, so the leader gap stays 0 and shows as "0.000".
    EXPECT_STREQ("0.000", boardRows[1].gapToLeaderText);
    EXPECT_EQ(0, rows[2].bestLapMs);
    EXPECT_EQ(0, rows[2].lastLapMs);
}

// ---- gaps ----

struct GapRow {
    int32_t laps, totalMs, bestLapMs;
    int32_t lapsBehindLeader, gapToLeaderMs, lapsBehindPrevious, gapToPreviousMs;
};

// Every gap field is set to 777 first, so a field the gap code forgets to write fails the
// comparison.
void loadGapRows(const std::vector<GapRow>& gapRows)
{
    clearClassificationRows(rows);
    for (size_t k = 0; k < gapRows.size(); ++k) {
        rows[k].laps = gapRows[k].laps;
        rows[k].totalMs = gapRows[k].totalMs;
        rows[k].bestLapMs = gapRows[k].bestLapMs;
        // Stale values from an earlier ranking must be replaced.
        rows[k].lapsBehindLeader = rows[k].gapToLeaderMs = 777;
        rows[k].lapsBehindPrevious = rows[k].gapToPreviousMs = 777;
    }
}

void expectGaps(const std::vector<GapRow>& gapRows, const char* what)
{
    for (size_t k = 0; k < gapRows.size(); ++k) {
        EXPECT_EQ(gapRows[k].lapsBehindLeader, rows[k].lapsBehindLeader) << what << " row " << k;
        EXPECT_EQ(gapRows[k].gapToLeaderMs, rows[k].gapToLeaderMs) << what << " row " << k;
        EXPECT_EQ(gapRows[k].lapsBehindPrevious, rows[k].lapsBehindPrevious) << what << " row " << k;
        EXPECT_EQ(gapRows[k].gapToPreviousMs, rows[k].gapToPreviousMs) << what << " row " << k;
    }
}

TEST(Classification, GapsByLapsAndTime)
{
    // Same laps as the leader gives a millisecond gap: the third row is 310000 - 300000 = 10000
    // behind the leader and 310000 - 302500 = 7500 behind the row above. A lap down shows laps
    // only, so the fifth row is 1 lap behind the leader but 5000 ms behind the fourth row, which
    // has the same 4 laps.
    const std::vector<GapRow> gapRows = {
        {5, 300000, 0, 0, 0, 0, 0},
        {5, 302500, 0, 0, 2500, 0, 2500},
        {5, 310000, 0, 0, 10000, 0, 7500},
        {4, 290000, 0, 1, 0, 1, 0},        // a lap down: laps only
        {4, 295000, 0, 1, 0, 0, 5000},
        {2, 150000, 0, 3, 0, 2, 0},
        {0, 0, 0, 5, 0, 2, 0},
        {0, 0, 0, 5, 0, 0, 0},             // same laps but nothing timed: no gap
    };
    loadGapRows(gapRows);
    // The count is the vector size; rows past it are not read.
    computeGapsByLapsAndTime(rows, (int32_t)gapRows.size());
    expectGaps(gapRows, "laps and time");

    // Nobody has a lap yet: a rider with nothing gets no gap, even behind a
    // time without laps.
    const std::vector<GapRow> start = {
        {0, 15000, 0, 0, 0, 0, 0},
        {0, 0, 0, 0, 0, 0, 0},
    };
    loadGapRows(start);
    computeGapsByLapsAndTime(rows, 2);
    expectGaps(start, "start");

    // The leader's fields are cleared even with one rider or none.
    loadGapRows({{3, 1, 0, 0, 0, 0, 0}});
    computeGapsByLapsAndTime(rows, 1);
    expectGaps({{3, 1, 0, 0, 0, 0, 0}}, "one rider");
    loadGapRows({{3, 1, 0, 0, 0, 0, 0}});
    computeGapsByLapsAndTime(rows, 0);
    // With a count of 0 the first row's 777 values are still replaced by zeros.
    expectGaps({{3, 1, 0, 0, 0, 0, 0}}, "no rider");
}

TEST(Classification, GapsByBestLap)
{
    // Laps do not count here. The 7-lap rider is 58250 - 58000 = 250 behind a 3-lap leader, and
    // 61000 gives 3000 to the leader and 2750 to the row above.
    const std::vector<GapRow> gapRows = {
        {3, 180000, 58000, 0, 0, 0, 0},
        {7, 420000, 58250, 0, 250, 0, 250},
        {2, 130000, 61000, 0, 3000, 0, 2750},
        {1, 70000, 0, 0, 0, 0, 0},  // no best lap: no gap
        {0, 0, 0, 0, 0, 0, 0},
    };
    loadGapRows(gapRows);
    computeGapsByBestLap(rows, (int32_t)gapRows.size());
    expectGaps(gapRows, "best lap");
}

// ---- time splits and board texts ----

TEST(Classification, SplitsEveryTimeOfTheRowsInUse)
{
    clearClassificationRows(rows);
    // 3723004 = 3600000 + 120000 + 3000 + 4, that is 1 h 2 min 3 s 4 ms.
    rows[0].totalMs = 3723004;
    rows[0].lastLapMs = 59999;
    rows[0].bestLapMs = 60000;
    // 90000000 ms splits into 25 hours: the hours do not wrap at a day.
    rows[0].gapToLeaderMs = 90000000;
    // A negative time keeps its sign in every part: -1500 becomes -1 s and -500 ms.
    rows[0].gapToPreviousMs = -1500;
    // Only row 0 is split, so this total must leave row 1's split at the zeros left by the clear.
    rows[1].totalMs = 45120;  // row past the count: untouched

    splitClassificationTimes(rows, 1);

    // Listed in the same order as got below: total, last lap, best lap, leader gap, previous gap.
    const TimeParts expected[] = {{1, 2, 3, 4}, {0, 0, 59, 999}, {0, 1, 0, 0}, {25, 0, 0, 0},
                                  {0, 0, -1, -500}};
    const TimeParts* got[] = {&rows[0].totalSplit, &rows[0].lastLapSplit, &rows[0].bestLapSplit,
                              &rows[0].leaderGapSplit, &rows[0].previousGapSplit};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(expected[i].hours, got[i]->hours) << i;
        EXPECT_EQ(expected[i].minutes, got[i]->minutes) << i;
        EXPECT_EQ(expected[i].seconds, got[i]->seconds) << i;
        EXPECT_EQ(expected[i].milliseconds, got[i]->milliseconds) << i;
    }
    EXPECT_EQ(0, rows[1].totalSplit.seconds);
}

struct TextCase {
    int32_t ms;
    const char* totalText;  // the minutes always show
    const char* lapText;    // by the leading non-zero unit
};

// The lap texts drop the minutes under a minute, so 59999 shows "59.999" but 60000 shows
// "1:00.000". Hours appear from 3600000 on, and 90000000 shows 25 hours.
const TextCase textCases[] = {
    {0, "0:00.000", "0.000"},
    {45120, "0:45.120", "45.120"},
    {59999, "0:59.999", "59.999"},
    {60000, "1:00.000", "1:00.000"},
    {307042, "5:07.042", "5:07.042"},
    {3723004, "1:02:03.004", "1:02:03.004"},
    {90000000, "25:00:00.000", "25:00:00.000"},
};

TEST(Classification, TimeTextsOfTheBoard)
{
    for (const TextCase& c : textCases) {
        clearClassificationRows(rows);
        rows[0].totalMs = rows[0].lastLapMs = rows[0].bestLapMs = c.ms;
        rows[0].gapToLeaderMs = rows[0].gapToPreviousMs = c.ms;
        splitClassificationTimes(rows, 1);
        // With no laps behind, both rankings give the gap texts the same lap-style form.
        for (const char* ranking : {RANKING_LAPS_AND_TIME, RANKING_BEST_LAP}) {
            std::memset(boardRows, 0, sizeof boardRows);
            formatBoardRows(rows, boardRows, ranking, RANKING_LAPS_AND_TIME, RANKING_BEST_LAP, 1);
            EXPECT_STREQ(c.totalText, boardRows[0].totalText) << c.ms;
            EXPECT_STREQ(c.lapText, boardRows[0].lastLapText) << c.ms;
            EXPECT_STREQ(c.lapText, boardRows[0].bestLapText) << c.ms;
            EXPECT_STREQ(c.lapText, boardRows[0].gapToLeaderText) << c.ms << ranking;
            EXPECT_STREQ(c.lapText, boardRows[0].gapToPreviousText) << c.ms << ranking;
        }
    }
}

TEST(Classification, LapsDownShowTheLapSuffixOfTheBuild)
{
    // Slot 3 is one lap behind both slots 1 and 2. Slot 4 is 3 laps behind the leader and 2 behind
    // slot 3, and slot 5 is 6 behind the leader and 3 behind slot 4.
    setGrid({{1, 6, 360000, 58000, 60000},
             {2, 6, 361250, 58000, 60000},
             {3, 5, 350000, 58000, 60000},
             {4, 3, 200000, 58000, 60000},
             {5, 0, 0, 0, 0}});
    const int32_t count = buildClassificationRows(rows, records);
    // A single call ranks, computes the gaps and writes the texts for the laps-and-time keyword.
    refreshClassification(records, rows, boardRows, count, RANKING_LAPS_AND_TIME);

    ASSERT_EQ((std::vector<int>{1, 2, 3, 4, 5}), slotOrder(count));
    const char* leader[] = {"0.000", "1.250"};
    const char* previous[] = {"0.000", "1.250"};
    for (int k = 0; k < 2; ++k) {
        EXPECT_STREQ(leader[k], boardRows[k].gapToLeaderText) << k;
        EXPECT_STREQ(previous[k], boardRows[k].gapToPreviousText) << k;
    }
    EXPECT_EQ(lapsBehindText(1), boardRows[2].gapToLeaderText);
    EXPECT_EQ(lapsBehindText(1), boardRows[2].gapToPreviousText);
    EXPECT_EQ(lapsBehindText(3), boardRows[3].gapToLeaderText);
    EXPECT_EQ(lapsBehindText(2), boardRows[3].gapToPreviousText);
    EXPECT_EQ(lapsBehindText(6), boardRows[4].gapToLeaderText);
    EXPECT_EQ(lapsBehindText(3), boardRows[4].gapToPreviousText);
    EXPECT_STREQ("6", boardRows[0].lapsText);
    EXPECT_STREQ("0", boardRows[4].lapsText);
    // A rider with no lap still shows a zero total, minutes included.
    EXPECT_STREQ("0:00.000", boardRows[4].totalText);
}

TEST(Classification, LapSuffixTextOfEachBuild)
{
    char text[20];
    // The text resource and BY_LANG must give the same format, or lapsBehindText would compare
    // against the wrong text.
    std::snprintf(text, sizeof text, tx(TXT_LAPS_BEHIND), 12);
    EXPECT_STREQ(BY_LANG("12t", "12v", "12L"), text);
}

TEST(Classification, BoardRowsCarryTheRiderTextsAndFlags)
{
    clearClassificationRows(rows);
    for (int k = 0; k < 3; ++k) {
        ClassificationRow& row = rows[k];
        std::snprintf(row.name, sizeof row.name, "Pilote %d", k);
        std::snprintf(row.transponder, sizeof row.transponder, "%06d", 42 + k);
        std::snprintf(row.club, sizeof row.club, "FRA%d", k);
        std::snprintf(row.bikeNumber, sizeof row.bikeNumber, "%d", 7 + k);
        std::snprintf(row.category, sizeof row.category, "Open %d", k);
        // Laps 3, 2, 1, checked later as their decimal text.
        row.laps = 3 - k;
    }
    // Each flag set on a different row, so a swapped flag shows.
    rows[0].finished = 1;
    rows[0].newPersonalBest = 1;
    rows[1].retired = 1;
    rows[1].holdsRaceBest = 1;
    rows[2].passInProgress = 1;
    // The times are split before formatting, the order every test here keeps.
    splitClassificationTimes(rows, 3);
    std::memset(boardRows, 0, sizeof boardRows);

    formatBoardRows(rows, boardRows, RANKING_LAPS_AND_TIME, RANKING_LAPS_AND_TIME,
                    RANKING_BEST_LAP, 3);

    for (int k = 0; k < 3; ++k) {
        const ClassificationRow& row = rows[k];
        const BoardRow& line = boardRows[k];
        EXPECT_STREQ(row.name, line.name) << k;
        EXPECT_STREQ(row.transponder, line.transponder) << k;
        EXPECT_STREQ(row.club, line.club) << k;
        EXPECT_STREQ(row.bikeNumber, line.bikeNumber) << k;
        EXPECT_STREQ(row.category, line.category) << k;
        EXPECT_EQ(row.finished, line.finished) << k;
        EXPECT_EQ(row.retired, line.retired) << k;
        EXPECT_EQ(row.passInProgress, line.passInProgress) << k;
        EXPECT_EQ(row.newPersonalBest, line.newPersonalBest) << k;
        EXPECT_EQ(row.holdsRaceBest, line.holdsRaceBest) << k;
        EXPECT_EQ(std::to_string(3 - k), line.lapsText) << k;
    }
}

TEST(Classification, FormattingLeavesWhatItDoesNotOwn)
{
    setGrid({{1, 3, 200000, 60000, 61000}, {2, 4, 250000, 59000, 62000}, {3, 2, 150000, 0, 70000}});
    int32_t count = buildClassificationRows(rows, records);
    resetBoardRows(boardRows, rows, count);
    classifyByLapsAndTime(records, rows, count);
    computeGapsByLapsAndTime(rows, count);
    splitClassificationTimes(rows, count);
    std::strcpy(boardRows[0].gapToLeaderText, "keep");
    std::strcpy(boardRows[1].gapToPreviousText, "keep");
    std::strcpy(boardRows[3].name, "untouched");

    // A ranking text that is neither keyword writes the rider texts and times but no gap text.
    formatBoardRows(rows, boardRows, "CLASSEMENTAutre", RANKING_LAPS_AND_TIME, RANKING_BEST_LAP,
                    count);

    // Unknown ranking: gap texts stay, the rest is written.
    EXPECT_STREQ("keep", boardRows[0].gapToLeaderText);
    EXPECT_STREQ("keep", boardRows[1].gapToPreviousText);
    EXPECT_STREQ("Rider 2", boardRows[0].name);
    // After ranking, slot 2 leads on 4 laps: 250000 ms gives "4:10.000" and its 62000 last lap
    // gives "1:02.000".
    EXPECT_STREQ("4:10.000", boardRows[0].totalText);
    EXPECT_STREQ("1:02.000", boardRows[0].lastLapText);
    // The place is written only when the board is reset; row 3 is past the count.
    EXPECT_STREQ("1", boardRows[0].positionText);
    EXPECT_STREQ("3", boardRows[2].positionText);
    EXPECT_STREQ("untouched", boardRows[3].name);

    // A negative lap difference (rows out of order) leaves the gap text alone.
    rows[1].lapsBehindLeader = -1;
    std::strcpy(boardRows[1].gapToLeaderText, "stale");
    formatBoardRows(rows, boardRows, RANKING_LAPS_AND_TIME, RANKING_LAPS_AND_TIME,
                    RANKING_BEST_LAP, count);
    EXPECT_STREQ("stale", boardRows[1].gapToLeaderText);
    EXPECT_STREQ("0.000", boardRows[0].gapToLeaderText);
}

TEST(Classification, RefreshWithUnknownRankingKeepsTheOrder)
{
    setGrid({{1, 1, 70000, 0, 70000}, {2, 3, 190000, 61000, 63000}, {3, 2, 125000, 60000, 65000}});
    const int32_t count = buildClassificationRows(rows, records);
    // By best lap the order is slot 3 (60000), slot 2 (61000), then slot 1, which has none.
    refreshClassification(records, rows, boardRows, count, RANKING_BEST_LAP);
    ASSERT_EQ((std::vector<int>{3, 2, 1}), slotOrder(count));
    std::strcpy(boardRows[0].gapToPreviousText, "keep");
    records[0].laps = 9;  // would lead by laps

    // An unknown keyword leaves the order as it is even though slot 1 now has the most laps, yet
    // the texts are rewritten: slot 3's 125000 shows "2:05.000".
    refreshClassification(records, rows, boardRows, count, "CLASSEMENTAutre");

    EXPECT_EQ((std::vector<int>{3, 2, 1}), slotOrder(count));
    EXPECT_STREQ("Rider 3", boardRows[0].name);
    EXPECT_STREQ("2:05.000", boardRows[0].totalText);
    EXPECT_STREQ("keep", boardRows[0].gapToPreviousText);
}

TEST(Classification, RefreshFollowsTheRankingKeyword)
{
    setGrid({{1, 3, 190000, 61000, 63000}, {2, 2, 125000, 59000, 65000}});
    const int32_t count = buildClassificationRows(rows, records);

    // By laps, slot 1 leads on 3 laps and slot 2 is one lap down.
    refreshClassification(records, rows, boardRows, count, RANKING_LAPS_AND_TIME);
    EXPECT_EQ((std::vector<int>{1, 2}), slotOrder(count));
    EXPECT_EQ(lapsBehindText(1), boardRows[1].gapToLeaderText);

    // By best lap, slot 2 leads on 59000 and slot 1 is 61000 - 59000 = 2000 behind both the leader
    // and the row above, so both gap texts read "2.000".
    refreshClassification(records, rows, boardRows, count, RANKING_BEST_LAP);
    EXPECT_EQ((std::vector<int>{2, 1}), slotOrder(count));
    EXPECT_STREQ("2.000", boardRows[1].gapToLeaderText);
    EXPECT_STREQ("2.000", boardRows[1].gapToPreviousText);
    EXPECT_STREQ("0.000", boardRows[0].gapToLeaderText);
}

}  // namespace
