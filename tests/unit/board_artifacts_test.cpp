// Boards of 20 riders painted with the shipped display settings and kept as
// pictures in build/artifacts, for a person to judge from a distance.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "board_canvas.h"
#include "board/board_painter_fonts.h"
#include "board/board_row_metrics.h"
#include "files/race_time.h"
#include "resources/texts.h"
#include "test_support.h"

namespace {

struct Rider {
    const char* bike;
    const char* name;
    const char* category;
    const char* club;
    const char* nation;
    int32_t laps;
    int32_t totalMs;
    int32_t lastLapMs;
    int32_t bestLapMs;
};

// A heat of 20 seconds into its last lap: finished riders first.
const Rider heat[GRID_SLOTS] = {
    {"12", "LEMAIRE Julien", "MX1", "MC Valence", "FRA", 14, 1474512, 104210, 101874},
    {"7", "VAN DAMME Pieter", "MX1", "MC Lommel", "BEL", 14, 1479003, 104988, 102310},
    {"231", "ROSSETTI Marco", "MX1", "MC Mantova", "ITA", 14, 1483777, 105120, 102115},
    {"44", "DUBOIS Arnaud", "MX2", "MC Ernée", "FRA", 14, 1490264, 106004, 103002},
    {"3", "DE JONG Bram", "MX1", "MC Oss", "NED", 14, 1497800, 105870, 103740},
    {"91", "HOFFMANN Lukas", "MX2", "MSC Halle", "GER", 14, 1502011, 106740, 104005},
    {"118", "GARCIA Sergio", "MX2", "MC Bellpuig", "ESP", 14, 1508950, 107333, 104398},
    {"26", "MOREAU Kevin", "Open", "MC Saint-Jean", "FRA", 14, 1515003, 107860, 104920},
    {"5", "O'BRIEN Liam", "Open", "MC Cork", "IRL", 14, 1523440, 108112, 105317},
    {"61", "STEINER Felix", "MX2", "MSC Sittendorf", "AUT", 14, 1530118, 108550, 105622},
    {"17", "GERARD Thomas", "MX1", "MC Valence", "FRA", 13, 1412660, 109004, 106115},
    {"88", "PEETERS Jens", "Open", "MC Genk", "BEL", 13, 1421009, 109870, 106640},
    {"14", "KASK Rasmus", "MX2", "MC Otepää", "EST", 13, 1430512, 110115, 107002},
    {"199", "MULLER Tom", "Open", "MC Ettelbruck", "LUX", 13, 1439007, 110664, 107390},
    {"33", "FONTAINE Hugo", "MX2", "MC Ernée", "FRA", 13, 1447815, 111230, 107880},
    {"72", "BIANCHI Luca", "Open", "MC Mantova", "ITA", 13, 1456300, 112006, 108224},
    {"9", "SCHMIDT Jonas", "MX1", "MSC Halle", "GER", 12, 1359118, 112740, 108870},
    {"55", "MARTIN Lucas", "Open", "MC Saint-Jean", "FRA", 12, 1371004, 113355, 109330},
    {"101", "JANSSEN Ruben", "MX2", "MC Oss", "NED", 9, 1003227, 114118, 109911},
    {"21", "LOPEZ Adrian", "Open", "MC Bellpuig", "ESP", 6, 668540, 115004, 110512},
};

void timeText(char* out, int32_t ms)
{
    TimeParts t;
    splitMilliseconds(&ms, &t.hours, &t.minutes, &t.seconds, &t.milliseconds);
    formatRaceTime(out, t.hours, t.minutes, t.seconds, t.milliseconds);
}

void fillRows(BoardScene& scene, bool international)
{
    for (int i = 0; i < GRID_SLOTS; ++i) {
        const Rider& r = heat[i];
        BoardRow& row = scene.rows[i];
        std::snprintf(row.positionText, sizeof row.positionText, "%d", i + 1);
        std::strcpy(row.bikeNumber, r.bike);
        std::strcpy(row.name, r.name);
        std::strcpy(row.category, r.category);
        std::strcpy(row.club, international ? r.nation : r.club);
        std::snprintf(row.lapsText, sizeof row.lapsText, "%d", r.laps);
        timeText(row.totalText, r.totalMs);
        timeText(row.lastLapText, r.lastLapMs);
        timeText(row.bestLapText, r.bestLapMs);
        std::snprintf(row.transponder, sizeof row.transponder, "%06d", 104200 + 37 * i);
        if (i > 0) {
            const Rider& leader = heat[0];
            const Rider& before = heat[i - 1];
            if (r.laps < leader.laps)
                std::snprintf(row.gapToLeaderText, sizeof row.gapToLeaderText, tx(TXT_LAPS_BEHIND),
                              leader.laps - r.laps);
            else
                timeText(row.gapToLeaderText, r.totalMs - leader.totalMs);
            if (r.laps < before.laps)
                std::snprintf(row.gapToPreviousText, sizeof row.gapToPreviousText, tx(TXT_LAPS_BEHIND),
                              before.laps - r.laps);
            else
                timeText(row.gapToPreviousText, r.totalMs - before.totalMs);
        }
        row.finished = i < 10;
    }
    scene.rows[0].holdsRaceBest = 1;
    scene.rows[4].newPersonalBest = 1;
    scene.rows[11].passInProgress = 1;
    scene.rows[14].newPersonalBest = 1;
    scene.rows[19].retired = 1;
}

// Flags of the fixture nations, in their bands.
void writeNationFlags()
{
    struct Flag {
        const char* code;
        std::vector<COLORREF> bands;
        bool vertical;
    } flags[] = {
        {"FRA", {RGB(0, 35, 149), RGB(255, 255, 255), RGB(237, 41, 57)}, true},
        {"BEL", {RGB(0, 0, 0), RGB(253, 218, 36), RGB(239, 51, 64)}, true},
        {"ITA", {RGB(0, 146, 70), RGB(255, 255, 255), RGB(206, 43, 55)}, true},
        {"IRL", {RGB(22, 155, 98), RGB(255, 255, 255), RGB(255, 136, 62)}, true},
        {"NED", {RGB(174, 28, 40), RGB(255, 255, 255), RGB(33, 70, 139)}, false},
        {"GER", {RGB(0, 0, 0), RGB(221, 0, 0), RGB(255, 206, 0)}, false},
        {"ESP", {RGB(170, 21, 27), RGB(241, 191, 0), RGB(241, 191, 0), RGB(170, 21, 27)}, false},
        {"AUT", {RGB(237, 41, 57), RGB(255, 255, 255), RGB(237, 41, 57)}, false},
        {"EST", {RGB(0, 114, 206), RGB(0, 0, 0), RGB(255, 255, 255)}, false},
        {"LUX", {RGB(237, 41, 57), RGB(255, 255, 255), RGB(0, 161, 222)}, false},
    };
    for (const Flag& flag : flags) {
        const std::string path = std::string("paysDrapeaux/") + flag.code + ".bmp";
        writeBandsBmp(path.c_str(), 60, 40, flag.bands, flag.vertical);
    }
}

class BoardArtifactsTest : public TempFolderTest {
protected:
    BoardArtifactsTest()
    {
        withSubfolder("images");
        withSubfolder("paysDrapeaux");
    }
    void SetUp() override
    {
        TempFolderTest::SetUp();
        ASSERT_FALSE(shippedDataFolder().empty()) << "BRENVIK_SOURCE_DIR is not set";
        const std::string settings = shippedDataFolder() + "/" + DISPLAY_SETTINGS_FILE;
        COLORREF custom[DISPLAY_CUSTOM_COLOR_COUNT];
        ASSERT_EQ(1, readDisplaySettings(settings.c_str(), &scene.settings, custom)) << settings;
        std::memcpy(scene.widths, scene.settings.columnWidths, sizeof scene.widths);
        // The flags drawn for the data folder at build time.
        for (const char* name : {"drapeauArrivee.bmp", "drapeauAbandon.bmp"}) {
            const std::string from = buildFolder() + "\\data-generated\\images\\" + name;
            ASSERT_TRUE(CopyFileA(from.c_str(), (std::string("images\\") + name).c_str(), FALSE)) << from;
        }
        writeNationFlags();
    }

