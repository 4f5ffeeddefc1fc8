// What the main window reads again and merges after its setup dialogs: the
// grid from the working race file, the rider texts from the rider summaries,
// the sound options, and the help document it opens.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/help_document.h"
#include "app/main_window_state.h"
#include "app/settings_commands.h"
#include "race/pilot_merge_heat.h"
#include "race/starting_grid_reload.h"
#include "resources/texts.h"
#include "ui/message_box.h"
#include "race_file_fixture.h"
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

TEST_F(DialogReloads, GridIsReadBackAsAFreshlyLoadedOne)
{
    makeGrid(fileGrid, {{2, "DUPONT Jean", 3, 61000}, {5, "Martin Paul", 2, 65000}});
    writeRaceFileWithGrid(fileGrid, "i_n_t_Coupe des Nations");
    makeGrid(heat.riderRecords, {{1, "Ancien Pilote", 4, 50000}});
    heat.race.entrantCount = buildClassificationRows(heat.classificationRows, heat.riderRecords);
    heat.race.readyToStart = 0;
    heat.race.resultsEditMode = 1;
    std::strcpy(heat.title.displayTitle, "Ancienne");

    readStartingGridBack(NULL, &heat);

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(1, heat.race.gridLoaded);
    EXPECT_EQ(1, heat.race.readyToStart);
    EXPECT_EQ(0, heat.race.resultsEditMode);
    EXPECT_EQ(0, heat.race.entrantCount);
    EXPECT_STREQ("i_n_t_Coupe des Nations", heat.title.raceName);
    // The title is derived from the second read, once the rows are rebuilt.
    EXPECT_STREQ("", heat.title.displayTitle);
    EXPECT_STREQ("(NA)", heat.riderRecords[0].name);
    EXPECT_STREQ("DUPONT Jean", heat.riderRecords[1].name);
    EXPECT_EQ(3, heat.riderRecords[1].laps);
    EXPECT_EQ(183000, heat.riderRecords[1].totalMs);
    EXPECT_STREQ("", heat.classificationRows[0].name);
}

TEST_F(DialogReloads, UnreadableResultsAreReportedAndLeaveAnEmptyGrid)
{
    readStartingGridBack(NULL, &heat);
    writeBytes(RACE_FILE_PATH, "\r\nCourse1Autre\t\r\n");
    readStartingGridBack(NULL, &heat);

    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERR_LOAD_RESULTS_TITLE), messages[1].text);
    for (const Message& m : messages) {
        EXPECT_EQ(tx(TXT_ERROR_CAPTION), m.caption);
        EXPECT_EQ((UINT)MB_ICONERROR, m.type);
    }
    EXPECT_STREQ("", heat.riderRecords[0].name);
    EXPECT_STREQ("", heat.title.raceName);
    EXPECT_EQ(1, heat.race.gridLoaded);
}

// A damaged results section loses the riders after the damage: told, as the
// closing report tells it, and what came before is read.
TEST_F(DialogReloads, DamagedResultsAreToldAndWhatCameBeforeIsRead)
{
    makeGrid(fileGrid, {{2, "DUPONT Jean", 3, 61000}, {5, "Martin Paul", 2, 65000}});
    writeRaceFileWithGrid(fileGrid, "Coupe");
    damagePassingCount("DUPONT Jean");

    readStartingGridBack((HWND)0x55, &heat);

    expectDamageToldOnce((HWND)0x55, MB_ICONERROR, 2);
    EXPECT_STREQ("(NA)", heat.riderRecords[0].name);
    EXPECT_STREQ("DUPONT Jean", heat.riderRecords[1].name);
    EXPECT_STREQ("", heat.riderRecords[4].name);  // Martin Paul, after the damage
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

std::vector<std::string> openedPaths;
HINSTANCE WINAPI logOpen(HWND, LPCSTR verb, LPCSTR path, LPCSTR, LPCSTR, INT show)
{
    openedPaths.push_back(std::string(verb) + " " + path + " " + std::to_string(show));
    return (HINSTANCE)42;
}

// After the Sounds dialog: a sound options file that cannot be read leaves the
// switches and the voices the window held; one that reads replaces them.
TEST_F(DialogReloads, SoundsReloadKeepsWhatTheWindowHeldWhenTheFileCannotBeRead)
{
    SoundOptions& held = app.soundOptions;
    std::memset(&held, 0, sizeof held);
    std::strcpy(held.language, SOUND_LANGUAGE_ENGLISH);
    std::strcpy(held.passingBeep, SOUND_PASSING_ON);
    std::strcpy(held.bikeFinishVoice, SOUND_BIKE_FINISH_ON);
    const SoundOptions before = held;

    loadSoundSettings(NULL);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_SOUND_SETTINGS), messages[0].text);
    EXPECT_EQ(tx(TXT_ERR_CUSTOM_SOUNDS), messages[1].text);
    EXPECT_EQ(0, std::memcmp(&before, &held, sizeof held));

    writeBytes(SOUND_OPTIONS_FILE, "SONLANGUEFrancais\r\nSONDECOMPTEoui\r\nSONDEPARToui\r\n"
                                   "SONPASSAGEnon\r\nSONMEILLEURTOURoui\r\nSONHORLOGEoui\r\n"
                                   "SONFINCOURSEoui\r\nSONFINVOITUREnon\r\n");
    loadSoundSettings(NULL);
    EXPECT_STREQ(SOUND_LANGUAGE_FRENCH, held.language);
    EXPECT_STREQ(SOUND_PASSING_OFF, held.passingBeep);
    EXPECT_STREQ(SOUND_BIKE_FINISH_OFF, held.bikeFinishVoice);
    std::memset(&held, 0, sizeof held);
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
