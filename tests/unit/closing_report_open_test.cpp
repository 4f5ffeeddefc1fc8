// The closing report's opening from a data folder, without a window: what it
// reads, the boxes of what is missing, the web settings it writes back; and
// the Send button's refusals.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <initializer_list>
#include <string>
#include <vector>

#include "files/databases.h"
#include "files/display_settings.h"
#include "files/race_file.h"
#include "files/web_settings.h"
#include "resources/texts.h"
#include "results/closing_report.h"
#include "results/closing_report_open.h"
#include "results/closing_report_server.h"
#include "live_upload_window.h"
#include "test_support.h"

namespace {

ClosureReport report;

class ReportOpening : public TempFolderTest {
protected:
    ReportOpening()
    {
        withSubfolder("Private");
        withSubfolder("paysDrapeaux");
        withSubfolder("WebResults");
    }
};

void writeCountries()
{
    writeBytes(COUNTRY_NAMES_FILE, "Belgique\r\nFrance\r\nPays-Bas\r\n");
    writeBytes(COUNTRY_CODES_FILE, "BEL\r\nFRA\r\nNED\r\n");
}

void writePilots()
{
    static PilotRecord pilots[PILOT_CAPACITY];
    std::memset(pilots, 0, sizeof pilots);
    const char* riders[][5] = {
        {"Bernard", "France", "MC Nord", "12", "B"},
        {"Adam", "Belgique", "MC Sud", "7", "A"},
        {"Bruno", "Pays-Bas", "MC Est", "3", "B"},
    };
    for (int i = 0; i < 3; ++i) {
        std::strcpy(pilots[i].name, riders[i][0]);
        std::strcpy(pilots[i].country, riders[i][1]);
        std::strcpy(pilots[i].club, riders[i][2]);
        std::strcpy(pilots[i].bikeNumber, riders[i][3]);
        std::strcpy(pilots[i].category, riders[i][4]);
    }
    ASSERT_EQ(1, exportPilotDatabase(PILOT_DATABASE_FILE, pilots, 3));
}

struct GridPlace {
    const char* name;
    int32_t laps;
    int32_t totalMs;
    int32_t lastLapMs;  // 0: no passing stored
};

// The 20 records of a heat: these places first, empty places after them.
RiderRecord* heatOf(std::initializer_list<GridPlace> places)
{
    static RiderRecord riders[GRID_SLOTS];
    std::memset(riders, 0, sizeof riders);
    for (RiderRecord& r : riders) std::strcpy(r.name, "(NA)");
    RiderRecord* r = riders;
    for (const GridPlace& place : places) {
        std::strcpy(r->name, place.name);
        r->laps = place.laps;
        r->totalMs = place.totalMs;
        if (place.lastLapMs) {
            r->passingCount = place.laps;
            r->lapTimes[place.laps] = place.lastLapMs;
        }
        ++r;
    }
    return riders;
}

// Grid B, A, B, an empty place and a rider unknown to the database.
void writeRace(const char* raceName)
{
    const RiderRecord* riders = heatOf({{"Bernard", 5, 310000, 0}, {"Adam", 5, 300000, 0},
                                        {"Bruno", 5, 305000, 0}, {"(NA)", 0, 0, 0},
                                        {"Inconnu", 2, 150000, 0}});
    int32_t written[5];
    writeDefaultRaceFile(NULL, riders, written);
    ASSERT_EQ(1, writeResultsSection(NULL, riders, raceName));
    ASSERT_EQ(1, writeDetailsSection(NULL, "Coupe de l'Ouest", "Ernée", "12/05/2024", "M. Roux",
                                     "MC Ernée"));
    ASSERT_EQ(1, writePointsSection(NULL, 25, 3, 2, 2, 1, 1, 0));
}

std::vector<std::string> messageTexts()
{
    std::vector<std::string> texts;
    for (const Message& m : messages) texts.push_back(m.text);
    return texts;
}

TEST_F(ReportOpening, BuildsTheClassificationFromTheDataFolder)
{
    writeCountries();
    writePilots();
    writeRace("i_n_t_Coupe A/B");
    writeBytes(DISPLAY_SETTINGS_FILE, "1\t\r\nC:\\logos\\club.bmp\t\r\nArial\t\r\n");
    writeBytes(WEB_SETTINGS_FILE, "1\t1\t\r\nRouen_12_05_2024\r\nFrance\r\n\r\n");
    openClosureReport(NULL, &report, NULL);

    // No box of a file; the one of publishing switched off (below).
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_REPORT_PUBLISHING_OFF), messages[0].text);
    EXPECT_EQ(0, report.resultsDamaged);
    EXPECT_STREQ("i_n_t_Coupe A/B", report.title.raceName);
    EXPECT_STREQ("Coupe A/B", report.title.displayTitle);
    EXPECT_EQ(1, report.title.international);
    EXPECT_STREQ("M. Roux", report.details.raceDirector);
    EXPECT_STREQ(RACE_MODE_BY_TIME, report.durations.raceMode);
    EXPECT_STREQ(RANKING_LAPS_AND_TIME, report.options.ranking);
    EXPECT_STREQ("C:\\logos\\club.bmp", report.logoPath);

    ASSERT_EQ(3, report.categoryCount);
    EXPECT_STREQ("B", report.categories[0].name);
    EXPECT_STREQ("A", report.categories[1].name);
    EXPECT_STREQ("", report.categories[2].name);
    const char* order[] = {"Bruno", "Bernard", "Adam", "Inconnu"};
    const int32_t points[] = {25, 22, 25, 25};
    const char* nations[] = {"NED", "FRA", "BEL", ""};
    for (int i = 0; i < 4; ++i) {
        EXPECT_STREQ(order[i], report.rows[i].name);
        EXPECT_EQ(points[i], report.rows[i].points) << order[i];
        EXPECT_STREQ(nations[i], report.rows[i].club) << order[i];
    }
    EXPECT_EQ(5000, report.rows[1].gapToLeaderMs);

    // No results server is set up: not reachable, publishing switched off.
    EXPECT_EQ(0, report.web.connected);
    EXPECT_EQ(0, report.web.activated);
    EXPECT_EQ("0\t0\t\r\nRouen_12_05_2024\r\nFrance\r\n\r\n", readBytes(WEB_SETTINGS_FILE));
}

