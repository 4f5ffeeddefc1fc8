// The heat text export and the hand-over to the detailed results viewer: the
// exact bytes, the chosen name to the file, and every failure shown.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "app/main_window_state.h"
#include "app/results_popup.h"
#include "files/detailed_results.h"
#include "files/race_file.h"
#include "race/heat_export.h"
#include "resources/texts.h"
#include "test_support.h"

namespace {

// The heat in static storage, as the main window keeps it.
Heat heat;

const std::string HEADER = BY_LANG(
    "Place\t#Moto\tNom\tCatégorie\tClub\tTours\tTemps total\t - leader\t - précédent\t"
    "Dernier tour\tMeilleur\tRemarques\t\r\n\r\n",
    "Posición\t#Moto\tPiloto\tCategoría\tClub\tVueltas\tTiempo total\t - al líder\t - al previo\t"
    "Tiempo vuelta\tMejor vuelta\tNota\t\r\n\r\n",
    "Position\t#Bike\tPilot\tCategory\tClub\tLaps\tTotal time\t - leader\t - previous\t"
    "Lap time\tBest lap\tNote\t\r\n\r\n");
const std::string RETIRED = BY_LANG("Abandon", "Abandono", "Abandon");

struct RowTexts {
    const char *position, *bike, *name, *category, *club, *laps, *total, *leaderGap,
        *previousGap, *lastLap, *bestLap;
    int32_t retired;
};

void setRow(BoardRow& row, const RowTexts& t)
{
    std::memset(&row, 0, sizeof row);
    std::snprintf(row.positionText, sizeof row.positionText, "%s", t.position);
    std::snprintf(row.bikeNumber, sizeof row.bikeNumber, "%s", t.bike);
    std::snprintf(row.name, sizeof row.name, "%s", t.name);
    std::snprintf(row.category, sizeof row.category, "%s", t.category);
    std::snprintf(row.club, sizeof row.club, "%s", t.club);
    std::snprintf(row.lapsText, sizeof row.lapsText, "%s", t.laps);
    std::snprintf(row.totalText, sizeof row.totalText, "%s", t.total);
    std::snprintf(row.gapToLeaderText, sizeof row.gapToLeaderText, "%s", t.leaderGap);
    std::snprintf(row.gapToPreviousText, sizeof row.gapToPreviousText, "%s", t.previousGap);
    std::snprintf(row.lastLapText, sizeof row.lastLapText, "%s", t.lastLap);
    std::snprintf(row.bestLapText, sizeof row.bestLapText, "%s", t.bestLap);
    row.retired = t.retired;
}

// A finished leader and a rider who retired three laps down.
void twoRiders(Heat* h)
{
    std::memset(h->boardRows, 0, sizeof h->boardRows);
    setRow(h->boardRows[0], {"1", "12", "Rider One", "MX2", "Club A", "8", "15:02.345", "0.000",
                             "0.000", "1:52.010", "1:50.220", 0});
    setRow(h->boardRows[1], {"2", "7", "Élise Côté", "MX1", "Club B", "5", "9:40.100", "3t", "3t",
                             "1:58.000", "1:51.900", 1});
    // A row past the count is never written.
    setRow(h->boardRows[2], {"3", "99", "Ghost", "", "", "", "", "", "", "", "", 0});
    h->race.entrantCount = 2;
}

const std::string TWO_RIDERS_ROWS =
    "1\t12\tRider One\tMX2\tClub A\t8\t15:02.345\t0.000\t0.000\t1:52.010\t1:50.220\t\t\r\n"
    "2\t7\tÉlise Côté\tMX1\tClub B\t5\t9:40.100\t3t\t3t\t1:58.000\t1:51.900\t" + RETIRED + "\t\r\n";

const char OFFERED[] = "C:\\Program Files\\Brenvik Dezozazuv\\*.txt";

// Makes an existing file read-only. An account allowed to write read-only
// files anyway (root under Wine) would defeat that, so the file is then also
// held open without write sharing, as a spreadsheet holding it does; the
// returned handle (or INVALID_HANDLE_VALUE) is closed by releaseFile.
HANDLE makeReadOnly(const char* name)
{
    EXPECT_TRUE(SetFileAttributesA(name, FILE_ATTRIBUTE_READONLY)) << name;
    HANDLE probe = CreateFileA(name, GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                               OPEN_EXISTING, 0, NULL);
    if (probe == INVALID_HANDLE_VALUE) return INVALID_HANDLE_VALUE;
    CloseHandle(probe);
    return CreateFileA(name, GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
}

void releaseFile(const char* name, HANDLE held)
{
    if (held != INVALID_HANDLE_VALUE) CloseHandle(held);
    SetFileAttributesA(name, FILE_ATTRIBUTE_NORMAL);
}

class HeatExport : public TempFolderTest {};

TEST_F(HeatExport, HeaderEmptyLineAndOneLinePerRiderWithTheRemark)
{
    twoRiders(&heat);
    ASSERT_EQ(1, writeHeatText("heat.txt", heat.boardRows, heat.race.entrantCount));
    EXPECT_EQ(HEADER + TWO_RIDERS_ROWS, readBytes("heat.txt"));

    // No rider: the header and its empty line only; an old file is emptied.
    heat.race.entrantCount = 0;
    ASSERT_EQ(1, writeHeatText("heat.txt", heat.boardRows, heat.race.entrantCount));
    EXPECT_EQ(HEADER, readBytes("heat.txt"));
}

TEST_F(HeatExport, EveryRiderIsWrittenWhateverTheBoardShows)
{
    // The main window's own heat, with the board scrolled to its last rows.
    app.heat.race.entrantCount = GRID_SLOTS;
    for (int i = 0; i < GRID_SLOTS; ++i) {
        char place[4], bike[4];
        std::snprintf(place, sizeof place, "%d", i + 1);
        std::snprintf(bike, sizeof bike, "%d", 100 + i);
        setRow(app.heat.boardRows[i], {place, bike, "Pilote", "MX1", "Club", "3", "5:00.000",
                                       "", "", "1:40.000", "1:39.000", 0});
    }
    app.rowsShown = 8;
    app.boardScrollPos = 12;
    const std::string chosen = folder + "\\all";
    exportHeatText(NULL, chosen.c_str(), OFFERED, &app.heat);
    EXPECT_TRUE(messages.empty());
    const std::string bytes = readBytes("all.txt");
    ASSERT_EQ(0u, bytes.find(HEADER));
    std::string rows = bytes.substr(HEADER.size());
    int lines = 0;
    for (size_t at = rows.find("\r\n"); at != std::string::npos; at = rows.find("\r\n", at + 2)) ++lines;
    EXPECT_EQ(GRID_SLOTS, lines);
    EXPECT_EQ(0u, rows.find("1\t100\t"));
    EXPECT_NE(std::string::npos, rows.find("\r\n20\t119\tPilote\t"));
}

TEST_F(HeatExport, TheChosenNameGetsTxtOnlyWhenItHoldsNoTxtAnywhere)
{
    ASSERT_TRUE(CreateDirectoryA("my txt files", NULL));
    struct Case {
        const char* chosen;  // in the test's folder
        const char* written;  // "" = no file at all
    } cases[] = {
        {"results", "results.txt"},
        {"results.TXT", "results.TXT.txt"},
        {"notes.txt", "notes.txt"},
        {"my txt files\\heat", "my txt files\\heat"},
        {"Heat Mytxt", "Heat Mytxt"},
    };
    twoRiders(&heat);
    for (const Case& c : cases) {
        const std::string chosen = folder + "\\" + c.chosen;
        exportHeatText(NULL, chosen.c_str(), OFFERED, &heat);
        EXPECT_EQ(HEADER + TWO_RIDERS_ROWS, readBytes(c.written)) << c.chosen;
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ("", readBytes("results")) << "no file without the extension";

    // The pre-filled pattern confirmed as it stands: nothing is written.
    const std::string offered = folder + "\\*.txt";
    char path[EXPORT_PATH_WIDTH] = "untouched";
    EXPECT_EQ(EXPORT_NOTHING, exportTargetPath(offered.c_str(), offered.c_str(), path));
    EXPECT_STREQ("untouched", path);
    exportHeatText(NULL, offered.c_str(), offered.c_str(), &heat);
    EXPECT_TRUE(messages.empty());
}

TEST(HeatExportPath, TheExtensionIsNeverAddedPastThePathBuffer)
{
    char path[EXPORT_PATH_WIDTH];
    const std::string fits(255, 'a');  // 255 + ".txt" = 259 characters and the zero
    EXPECT_EQ(EXPORT_TO_PATH, exportTargetPath(fits.c_str(), OFFERED, path));
    EXPECT_EQ(fits + ".txt", path);
    const std::string tooLong(256, 'a');
    EXPECT_EQ(EXPORT_PATH_TOO_LONG, exportTargetPath(tooLong.c_str(), OFFERED, path));
    const std::string full = std::string(256, 'a') + "txt";  // 259, no extension needed
    EXPECT_EQ(EXPORT_TO_PATH, exportTargetPath(full.c_str(), OFFERED, path));
    EXPECT_EQ(full, path);
}

TEST_F(HeatExport, ATargetThatCannotBeWrittenShowsTheSaveFailure)
{
    twoRiders(&heat);
    writeBytes("locked.txt", "kept");
    HANDLE held = makeReadOnly("locked.txt");
    const std::string locked = folder + "\\locked.txt";
    exportHeatText(NULL, locked.c_str(), OFFERED, &heat);
    releaseFile("locked.txt", held);
    EXPECT_EQ("kept", readBytes("locked.txt"));

    // A name that the extension would carry past the buffer is refused the same way.
    const std::string tooLong = folder + "\\" + std::string(255 - folder.size(), 'b');
    exportHeatText(NULL, tooLong.c_str(), OFFERED, &heat);

    ASSERT_EQ(2u, messages.size());
    for (const Message& m : messages) {
        EXPECT_EQ(tx(TXT_ERR_EXPORT_FAILED), m.text);
        EXPECT_EQ(tx(TXT_ERROR_CAPTION), m.caption);
        EXPECT_EQ((UINT)MB_OK, m.type) << "no icon in any build";
    }
}

TEST_F(HeatExport, TheViewerGetsTheHeatOrTheFailureIsShownAndItStaysClosed)
{
    for (RiderRecord& r : heat.riderRecords) std::strcpy(r.name, "(NA)");
    std::strcpy(heat.riderRecords[0].name, "MARTIN Luc");
    heat.riderRecords[0].passingCount = 1;
    heat.riderRecords[0].passingTimes[1] = 61000;
    std::strcpy(heat.options.ranking, RANKING_LAPS_AND_TIME);
    EXPECT_EQ(1, handOverToViewer(NULL, &heat));
    EXPECT_EQ(0u, readBytes(DETAILED_RESULTS_FILE).find("CLASSEMENTToursTemps\t\r\nMARTIN Luc\t1\t61000\t\r\n"));
    EXPECT_TRUE(messages.empty());

    // An older race's file that cannot be replaced is not shown as this race.
    const std::string older = readBytes(DETAILED_RESULTS_FILE);
    HANDLE held = makeReadOnly(DETAILED_RESULTS_FILE);
    heat.riderRecords[0].passingCount = 2;
    heat.riderRecords[0].passingTimes[2] = 120000;
    EXPECT_EQ(0, handOverToViewer(NULL, &heat));
    releaseFile(DETAILED_RESULTS_FILE, held);
    EXPECT_EQ(older, readBytes(DETAILED_RESULTS_FILE));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_DETAILED_RESULTS_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
}

}  // namespace