    // Row metrics as the program computes them, then the board of `riders`.
    const BoardPaintInput* place(Canvas& canvas, int32_t riders, int32_t scrollPos, bool international)
    {
        const BoardLayout layout = computeBoardLayout(canvas.width, canvas.height, scene.widths, 0, 0);
        metrics = measureBoardRowMetrics(canvas.dc, &scene.settings, layout.boardFrame,
                                         layout.resultsGrid, canvas.width, canvas.height, riders);
        return scene.at(canvas.width, canvas.height, metrics.rowHeight, metrics.rowsShown, riders,
                        scrollPos, international ? 1 : 0);
    }

    void save(const Canvas& canvas, const char* what)
    {
        char name[160];
        std::snprintf(name, sizeof name, "%s\\board-%dx%d-%s-%s.png", artifactsFolder().c_str(),
                      canvas.width, canvas.height, what, buildLanguage());
        EXPECT_TRUE(canvas.savePng(name)) << name;
    }

    BoardScene scene;
    BoardRowMetrics metrics;
};

// The screens organisers put the board on: projectors and TVs of 16:9.
const struct {
    int W, H;
} screens[] = {{1280, 720}, {1600, 900}, {1920, 1080}, {2560, 1440}, {3840, 2160}};

// Where each column's texts stand with the shipped widths (80 280 130 140 80
// 140 130 130 130 130 80): aligned left, right or centred on a point given in
// design units from the left of the grid (cells) or of the header band
// (labels, which start 40 units further left, past the place column).
enum Align { ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTRE };
const int32_t shippedWidths[BOARD_COLUMN_COUNT] = {80, 280, 130, 140, 80, 140, 130, 130, 130, 130, 80};
const struct {
    Align align;
    int32_t cellX;
    int32_t labelX;
} columnTexts[BOARD_COLUMN_COUNT] = {
    {ALIGN_CENTRE, 40, 80},     // bike number
    {ALIGN_LEFT, 90, 130},      // name
    {ALIGN_LEFT, 370, 410},     // category
    {ALIGN_LEFT, 500, 540},     // club
    {ALIGN_RIGHT, 705, 745},    // laps
    {ALIGN_RIGHT, 840, 885},    // total time
    {ALIGN_RIGHT, 970, 1015},   // gap to the leader
    {ALIGN_RIGHT, 1100, 1145},  // gap to the previous rider
    {ALIGN_RIGHT, 1230, 1275},  // last lap
    {ALIGN_RIGHT, 1360, 1405},  // best lap
    {ALIGN_CENTRE, 1410, 1450}, // transponder
};

int32_t widthSum(int k)
{
    int32_t sum = 0;
    for (int i = 0; i < k; ++i) sum += shippedWidths[i];
    return sum;
}

// The shipped texts are dark on the light grid, the labels white on the dark band.
bool darkInk(COLORREF c) { return GetRValue(c) < 128 && GetGValue(c) < 128 && GetBValue(c) < 128; }
bool whiteInk(COLORREF c) { return GetRValue(c) > 200 && GetGValue(c) > 200 && GetBValue(c) > 200; }

// The first and past-the-last pixel columns of the area holding ink.
bool inkSpan(const Canvas& canvas, const RECT& area, bool (*ink)(COLORREF), int32_t* left, int32_t* right)
{
    *left = area.right;
    *right = area.left;
    for (int32_t y = area.top; y < area.bottom; ++y)
        for (int32_t x = area.left; x < area.right; ++x)
            if (ink(canvas.pixel(x, y))) {
                if (x < *left) *left = x;
                if (x + 1 > *right) *right = x + 1;
            }
    return *left < *right;
}

// A text found in `area` lies wholly inside it and stands at `anchor` as
// aligned, within `slack` pixels for the glyphs' side bearings.
void expectTextAt(const Canvas& canvas, const RECT& area, bool (*ink)(COLORREF), Align align,
                  int32_t anchor, int32_t slack)
{
    int32_t left, right;
    ASSERT_TRUE(inkSpan(canvas, area, ink, &left, &right)) << "no text";
    EXPECT_GT(left, area.left) << "text cut on the left";
    EXPECT_LT(right, area.right) << "text cut on the right";
    switch (align) {
    case ALIGN_LEFT:
        EXPECT_GE(left, anchor);
        EXPECT_LE(left, anchor + slack);
        break;
    case ALIGN_RIGHT:
        EXPECT_LE(right, anchor);
        EXPECT_GE(right, anchor - slack);
        break;
    case ALIGN_CENTRE:
        EXPECT_NEAR(anchor, (left + right) / 2, slack);
        break;
    }
}

TEST_F(BoardArtifactsTest, TwentyRidersNationalAndInternational)
{
    for (bool international : {false, true}) {
        fillRows(scene, international);
        std::strcpy(scene.title, international ? "Grand Prix des Nations - MX Open" : "Championnat régional - Open");
        for (const auto& screen : screens) {
            SCOPED_TRACE(testing::Message() << screen.W << "x" << screen.H << (international ? " international" : " national"));
            Canvas canvas(screen.W, screen.H, (COLORREF)scene.settings.colors[BOARD_COLOR_WINDOW]);
            const BoardPaintInput* in = place(canvas, GRID_SLOTS, 0, international);
            // The shipped look shows the whole grid on every screen of the
            // design's shape.
            EXPECT_EQ(GRID_SLOTS, metrics.rowsShown);
            drawResultsBoard(canvas.dc, in);
            GdiFlush();
            save(canvas, international ? "international" : "national");
            // The 20th rider's abandon flag: the last row is really on the board.
            const RECT& grid = in->layout.resultsGrid;
            const RECT lastRow = {grid.left, grid.top + 19 * metrics.rowHeight * screen.H / 900,
                                  grid.right + 40, grid.bottom};
            EXPECT_GT(canvas.count(lastRow, RGB(215, 0, 0)), 100);
            // Nothing drawn past the frame or outside the areas the window shows.
            RECT areas[BOARD_PAINT_AREA_COUNT];
            boardPaintAreas(in->layout, areas);
            EXPECT_EQ(0, canvas.countOutside(areas, BOARD_PAINT_AREA_COUNT,
                                             (COLORREF)scene.settings.colors[BOARD_COLOR_WINDOW]));
        }
    }
}

// Every label, every rider's place and every cell of the 20 rows shows at
// every size, whole and where its alignment puts it.
TEST_F(BoardArtifactsTest, EveryRowAndColumnStandsWhereItBelongsAtEverySize)
{
    ASSERT_EQ(0, std::memcmp(shippedWidths, scene.widths, sizeof shippedWidths)) << "the shipped widths changed";
    fillRows(scene, false);
    int32_t designRowsFit = -1;
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.W << "x" << screen.H);
        const int32_t W = screen.W, H = screen.H;
        Canvas canvas(W, H, (COLORREF)scene.settings.colors[BOARD_COLOR_WINDOW]);
        const BoardPaintInput* in = place(canvas, GRID_SLOTS, 0, false);
        if (designRowsFit < 0) designRowsFit = metrics.rowsFit;
        EXPECT_EQ(designRowsFit, metrics.rowsFit) << "the same rows fit on a screen of the same shape";
        ASSERT_EQ(GRID_SLOTS, metrics.rowsShown);
        drawResultsBoard(canvas.dc, in);
        GdiFlush();

