// The pieces of the race file commands that need no window: the race file's
// path and title, reading a loaded race back, and the riders' texts taken
// from the rider database.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/race_file_chooser.h"
#include "app/race_file_commands.h"
#include "files/databases.h"
#include "files/race_file.h"
#include "files/race_own_files.h"
#include "files/race_time.h"
#include "race/heat_read_back.h"
#include "race/pilot_merge.h"
#include "resources/texts.h"
#include "race_file_fixture.h"
#include "test_support.h"
#include "ui/message_box.h"

namespace {

Heat loadedHeat;
PilotSummary pilots[PILOT_CAPACITY];
CountryEntry countries[COUNTRY_COUNT];

TEST(RaceFilePath, ExtensionAddedByTheRuleAndOverlongNamesRefused)
{
    struct Case {
        std::string name;
        bool fits;
        std::string path;
    };
    const std::string folder = "C:\\Courses\\";
    const std::string long254(254 - folder.size(), 'x');
    const Case cases[] = {
        {folder + "Manche1", true, folder + "Manche1.mtcr"},
        {folder + "Manche1.mtcr", true, folder + "Manche1.mtcr"},
        {folder + "Manche1.mtcr.bak", true, folder + "Manche1.mtcr.bak"},  // .mtcr elsewhere
        {folder + "Manche1.MTCR", true, folder + "Manche1.MTCR.mtcr"},
        {folder + long254, true, folder + long254 + ".mtcr"},  // 259 characters
        {folder + long254 + "y", false, "unchanged"},
        {folder + long254 + ".mtcr", true, folder + long254 + ".mtcr"},
    };
    for (const Case& c : cases) {
        char path[RACE_PATH_WIDTH] = "unchanged";
        EXPECT_EQ(c.fits ? 1 : 0, raceFilePathFor(c.name.c_str(), path)) << c.name;
        EXPECT_EQ(c.path, path) << c.name;
    }

    char title[RACE_PATH_WIDTH];
    raceWindowTitle("C:\\Courses\\Manche1", title);
    EXPECT_STREQ("Kestrune:   C:\\Courses\\Manche1", title);
    raceWindowTitle((folder + long254 + ".mtcr").c_str(), title);
    EXPECT_EQ(259u, std::strlen(title));
}

class LoadedRace : public TempFolderTest {
protected:
    LoadedRace() { withSubfolder("Private"); }

