// The closing report's page painted off-screen, and the report image saved
// from it: the .bmp file's layout at each depth and the JPEG copy. The page
// of two categories is kept in build/artifacts for a person to judge.
#include <gtest/gtest.h>
#include <windows.h>

#include <FreeImage.h>

#include <cstring>
#include <string>

#include "board_canvas.h"
#include "files/text_fields.h"
#include "results/closing_report.h"
#include "results/report_image.h"
#include "results/report_page.h"
#include "test_support.h"

namespace {

const COLORREF WHITE = RGB(255, 255, 255);
const COLORREF BLACK = RGB(0, 0, 0);
const COLORREF FLAG_BLUE = RGB(0, 0, 200);

ClosureReport report;

void addRider(int slot, const char* name, const char* bike, const char* club, const char* category,
              int32_t laps, int32_t totalMs, int32_t bestLapMs, int32_t retired)
{
    ReportRow& r = report.rows[slot];
    copyFixedText(r.name, sizeof r.name, name);
    copyFixedText(r.bikeNumber, sizeof r.bikeNumber, bike);
    copyFixedText(r.club, sizeof r.club, club);
    copyFixedText(r.category, sizeof r.category, category);
    r.laps = laps;
    r.totalMs = totalMs;
    r.bestLapMs = bestLapMs;
    r.lastLapMs = bestLapMs;
    r.retired = retired;
}

// MX2 with three riders, then MX1 with two, classified by laps and time.
void twoCategories(int32_t international)
{
    std::memset(&report, 0, sizeof report);
    for (ReportRow& row : report.rows) std::strcpy(row.name, "(NA)");
    addRider(0, "DUBOIS Arnaud", "44", international ? "FRA" : "MC Ernée", "MX2", 12, 1502011,
             104005, 0);
    addRider(1, "LEMAIRE Julien", "12", international ? "FRA" : "MC Valence", "MX1", 12, 1474512,
             101874, 0);
    addRider(2, "HOFFMANN Lukas", "91", international ? "GER" : "MSC Halle", "MX2", 12, 1504511,
             104398, 0);
    addRider(3, "GARCIA Sergio", "118", international ? "ESP" : "MC Bellpuig", "MX2", 11, 1490264,
             106004, 0);
    addRider(4, "VAN DAMME Pieter", "7", international ? "BEL" : "MC Lommel", "MX1", 4, 480003,
             104988, 1);
    copyFixedText(report.title.raceName, RACE_NAME_WIDTH, international ? "i_n_t_Coupe A/B" : "Coupe A/B");
    deriveRaceTitle(report.title);
    std::strcpy(report.details.championship, "Championnat de Normandie");
    std::strcpy(report.details.circuit, "Saint-Jean");
    std::strcpy(report.details.raceDate, "12/05/2024");
    std::strcpy(report.details.raceDirector, "M. Lefèvre");
    std::strcpy(report.details.organisingClub, "MC Saint-Jean");
    std::strcpy(report.durations.raceMode, RACE_MODE_BY_TIME);
    report.durations.durationMinutes = 20;
    std::strcpy(report.options.ranking, RANKING_LAPS_AND_TIME);
    std::strcpy(report.options.endRuleTime, "FINTEMPSFaire2Tours");
    report.points = {20, 3, 2, 2, 1, 1, 0};
    classifyClosureReport(&report);
}

// The screen page as the dialog shows it, copied where its pixels can be read.
struct RenderedPage {
    Canvas reference{8, 8, WHITE};
    Canvas page{REPORT_PAGE_WIDTH, REPORT_PAGE_HEIGHT, RGB(1, 1, 1)};
    HBITMAP bitmap = NULL;

    RenderedPage()
    {
        bitmap = renderReportPage(reference.dc, &report);
        HDC memory = CreateCompatibleDC(reference.dc);
        HGDIOBJ previous = SelectObject(memory, bitmap);
        BitBlt(page.dc, 0, 0, REPORT_PAGE_WIDTH, REPORT_PAGE_HEIGHT, memory, 0, 0, SRCCOPY);
        SelectObject(memory, previous);
        DeleteDC(memory);
        GdiFlush();
    }
    ~RenderedPage() { DeleteObject(bitmap); }

