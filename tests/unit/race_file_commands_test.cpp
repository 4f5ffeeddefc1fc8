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
#include "race/pilot_merge.h"
#include "resources/texts.h"
#include "race_file_fixture.h"
#include "test_support.h"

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
    readLoadedRace(NULL, &h);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(0, h.race.entrantCount);
    EXPECT_STREQ("Zoe Martin", h.riderRecords[2].name);
    EXPECT_EQ(61000, h.riderRecords[2].totalMs);
    EXPECT_STREQ("i_n_t_Rouen", h.title.raceName);
    EXPECT_STREQ("", h.title.displayTitle);  // derived at the second reading
    EXPECT_STREQ(RACE_MODE_BY_LAPS, h.durations.raceMode);
    EXPECT_EQ(12, h.durations.laps);
    EXPECT_EQ(30, h.durations.countdownSeconds);
    EXPECT_STREQ(RANKING_BEST_LAP, h.options.ranking);
    EXPECT_EQ(5, h.options.minLapSeconds);
    EXPECT_STREQ(START_STAGGERED, h.options.startRule);
    EXPECT_STREQ(END_LAPS_ALL_LAPS, h.options.endRuleLaps);

    // A file with its durations and options sections gone, then no file.
    std::string bytes = readBytes(RACE_FILE_PATH);
    bytes.replace(bytes.find("Course1Dur"), 10, "Xourse1Dur");
    bytes.replace(bytes.find("Course1Options"), 14, "Xourse1Options");
    writeBytes(RACE_FILE_PATH, bytes);
    readLoadedRace(NULL, &h);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_LOAD_DURATIONS_TITLE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERR_OPTIONS_SECTION_MISSING), messages[1].text);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[1].type);
    EXPECT_STREQ("", h.durations.raceMode);
    EXPECT_EQ(12, h.durations.laps);  // the numbers keep their values
    EXPECT_STREQ("", h.options.startRule);

    messages.clear();
    DeleteFileA(RACE_FILE_PATH);
    readLoadedRace(NULL, &h);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[0].text);
    EXPECT_STREQ("", h.riderRecords[2].name);
}

// A results section damaged before a rider loses him: Load race tells it, as
// the closing report does, once for its two readings (this is the first).
TEST_F(LoadedRace, DamagedResultsAreTold)
{
    writeRaceFile();
    damagePassingCount("Zoe Martin");
    Heat& h = loadedHeat;
    readLoadedRace((HWND)0x66, &h);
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
        const int32_t whole = readLoadedRace((HWND)0x66, &loadedHeat);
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
