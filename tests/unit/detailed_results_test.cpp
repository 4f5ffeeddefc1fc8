#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/detailed_results.h"
#include "test_support.h"

namespace {

class DetailedResultsTest : public TempFolderTest {};

const char PATTERN = (char)0x5A;
const int32_t PATTERN_WORD = 0x5A5A5A5A;

template <size_t N>
bool untouched(const char (&guard)[N])
{
    for (char c : guard)
        if (c != PATTERN) return false;
    return true;
}

// The 20 records with guard bytes on both sides, all filled with PATTERN, so
// that whatever the reader does not write shows as PATTERN afterwards.
struct GuardedGrid {
    char before[64];
    RiderRecord records[GRID_SLOTS];
    char after[64];

    void fill() { std::memset(this, PATTERN, sizeof *this); }
    bool guardsIntact() const { return untouched(before) && untouched(after); }
};

// The reader's keyword buffer, with guard bytes after it.
struct GuardedRanking {
    char ranking[DETAILED_RANKING_WIDTH];
    char guard[8];

    GuardedRanking() { std::memset(this, PATTERN, sizeof *this); }
    bool guardIntact() const { return untouched(guard); }
};

// Big tables live in static storage, as in the program.
GuardedGrid grid;
RiderRecord riders[GRID_SLOTS];

// A grid as the main window holds it: every slot empty ("(NA)") and nothing
// counted.
void emptyGrid()
{
    std::memset(riders, 0, sizeof riders);
    for (int s = 0; s < GRID_SLOTS; ++s) {
        std::strcpy(riders[s].name, "(NA)");
        riders[s].slot = s + 1;
        for (int i = 0; i < MAX_PASSINGS; ++i) riders[s].passingTimes[i] = EMPTY_SLOT_TIME_MS;
    }
}

std::string emptyLines(int count)
{
    std::string lines;
    for (int i = 0; i < count; ++i) lines += "(NA)\t0\t\r\n";
    return lines;
}

// Writes `riders` with this keyword and reads the file back into `grid` and
// *back; returns the file's bytes.
std::string writeThenRead(const char* ranking, GuardedRanking* back)
{
    EXPECT_EQ(1, writeDetailedResults(riders, ranking));
    grid.fill();
    EXPECT_EQ(1, readDetailedResults(grid.records, back->ranking));
    return readBytes(DETAILED_RESULTS_FILE);
}

TEST_F(DetailedResultsTest, ThreePassingsAreWrittenExactlyAndReadBackOnePlaceLower)
{
    emptyGrid();
    RiderRecord& r = riders[1];
    std::strcpy(r.name, "DUPONT Jérôme");
    r.passingCount = 3;
    r.passingTimes[0] = 0;
    r.passingTimes[1] = 61234;
    r.passingTimes[2] = 122500;
    r.passingTimes[3] = 184001;
    r.passingTimes[4] = 999;  // beyond the count: not written

    GuardedRanking ranking;
    EXPECT_EQ("CLASSEMENTToursTemps\t\r\n" + emptyLines(1) +
                  "DUPONT Jérôme\t3\t61234\t122500\t184001\t\r\n" + emptyLines(18),
              writeThenRead("CLASSEMENTToursTemps", &ranking));
    EXPECT_STREQ("CLASSEMENTToursTemps", ranking.ranking);
    const RiderRecord& back = grid.records[1];
    EXPECT_STREQ("DUPONT Jérôme", back.name);
    EXPECT_EQ(3, back.passingCount);
    EXPECT_EQ(61234, back.passingTimes[0]);
    EXPECT_EQ(122500, back.passingTimes[1]);
    EXPECT_EQ(184001, back.passingTimes[2]);
    EXPECT_EQ(0, back.passingTimes[3]);  // cleared, not the main window's entry 4
    EXPECT_EQ(0, back.lapTimes[0]);
    EXPECT_EQ(0, back.positions[0]);
    for (int s : {0, 2, 19}) {
        EXPECT_STREQ("(NA)", grid.records[s].name) << s;
        EXPECT_EQ(0, grid.records[s].passingCount) << s;
        EXPECT_EQ(0, grid.records[s].passingTimes[0]) << s;
    }
    EXPECT_TRUE(grid.guardsIntact());
}

TEST_F(DetailedResultsTest, ClearedResultsGiveTwentyLinesWithCountsOfZero)
{
    emptyGrid();
    // After Clear the riders keep their names and their counts are 0, while
    // their old times may still be in the arrays.
    std::strcpy(riders[0].name, "MARTIN Luc");
    std::strcpy(riders[5].name, "ROSSI Paolo");
    riders[0].passingTimes[1] = 50000;
    GuardedRanking ranking;
    EXPECT_EQ("CLASSEMENTToursTemps\t\r\nMARTIN Luc\t0\t\r\n" + emptyLines(4) +
                  "ROSSI Paolo\t0\t\r\n" + emptyLines(14),
              writeThenRead("CLASSEMENTToursTemps", &ranking));
    for (int s = 0; s < GRID_SLOTS; ++s) {
        EXPECT_EQ(0, grid.records[s].passingCount) << s;
        EXPECT_EQ(0, grid.records[s].passingTimes[0]) << s;
    }
    EXPECT_STREQ("ROSSI Paolo", grid.records[5].name);
}

TEST_F(DetailedResultsTest, BestLapKeywordFillsItsBufferExactly)
{
    emptyGrid();
    GuardedRanking buffer;
    writeThenRead("CLASSEMENTMeilleurTour", &buffer);
    EXPECT_STREQ("CLASSEMENTMeilleurTour", buffer.ranking);
    EXPECT_TRUE(buffer.guardIntact());
}

TEST_F(DetailedResultsTest, FiveThousandPassingsRoundTripToTheLastEntry)
{
    emptyGrid();
    std::strcpy(riders[19].name, "LAST Slot");
    riders[19].passingCount = 5000;
    for (int i = 1; i <= 5000; ++i) riders[19].passingTimes[i] = i * 1000;
    GuardedRanking ranking;
    writeThenRead("CLASSEMENTToursTemps", &ranking);
    const RiderRecord& r = grid.records[19];
    EXPECT_EQ(5000, r.passingCount);
    EXPECT_EQ(1000, r.passingTimes[0]);
    EXPECT_EQ(5000000, r.passingTimes[4999]);
    EXPECT_EQ(PATTERN_WORD, r.passingTimes[5000]);  // the reader never touches entry 5000
    EXPECT_TRUE(grid.guardsIntact());
}

// Files this program never writes: whatever they hold, the reader stays
// inside each field and each record, and the next lines still read right.
TEST_F(DetailedResultsTest, DamagedFileIsReadWithinBounds)
{
    std::string bytes = "CLASSEMENTMeilleurTourTOO_LONG\t\r\n";
    bytes += "HUGE\t6000\t";
    for (int i = 1; i <= 6000; ++i) bytes += std::to_string(i) + "\t";
    bytes += "\r\n";
    bytes += std::string(100, 'N') + "\t2\t5\t6\t\r\n";  // name past its 40 bytes
    bytes += "NEGATIVE\t-3\t7\t\r\n";
    bytes += "SHORT\t4\t11\t12\t\r\n";  // two values of four
    bytes += "EXTRA\t1\t21\t22\t23\t\r\n";  // more values than its count
    bytes += "AFTER\t1\t31\t\r\n";
    bytes += "CUT\t2\t41";  // the file ends here
    writeBytes(DETAILED_RESULTS_FILE, bytes);

    grid.fill();
    GuardedRanking buffer;
    ASSERT_EQ(1, readDetailedResults(grid.records, buffer.ranking));
    EXPECT_STREQ("CLASSEMENTMeilleurTour", buffer.ranking);
    EXPECT_TRUE(buffer.guardIntact());

    const RiderRecord* r = grid.records;
    EXPECT_STREQ("HUGE", r[0].name);
    EXPECT_EQ(5000, r[0].passingCount);
    EXPECT_EQ(1, r[0].passingTimes[0]);
    EXPECT_EQ(5000, r[0].passingTimes[4999]);
    EXPECT_EQ(PATTERN_WORD, r[0].passingTimes[5000]);
    EXPECT_EQ(0, r[0].lapTimes[4999]);
    EXPECT_EQ(PATTERN_WORD, r[0].lapTimes[5000]);
    EXPECT_EQ(PATTERN_WORD, r[0].positions[5000]);
    EXPECT_EQ(PATTERN_WORD, r[0].finished);  // the field after the arrays

    EXPECT_EQ(std::string(39, 'N'), r[1].name);
    EXPECT_EQ(PATTERN, r[1].transponder[0]);  // the field after the name
    EXPECT_EQ(2, r[1].passingCount);
    EXPECT_EQ(5, r[1].passingTimes[0]);
    EXPECT_EQ(6, r[1].passingTimes[1]);

    // The lines after them, each read as its own record, a count never above
    // the times its line holds; past the end of the file the records stay as
    // cleared.
    struct Expected {
        const char* name;
        int32_t count;
        int32_t times[3];
    };
    const Expected rest[] = {
        {"NEGATIVE", 0, {0, 0, 0}}, {"SHORT", 2, {11, 12, 0}}, {"EXTRA", 1, {21, 0, 0}},
        {"AFTER", 1, {31, 0, 0}},   {"CUT", 1, {41, 0, 0}},
    };
    for (int s = 2; s < GRID_SLOTS; ++s) {
        const Expected e = s < 7 ? rest[s - 2] : Expected{"", 0, {0, 0, 0}};
        EXPECT_STREQ(e.name, r[s].name) << s;
        EXPECT_EQ(e.count, r[s].passingCount) << s;
        for (int i = 0; i < 3; ++i) EXPECT_EQ(e.times[i], r[s].passingTimes[i]) << s << " " << i;
    }
    EXPECT_TRUE(grid.guardsIntact());
}

TEST_F(DetailedResultsTest, MissingFileChangesNothingAndUncreatableFileFails)
{
    grid.fill();
    char ranking[DETAILED_RANKING_WIDTH];
    std::memset(ranking, PATTERN, sizeof ranking);
    EXPECT_EQ(0, readDetailedResults(grid.records, ranking));
    EXPECT_EQ(PATTERN, ranking[0]);
    EXPECT_EQ(PATTERN, grid.records[0].name[0]);
    EXPECT_EQ(PATTERN_WORD, grid.records[0].passingCount);

    // A folder in the file's place cannot be opened for writing.
    ASSERT_TRUE(CreateDirectoryA(DETAILED_RESULTS_FILE, nullptr));
    emptyGrid();
    EXPECT_EQ(0, writeDetailedResults(riders, "CLASSEMENTToursTemps"));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
