// What the main window reads again and merges after its setup dialogs: the
// grid from the working race file, the rider texts from the rider summaries,
// the clocks for the durations, and the help document it opens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/message_box.h"
#include "race/clock_reset.h"
#include "race/starting_grid_reload.h"
#include "race/help_document.h"
#include "race/pilot_merge_heat.h"
#include "race_file_fixture.h"
#include "resources/texts.h"
#include "test_support.h"

namespace {

Heat heat;
RiderRecord fileGrid[GRID_SLOTS];
PilotSummary summaries[PILOT_CAPACITY];
CountryEntry countries[COUNTRY_COUNT];

void setSummary(int j, const char* name, const char* club, const char* country,
                const char* bike, const char* category, const char* transponder)
{
    PilotSummary& s = summaries[j];
    std::strcpy(s.name, name);
    std::strcpy(s.club, club);
    std::strcpy(s.country, country);
    std::strcpy(s.bikeNumber, bike);
    std::strcpy(s.category, category);
    std::strcpy(s.transponder, transponder);
}

// The four texts the merge gives a rider record, classification row or board row.
template <typename Row>
void expectTexts(const Row& row, const char* bike, const char* category, const char* club,
                 const char* transponder)
{
    EXPECT_STREQ(bike, row.bikeNumber) << row.name;
    EXPECT_STREQ(category, row.category) << row.name;
    EXPECT_STREQ(club, row.club) << row.name;
    EXPECT_STREQ(transponder, row.transponder) << row.name;
}

class DialogReloads : public TempFolderTest {
protected:
    DialogReloads() { withSubfolder("Private"); }

    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::memset(&heat, 0, sizeof heat);
        heat.race.transponderMode = 1;
        std::memset(summaries, 0, sizeof summaries);
        setSummary(0, "DUPONT Jean", "MCV", "France", "12", "MX1", "123456");
        setSummary(1, "Martin Paul", "MCE", "Belgique", "7", "MX2", "654321");
        std::memset(countries, 0, sizeof countries);
        std::strcpy(countries[0].name, "Belgique");
        std::strcpy(countries[0].code, "BEL");
        std::strcpy(countries[1].name, "France");
        std::strcpy(countries[1].code, "FRA");
    }
};

TEST_F(DialogReloads, GridWithResultsIsReadBackWithItsTitleAndRiderTexts)
{
    makeGrid(fileGrid, {{2, "DUPONT Jean", 3, 61000}, {5, "Martin Paul", 2, 65000},
                        {7, "Ancien Pilote", 1, 70000}});
    writeRaceFileWithGrid(fileGrid, "i_n_t_Coupe des Nations");

    reloadGridFromRaceFile(NULL, &heat, summaries, countries);

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(1, heat.race.gridLoaded);
    EXPECT_EQ(1, heat.race.resultsExist);
    EXPECT_EQ(0, heat.race.readyToStart);
    EXPECT_EQ(3, heat.race.entrantCount);
    EXPECT_STREQ("i_n_t_Coupe des Nations", heat.title.raceName);
    EXPECT_STREQ("Coupe des Nations", heat.title.displayTitle);
    EXPECT_EQ(1, heat.title.international);

    const RiderRecord& dupont = heat.riderRecords[1];
    EXPECT_EQ(2, dupont.slot);
    EXPECT_EQ(3, dupont.laps);
    EXPECT_EQ(183000, dupont.totalMs);
    expectTexts(dupont, "12", "MX1", "FRA", "123456");  // nation code: international race
    expectTexts(heat.riderRecords[4], "7", "MX2", "BEL", "654321");
    expectTexts(heat.riderRecords[6], "", "", "", "");  // no longer in the database
    EXPECT_STREQ("(NA)", heat.riderRecords[0].name);
    EXPECT_EQ(20, heat.riderRecords[19].slot);
    // The rows were built from the names before the texts were merged.
    EXPECT_STREQ("DUPONT Jean", heat.classificationRows[0].name);
    EXPECT_EQ(2, heat.classificationRows[0].slot);
    EXPECT_STREQ("Ancien Pilote", heat.boardRows[2].name);
}

