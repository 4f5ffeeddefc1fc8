/*
 * Drives commitResults and rankForResultsCommit against the global mainHeat, whose rider records,
 * classification rows and board rows the fixture reaches through reference aliases. Each test
 * makes a fresh data folder, may write a default race file, fills a heat with setHeat, then
 * commits with a readyToStart flag, a ranking name and a race name. It then checks the rows and
 * board texts in memory, the recorded message boxes, and the results section read back into
 * readBack. A readyToStart of 0 ranks the finished heat; 1 resets it to grid order with no laps
 * while keeping the rider texts.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/command_ids.h"
#include "app/results_commit_command.h"
#include "files/race_file.h"
#include "race/classification.h"
#include "race/heat.h"
#include "race/results_commit.h"
#include "race/rider_records.h"
#include "resources/texts.h"
#include "ui/message_box.h"
#include "race_file_fixture.h"
#include "test_support.h"

namespace {

// The main window's heat, kept out of the stack.
Heat mainHeat;
// Aliases into mainHeat, so what a test writes through riders, rows and boardRows is what
// commitResults sees through its Heat pointer; every test refills them through setHeat, since
// mainHeat outlives each test.
RiderRecord (&riders)[GRID_SLOTS] = mainHeat.riderRecords;
ClassificationRow (&rows)[GRID_SLOTS] = mainHeat.classificationRows;
BoardRow (&boardRows)[GRID_SLOTS] = mainHeat.boardRows;
// Scratch table that writeDefaultFile and readResults fill; after readResults it holds the records
// as loaded from the results section.
RiderRecord readBack[GRID_SLOTS];

// A rider of the test grid; slots not listed are empty.
struct Rider {
    // One-based grid slot; setHeat indexes riders[slot - 1].
    int slot;
    int32_t laps;
    int32_t lapMs;  // every lap the same length
};

// An empty rectangle, for commits made with no window to lay the board out in.
const RECT noGrid = {0, 0, 0, 0};

// A fresh data folder with a default working race file, as at start-up.
class ResultsCommit : public TempFolderTest {
protected:
    // The Private folder must not exist yet, or the assert fails; the default file is written from
    // GRID_SLOTS records named "(NA)", and writeDefaultRaceFile must report 1 in each of its five
    // results.
    void writeDefaultFile()
    {
        ASSERT_TRUE(CreateDirectoryA("Private", NULL));
        clearRiderRecords(readBack);
        for (int i = 0; i < GRID_SLOTS; ++i) std::strcpy(readBack[i].name, "(NA)");
        resetRiderRecords(readBack);
        int32_t results[5];
        writeDefaultRaceFile(NULL, readBack, results);
        for (int32_t r : results) ASSERT_EQ(1, r);
    }

    // A heat in progress: riders with laps and passings, as the passing
    // procedure leaves them; entrantCount as the main window keeps it.
    void setHeat(const std::vector<Rider>& heat)
    {
        // Every slot is first cleared and named "(NA)", so only the listed slots become riders; a
        // listed slot gets texts built from its number, e.g. slot 4 gets transponder "000504",
        // club "MCC4" and bike number "12".
        clearRiderRecords(riders);
        for (int i = 0; i < GRID_SLOTS; ++i) std::strcpy(riders[i].name, "(NA)");
        for (const Rider& r : heat) {
            RiderRecord& rec = riders[r.slot - 1];
            std::snprintf(rec.name, sizeof rec.name, "Pilote %d", r.slot);
            std::snprintf(rec.transponder, sizeof rec.transponder, "%06d", 500 + r.slot);
            std::snprintf(rec.club, sizeof rec.club, "MCC%d", r.slot);
            std::snprintf(rec.bikeNumber, sizeof rec.bikeNumber, "%d", r.slot * 3);
            std::strcpy(rec.category, "Open");
        }
        // resetRiderRecords must come before giveLaps: it zeroes laps and times, so calling it
        // afterwards would wipe the heat.
        resetRiderRecords(riders);
        for (const Rider& r : heat) giveLaps(riders[r.slot - 1], r.laps, r.lapMs);
        // buildClassificationRows returns how many rows it filled, five for the test heat, and the
        // board rows are built from exactly that many rows.
        entrantCount = buildClassificationRows(rows, riders);
        resetBoardRows(boardRows, rows, entrantCount);
    }

    // The results section as the program would load it.
    std::string readResults()
    {
        clearRiderRecords(readBack);
        char raceName[RACE_NAME_WIDTH] = {0};
        // A missing file gives "(no file)" and a missing or unparsable section "(unreadable)", so
        // a comparison with a race name fails with a readable value.
        FILE* file = std::fopen(RACE_FILE_PATH, "r+");
        if (!file) return "(no file)";
        int first = 0;
        // seekRaceFileSection fills first, which readResultsSection then takes as where the
        // section begins.
        int32_t ok = seekRaceFileSection(file, RESULTS_SECTION_NAME, &first);
        if (ok) ok = readResultsSection(file, first, readBack, raceName);
        std::fclose(file);
        return ok ? std::string(raceName) : "(unreadable)";
    }

    // What the file keeps of each record.
    void expectStoredAsInMemory()
    {
        // Only the listed fields are compared: of the lap times just the one at index
        // passingCount, and the passing times from 0 through passingCount inclusive.
        for (int i = 0; i < GRID_SLOTS; ++i) {
            const RiderRecord& mem = riders[i];
            const RiderRecord& disk = readBack[i];
            EXPECT_STREQ(mem.name, disk.name) << i;
            EXPECT_EQ(mem.retired, disk.retired) << i;
            EXPECT_EQ(mem.passingCount, disk.passingCount) << i;
            EXPECT_EQ(mem.laps, disk.laps) << i;
            EXPECT_EQ(mem.totalMs, disk.totalMs) << i;
            EXPECT_EQ(mem.bestLapMs, disk.bestLapMs) << i;
            EXPECT_EQ(mem.lapTimes[mem.passingCount], disk.lapTimes[disk.passingCount]) << i;
            for (int k = 0; k <= mem.passingCount; ++k)
                EXPECT_EQ(mem.passingTimes[k], disk.passingTimes[k]) << i << " passing " << k;
        }
    }

    // Slots of the classification rows in ranked order, limited to the first entrantCount rows.
    std::vector<int> slotOrder() const
    {
        std::vector<int> order;
        for (int k = 0; k < entrantCount; ++k) order.push_back(rows[k].slot);
        return order;
    }

    // The heat's settings as the main window would hold them.
    void setHeatSettings(int32_t readyToStart, const char* ranking, const char* raceName)
    {
        mainHeat.race.readyToStart = readyToStart;
        std::snprintf(mainHeat.options.ranking, sizeof mainHeat.options.ranking, "%s", ranking);
        std::snprintf(mainHeat.title.raceName, sizeof mainHeat.title.raceName, "%s", raceName);
    }

    // resultsEditMode is set to 1 first so each test can check that the commit clears it; no
    // window is passed, so there are no edit fields to destroy.
    int32_t commit(int32_t readyToStart, const char* ranking, const char* raceName)
    {
        resultsEditMode = 1;
        setHeatSettings(readyToStart, ranking, raceName);
        return commitResults(NULL, &mainHeat, &noGrid);
    }

    // mainHeat is global, so its race state is zeroed before each test; otherwise entrantCount,
    // resultsEditMode and readyToStart would carry over from the previous test.
    void SetUp() override
    {
        TempFolderTest::SetUp();
        zeroFill(&mainHeat.race, sizeof mainHeat.race);
    }

    // Reference members bound to fields of mainHeat.race, so tests read and write them as plain
    // names.
    int32_t& entrantCount = mainHeat.race.entrantCount;
    int32_t& resultsEditMode = mainHeat.race.resultsEditMode;
};

// Slot 4 runs 5 laps of 58 s (4:50.000), slot 7 runs 5 of 59 s (4:55.000), slot 2 runs 3 laps,
// slot 9 one lap and slot 12 none.
const std::vector<Rider> heat = {
    {2, 3, 61000}, {4, 5, 58000}, {7, 5, 59000}, {9, 1, 70000}, {12, 0, 0}};

TEST_F(ResultsCommit, AfterARaceRanksAndWritesTheRecordsAsTheyAre)
{
    writeDefaultFile();
    setHeat(heat);
    // riders[8] is slot 9, which ranks fourth, so its flag is checked on boardRows[3].
    riders[8].retired = 1;

    EXPECT_EQ(1, commit(0, RANKING_LAPS_AND_TIME, "i_n_t_Grand Prix"));

    EXPECT_EQ(0, resultsEditMode);
    EXPECT_TRUE(messages.empty());
    ASSERT_EQ(5, entrantCount);
    // Laps first, then total time: slots 4 and 7 both have 5 laps and 4:50 beats 4:55, then come
    // 3, 1 and 0 laps.
    EXPECT_EQ((std::vector<int>{4, 7, 2, 9, 12}), slotOrder());
    EXPECT_STREQ("Pilote 4", boardRows[0].name);
    EXPECT_STREQ("1", boardRows[0].positionText);
    EXPECT_STREQ("4:50.000", boardRows[0].totalText);
    // Slot 7 trails the leader by 295.000 - 290.000 = 5.000 s; slot 2 trails by 5 - 3 = 2 laps,
    // shown with a suffix that depends on the language.
    EXPECT_STREQ("5.000", boardRows[1].gapToLeaderText);
    EXPECT_STREQ(BY_LANG("2t", "2v", "2L"), boardRows[2].gapToLeaderText);
    EXPECT_EQ(1, boardRows[3].retired);
    // The records themselves are not touched by the ranking.
    EXPECT_EQ(3, riders[1].laps);

    EXPECT_EQ("i_n_t_Grand Prix", readResults());
    expectStoredAsInMemory();
}

TEST_F(ResultsCommit, BeforeARaceResetsTheHeatAndKeepsTheRiders)
{
    writeDefaultFile();
    setHeat(heat);
    // Flags set on slots 4 and 7 that the reset must clear.
    riders[3].retired = 1;
    riders[3].holdsRaceBest = 1;
    riders[6].newPersonalBest = 1;

    EXPECT_EQ(1, commit(1, RANKING_LAPS_AND_TIME, "Coupe"));

    EXPECT_EQ(0, resultsEditMode);
    ASSERT_EQ(5, entrantCount);
    // Grid order, no laps, no times, no flags; the rider texts stay.
    EXPECT_EQ((std::vector<int>{2, 4, 7, 9, 12}), slotOrder());
    const char* names[] = {"Pilote 2", "Pilote 4", "Pilote 7", "Pilote 9", "Pilote 12"};
    for (int k = 0; k < entrantCount; ++k) {
        const BoardRow& line = boardRows[k];
        EXPECT_STREQ(names[k], line.name) << k;
        EXPECT_EQ(std::to_string(k + 1), line.positionText) << k;
        EXPECT_STREQ("0", line.lapsText) << k;
        EXPECT_STREQ("", line.totalText) << k;
        EXPECT_STREQ("", line.bestLapText) << k;
        EXPECT_STREQ("", line.gapToLeaderText) << k;
        EXPECT_EQ(0, line.retired + line.holdsRaceBest + line.newPersonalBest + line.finished)
            << k;
        // The classification rows lose their numbers too, not just the board texts.
        EXPECT_EQ(0, rows[k].laps + rows[k].totalMs + rows[k].bestLapMs) << k;
    }
    EXPECT_STREQ("MCC4", boardRows[1].club);
    // Slot 4's transponder is 500 + 4 printed on six digits.
    EXPECT_STREQ("000504", boardRows[1].transponder);
    // The reset reaches the records in memory, not only the board: no laps, times, passings or
    // flags for any rider of the heat.
    for (const Rider& r : heat) {
        const RiderRecord& rec = riders[r.slot - 1];
        EXPECT_EQ(0, rec.laps + rec.totalMs + rec.bestLapMs + rec.passingCount) << r.slot;
        EXPECT_EQ(0, rec.retired + rec.holdsRaceBest + rec.newPersonalBest) << r.slot;
        EXPECT_EQ(0, rec.passingTimes[1]) << r.slot;
    }
    // riders[0] is slot 1, outside the heat, so the reset gives it the empty-slot time.
    EXPECT_EQ(EMPTY_SLOT_TIME_MS, riders[0].totalMs);

    // The file holds the reset heat.
    EXPECT_EQ("Coupe", readResults());
    expectStoredAsInMemory();
    // readBack[3] is slot 4, which had laps and flags before the commit; the file holds its name
    // but neither.
    EXPECT_STREQ("Pilote 4", readBack[3].name);
    EXPECT_EQ(0, readBack[3].laps);
    EXPECT_EQ(0, readBack[3].retired);
}

TEST_F(ResultsCommit, UnknownRankingKeepsTheOrderAndStillFormats)
{
    writeDefaultFile();
    setHeat(heat);
    // Rows as an earlier ranking left them, then a change typed on the board.
    refreshClassification(riders, rows, boardRows, entrantCount, RANKING_BEST_LAP);
    const std::vector<int> before = slotOrder();
    ASSERT_EQ((std::vector<int>{4, 7, 2, 9, 12}), before);
    std::strcpy(boardRows[0].gapToPreviousText, "keep");

    // A ranking name matching none of the known ones: the rows keep their order and the typed gap
    // text, yet totals and last laps are formatted again.
    EXPECT_EQ(1, commit(0, "CLASSEMENTAutre", "2"));

    EXPECT_EQ(before, slotOrder());
    EXPECT_STREQ("keep", boardRows[0].gapToPreviousText);
    // Slot 4: 5 x 58.000 = 4:50.000 in total and a last lap of 58.000.
    EXPECT_STREQ("4:50.000", boardRows[0].totalText);
    EXPECT_STREQ("58.000", boardRows[0].lastLapText);
    EXPECT_EQ("2", readResults());
    expectStoredAsInMemory();
}

TEST_F(ResultsCommit, MissingRaceFileShowsTheErrorAndGoesOn)
{
    // No "Private/Course.mtcr" at all.
    setHeat(heat);

    // Without the Private folder the race file cannot be opened: the commit returns 0 after one
    // error box, yet still ends edit mode and ranks the board.
    EXPECT_EQ(0, commit(0, RANKING_BEST_LAP, "2"));

    EXPECT_EQ(0, resultsEditMode);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_RACE_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
    EXPECT_EQ(BY_LANG(std::string("Erreur: impossible d'ouvrir le fichier de course"),
                      std::string("Error : Race file not found"),
                      std::string("Error : Race file not found")),
              messages[0].text);
    // The board is still ranked and formatted from the records in memory.
    EXPECT_EQ((std::vector<int>{4, 7, 2, 9, 12}), slotOrder());
    // By best lap, slot 7's 59 s trails slot 4's 58 s by 1.000.
    EXPECT_STREQ("1.000", boardRows[1].gapToLeaderText);
}

TEST_F(ResultsCommit, RankingStepAloneNeedsNoWindowOrFile)
{
    setHeat(heat);
    setHeatSettings(0, RANKING_BEST_LAP, "2");
    // With readyToStart 0 the call ranks by best lap and leaves the records' laps as they are.
    rankForResultsCommit(&mainHeat);
    EXPECT_EQ((std::vector<int>{4, 7, 2, 9, 12}), slotOrder());
    EXPECT_EQ(5, riders[3].laps);

    // With readyToStart 1 the same call resets the heat: grid order, and slot 4's five laps become
    // 0.
    setHeatSettings(1, RANKING_BEST_LAP, "2");
    rankForResultsCommit(&mainHeat);
    EXPECT_EQ((std::vector<int>{2, 4, 7, 9, 12}), slotOrder());
    EXPECT_EQ(0, riders[3].laps);
    EXPECT_TRUE(messages.empty());
}

// The in-place edit fields are children of the main window; needs a display.
TEST_F(ResultsCommit, DestroysTheEditFieldsThatExist)
{
    writeDefaultFile();
    HWND window = CreateWindowExA(0, "STATIC", "board", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300,
                                  NULL, NULL, GetModuleHandleA(NULL), NULL);
    if (!window) GTEST_SKIP() << "no display to create windows on";
    // IDC_EDIT_FIRST + 6 lies between the bounds; IDC_EDIT_LAST + 1 is just past them and must
    // survive.
    const int ids[] = {IDC_EDIT_FIRST, IDC_EDIT_FIRST + 6, IDC_EDIT_LAST, IDC_EDIT_LAST + 1};
    for (int id : ids)
        CreateWindowExA(0, "EDIT", "", WS_CHILD, 0, 0, 40, 20, window, (HMENU)(INT_PTR)id,
                        GetModuleHandleA(NULL), NULL);
    setHeat(heat);
    const RECT grid = {10, 10, 300, 200};
    resultsEditMode = 1;
    setHeatSettings(0, RANKING_LAPS_AND_TIME, "2");

    // With a real window the commit destroys each child whose id lies in
    // IDC_EDIT_FIRST..IDC_EDIT_LAST, bounds included.
    const int32_t written = commitResults(window, &mainHeat, &grid);

    EXPECT_EQ(1, written);
    EXPECT_EQ(0, resultsEditMode);
    EXPECT_TRUE(GetDlgItem(window, IDC_EDIT_FIRST) == NULL);
    EXPECT_TRUE(GetDlgItem(window, IDC_EDIT_FIRST + 6) == NULL);
    EXPECT_TRUE(GetDlgItem(window, IDC_EDIT_LAST) == NULL);
    // Not one of the edit fields.
    EXPECT_TRUE(GetDlgItem(window, IDC_EDIT_LAST + 1) != NULL);
    DestroyWindow(window);
}

}  // namespace