    // A saved race: the default file with a named rider in slot 3 and
    // settings of its own.
    static void writeRaceFile()
    {
        Heat& h = loadedHeat;
        clearRiderRecords(h.riderRecords);
        for (RiderRecord& r : h.riderRecords) std::strcpy(r.name, "(NA)");
        std::strcpy(h.riderRecords[2].name, "Zoe Martin");
        resetRiderRecords(h.riderRecords);
        h.riderRecords[2].laps = h.riderRecords[2].passingCount = 1;
        h.riderRecords[2].passingTimes[1] = h.riderRecords[2].totalMs = 61000;
        int32_t written[5];
        writeDefaultRaceFile(NULL, h.riderRecords, written);
        writeResultsSection(NULL, h.riderRecords, "i_n_t_Rouen");
        writeDurationsSection(NULL, RACE_MODE_BY_LAPS, 0, 20, 12, 30);
        writeOptionsSection(NULL, RANKING_BEST_LAP, 5, START_STAGGERED, END_TIME_FINISH_LAP,
                            END_LAPS_ALL_LAPS);
        zeroFill(&h, sizeof h);
    }
};

TEST_F(LoadedRace, ReadsTheRaceAndReportsWhatIsMissing)
{
    writeRaceFile();
    Heat& h = loadedHeat;
    h.race.entrantCount = 7;
    EXPECT_EQ(HEAT_READ_WHOLE, readLoadedRace(NULL, &h));
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(1, h.race.entrantCount);
    EXPECT_EQ(1, h.race.readyToStart);
    EXPECT_EQ(1, h.race.gridLoaded);
    EXPECT_STREQ("Zoe Martin", h.riderRecords[2].name);
    EXPECT_EQ(3, h.riderRecords[2].slot);
    EXPECT_EQ(61000, h.riderRecords[2].totalMs);
    EXPECT_STREQ("Zoe Martin", h.boardRows[0].name);
    EXPECT_STREQ("i_n_t_Rouen", h.title.raceName);
    EXPECT_STREQ("Rouen", h.title.displayTitle);
    EXPECT_STREQ(RACE_MODE_BY_LAPS, h.durations.raceMode);
    EXPECT_EQ(12, h.durations.laps);
    EXPECT_EQ(30, h.durations.countdownSeconds);
    EXPECT_STREQ(RANKING_BEST_LAP, h.options.ranking);
    EXPECT_EQ(5, h.options.minLapSeconds);
    EXPECT_STREQ(START_STAGGERED, h.options.startRule);
    EXPECT_STREQ(END_LAPS_ALL_LAPS, h.options.endRuleLaps);

    // A file with its durations and options sections gone: told, and the
    // heat keeps the durations and rules it had (blank rules would arm a heat
    // whose clock never starts).
    std::strcpy(h.durations.raceMode, RACE_MODE_BY_TIME);
    std::strcpy(h.options.startRule, START_ON_FIRST_BIKE);
    std::string bytes = readBytes(RACE_FILE_PATH);
    bytes.replace(bytes.find("Course1Dur"), 10, "Xourse1Dur");
    bytes.replace(bytes.find("Course1Options"), 14, "Xourse1Options");
    writeBytes(RACE_FILE_PATH, bytes);
    EXPECT_EQ(HEAT_READ_IN_PART, readLoadedRace(NULL, &h));
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_LOAD_DURATIONS_TITLE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERR_OPTIONS_SECTION_MISSING), messages[1].text);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[1].type);
    EXPECT_STREQ(RACE_MODE_BY_TIME, h.durations.raceMode);
    EXPECT_EQ(12, h.durations.laps);
    EXPECT_STREQ(START_ON_FIRST_BIKE, h.options.startRule);
    EXPECT_STREQ("Zoe Martin", h.riderRecords[2].name);

    // No file, or one another program holds: told, and nothing changes.
    static Heat before;
    std::memcpy(&before, &h, sizeof h);
    for (DWORD share : {(DWORD)0, (DWORD)FILE_SHARE_READ}) {
        messages.clear();
        HeldFile holder(RACE_FILE_PATH, share);
        ASSERT_TRUE(holder.held());
        EXPECT_EQ(HEAT_NOT_READ, readLoadedRace(NULL, &h));
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[0].text);
        EXPECT_EQ(0, std::memcmp(&before, &h, sizeof h));
    }
    messages.clear();
    DeleteFileA(RACE_FILE_PATH);
    EXPECT_EQ(HEAT_NOT_READ, readLoadedRace(NULL, &h));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[0].text);
    EXPECT_EQ(0, std::memcmp(&before, &h, sizeof h));
}

// Load race copies the chosen file over the working race file, then reads it
// back. When another program holds the file at that moment (a virus scanner
// looking at a file just written), the race in hand stays, and so does its
// file: the working race file is put back as it was once the box is
// answered, so that a later commit or Save does not lay the race in hand
// over the chosen one.
HeldFile* scanner = nullptr;
int scannerReleases = 0;
int WINAPI releaseScannerOnBox(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    if (scanner && scannerReleases-- > 0) scanner->release();
    return recordMessage(owner, text, caption, type);
}
HeatReadBack takeUpWhileHeld(HWND owner)
{
    static HeldFile held;
    held.hold(RACE_FILE_PATH, FILE_SHARE_READ);
    scanner = &held;
    return readLoadedRace(owner, &loadedHeat);
}
HeatReadBack takeUp(HWND owner)
{
    return readLoadedRace(owner, &loadedHeat);
}

