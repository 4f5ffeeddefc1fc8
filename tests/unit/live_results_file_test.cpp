// The live results file, byte for byte as it lands on disk (text mode: CR LF).
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "results/live_results_file.h"
#include "board_row_fixture.h"
#include "test_support.h"

namespace {

// Each test makes the WebResults folder itself before writing, since a write into a folder that is
// not there returns 0.
class LiveResultsFile : public TempFolderTest {};

// Shared by every test at namespace scope: rows set by one test stay for the next, and the
// full-board test overwrites every slot.
BoardRow rows[GRID_SLOTS];

// A rider with the same times on every row; the transponder is not written.
void setRow(int i, const char* position, const char* bike, const char* name, const char* club,
            int32_t finished, int32_t retired)
{
    setBoardRow(rows[i], {position, bike, name, "MX2", club, "3", "4:12.345", "1.250", "0.500",
                          "1:21.002", "1:20.100"},
                finished, retired);
    // The transponder gets a value yet appears in no expected bytes, so these cases show the
    // writer leaves it out.
    std::strcpy(rows[i].transponder, "123456");
}

TEST_F(LiveResultsFile, BytesOnDisk)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    const RaceClockText byTime = {"0:20:00", "0:12:34", "0:07:26"};
    const RaceClockText byLaps = {"5 tours", "0:03:10", ""};
    // Every line of the file ends in a tab before CR LF; the clock line holds the duration,
    // elapsed and remaining texts in that order.
    const std::string clockByTime = "0:20:00\t0:12:34\t0:07:26\t\r\n";
    const std::string rowTail = "\tMX2\t";
    // Laps, total, gap to leader, gap to previous, last and best lap, written between the club
    // column and the two flag columns.
    const std::string times = "\t3\t4:12.345\t1.250\t0.500\t1:21.002\t1:20.100\t";

    // The flags fill the last two columns: finished 1 and retired 1 give "Fin\tA", 1 and 0 give
    // "Fin\t", 0 and 0 give two empty fields.
    setRow(0, "1", "12", "Dupont Jean", "MCR", 1, 1);
    setRow(1, "2", "7", "Martin Luc", "MCV", 0, 0);
    setRow(2, "3", "33", "Rossi Ana", "ITA", 1, 0);
    // No case has a count above 3, so this fourth row is never written.
    setRow(3, "4", "5", "Beyond Count", "XXX", 0, 0);

    struct Case {
        const char* what;
        RaceClockText clock;
        int32_t count;
        const char* raceName;
        const char* videoLink;
        std::string expected;
    };
    // Expected layout: the count line as passed, the clock line, the first count rows, the race
    // name, then the video link; a by-laps clock with an empty remaining text leaves two tabs in a
    // row.
    const Case cases[] = {
        {"no rider", byTime, 0, "Finale", "https://video.example/live",
         "0\r\n" + clockByTime + "Finale\t\r\nhttps://video.example/live\t\r\n"},
        {"finished and retired, then neither", byTime, 2, "Finale", "v",
         "2\r\n" + clockByTime + "1\t12\tDupont Jean" + rowTail + "MCR" + times + "Fin\tA\t\r\n" +
             "2\t7\tMartin Luc" + rowTail + "MCV" + times + "\t\t\r\n" + "Finale\t\r\nv\t\r\n"},
        {"unnamed race by laps", byLaps, 1, "2", "v",
         "1\r\n5 tours\t0:03:10\t\t\r\n1\t12\tDupont Jean" + rowTail + "MCR" + times +
             "Fin\tA\t\r\n2\t\r\nv\t\r\n"},
        {"international race, nation code in the club column", byTime, 3,
         "i_n_t_Grand Prix d'Europe", "v",
         "3\r\n" + clockByTime + "1\t12\tDupont Jean" + rowTail + "MCR" + times + "Fin\tA\t\r\n" +
             "2\t7\tMartin Luc" + rowTail + "MCV" + times + "\t\t\r\n" + "3\t33\tRossi Ana" +
             rowTail + "ITA" + times + "Fin\t\t\r\n" + "i_n_t_Grand Prix d'Europe\t\r\nv\t\r\n"},
        {"empty video link", byTime, 0, "Finale", "", "0\r\n" + clockByTime + "Finale\t\r\n\t\r\n"},
        {"negative count writes no row", byTime, -1, "Finale", "",
         "-1\r\n" + clockByTime + "Finale\t\r\n\t\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case writes the same file again, so each read sees only that case's bytes.
        ASSERT_EQ(1, writeLiveResultsFile(LIVE_RESULTS_FILE, rows, c.clock, c.raceName,
                                          c.videoLink, c.count));
        EXPECT_EQ(c.expected, readBytes(LIVE_RESULTS_FILE));
    }
    EXPECT_TRUE(messages.empty());
}

// Every text at its full width.
template <size_t N>
void fill(char (&field)[N])
{
    // N-1 letters plus the terminator: the longest text the array can hold.
    std::memset(field, 'x', N - 1);
    field[N - 1] = 0;
}

TEST_F(LiveResultsFile, FullBoardFitsTheUploadBufferAndAShorterOneReplacesIt)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    RaceClockText clock;
    fill(clock.durationText);
    fill(clock.elapsedText);
    fill(clock.remainingText);
    for (BoardRow& row : rows) {
        fill(row.positionText), fill(row.bikeNumber), fill(row.name), fill(row.category);
        fill(row.club), fill(row.lapsText), fill(row.totalText), fill(row.gapToLeaderText);
        fill(row.gapToPreviousText), fill(row.lastLapText), fill(row.bestLapText);
        row.finished = row.retired = 1;
    }
    // 45 and 199 letters are the name and link lengths this test treats as the widest.
    const std::string name(45, 'n'), link(199, 'v');
    ASSERT_EQ(1, writeLiveResultsFile(LIVE_RESULTS_FILE, rows, clock, name.c_str(), link.c_str(),
                                      GRID_SLOTS));
    // The upload reads at most 9,999 bytes, line ends as LF.
    std::string text = readBytes(LIVE_RESULTS_FILE);
    size_t cr = 0;
    for (char c : text) cr += c == '\r';
    // Taking out the CRs gives the size the upload sees with LF line ends, which must stay under
    // its 9,999-byte read.
    EXPECT_LT(text.size() - cr, 9999u);

    clock = {"0:20:00", "0:00:00", "0:20:00"};
    // The expected bytes contain nothing of the longer board, so the write replaces the whole file
    // rather than overwriting its start.
    ASSERT_EQ(1, writeLiveResultsFile(LIVE_RESULTS_FILE, rows, clock, "Finale", "", 0));
    EXPECT_EQ("0\r\n0:20:00\t0:00:00\t0:20:00\t\r\nFinale\t\r\n\t\r\n", readBytes(LIVE_RESULTS_FILE));
}

TEST_F(LiveResultsFile, MissingFolderOrFullDiskReturnsZeroSilently)
{
    const RaceClockText clock = {"", "", ""};
    // The folder does not exist, so the file cannot be opened and 0 comes back.
    EXPECT_EQ(0, writeLiveResultsFile("NoSuchFolder/Live.txt", rows, clock, "2", "", 0));
    // A device that takes no byte, as a full disk: the file opens, the writes fail.
    EXPECT_EQ(0, writeLiveResultsFile("Z:\\dev\\full", rows, clock, "2", "", 0));
    // Neither failure showed a box: telling the official is left to the caller.
    EXPECT_TRUE(messages.empty());
}

}  // namespace