TEST_F(ReportOpening, EveryMissingFileHasItsBoxAndTheReportStaysEmpty)
{
    openClosureReport((HWND)0x1234, &report, NULL);
    const std::vector<std::string> expected = {
        tx(TXT_ERR_COUNTRY_NAMES), tx(TXT_ERR_COUNTRY_CODES), tx(TXT_ERR_PILOTS_DB),
        tx(TXT_ERR_COURSE_FILE), tx(TXT_ERR_DISPLAY_SETTINGS)};
    EXPECT_EQ(expected, messageTexts());
    for (const Message& m : messages) {
        EXPECT_EQ((HWND)0x1234, m.owner);
        EXPECT_EQ(std::string(tx(TXT_ERROR_CAPTION)), m.caption);
        EXPECT_EQ((UINT)MB_ICONERROR, m.type);
    }
    EXPECT_EQ(0, report.categoryCount);
    // The settings are written back with what the probe found.
    EXPECT_EQ("0\t0\t\r\n\r\n\r\n\r\n", readBytes(WEB_SETTINGS_FILE));
}

TEST_F(ReportOpening, MissingSectionsAreReportedOneByOne)
{
    writeCountries();
    writePilots();
    writeBytes(DISPLAY_SETTINGS_FILE, "1\t\r\n\t\r\n");
    writeBytes(RACE_FILE_PATH, "\r\nautre\t\r\n1\t1\t\r\n");
    openClosureReport(NULL, &report, NULL);
    const std::vector<std::string> expected = {
        tx(TXT_ERR_LOAD_RESULTS_TITLE), tx(TXT_REPORT_ERR_DETAILS_SECTION),
        tx(TXT_ERR_LOAD_DURATIONS_TITLE), tx(TXT_ERR_OPTIONS_SECTION_MISSING),
        tx(TXT_REPORT_ERR_POINTS_SECTION)};
    EXPECT_EQ(expected, messageTexts());
    EXPECT_EQ(0, report.categoryCount);
    EXPECT_STREQ("", report.logoPath);
}

