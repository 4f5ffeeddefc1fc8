// The starting grid dialog's reading of the race file, its race name rules
// and its Ok, on a real working race file.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/race_file.h"
#include "resources/texts.h"
#include "setup/starting_grid.h"
#include "ui/message_box.h"
#include "race_file_fixture.h"
#include "test_support.h"

namespace {

// Shared state for the fixture and its tests. `grid` is the dialog state that each test loads and
// commits. `records` is the grid written into the race file. `readBack` receives the results
// section as `readResults` reads it back. `noChoice` is a selection of all nulls, reset in SetUp,
// for commits that pick no pilot.
StartingGrid grid;
RiderRecord records[GRID_SLOTS];
RiderRecord readBack[GRID_SLOTS];
const char* noChoice[GRID_SLOTS];

// Returned by `answerQuestion` for every box. SetUp puts it back to IDYES, so only a test that
// sets IDNO takes the "no" path of the grid-change question.
int answer = IDYES;
// Message box seam for these tests. It records the box in `messages` just as `recordMessage` does,
// but returns `answer`, so a test can answer the change question either way.
int WINAPI answerQuestion(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    recordMessage(owner, text, caption, type);
    return answer;
}

class StartingGridTest : public TempFolderTest {
protected:
    // The subfolder must be named here, before SetUp, because `TempFolderTest::SetUp` makes only
    // the subfolders it has already been given.
    StartingGridTest() { withSubfolder("Private"); }

    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Must follow the base SetUp, which installs `recordMessage`; installed earlier, this
        // handler would be overwritten and every question would get IDOK.
        setMessageBoxHandler(answerQuestion);
        answer = IDYES;
        for (const char*& c : noChoice) c = nullptr;
        // The pilot database: one name per line followed by empty tab-separated fields. The third
        // name holds a non-ASCII byte, which the tests expect to come back unchanged in
        // `pilotNames` and in the file.
        writeBytes("BaseDonnéesPilotes.bd",
                   "DUPONT Jean\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
                   "Martin Paul\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n"
                   "Zo\xE9 Durand\t\t\t\t\t\t\t\t\t\t\t\t\t\t\t\r\n");
        // The first two names are in the database; "Ancien Pilote" is not. The third field is the
        // lap count: the first rider's 3 comes back as `places[0].laps`.
        makeGrid(records, {{1, "DUPONT Jean", 3, 61000}, {2, "Martin Paul", 2, 65000},
                           {3, "Ancien Pilote", 1, 70000}});
    }

    // Reads back what a commit wrote. `readBack` and `raceName` are cleared first, so values left
    // from an earlier read cannot satisfy an expectation. A failed ASSERT here returns only from
    // this helper, so the calling test still runs its own checks.
    void readResults(char raceName[RACE_NAME_WIDTH])
    {
        FILE* file = std::fopen(RACE_FILE_PATH, "r+");
        ASSERT_NE(nullptr, file);
        int first;
        // The section must be found (return 1); `first` is where it starts, as
        // `readResultsSection` needs.
        ASSERT_EQ(1, seekRaceFileSection(file, RESULTS_SECTION_NAME, &first));
        clearRiderRecords(readBack);
        std::memset(raceName, 0, RACE_NAME_WIDTH);
        readResultsSection(file, first, readBack, raceName);
        std::fclose(file);
    }
};