TEST_F(LoadedRace, ARaceThatCannotBeReadBackLeavesTheRaceInHandAndItsFile)
{
    // The chosen race: the saved one under another name.
    CreateDirectoryA("Courses", NULL);
    writeRaceFile();
    ASSERT_EQ(HEAT_READ_WHOLE, readLoadedRace(NULL, &loadedHeat));
    ASSERT_EQ(1, writeResultsSection(NULL, loadedHeat.riderRecords, "Caen"));
    writeBytes("Courses\\Caen.mtcr", readBytes(RACE_FILE_PATH));
    // The race in hand.
    writeRaceFile();
    ASSERT_EQ(HEAT_READ_WHOLE, readLoadedRace(NULL, &loadedHeat));
    const std::string inHand = readBytes(RACE_FILE_PATH);
    static Heat before;
    std::memcpy(&before, &loadedHeat, sizeof loadedHeat);

    // Held while read, let go while the official reads the box.
    setMessageBoxHandler(releaseScannerOnBox);
    scannerReleases = 1;
    EXPECT_EQ(HEAT_NOT_READ, loadRaceFileIn((HWND)0x77, "Courses\\Caen.mtcr", takeUpWhileHeld));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[0].text);
    EXPECT_EQ(0, std::memcmp(&before, &loadedHeat, sizeof loadedHeat));
    EXPECT_TRUE(readBytes(RACE_FILE_PATH) == inHand);

    // Still held after the box: the file cannot be put back, which is told.
    messages.clear();
    scannerReleases = 0;
    EXPECT_EQ(HEAT_NOT_READ, loadRaceFileIn((HWND)0x77, "Courses\\Caen.mtcr", takeUpWhileHeld));
    scanner->release();
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERR_RACE_FILE), messages[1].text);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[1].type);
    EXPECT_EQ(0, std::memcmp(&before, &loadedHeat, sizeof loadedHeat));
    setMessageBoxHandler(recordMessage);

    // Read: the chosen race is the race in hand.
    messages.clear();
    EXPECT_EQ(HEAT_READ_WHOLE, loadRaceFileIn((HWND)0x77, "Courses\\Caen.mtcr", takeUp));
    EXPECT_TRUE(messages.empty());
    EXPECT_STREQ("Caen", loadedHeat.title.raceName);
    EXPECT_TRUE(readBytes(RACE_FILE_PATH) == readBytes("Courses\\Caen.mtcr"));
}

// A results section damaged before a rider loses him: Load race tells it, as
// the closing report does, once for its two readings (this is the first).
TEST_F(LoadedRace, DamagedResultsAreTold)
{
    writeRaceFile();
    damagePassingCount("Zoe Martin");
    Heat& h = loadedHeat;
    EXPECT_EQ(HEAT_READ_IN_PART, readLoadedRace((HWND)0x66, &h));
    expectDamageToldOnce((HWND)0x66, MB_ICONERROR, 3);
    EXPECT_STREQ("Zoe Martin", h.riderRecords[2].name);
    EXPECT_STREQ("", h.title.raceName);  // after the damage: not read
    // The other sections are read all the same.
    EXPECT_EQ(12, h.durations.laps);
}