        const int32_t slack = 2 + 3 * W / 1600;
        const RECT& band = in->layout.headerBand;
        const RECT& grid = in->layout.resultsGrid;
        const RECT& place = in->layout.positionColumn;
        const int32_t labelTop = band.top + 2, labelBottom = band.bottom - 1;
        {
            SCOPED_TRACE("label Pos");
            const RECT area = {band.left + 2, labelTop, band.left + W / 40 - 1, labelBottom};
            expectTextAt(canvas, area, whiteInk, ALIGN_CENTRE, band.left + W / 80, slack);
        }
        for (int k = 0; k < BOARD_COLUMN_COUNT; ++k) {
            SCOPED_TRACE(testing::Message() << "label of column " << k);
            const RECT area = {band.left + (40 + widthSum(k)) * W / 1600 + 2, labelTop,
                               band.left + (40 + widthSum(k + 1)) * W / 1600 - 1, labelBottom};
            expectTextAt(canvas, area, whiteInk, columnTexts[k].align,
                         band.left + columnTexts[k].labelX * W / 1600, slack);
        }
        {
            SCOPED_TRACE("label Fin");
            const RECT area = {band.left + (40 + widthSum(11)) * W / 1600 + 2, labelTop, band.right - 1, labelBottom};
            expectTextAt(canvas, area, whiteInk, ALIGN_CENTRE, band.left + (widthSum(11) + 58) * W / 1600, slack);
        }