// On load, the stored prefix is stripped from the race name and `international` is set.
// `namesAtOpen` keeps the grid as read from the file, while `pilotNames` lists the database. An Ok
// that picks the same names changes nothing, asks nothing and leaves the file byte for byte.
TEST_F(StartingGridTest, InternationalRaceOpensWithoutItsPrefixAndOkWithoutChangesKeepsTheFile)
{
    writeRaceFileWithGrid(records, "i_n_t_Coupe");
    const std::string before = readBytes(RACE_FILE_PATH);

    loadStartingGrid(NULL, &grid);
    EXPECT_STREQ("Coupe", grid.raceName);
    EXPECT_EQ(1, grid.international);
    EXPECT_STREQ("Ancien Pilote", grid.namesAtOpen[2]);
    EXPECT_STREQ("Zo\xE9 Durand", grid.pilotNames[2]);
    EXPECT_EQ(3, grid.places[0].laps);

    // "Ancien Pilote" is not in the database: no selection, he stays.
    const char* chosen[GRID_SLOTS] = {"DUPONT Jean", "Martin Paul", nullptr};
    // Slots past the three riders get "(NA)". With this selection the commit still sees no change:
    // no box, same bytes.
    for (int i = 3; i < GRID_SLOTS; ++i) chosen[i] = "(NA)";
    commitStartingGrid(NULL, &grid, chosen);

    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(before == readBytes(RACE_FILE_PATH)) << "the file changed";
}

// Choosing a different pilot for the third slot asks the change question once, with a question
// icon and Yes/No. Yes writes the new name and sets laps, passings, total and best lap to zero for
// all three riders, keeping the race name.
TEST_F(StartingGridTest, ChangingAPlaceAndAnsweringYesClearsEveryRidersResults)
{
    writeRaceFileWithGrid(records, "Coupe");
    loadStartingGrid(NULL, &grid);
    // A null entry leaves its slot as it was; only the third slot is given a new name.
    const char* chosen[GRID_SLOTS] = {nullptr, nullptr, "Zo\xE9 Durand"};
    commitStartingGrid(NULL, &grid, chosen);

    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_GRID_CHANGE_QUESTION), messages[0].text);
    EXPECT_EQ(tx(TXT_GRID_ATTENTION_CAPTION), messages[0].caption);
    EXPECT_EQ((UINT)(MB_ICONQUESTION | MB_YESNO), messages[0].type);

    char raceName[RACE_NAME_WIDTH];
    readResults(raceName);
    EXPECT_STREQ("Coupe", raceName);
    EXPECT_STREQ("DUPONT Jean", readBack[0].name);
    EXPECT_STREQ("Zo\xE9 Durand", readBack[2].name);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(0, readBack[i].laps) << i;
        EXPECT_EQ(0, readBack[i].passingCount) << i;
        EXPECT_EQ(0, readBack[i].totalMs) << i;
        EXPECT_EQ(0, readBack[i].bestLapMs) << i;
    }
}

// "(NA)" in the third slot, where "Ancien Pilote" stands, draws the question. Answering no must
// write only the details section: the grid, its results and the international flag set below stay
// as they were in the file.
TEST_F(StartingGridTest, AnsweringNoLeavesTheResultsAndWritesTheDetails)
{
    writeRaceFileWithGrid(records, "Coupe");
    // What the file must become: the same with the new details only.
    const std::string before = readBytes(RACE_FILE_PATH);
    // Builds the expected bytes by running `writeDetailsSection` on the same file, then restores
    // the original bytes before the dialog runs.
    ASSERT_EQ(1, writeDetailsSection(NULL, "Championnat 72", "", "", "", ""));
    const std::string expected = readBytes(RACE_FILE_PATH);
    writeBytes(RACE_FILE_PATH, before);

    answer = IDNO;
    loadStartingGrid(NULL, &grid);
    std::strcpy(grid.details.championship, "Championnat 72");
    grid.international = 1;
    const char* chosen[GRID_SLOTS] = {nullptr, nullptr, "(NA)"};
    commitStartingGrid(NULL, &grid, chosen);

    ASSERT_EQ(1u, messages.size());
    EXPECT_TRUE(expected == readBytes(RACE_FILE_PATH)) << "more than the details changed";
}

