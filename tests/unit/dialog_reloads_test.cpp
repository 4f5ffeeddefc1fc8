// What the main window reads again and merges after its setup dialogs: the
// grid, durations and options from the working race file, the rider texts
// from the rider summaries, the sound, display and web settings, and the help
// document it opens. A file that cannot be read leaves what the window holds.
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/help_document.h"
#include "app/internet_command.h"
#include "app/main_window_state.h"
#include "app/settings_commands.h"
#include "race/heat_read_back.h"
#include "race/pilot_merge_heat.h"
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

    EXPECT_EQ(HEAT_READ_WHOLE, readStartingGridBack(NULL, &heat));

    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(1, heat.race.gridLoaded);
    EXPECT_EQ(1, heat.race.readyToStart);
    EXPECT_EQ(0, heat.race.resultsEditMode);
    EXPECT_STREQ("i_n_t_Coupe des Nations", heat.title.raceName);
    EXPECT_STREQ("Coupe des Nations", heat.title.displayTitle);
    EXPECT_EQ(1, heat.title.international);
    // The records reset for a new heat, then their laps and times read again.
    EXPECT_STREQ("(NA)", heat.riderRecords[0].name);
    EXPECT_EQ(1, heat.riderRecords[0].slot);
    EXPECT_EQ(1, heat.riderRecords[0].finished);
    EXPECT_STREQ("DUPONT Jean", heat.riderRecords[1].name);
    EXPECT_EQ(2, heat.riderRecords[1].slot);
    EXPECT_EQ(3, heat.riderRecords[1].laps);
    EXPECT_EQ(183000, heat.riderRecords[1].totalMs);
    EXPECT_EQ(122000, heat.riderRecords[1].passingTimes[2]);
    EXPECT_EQ(130000, heat.riderRecords[4].totalMs);
    // The rows are built on the grid read.
    EXPECT_EQ(2, heat.race.entrantCount);
    EXPECT_STREQ("DUPONT Jean", heat.boardRows[0].name);
    EXPECT_STREQ("Martin Paul", heat.boardRows[1].name);
    EXPECT_STREQ("", heat.classificationRows[2].name);
}