// A results section that ends early or holds a count out of range loses the
// riders after it: told with the grid place where the damage is, and the
// report is marked so that it is neither printed nor sent.
TEST_F(ReportOpening, DamagedResultsSectionIsToldAndMarked)
{
    writeCountries();
    writePilots();
    writeRace("Coupe");
    writeBytes(DISPLAY_SETTINGS_FILE, "1\t\r\n\t\r\n");
    std::string race = readBytes(RACE_FILE_PATH);
    const size_t bruno = race.find("Bruno\t0\t0\t");
    ASSERT_NE(std::string::npos, bruno);
    race.replace(bruno, 10, "Bruno\t0\t99999\t");
    writeBytes(RACE_FILE_PATH, race);

    openClosureReport((HWND)0x77, &report, NULL);
    ASSERT_EQ(1u, messages.size());
    char where[256];
    std::snprintf(where, sizeof where, tx(TXT_ERR_DAMAGED_RESULTS_PLACE), 3);
    EXPECT_EQ(where, messages[0].text);
    EXPECT_EQ((HWND)0x77, messages[0].owner);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
    EXPECT_EQ(1, report.resultsDamaged);
    // What was read before the damage is still shown.
    EXPECT_STREQ("Bernard", report.rows[0].name);
    EXPECT_STREQ("", report.rows[4].name);  // Inconnu, after the damage, is lost

    // Send uploads nothing (an upload here would fail with its own box).
    messages.clear();
    report.web.connected = 1;
    report.web.activated = 1;
    report.imageReady = 1;
    writeBytes("WebResults/Archive.JPEG", "\xFF\xD8 a report that lacks riders");
    sendClosureReport((HWND)0x77, &report);
    EXPECT_TRUE(messages.empty());
}

// After a results commit that failed, the working race file holds an older
// heat: the report shows the heat in memory, with the file's other sections.
// The file's results, damaged here, are not read at all.
TEST_F(ReportOpening, ResultsInHandTakeThePlaceOfTheFilesOlderOnes)
{
    writeCountries();
    writePilots();
    writeRace("Coupe");
    writeBytes(DISPLAY_SETTINGS_FILE, "1\t\r\n\t\r\n");
    std::string race = readBytes(RACE_FILE_PATH);
    race.replace(race.find("Bruno\t0\t0\t"), 10, "Bruno\t0\t99999\t");
    writeBytes(RACE_FILE_PATH, race);

    const RiderRecord* riders = heatOf({{"Bernard", 7, 400000, 55000}, {"Adam", 6, 390000, 55001},
                                        {"Bruno", 7, 410000, 55002}});
    const ReportResultsInHand inHand = {riders, "i_n_t_Finale"};
    openClosureReport(NULL, &report, &inHand);

    EXPECT_TRUE(messages.empty()) << messages[0].text;
    EXPECT_EQ(0, report.resultsDamaged);
    EXPECT_STREQ("Finale", report.title.displayTitle);
    EXPECT_EQ(1, report.title.international);
    EXPECT_STREQ("Coupe de l'Ouest", report.details.championship);
    EXPECT_EQ(25, report.points.firstPlacePoints);
    ASSERT_EQ(2, report.categoryCount);
    const char* order[] = {"Bernard", "Bruno", "Adam"};
    const int32_t laps[] = {7, 7, 6};
    for (int i = 0; i < 3; ++i) {
        EXPECT_STREQ(order[i], report.rows[i].name);
        EXPECT_EQ(laps[i], report.rows[i].laps) << order[i];
    }
    EXPECT_EQ(10000, report.rows[1].gapToLeaderMs);
    EXPECT_EQ(55002, report.rows[1].lastLapMs);
    EXPECT_STREQ("", report.rows[3].name);  // Inconnu is in the file only
}