// A name that differs from the database entry only in case is a change. The question is asked, the
// database spelling is stored, and the no-name marker "2" is kept.
TEST_F(StartingGridTest, DatabaseSpellingOfANameCountsAsAChange)
{
    makeGrid(records, {{1, "dupont jean", 2, 60000}});
    writeRaceFileWithGrid(records, "2");
    loadStartingGrid(NULL, &grid);
    const char* chosen[GRID_SLOTS] = {"DUPONT Jean"};
    commitStartingGrid(NULL, &grid, chosen);
    EXPECT_EQ(1u, messages.size());
    char raceName[RACE_NAME_WIDTH];
    readResults(raceName);
    EXPECT_STREQ("DUPONT Jean", readBack[0].name);
    EXPECT_STREQ("2", raceName);
}

// The stored race name, prefix included, is cut to 6 + 38 = 44 characters when it is composed.
// Loading does not cut it: the 45-character prefixed name loads as all 39 characters, and so does
// a 45-character plain name. Both commit as the prefix plus 38.
TEST_F(StartingGridTest, LongInternationalNameIsBoundedBeforeItsPrefix)
{
    const std::string name39(39, 'n');
    writeRaceFileWithGrid(records, ("i_n_t_" + name39).c_str());
    loadStartingGrid(NULL, &grid);
    EXPECT_EQ(name39, grid.raceName);
    commitStartingGrid(NULL, &grid, noChoice);
    char raceName[RACE_NAME_WIDTH];
    readResults(raceName);
    EXPECT_EQ("i_n_t_" + std::string(38, 'n'), raceName);

    // A stored plain name of 45 characters made international.
    const std::string name45(45, 'p');
    writeRaceFileWithGrid(records, name45.c_str());
    loadStartingGrid(NULL, &grid);
    EXPECT_EQ(name45, grid.raceName);
    grid.international = 1;
    commitStartingGrid(NULL, &grid, noChoice);
    readResults(raceName);
    EXPECT_EQ("i_n_t_" + std::string(38, 'p'), raceName);
}

// Each case gives the typed text, what `storeRaceNameText` leaves in the buffer, and its return
// value. Text with "Course" followed by a digit ("Ma Course1", "Course12") is emptied to the
// no-name marker "2" and returns true. A tab becomes one space, and "\r\n" becomes two trailing
// spaces. Leading blanks are dropped and trailing ones kept, as in "\t Rouen " giving "Rouen ".
// All blanks gives "2" without returning true.
TEST_F(StartingGridTest, RaceNameAndChampionshipFieldRules)
{
    char raceName[RACE_NAME_WIDTH];
    struct Case {
        const char* typed;
        const char* stored;
        bool emptied;
    } cases[] = {
        {"Coupe de l'Ouest", "Coupe de l'Ouest", false},
        {"", "2", false},
        {"Ma Course1", "2", true},
        {"Course12", "2", true},
        {"Coupe\tde l'Ouest\r\n", "Coupe de l'Ouest  ", false},  // cells pasted together
        // The results reader skips blanks before a name: none is stored.
        {"   ", "2", false},
        {" Rouen", "Rouen", false},
        {"\t Rouen ", "Rouen ", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.emptied, storeRaceNameText(raceName, c.typed)) << c.typed;
        EXPECT_STREQ(c.stored, raceName) << c.typed;
    }

    char championship[CHAMPIONSHIP_WIDTH];
    // The championship field has the same guard: "Course1" empties it and returns true.
    // "Ligue\tPays\nde Loire" comes out as "Ligue Pays de Loire", each control character turned
    // into one space.
    EXPECT_TRUE(storeGuardedText(championship, CHAMPIONSHIP_WIDTH, "Course1 Sarthe"));
    EXPECT_STREQ("", championship);
    EXPECT_FALSE(storeGuardedText(championship, CHAMPIONSHIP_WIDTH, "Ligue Pays de Loire"));
    EXPECT_STREQ("Ligue Pays de Loire", championship);
    EXPECT_FALSE(storeGuardedText(championship, CHAMPIONSHIP_WIDTH, "Ligue\tPays\nde Loire"));
    EXPECT_STREQ("Ligue Pays de Loire", championship);

    // No name, international: the marker keeps its prefix.
    std::strcpy(raceName, "2");
    // With 1, the prefix goes in front of the marker. Calling it again on the text after the
    // six-character prefix with 0 leaves it alone, so the buffer stays "i_n_t_2".
    composeStoredRaceName(raceName, 1);
    EXPECT_STREQ("i_n_t_2", raceName);
    composeStoredRaceName(raceName + 6, 0);
    EXPECT_STREQ("i_n_t_2", raceName);
}