TEST_F(DialogReloads, NewGridIsReadyAndMixedModeEmptiesTransponders)
{
    makeGrid(fileGrid, {{1, "DUPONT Jean", 0, 0}, {2, "Martin Paul", 0, 0}});
    writeRaceFileWithGrid(fileGrid, "Coupe");
    heat.race.transponderMode = 0;
    heat.race.resultsEditMode = 1;

    reloadGridFromRaceFile(NULL, &heat, summaries, countries);

    EXPECT_EQ(1, heat.race.readyToStart);
    EXPECT_EQ(0, heat.race.resultsExist);
    EXPECT_EQ(0, heat.race.resultsEditMode);
    EXPECT_EQ(0, heat.title.international);
    EXPECT_STREQ("Coupe", heat.title.displayTitle);
    EXPECT_STREQ("MCV", heat.riderRecords[0].club);
    EXPECT_STREQ("", heat.riderRecords[0].transponder);
    EXPECT_STREQ("", heat.riderRecords[1].transponder);
}

TEST_F(DialogReloads, UnreadableRaceFileIsReportedTwiceAndTheTitleStaysEmpty)
{
    heat.title.international = 1;
    std::strcpy(heat.title.displayTitle, "Ancienne");
    reloadGridFromRaceFile(NULL, &heat, summaries, countries);

    ASSERT_EQ(2u, messages.size());
    for (const Message& m : messages) {
        EXPECT_EQ(tx(TXT_ERR_RACE_FILE_OPEN), m.text);
        EXPECT_EQ(tx(TXT_ERROR_CAPTION), m.caption);
        EXPECT_EQ((UINT)MB_ICONERROR, m.type);
    }
    EXPECT_STREQ("", heat.title.displayTitle);
    EXPECT_EQ(1, heat.title.international);  // kept
    EXPECT_EQ(1, heat.race.gridLoaded);
    EXPECT_EQ(1, heat.race.readyToStart);

    // A file without the results section: the section's own message, twice.
    writeBytes(RACE_FILE_PATH, "\r\nCourse1Autre\t\r\n");
    messages.clear();
    reloadGridFromRaceFile(NULL, &heat, summaries, countries);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_RESULTS_TITLE), messages[1].text);
}

TEST_F(DialogReloads, PilotMergeRefreshesRecordsAndBothRowsByTheirOwnNames)
{
    makeGrid(heat.riderRecords, {{1, "DUPONT Jean", 2, 60000}, {3, "Martin Paul", 2, 62000},
                                 {4, "Ancien Pilote", 1, 60000}});
    std::strcpy(heat.riderRecords[3].bikeNumber, "99");
    std::strcpy(heat.riderRecords[3].transponder, "999999");
    heat.race.entrantCount = buildClassificationRows(heat.classificationRows, heat.riderRecords);
    // The rows are in race order, not grid order.
    std::swap(heat.classificationRows[0], heat.classificationRows[1]);
    resetBoardRows(heat.boardRows, heat.classificationRows, heat.race.entrantCount);

    setSummary(0, "DUPONT Jean", "MCV", "France", "21", "Vétérans", "111111");
    mergePilotSummariesIntoHeat(&heat, summaries, countries);

    expectTexts(heat.riderRecords[0], "21", "Vétérans", "MCV", "111111");
    expectTexts(heat.riderRecords[3], "", "", "", "");
    ASSERT_STREQ("Martin Paul", heat.classificationRows[0].name);
    expectTexts(heat.classificationRows[0], "7", "MX2", "MCE", "654321");
    expectTexts(heat.boardRows[0], "7", "MX2", "MCE", "654321");
    expectTexts(heat.boardRows[1], "21", "Vétérans", "MCV", "111111");
    expectTexts(heat.boardRows[2], "", "", "", "");

    // International race: nation codes; a country not in the list gives none.
    heat.title.international = 1;
    setSummary(1, "Martin Paul", "MCE", "Atlantide", "7", "MX2", "654321");
    mergePilotSummariesIntoHeat(&heat, summaries, countries);
    expectTexts(heat.boardRows[1], "21", "Vétérans", "FRA", "111111");
    expectTexts(heat.riderRecords[2], "7", "MX2", "", "654321");
    expectTexts(heat.classificationRows[0], "7", "MX2", "", "654321");

    // Mixed transponders: every transponder waits for the next scan.
    heat.race.transponderMode = 0;
    mergePilotSummariesIntoHeat(&heat, summaries, countries);
    for (int i = 0; i < 3; ++i) EXPECT_STREQ("", heat.classificationRows[i].transponder) << i;
    expectTexts(heat.riderRecords[0], "21", "Vétérans", "FRA", "");
    expectTexts(heat.riderRecords[2], "7", "MX2", "", "");
    expectTexts(heat.boardRows[1], "21", "Vétérans", "FRA", "");
}