        for (int32_t i = 0; i < GRID_SLOTS; ++i) {
            const int32_t top = grid.top + i * metrics.rowHeight * H / 900 + 2;
            const int32_t bottom = grid.top + (i + 1) * metrics.rowHeight * H / 900 - 1;
            {
                SCOPED_TRACE(testing::Message() << "place of row " << i);
                const RECT area = {place.left + 2, top, place.right - 1, bottom};
                expectTextAt(canvas, area, darkInk, ALIGN_CENTRE, place.left + W / 80, slack);
            }
            for (int k = 0; k < BOARD_COLUMN_COUNT; ++k) {
                // The leader has no gaps.
                if (i == 0 && (k == 6 || k == 7)) continue;
                SCOPED_TRACE(testing::Message() << "row " << i << ", column " << k);
                const RECT area = {grid.left + widthSum(k) * W / 1600 + 2, top,
                                   grid.left + widthSum(k + 1) * W / 1600 - 1, bottom};
                expectTextAt(canvas, area, darkInk, columnTexts[k].align,
                             grid.left + columnTexts[k].cellX * W / 1600, slack);
            }
        }
    }
}

// Dark pixels of a line of text in a face and weight, at a character height
// of 40 (the faces' cells differ).
int inkOf(const char* face, int32_t weight)
{
    Canvas canvas(600, 80, RGB(255, 255, 255));
    LOGFONTA font = plainLogFont(face, -40);
    font.lfWeight = weight;
    HFONT created = CreateFontIndirectA(&font);
    HGDIOBJ previous = SelectObject(canvas.dc, created);
    TextOutA(canvas.dc, 5, 5, "Brenvik 0123", 12);
    GdiFlush();
    SelectObject(canvas.dc, previous);
    DeleteObject(created);
    int dark = 0;
    for (int y = 0; y < canvas.height; ++y)
        for (int x = 0; x < canvas.width; ++x)
            if (darkInk(canvas.pixel(x, y))) ++dark;
    return dark;
}