// A name of blanks, or one that begins with blanks: stored as the results
// reader gives it back, so the board and the next opening show what was typed
// less its leading blanks (a name of blanks is no name).
TEST_F(StartingGridTest, BlankRaceNamesReadBackAsStored)
{
    const struct {
        const char* typed;
        int32_t international;
        const char* stored;
        const char* title;
    } cases[] = {
        {"   ", 0, "2", ""},
        {" Rouen", 0, "Rouen", "Rouen"},
        {"  ", 1, "i_n_t_2", ""},
        {"  Rouen", 1, "i_n_t_Rouen", "Rouen"},
    };
    char raceName[RACE_NAME_WIDTH];
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "[" << c.typed << "] " << c.international);
        // Each case starts from a freshly written file named "Coupe", so no case sees what an
        // earlier one committed.
        writeRaceFileWithGrid(records, "Coupe");
        loadStartingGrid(NULL, &grid);
        storeRaceNameText(grid.raceName, c.typed);
        grid.international = c.international;
        commitStartingGrid(NULL, &grid, noChoice);
        readResults(raceName);
        EXPECT_STREQ(c.stored, raceName);

        RaceTitle title;
        std::memcpy(title.raceName, raceName, RACE_NAME_WIDTH);
        // The title comes from the stored name as read back. It is empty for the marker "2" with
        // or without the prefix, and drops the prefix from "i_n_t_Rouen".
        deriveRaceTitle(title);
        EXPECT_STREQ(c.title, shownRaceTitle(title.displayTitle));
        loadStartingGrid(NULL, &grid);
        // Reopening shows the stored name less its six-character prefix when the race is
        // international.
        EXPECT_STREQ(c.stored + (c.international ? 6 : 0), grid.raceName);
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(StartingGridTest, MissingFilesAreReportedWithoutIconAndLeaveEverythingEmpty)
{
    writeRaceFileWithGrid(records, "i_n_t_Coupe");
    loadStartingGrid(NULL, &grid);
    ASSERT_TRUE(messages.empty());

    // With both files gone, the next load reports the database first and the race file second.
    // Each box is plain MB_OK under the error caption. The fields left by the previous successful
    // load are reset to empty and `international` to 0.
    DeleteFileA(RACE_FILE_PATH);
    DeleteFileA("BaseDonnéesPilotes.bd");
    loadStartingGrid(NULL, &grid);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_PILOTS_DB), messages[0].text);
    EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[1].text);
    for (const Message& m : messages) {
        EXPECT_EQ(tx(TXT_ERROR_CAPTION), m.caption);
        EXPECT_EQ((UINT)MB_OK, m.type);
    }
    EXPECT_EQ(0, grid.international);
    EXPECT_STREQ("", grid.raceName);
    EXPECT_STREQ("", grid.places[0].name);
    EXPECT_STREQ("", grid.pilotNames[0]);
    EXPECT_STREQ("", grid.details.championship);
}