// The probe fails (no server is set up): publishing that was on goes off,
// and the official is told once, with the board still on its way if any.
TEST_F(ReportOpening, PublishingSwitchedOffByTheProbeIsToldOnce)
{
    writeCountries();
    writePilots();
    writeRace("Coupe");
    writeBytes(DISPLAY_SETTINGS_FILE, "1\t\r\n\t\r\n");
    const struct {
        const char* flags;
        bool told;
    } cases[] = {{"1\t1\t", true}, {"0\t0\t", false}, {"1\t0\t", false}, {"0\t1\t", false},
                 {"2\t1\t", false}};
    const std::string event = "\r\nRouen_12_05_2024\r\nFrance\r\n\r\n";
    for (const auto& c : cases) {
        messages.clear();
        writeBytes(WEB_SETTINGS_FILE, c.flags + event);
        openClosureReport((HWND)0x55, &report, NULL);
        ASSERT_EQ(c.told ? 1u : 0u, messages.size()) << c.flags;
        if (!c.told) continue;
        EXPECT_EQ(tx(TXT_REPORT_PUBLISHING_OFF), messages[0].text);
        EXPECT_EQ(tx(TXT_WEB_ATTENTION_CAPTION), messages[0].caption);
        EXPECT_EQ((UINT)MB_ICONWARNING, messages[0].type);
        EXPECT_EQ((HWND)0x55, messages[0].owner);
        // The next opening finds publishing off: nothing more to tell.
        messages.clear();
        openClosureReport((HWND)0x55, &report, NULL);
        EXPECT_TRUE(messages.empty());
    }

    // A final board that has not reached the server yet: the box says it
    // still goes.
    FakeLiveServer server;
    fakeServer = &server;
    setLiveUploadSender(sendToFakeServer, 0, 0);
    server.hold();
    static LiveUpload upload;
    std::memset(&upload, 0, sizeof upload);
    upload.finalBoard = 1;
    handOverLiveUpload(NULL, &upload);
    ASSERT_TRUE(server.waitAttempts(1, 2000));
    messages.clear();
    writeBytes(WEB_SETTINGS_FILE, "1\t1\t" + event);
    openClosureReport((HWND)0x55, &report, NULL);
    server.release();
    stopLiveUploads(LIVE_UPLOAD_EXIT_GRACE_MS);
    setLiveUploadSender(nullptr, 0, 0);
    fakeServer = nullptr;
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(std::string(tx(TXT_REPORT_PUBLISHING_OFF)) + tx(TXT_REPORT_PUBLISHING_OFF_PENDING),
              messages[0].text);
}

// ---- Send ----

class ReportSend : public TempFolderTest {
protected:
    ReportSend() { withSubfolder("WebResults"); }
};

TEST_F(ReportSend, RefusesWithoutConnectionActivationOrAGoodImage)
{
    const struct {
        const char* what;
        int32_t connected;
        int32_t activated;
        int32_t categoryCount;
        int32_t imageReady;
        TextId text;  // TEXT_COUNT: no box
        TextId caption;
    } cases[] = {
        {"not connected", 0, 1, 2, 1, TXT_REPORT_NOT_CONNECTED, TXT_ERROR_CAPTION},
        {"activated neither 0 nor 1", 1, 2, 2, 1, TXT_REPORT_NOT_CONNECTED, TXT_ERROR_CAPTION},
        {"not activated", 1, 0, 2, 1, TXT_REPORT_NOT_ACTIVATED, TXT_WEB_ATTENTION_CAPTION},
        {"not activated, nothing to send", 1, 0, 0, 0, TXT_REPORT_NOT_ACTIVATED,
         TXT_WEB_ATTENTION_CAPTION},
        {"no category", 1, 1, 0, 1, TEXT_COUNT, TEXT_COUNT},
        {"the image of this page failed", 1, 1, 2, 0, TXT_REPORT_ERR_NO_PICTURE, TXT_ERROR_CAPTION},
    };
    // An image of another race is there: an upload of it would add the
    // transfer's failure box (no server is set up).
    writeBytes("WebResults/Archive.JPEG", "\xFF\xD8 another race");
    for (const auto& c : cases) {
        messages.clear();
        std::memset(&report, 0, sizeof report);
        std::strcpy(report.title.raceName, "Coupe");
        report.web.connected = c.connected;
        report.web.activated = c.activated;
        report.categoryCount = c.categoryCount;
        report.imageReady = c.imageReady;
        sendClosureReport((HWND)0x99, &report);
        if (c.text == TEXT_COUNT) {
            EXPECT_TRUE(messages.empty()) << c.what;
            continue;
        }
        ASSERT_EQ(1u, messages.size()) << c.what;
        EXPECT_EQ(std::string(tx(c.text)), messages[0].text) << c.what;
        EXPECT_EQ(std::string(tx(c.caption)), messages[0].caption) << c.what;
        EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type) << c.what;
        EXPECT_EQ((HWND)0x99, messages[0].owner) << c.what;
    }
}

TEST_F(ReportSend, AFailedUploadOpensNoArchivePage)
{
    // No results server is set up, so the upload fails: its box alone shows,
    // and the archive page, which would look for an image that is not there,
    // is not opened.
    writeBytes("WebResults/Archive.JPEG", "\xFF\xD8 this race");
    std::memset(&report, 0, sizeof report);
    std::strcpy(report.title.raceName, "Coupe");
    report.web.connected = report.web.activated = 1;
    report.categoryCount = 2;
    report.imageReady = 1;
    sendClosureReport((HWND)0x99, &report);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(std::string(tx(TXT_WEB_ERR_IMAGE_TRANSFER)), messages[0].text);
}

}  // namespace