    // A pixel at page coordinates (the dialog's client pixels).
    COLORREF at(int x, int y) const { return page.pixel(x - REPORT_PAGE_LEFT, y - REPORT_PAGE_TOP); }
    // Pixels of colour c across the page's width on line y, away from the edges.
    int across(int y, COLORREF c) const
    {
        const int top = y - REPORT_PAGE_TOP;
        return page.count({4, top, REPORT_PAGE_WIDTH - 4, top + 1}, c);
    }
};

const int L = REPORT_PAGE_LEFT;
const int T = REPORT_PAGE_TOP;
const int B = REPORT_PAGE_BOTTOM;

class ReportPageTest : public TempFolderTest {};

TEST_F(ReportPageTest, TwoCategoriesAtTheirPlaces)
{
    twoCategories(0);
    ASSERT_EQ(2, report.categoryCount);
    ASSERT_EQ(117, reportCategoryBase(&report, 1));
    RenderedPage p;
    ASSERT_NE(nullptr, p.bitmap);
    ASSERT_TRUE(p.page.savePng(artifactsFolder() + "\\report-page-two-categories-" +
                               buildLanguage() + ".png"));

    // Bands of the two categories; odd places shaded, even places white.
    for (int base : {0, 117}) {
        EXPECT_EQ(REPORT_SCREEN_BAND, p.at(L + 4, T + base + 124)) << base;
        EXPECT_EQ(REPORT_SCREEN_BAND, p.at(L + 640, T + base + 138)) << base;
        EXPECT_EQ(WHITE, p.at(L + 4, T + base + 140)) << base;
        EXPECT_EQ(REPORT_SHADED_ROW, p.at(L + 4, T + base + 148)) << base;
        EXPECT_EQ(REPORT_SHADED_ROW, p.at(L + 4, T + base + 165)) << base;
        EXPECT_EQ(WHITE, p.at(L + 4, T + base + 170)) << base;
    }
    EXPECT_EQ(REPORT_SHADED_ROW, p.at(L + 640, T + 184));  // place 3 of the first
    EXPECT_EQ(WHITE, p.at(L + 640, T + 117 + 184));         // the second has two places
    // Black lines across: under the title, under the race values, between the
    // categories, above the footer.
    for (int y : {T + 21, T + 90, T + 90 + 117, B - 40})
        EXPECT_GT(p.across(y - 1, BLACK) + p.across(y, BLACK) + p.across(y + 1, BLACK), 600) << y;
    // No line after the last category (it would stand at T + 90 + 216).
    EXPECT_LT(p.across(T + 305, BLACK) + p.across(T + 306, BLACK) + p.across(T + 307, BLACK), 50);
    // Text in the heads of each band and on the rows of the last category
    // (canvas pixels are the page's less its top-left corner).
    for (int base : {0, 117}) {
        RECT heads = {30, base + 124, 640, base + 139};
        EXPECT_GT(p.page.count(heads, BLACK), 40) << base;
    }
    RECT lastRows = {4, 117 + 150, 640, 117 + 150 + 2 * 18};
    EXPECT_GT(p.page.count(lastRows, BLACK), 100);
}

TEST_F(ReportPageTest, NoCategoryLeavesOnlyTheFrame)
{
    twoCategories(0);
    clearReportRows(report.rows);
    for (ReportRow& row : report.rows) std::strcpy(row.name, "(NA)");
    classifyClosureReport(&report);
    ASSERT_EQ(0, report.categoryCount);
    RenderedPage p;
    RECT all = {0, 0, REPORT_PAGE_WIDTH, REPORT_PAGE_HEIGHT};
    EXPECT_EQ(0, p.page.count(all, REPORT_SCREEN_BAND));
    EXPECT_EQ(0, p.page.count(all, REPORT_SHADED_ROW));
    EXPECT_GT(p.across(T + 89, BLACK) + p.across(T + 90, BLACK) + p.across(T + 91, BLACK), 600);
    RECT body = {4, 100, REPORT_PAGE_WIDTH - 4, B - 50 - T};
    EXPECT_EQ(0, p.page.count(body, BLACK));
}

// A race without a name stores "2" (international: "i_n_t_2"); the page
// shows no title for it, as the board does.
TEST_F(ReportPageTest, AnUnnamedRaceShowsNoTitle)
{
    // The value's line in canvas pixels (the page less its corner); the
    // Spanish label's colon reaches into it, so each page is compared with
    // the page of an empty title.
    const int x = screenPageStyle().valueX;
    const RECT title = {x, 43, x + 200, 43 + 16};
    auto titlePixels = [&](const char* stored) {
        twoCategories(0);
        copyFixedText(report.title.raceName, RACE_NAME_WIDTH, stored);
        deriveRaceTitle(report.title);
        RenderedPage p;
        EXPECT_NE(nullptr, p.bitmap) << stored;
        return p.page.count(title, BLACK);
    };
    const int empty = titlePixels("");
    EXPECT_GT(titlePixels("Coupe A/B"), empty + 20);
    EXPECT_EQ(empty, titlePixels("2"));
    EXPECT_EQ(empty, titlePixels("i_n_t_2"));
}

TEST_F(ReportPageTest, InternationalRaceDrawsTheFlagBesideTheNationCode)
{
    ASSERT_TRUE(CreateDirectoryA("paysDrapeaux", NULL));
    writeBandsBmp("paysDrapeaux/FRA.bmp", 32, 24, {FLAG_BLUE}, false);
    twoCategories(1);
    ASSERT_EQ(1, report.title.international);
    RenderedPage p;
    // The MX2 leader, from France, in the first row of the first category.
    EXPECT_STREQ("FRA", report.rows[0].club);
    EXPECT_EQ(FLAG_BLUE, p.at(L + 235, T + 150));
    EXPECT_EQ(FLAG_BLUE, p.at(L + 254, T + 162));
    EXPECT_NE(FLAG_BLUE, p.at(L + 255, T + 156));
    // A nation without a flag file draws nothing there.
    EXPECT_NE(FLAG_BLUE, p.at(L + 240, T + 150 + 18 + 5));
}

// ---- the report image ----

uint32_t le32(const std::string& b, size_t at)
{
    return (uint8_t)b[at] | (uint8_t)b[at + 1] << 8 | (uint8_t)b[at + 2] << 16 |
           (uint32_t)(uint8_t)b[at + 3] << 24;
}
uint16_t le16(const std::string& b, size_t at) { return (uint16_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8); }

// A 645 x 640 DIB section of the given depth (grey palette below 24 bits).
HBITMAP pageOfDepth(int bits)
{
    struct {
        BITMAPINFOHEADER h;
        RGBQUAD colors[256];
    } info;
    std::memset(&info, 0, sizeof info);
    info.h.biSize = sizeof info.h;
    info.h.biWidth = REPORT_PAGE_WIDTH;
    info.h.biHeight = REPORT_PAGE_HEIGHT;
    info.h.biPlanes = 1;
    info.h.biBitCount = (WORD)bits;
    for (int i = 0; i < 256; ++i) info.colors[i] = {(BYTE)i, (BYTE)i, (BYTE)i, 0};
    void* pixels = nullptr;
    return CreateDIBSection(NULL, (BITMAPINFO*)&info, DIB_RGB_COLORS, &pixels, NULL, 0);
}

TEST_F(ReportPageTest, BitmapFileLayoutAtEachDepth)
{
    Canvas reference(8, 8, WHITE);
    const struct {
        int bits;
        uint32_t fileSize;
        uint32_t pixelsAt;
        uint32_t colors;
    } cases[] = {
        {32, 1651254, 54, 0},
        {24, 54 + 1239040, 54, 0},
        {8, 1078 + 648 * 640, 1078, 256},
    };
    for (const auto& c : cases) {
        HBITMAP page = pageOfDepth(c.bits);
        ASSERT_NE(nullptr, page) << c.bits;
        ASSERT_EQ(1, writeReportBitmap(reference.dc, page, "page.bmp")) << c.bits;
        DeleteObject(page);
        const std::string b = readBytes("page.bmp");
        ASSERT_EQ(c.fileSize, b.size()) << c.bits;
        EXPECT_EQ("BM", b.substr(0, 2));
        EXPECT_EQ(c.fileSize, le32(b, 2));
        EXPECT_EQ(0u, le32(b, 6));  // both reserved words
        EXPECT_EQ(c.pixelsAt, le32(b, 10));
        EXPECT_EQ(40u, le32(b, 14));
        EXPECT_EQ(645u, le32(b, 18));
        EXPECT_EQ(640u, le32(b, 22));
        EXPECT_EQ(1, le16(b, 26));
        EXPECT_EQ(c.bits, le16(b, 28));
        EXPECT_EQ(0u, le32(b, 30));
        EXPECT_EQ(c.fileSize - c.pixelsAt, le32(b, 34));
        EXPECT_EQ(0u, le32(b, 38));
        EXPECT_EQ(0u, le32(b, 42));
        EXPECT_EQ(c.colors, le32(b, 46));
        EXPECT_EQ(0u, le32(b, 50));
        if (c.colors) {
            EXPECT_EQ(std::string("\x80\x80\x80\0", 4), b.substr(54 + 4 * 128, 4));
        }
    }
}

// The JPEG's frame size, from its first start-of-frame marker.
bool jpegSize(const std::string& j, int* width, int* height)
{
    size_t at = 2;
    while (at + 9 < j.size() && (uint8_t)j[at] == 0xFF) {
        const uint8_t marker = (uint8_t)j[at + 1];
        const size_t length = (size_t)((uint8_t)j[at + 2] << 8 | (uint8_t)j[at + 3]);
        if (marker >= 0xC0 && marker <= 0xC2) {
            *height = (uint8_t)j[at + 5] << 8 | (uint8_t)j[at + 6];
            *width = (uint8_t)j[at + 7] << 8 | (uint8_t)j[at + 8];
            return true;
        }
        at += 2 + length;
    }
    return false;
}

TEST_F(ReportPageTest, ReportImagesOfThePageBmpRowsBottomUpAndJpeg)
{
    twoCategories(0);
    Canvas reference(8, 8, WHITE);
    HBITMAP page = renderReportPage(reference.dc, &report);
    ASSERT_NE(nullptr, page);
    // A marker at the page's top-left corner must be stored in the last row.
    const COLORREF MARKER = RGB(1, 2, 3);
    HDC memory = CreateCompatibleDC(reference.dc);
    HGDIOBJ previous = SelectObject(memory, page);
    SetPixel(memory, 0, 0, MARKER);
    SelectObject(memory, previous);
    DeleteDC(memory);

    ASSERT_EQ(REPORT_IMAGE_DONE, writeReportImages(reference.dc, page));
    DeleteObject(page);
    const std::string bmp = readBytes(REPORT_BMP_PATH);
    ASSERT_EQ(1651254u, bmp.size());
    const size_t rowBytes = 645 * 4;
    const std::string lastRowFirstPixel = bmp.substr(54 + 639 * rowBytes, 3);
    EXPECT_EQ(std::string("\x03\x02\x01", 3), lastRowFirstPixel);
    EXPECT_NE(std::string("\x03\x02\x01", 3), bmp.substr(54, 3));

    const std::string jpeg = readBytes(REPORT_JPEG_PATH);
    ASSERT_GT(jpeg.size(), 1000u);
    EXPECT_EQ("\xFF\xD8", jpeg.substr(0, 2));
    int width = 0, height = 0;
    ASSERT_TRUE(jpegSize(jpeg, &width, &height));
    EXPECT_EQ(645, width);
    EXPECT_EQ(640, height);
}

TEST_F(ReportPageTest, EachImageStepReportsItsFailure)
{
    Canvas reference(8, 8, WHITE);
    EXPECT_EQ(REPORT_IMAGE_NO_PICTURE, writeReportImages(reference.dc, NULL));
    EXPECT_EQ(0, writeReportBitmap(reference.dc, NULL, "page.bmp"));

    HBITMAP page = pageOfDepth(24);
    // A file where the folder should be: no .bmp can be written.
    writeBytes("WebResults", "not a folder");
    EXPECT_EQ(REPORT_IMAGE_NO_BMP, writeReportImages(reference.dc, page));
    DeleteFileA("WebResults");

    // A .bmp that is not a picture, and a JPEG that cannot be created.
    writeBytes("broken.bmp", "BM not really");
    EXPECT_EQ(0, convertReportImageToJpeg("broken.bmp", "broken.JPEG"));
    EXPECT_EQ(0, convertReportImageToJpeg("missing.bmp", "missing.JPEG"));
    ASSERT_EQ(1, writeReportBitmap(reference.dc, page, "good.bmp"));
    EXPECT_EQ(0, convertReportImageToJpeg("good.bmp", "no such folder/out.JPEG"));
    EXPECT_EQ(1, convertReportImageToJpeg("good.bmp", "out.JPEG"));
    DeleteObject(page);
}

// The JPEG goes through a temporary file now: its bytes are still those the
// library saves for the picture.
TEST_F(ReportPageTest, JpegIsWhatTheLibrarySaves)
{
    Canvas reference(8, 8, WHITE);
    HBITMAP page = pageOfDepth(24);
    ASSERT_EQ(1, writeReportBitmap(reference.dc, page, "page.bmp"));
    DeleteObject(page);
    writeBytes("page.JPEG", "the previous report");
    ASSERT_EQ(1, convertReportImageToJpeg("page.bmp", "page.JPEG"));

    FreeImage_Initialise(FALSE);
    FIBITMAP* loaded = FreeImage_Load(FIF_BMP, "page.bmp", 0);
    ASSERT_NE(nullptr, loaded);
    FIBITMAP* converted = FreeImage_ConvertTo24Bits(loaded);
    ASSERT_NE(nullptr, converted);
    EXPECT_TRUE(FreeImage_Save(FIF_JPEG, converted, "direct.JPEG", 0));
    FreeImage_Unload(converted);
    FreeImage_Unload(loaded);
    FreeImage_DeInitialise();
    const std::string jpeg = readBytes("page.JPEG");
    EXPECT_GT(jpeg.size(), 1000u);
    EXPECT_TRUE(readBytes("direct.JPEG") == jpeg);
}

}  // namespace