// A grid that cannot be read back, the working race file held by another
// program (sharing nothing, or letting others only read it), gone, or
// without its results section: told, and the heat in hand stays whole (a
// heat emptied here would be what Save writes over the race).
TEST_F(DialogReloads, AGridThatCannotBeReadBackLeavesTheHeatInHand)
{
    makeGrid(fileGrid, {{2, "DUPONT Jean", 3, 61000}});
    writeRaceFileWithGrid(fileGrid, "Coupe");
    makeGrid(heat.riderRecords, {{1, "Ancien Pilote", 4, 50000}, {3, "Autre Pilote", 2, 52000}});
    std::strcpy(heat.riderRecords[0].transponder, "001234");
    std::strcpy(heat.title.raceName, "i_n_t_Rouen");
    deriveRaceTitle(heat.title);
    heat.race.entrantCount = buildClassificationRows(heat.classificationRows, heat.riderRecords);
    resetBoardRows(heat.boardRows, heat.classificationRows, heat.race.entrantCount);
    heat.race.readyToStart = 0;
    heat.race.gridLoaded = 1;
    static Heat before;
    std::memcpy(&before, &heat, sizeof heat);
    const std::string file = readBytes(RACE_FILE_PATH);

    struct Case {
        const char* what;
        DWORD share;        // held sharing this...
        bool gone;          // ...or the file removed...
        const char* bytes;  // ...or these bytes instead
        TextId box;
    };
    const Case cases[] = {
        {"held, sharing nothing", 0, false, nullptr, TXT_ERR_COURSE_FILE},
        {"held, others may read", FILE_SHARE_READ, false, nullptr, TXT_ERR_COURSE_FILE},
        {"gone", 0, true, nullptr, TXT_ERR_COURSE_FILE},
        {"no results section", 0, false, "\r\nCourse1Autre\t\r\n", TXT_ERR_LOAD_RESULTS_TITLE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        messages.clear();
        writeBytes(RACE_FILE_PATH, c.bytes ? c.bytes : file);
        if (c.gone) DeleteFileA(RACE_FILE_PATH);
        HeldFile holder(RACE_FILE_PATH, c.share);
        if (!c.gone && !c.bytes) {
            ASSERT_TRUE(holder.held());
        }
        if (c.gone || c.bytes) holder.release();

        EXPECT_EQ(HEAT_NOT_READ, readStartingGridBack((HWND)0x44, &heat));

        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(tx(c.box), messages[0].text);
        EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
        EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
        EXPECT_EQ((HWND)0x44, messages[0].owner);
        EXPECT_EQ(0, std::memcmp(&before, &heat, sizeof heat));
    }
}

// A damaged results section loses the riders after the damage: told, as the
// closing report tells it, and what came before is read.
TEST_F(DialogReloads, DamagedResultsAreToldAndWhatCameBeforeIsRead)
{
    makeGrid(fileGrid, {{2, "DUPONT Jean", 3, 61000}, {5, "Martin Paul", 2, 65000}});
    writeRaceFileWithGrid(fileGrid, "Coupe");
    damagePassingCount("DUPONT Jean");

    EXPECT_EQ(HEAT_READ_IN_PART, readStartingGridBack((HWND)0x55, &heat));

    expectDamageToldOnce((HWND)0x55, MB_ICONERROR, 2);
    EXPECT_STREQ("(NA)", heat.riderRecords[0].name);
    EXPECT_STREQ("DUPONT Jean", heat.riderRecords[1].name);
    EXPECT_STREQ("", heat.riderRecords[4].name);  // Martin Paul, after the damage
}

// After the race duration and race options dialogs: the section read into a
// copy. A file that cannot be read, or without the section, leaves the
// heat's record whole (a blank mode would make a race by time one by laps,
// blank rules a heat whose clock never starts); a damaged section is told
// and taken as far as it goes.
TEST_F(DialogReloads, DurationsAndOptionsAreReadBackIntoACopy)
{
    makeGrid(fileGrid, {{1, "DUPONT Jean", 0, 0}});
    writeRaceFileWithGrid(fileGrid, "Coupe");
    ASSERT_EQ(1, writeDurationsSection(NULL, RACE_MODE_BY_LAPS, 1, 30, 12, 45));
    ASSERT_EQ(1, writeOptionsSection(NULL, RANKING_BEST_LAP, 7, START_STAGGERED,
                                     END_TIME_FINISH_LAP, END_LAPS_ALL_LAPS));
    const std::string file = readBytes(RACE_FILE_PATH);
    const RaceDurations heldDurations = {RACE_MODE_BY_TIME, 0, 20, 3, 10};
    const RaceOptions heldOptions = {RANKING_LAPS_AND_TIME, 4, START_ON_SIGNAL,
                                     END_TIME_TWO_MORE_LAPS, END_LAPS_ON_SIGNAL};

    struct Case {
        const char* what;
        DWORD share;       // held sharing this, when from is null
        const char* from;  // bytes of the file changed...
        const char* to;    // ...into these
        TextId durationsBox;
        TextId optionsBox;
    };
    // TXT_NONE: no box, the section read whole.
    const TextId TXT_NONE = TXT_ERROR_CAPTION;
    const Case cases[] = {
        {"read whole", 0, "", "", TXT_NONE, TXT_NONE},
        {"held, sharing nothing", 0, nullptr, nullptr, TXT_ERR_COURSE_FILE, TXT_ERR_COURSE_FILE},
        {"held, others may read", FILE_SHARE_READ, nullptr, nullptr, TXT_ERR_COURSE_FILE,
         TXT_ERR_COURSE_FILE},
        {"durations gone", 0, "Course1Dur", "Xourse1Dur", TXT_ERR_LOAD_DURATIONS_TITLE, TXT_NONE},
        {"options gone", 0, "Course1Options", "Xourse1Options", TXT_NONE,
         TXT_ERR_OPTIONS_SECTION_MISSING},
        {"damaged", 0, "MODECOURSETours\t1\t30\t", "MODECOURSETours\tx\t30\t",
         TXT_ERR_DAMAGED_DURATIONS, TXT_NONE},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = file;
        if (c.from && c.from[0]) {
            const size_t at = bytes.find(c.from);
            ASSERT_NE(std::string::npos, at);
            bytes.replace(at, std::strlen(c.from), c.to);
        }
        writeBytes(RACE_FILE_PATH, bytes);
        HeldFile holder(RACE_FILE_PATH, c.share);
        if (c.from) holder.release();
        // Copied whole, padding included, for the comparisons below.
        RaceDurations durations;
        std::memcpy(&durations, &heldDurations, sizeof durations);
        RaceOptions options;
        std::memcpy(&options, &heldOptions, sizeof options);

        messages.clear();
        const bool durationsRead =
            c.durationsBox != TXT_ERR_COURSE_FILE && c.durationsBox != TXT_ERR_LOAD_DURATIONS_TITLE;
        EXPECT_EQ(durationsRead ? 1 : 0, readDurationsBack((HWND)0x33, &durations));
        if (c.durationsBox == TXT_NONE) {
            EXPECT_TRUE(messages.empty());
        } else {
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(tx(c.durationsBox), messages[0].text);
            EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
            EXPECT_EQ((HWND)0x33, messages[0].owner);
        }
        if (durationsRead) {
            EXPECT_STREQ(RACE_MODE_BY_LAPS, durations.raceMode);
            // Damaged at the hours: what follows keeps the heat's values.
            EXPECT_EQ(c.durationsBox == TXT_NONE ? 12 : 3, durations.laps);
        } else {
            EXPECT_EQ(0, std::memcmp(&heldDurations, &durations, sizeof durations));
        }

        messages.clear();
        const bool optionsRead = c.optionsBox == TXT_NONE;
        EXPECT_EQ(optionsRead ? 1 : 0, readOptionsBack((HWND)0x33, &options));
        if (optionsRead) {
            EXPECT_TRUE(messages.empty());
            EXPECT_STREQ(START_STAGGERED, options.startRule);
            EXPECT_EQ(7, options.minLapSeconds);
        } else {
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(tx(c.optionsBox), messages[0].text);
            EXPECT_EQ(0, std::memcmp(&heldOptions, &options, sizeof options));
        }
    }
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
// switches and the voices the window held, a custom sounds file the custom
// sounds; files that read replace them.
TEST_F(DialogReloads, SoundsReloadKeepsWhatTheWindowHeldWhenTheFileCannotBeRead)
{
    SoundOptions& held = app.soundOptions;
    std::memset(&held, 0, sizeof held);
    std::strcpy(held.language, SOUND_LANGUAGE_ENGLISH);
    std::strcpy(held.passingBeep, SOUND_PASSING_ON);
    std::strcpy(held.bikeFinishVoice, SOUND_BIKE_FINISH_ON);
    const SoundOptions before = held;
    clearCustomSounds(&app.customSounds);
    std::strcpy(app.customSounds.paths[3], "C:\\Sons\\depart.wav");

    loadSoundSettings(NULL);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_SOUND_SETTINGS), messages[0].text);
    EXPECT_EQ(tx(TXT_ERR_CUSTOM_SOUNDS), messages[1].text);
    EXPECT_EQ(0, std::memcmp(&before, &held, sizeof held));
    EXPECT_STREQ("C:\\Sons\\depart.wav", app.customSounds.paths[3]);

    // Held by another program: the same.
    writeBytes(CUSTOM_SOUNDS_FILE, "a.wav\r\nb.wav\r\n");
    {
        HeldFile holder(CUSTOM_SOUNDS_FILE);
        ASSERT_TRUE(holder.held());
        messages.clear();
        loadSoundSettings(NULL);
        ASSERT_EQ(2u, messages.size());
        EXPECT_EQ(tx(TXT_ERR_CUSTOM_SOUNDS), messages[1].text);
        EXPECT_STREQ("C:\\Sons\\depart.wav", app.customSounds.paths[3]);
    }

    writeBytes(SOUND_OPTIONS_FILE, "SONLANGUEFrancais\r\nSONDECOMPTEoui\r\nSONDEPARToui\r\n"
                                   "SONPASSAGEnon\r\nSONMEILLEURTOURoui\r\nSONHORLOGEoui\r\n"
                                   "SONFINCOURSEoui\r\nSONFINVOITUREnon\r\n");
    loadSoundSettings(NULL);
    EXPECT_STREQ(SOUND_LANGUAGE_FRENCH, held.language);
    EXPECT_STREQ(SOUND_PASSING_OFF, held.passingBeep);
    EXPECT_STREQ(SOUND_BIKE_FINISH_OFF, held.bikeFinishVoice);
    EXPECT_STREQ("a.wav", app.customSounds.paths[0]);
    EXPECT_STREQ("", app.customSounds.paths[3]);
    std::memset(&held, 0, sizeof held);
    clearCustomSounds(&app.customSounds);
}