// A load that could not read the race whole is told for what it is, and Save
// is not pointed at the file it came from: the partial read would be written
// over the riders after the damage. Nor at the program's own race files,
// which it replaces itself.
TEST_F(LoadedRace, DamagedLoadLeavesSaveWithoutAFile)
{
    struct Case {
        const char* what;
        const char* from;  // bytes of the saved race changed...
        const char* to;    // ...into these ("" from: the race as saved)
        const char* box;   // the one box, "" for none
    };
    const std::string durations = tx(TXT_ERR_DAMAGED_DURATIONS);
    const std::string options = tx(TXT_ERR_DAMAGED_OPTIONS);
    const std::string missing = tx(TXT_ERR_LOAD_DURATIONS_TITLE);
    char results[256];
    std::snprintf(results, sizeof results, tx(TXT_ERR_DAMAGED_RESULTS_PLACE), 3);
    const Case cases[] = {
        {"whole", "", "", ""},
        {"a passing count out of range", "Zoe Martin\t0\t1\t", "Zoe Martin\t0\t99999\t", results},
        {"a letter among the durations", "MODECOURSETours\t0\t20\t", "MODECOURSETours\tx\t20\t",
         durations.c_str()},
        {"a letter for the protection time", "CLASSEMENTMeilleurTour\t5\t",
         "CLASSEMENTMeilleurTour\tz\t", options.c_str()},
        {"the durations header gone", "Course1Dur", "Xourse1Dur", missing.c_str()},
    };
    const std::string chosen = folder + "\\Courses\\Manche.mtcr";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        writeRaceFile();
        if (c.from[0]) {
            std::string bytes = readBytes(RACE_FILE_PATH);
            const size_t at = bytes.find(c.from);
            ASSERT_NE(std::string::npos, at);
            bytes.replace(at, std::strlen(c.from), c.to);
            writeBytes(RACE_FILE_PATH, bytes);
        }
        const int32_t whole = readLoadedRace((HWND)0x66, &loadedHeat) == HEAT_READ_WHOLE;
        EXPECT_EQ(c.box[0] ? 0 : 1, whole);
        if (c.box[0]) {
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(c.box, messages[0].text);
            EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
        } else {
            EXPECT_TRUE(messages.empty());
        }
        char path[RACE_PATH_WIDTH] = "left over";
        raceFileAfterLoad(chosen.c_str(), whole, path);
        EXPECT_EQ(whole ? chosen : "", path);
    }

    // Read whole, but one of the program's own race files: no file either.
    writeRaceFile();
    writeBytes(PREVIOUS_RUN_RACE_FILE, readBytes(RACE_FILE_PATH));
    for (const std::string& own : {std::string(RACE_FILE_PATH), std::string(PREVIOUS_RUN_RACE_FILE),
                                   folder + "\\zirevezrace.MTCR", folder + "/private/course.mtcr"}) {
        char path[RACE_PATH_WIDTH] = "left over";
        raceFileAfterLoad(own.c_str(), 1, path);
        EXPECT_STREQ("", path) << own;
    }
}

TEST(PilotMerge, NamesMatchExactlyAndTheLastMatchWins)
{
    RiderRecord* records = loadedHeat.riderRecords;
    zeroFill(pilots, sizeof pilots);
    zeroFill(countries, sizeof countries);
    std::strcpy(countries[0].name, "France");
    std::strcpy(countries[0].code, "FRA");
    std::strcpy(countries[1].name, "Belgique");
    std::strcpy(countries[1].code, "BEL");
    // Summaries from slot 10 on: name, club, country, bike, category, transponder.
    const PilotSummary db[] = {
        {"Zoe Martin", "MCC", "France", "12", "MX2", "001234"},
        {"zoe martin", "XXX", "Belgique", "99", "Quad", "009999"},
        {"Luc Petit", "ASM", "Belgique", "7", "MX1", "004321"},
        {"Luc Petit", "ASM2", "Nowhere", "8", "Open", "004322"},  // same name, later
    };
    std::memcpy(&pilots[10], db, sizeof db);
    for (int32_t international : {0, 1}) {
        for (int32_t mode : {1, 0}) {
            SCOPED_TRACE(std::to_string(international) + " " + std::to_string(mode));
            clearRiderRecords(records);
            for (int i = 0; i < GRID_SLOTS; ++i) std::strcpy(records[i].name, "(NA)");
            std::strcpy(records[0].name, "Zoe Martin");
            std::strcpy(records[1].name, "Luc Petit");
            std::strcpy(records[2].name, "Ann Absent");
            std::strcpy(records[2].transponder, "000777");
            mergePilotSummaries(records, pilots, countries, international, mode);

            EXPECT_STREQ("12", records[0].bikeNumber);
            EXPECT_STREQ("MX2", records[0].category);
            EXPECT_STREQ(international ? "FRA" : "MCC", records[0].club);
            EXPECT_STREQ("8", records[1].bikeNumber);
            // "Nowhere" is no country: the earlier match's code stays.
            EXPECT_STREQ(international ? "BEL" : "ASM2", records[1].club);
            EXPECT_STREQ("", records[2].bikeNumber);
            EXPECT_STREQ("", records[2].club);
            EXPECT_STREQ(mode ? "001234" : "", records[0].transponder);
            EXPECT_STREQ(mode ? "004322" : "", records[1].transponder);
            // A rider missing from the database keeps his chip only with personal chips.
            EXPECT_STREQ(mode ? "000777" : "", records[2].transponder);
        }
    }
}

}  // namespace