TEST_F(DialogReloads, ClockTextsFollowTheRaceMode)
{
    RaceDurations durations;
    std::memset(&durations, 0, sizeof durations);
    durations.durationHours = 1;
    durations.durationMinutes = 5;
    durations.laps = 12;
    durations.countdownSeconds = 30;
    RaceClockText clock;
    char countdown[9];

    std::strcpy(durations.raceMode, RACE_MODE_BY_TIME);
    heat.race.timeUpSaid = 1;
    heat.race.elapsedMinutes = 40;
    heat.race.remainingMinutes = 25;
    resetRaceClock(&heat.race, &durations, &clock, countdown);
    EXPECT_STREQ("1:05:00", clock.durationText);
    EXPECT_STREQ("0:00:00", clock.elapsedText);
    EXPECT_STREQ("0:00:00", clock.remainingText);
    EXPECT_STREQ("30s", countdown);
    EXPECT_EQ(0, heat.race.timeUpSaid | heat.race.elapsedMinutes | heat.race.remainingMinutes);

    char laps[16];
    std::snprintf(laps, sizeof laps, tx(TXT_LAPS_FORMAT), 12);
    const char* lapModes[] = {RACE_MODE_BY_LAPS, ""};  // a mode that failed to read: by laps
    for (const char* mode : lapModes) {
        std::strcpy(durations.raceMode, mode);
        resetRaceClock(&heat.race, &durations, &clock, countdown);
        EXPECT_STREQ(laps, clock.durationText) << mode;
        EXPECT_STREQ("0:00:00", clock.elapsedText) << mode;
        EXPECT_STREQ("", clock.remainingText) << mode;
    }
}

std::vector<std::string> openedPaths;
HINSTANCE WINAPI logOpen(HWND, LPCSTR verb, LPCSTR path, LPCSTR, LPCSTR, INT show)
{
    openedPaths.push_back(std::string(verb) + " " + path + " " + std::to_string(show));
    return (HINSTANCE)42;
}

TEST_F(DialogReloads, HelpOpensThisBuildsDocumentInTheDataFolder)
{
    openedPaths.clear();
    setDocumentOpener(logOpen);
    openHelpDocument(NULL, "C:\\Program Files\\Brenvik Dezozazuv");
    const std::string document =
        BY_LANG("HelpMotocrossFR.pdf", "HelpMotocrossGB.pdf", "HelpMotocrossGB.pdf");
    ASSERT_EQ(1u, openedPaths.size());
    EXPECT_EQ("open C:\\Program Files\\Brenvik Dezozazuv\\guides\\" + document + " " +
                  std::to_string(SW_SHOWNORMAL),
              openedPaths[0]);

    // A folder as long as a path may be: the path stops at MAX_PATH.
    const std::string folder(MAX_PATH + 20, 'd');
    char path[MAX_PATH];
    helpDocumentPath(folder.c_str(), path);
    EXPECT_EQ((size_t)MAX_PATH - 1, std::strlen(path));
    setDocumentOpener(NULL);
    EXPECT_TRUE(messages.empty());
}

}  // namespace