// The place numbers, the clock and the watermark are drawn in "Arial
// Black": the pictures must show a face heavier than bold, as the public
// sees it on Windows, not a thin fallback.
TEST_F(BoardArtifactsTest, ArialBlackIsHeavierThanBold)
{
    const int heavy = inkOf("Arial Black", 0);
    const int bold = inkOf("Arial", 700);
    EXPECT_GT(heavy, bold + bold / 20) << "Arial Black " << heavy << " dark pixels, Arial bold " << bold;
}

TEST_F(BoardArtifactsTest, NoRidersAndScrolledToTheEnd)
{
    fillRows(scene, false);
    for (const auto& screen : screens) {
        SCOPED_TRACE(testing::Message() << screen.W << "x" << screen.H);
        {
            Canvas canvas(screen.W, screen.H, (COLORREF)scene.settings.colors[BOARD_COLOR_WINDOW]);
            drawResultsBoard(canvas.dc, place(canvas, 0, 0, false));
            GdiFlush();
            save(canvas, "no-riders");
            EXPECT_EQ(0, metrics.rowsShown);
        }
        // Larger column fonts: fewer rows fit, the bar scrolls to the last riders.
        const BoardScene saved = scene;
        for (int k = 3; k < DISPLAY_FONT_COUNT; ++k) scene.settings.fonts[k].height = -28;
        Canvas canvas(screen.W, screen.H, (COLORREF)scene.settings.colors[BOARD_COLOR_WINDOW]);
        place(canvas, GRID_SLOTS, 0, false);
        ASSERT_LT(metrics.rowsFit, GRID_SLOTS);
        const BoardPaintInput* in = place(canvas, GRID_SLOTS, GRID_SLOTS - metrics.rowsFit, false);
        drawResultsBoard(canvas.dc, in);
        GdiFlush();
        save(canvas, "scrolled-to-end");
        // The retired rider of row 20 is the last line shown.
        const int32_t last = metrics.rowsShown - 1;
        const RECT& grid = in->layout.resultsGrid;
        const RECT lastRow = {grid.left, grid.top + last * metrics.rowHeight * screen.H / 900, grid.right + 40, grid.bottom};
        EXPECT_GT(canvas.count(lastRow, RGB(215, 0, 0)), 100);
        scene = saved;
    }
}

}  // namespace