// A race file another program held while the dialog opened: the dialog shows
// an empty grid, and Ok must not write it over the grid in the file (nor the
// empty details); the official is told why. A missing file is no such file.
TEST_F(StartingGridTest, AGridThatCouldNotBeReadIsNotWrittenOverTheFile)
{
    writeRaceFileWithGrid(records, "Coupe");
    const std::string file = readBytes(RACE_FILE_PATH);
    {
        // Opened with read sharing only, so the dialog's load of the race file fails. The scope
        // ends before the commit, so the commit's refusal comes from `raceFileUnread`, not from
        // the file still being held.
        HeldFile holder(RACE_FILE_PATH, FILE_SHARE_READ);
        ASSERT_TRUE(holder.held());
        loadStartingGrid(NULL, &grid);
    }
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[0].text);
    EXPECT_EQ(1, grid.raceFileUnread);
    EXPECT_STREQ("", grid.places[0].name);

    messages.clear();
    const char* chosen[GRID_SLOTS] = {};
    // A distinct owner value checks that the refusal box belongs to the window passed in. The
    // commit returns false and the file's bytes stay the same.
    EXPECT_FALSE(commitStartingGrid((HWND)0x21, &grid, chosen));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_RACE_FILE_NOT_REPLACED), messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    EXPECT_EQ((UINT)(MB_OK | MB_ICONERROR), messages[0].type);
    EXPECT_EQ((HWND)0x21, messages[0].owner);
    EXPECT_TRUE(readBytes(RACE_FILE_PATH) == file);

    // Read at the next opening, it is written again.
    messages.clear();
    // A load that reads the file clears `raceFileUnread`, and the same empty selection then
    // commits with no box.
    loadStartingGrid(NULL, &grid);
    EXPECT_EQ(0, grid.raceFileUnread);
    EXPECT_TRUE(commitStartingGrid(NULL, &grid, chosen));
    EXPECT_TRUE(messages.empty());

    DeleteFileA(RACE_FILE_PATH);
    // A missing file leaves `raceFileUnread` at 0, so it does not block a later Ok.
    loadStartingGrid(NULL, &grid);
    EXPECT_EQ(0, grid.raceFileUnread);
}

// The dialog tells a damaged results section, where it is, without an icon
// as its other opening errors: the places after the damage show empty.
TEST_F(StartingGridTest, DamagedResultsAreToldWithoutIcon)
{
    writeRaceFileWithGrid(records, "Coupe");
    // Damages the record of the second grid rider. The rider before it still loads; the one after
    // it loads empty.
    damagePassingCount("Martin Paul");
    loadStartingGrid((HWND)0x44, &grid);
    expectDamageToldOnce((HWND)0x44, MB_OK, 2);
    EXPECT_STREQ("DUPONT Jean", grid.places[0].name);
    EXPECT_STREQ("", grid.places[2].name);  // Ancien Pilote, after the damage
}

TEST_F(StartingGridTest, MissingSectionsAreReportedEachAndTheOtherIsRead)
{
    // A race file of the details section alone.
    FILE* file = std::fopen(RACE_FILE_PATH, "w");
    ASSERT_NE(nullptr, file);
    // An empty race file, then only the details section written into it.
    std::fclose(file);
    ASSERT_EQ(1, writeDetailsSection(NULL, "Ligue", "Ernée", "12/05", "M. Roux", "MC Ernée"));
    messages.clear();

    // The missing results section is told once, and the details are still read in full.
    loadStartingGrid(NULL, &grid);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_LOAD_RESULTS_TITLE), messages[0].text);
    EXPECT_STREQ("Ligue", grid.details.championship);
    EXPECT_STREQ("MC Ernée", grid.details.organisingClub);

    makeGrid(records, {{1, "DUPONT Jean", 0, 0}});
    writeRaceFileWithGrid(records, "Coupe");
    // Only the results section, header included, is kept.
    std::string bytes = readBytes(RACE_FILE_PATH);
    // Cuts the file just before the details section's header, keeping the results section with its
    // own header.
    const size_t details = bytes.find("Course1Coordonn");
    ASSERT_NE(std::string::npos, details);
    writeBytes(RACE_FILE_PATH, bytes.substr(0, details));
    messages.clear();
    // Now only the details are reported missing, and the results still load.
    loadStartingGrid(NULL, &grid);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_DETAILS_TITLE), messages[0].text);
    EXPECT_STREQ("DUPONT Jean", grid.places[0].name);
}

}  // namespace