// After the Display dialog: a settings file another program holds leaves the
// board's look as it was (faces and logo included) and is not written back
// at exit; one that reads replaces it.
TEST_F(DialogReloads, DisplayReloadKeepsTheBoardsLookWhenTheFileCannotBeRead)
{
    DisplaySettings look;
    std::memset(&look, 0, sizeof look);
    look.style = 1;
    for (int32_t i = 0; i < BOARD_COLUMN_COUNT; ++i) look.columnWidths[i] = 90 + i;
    std::strcpy(look.fonts[0].face, "Verdana");
    std::strcpy(look.logoPath, "images\\logo.bmp");
    COLORREF colors[DISPLAY_CUSTOM_COLOR_COUNT] = {RGB(1, 2, 3)};
    ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, look, colors));

    std::memset(&app.display, 0, sizeof app.display);
    std::strcpy(app.display.fonts[0].face, "Arial");
    std::strcpy(app.display.logoPath, "held.bmp");
    app.display.columnWidths[0] = 77;
    app.customColors[0] = RGB(7, 7, 7);
    app.displaySettingsRead = 1;
    {
        HeldFile holder(DISPLAY_SETTINGS_FILE);
        ASSERT_TRUE(holder.held());
        loadDisplaySettings(NULL);
    }
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_DISPLAY_SETTINGS), messages[0].text);
    EXPECT_STREQ("Arial", app.display.fonts[0].face);
    EXPECT_STREQ("held.bmp", app.display.logoPath);
    EXPECT_EQ(77, app.liveColumnWidths[0]);
    EXPECT_EQ(RGB(7, 7, 7), app.customColors[0]);
    EXPECT_EQ(0, app.displaySettingsRead);

    messages.clear();
    loadDisplaySettings(NULL);
    EXPECT_TRUE(messages.empty());
    EXPECT_STREQ("Verdana", app.display.fonts[0].face);
    EXPECT_STREQ("", app.display.fonts[1].face);
    EXPECT_STREQ("images\\logo.bmp", app.display.logoPath);
    EXPECT_EQ(90, app.liveColumnWidths[0]);
    EXPECT_EQ(RGB(1, 2, 3), app.customColors[0]);
    EXPECT_EQ(1, app.displaySettingsRead);
    std::memset(&app.display, 0, sizeof app.display);
}

// After the Internet dialog and the closing report: web settings another
// program holds leave publishing as it was, and that is told; a missing file
// changes nothing, silently, as ever.
TEST_F(DialogReloads, WebSettingsHeldAreToldAndLeavePublishingAsItWas)
{
    WebSettings held = {};
    held.connected = 1;
    held.activated = 1;
    std::strcpy(held.eventFolder, "Manche");

    WebSettings web = held;
    readWebSettingsBack((HWND)0x22, &web);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(1, web.activated);

    ASSERT_EQ(1, writeWebSettings(NULL, "Autre", "France", "", 0, 0));
    {
        HeldFile holder(WEB_SETTINGS_FILE);
        ASSERT_TRUE(holder.held());
        readWebSettingsBack((HWND)0x22, &web);
    }
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_WEB_SETTINGS_FILE), messages[0].text);
    EXPECT_EQ((HWND)0x22, messages[0].owner);
    EXPECT_EQ(1, web.activated);
    EXPECT_STREQ("Manche", web.eventFolder);

    messages.clear();
    readWebSettingsBack((HWND)0x22, &web);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(0, web.activated);
    EXPECT_STREQ("Autre", web.eventFolder);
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
