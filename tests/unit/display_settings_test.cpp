#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/display_settings.h"
#include "test_support.h"

namespace {

class DisplaySettingsTest : public TempFolderTest {
protected:
    DisplaySettingsTest() { withSubfolder("Private"); }
};

// The record and the custom colours between guard bytes.
const unsigned char GUARD = 0xA7;
struct Guarded {
    unsigned char before[64];
    DisplaySettings settings;
    unsigned char between[64];
    COLORREF custom[DISPLAY_CUSTOM_COLOR_COUNT];
    unsigned char after[64];
    void fill() { std::memset(this, GUARD, sizeof *this); }
    bool guardsIntact() const
    {
        for (int i = 0; i < 64; ++i)
            if (before[i] != GUARD || between[i] != GUARD || after[i] != GUARD) return false;
        return true;
    }
};

struct Sample {
    DisplaySettings settings;
    COLORREF custom[DISPLAY_CUSTOM_COLOR_COUNT];
};

// Values that differ everywhere, so a shifted field shows.
Sample makeSample(int seed, const char* face, const char* logo)
{
    Sample s;
    std::memset(&s, 0, sizeof s);
    s.settings.style = seed % 2;
    for (int i = 0; i < DISPLAY_COLUMN_COUNT; ++i) s.settings.columnWidths[i] = 50 + 10 * i + seed;
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) {
        BoardFont& f = s.settings.fonts[i];
        std::snprintf(f.face, sizeof f.face, "%s", i == 5 ? face : "Arial");
        f.height = -(10 + i + seed);  // negative, as the font chooser gives
        f.weight = i % 2 ? 700 : 400;
        f.italic = i == 3;
        f.underline = i == 4 ? 255 : 0;
        f.strikeOut = i == 6;
        s.settings.fontColors[i] = 0x010203 * (i + 1) + seed;
    }
    for (int i = 0; i < DISPLAY_COLOR_COUNT; ++i) s.settings.colors[i] = 0x030201 * (i + 7) + seed;
    s.settings.colors[BOARD_COLOR_BACKGROUND] = 16777215;  // white
    std::snprintf(s.settings.logoPath, sizeof s.settings.logoPath, "%s", logo);
    for (int i = 0; i < DISPLAY_CUSTOM_COLOR_COUNT; ++i) s.custom[i] = RGB(i * 16, 255 - i, seed);
    s.custom[15] = 0x80000001;  // above INT32_MAX as a COLORREF
    return s;
}

void expectSame(const Sample& want, const DisplaySettings& got, const COLORREF* custom)
{
    const DisplaySettings& w = want.settings;
    EXPECT_EQ(w.style, got.style);
    EXPECT_STREQ(w.logoPath, got.logoPath);
    for (int i = 0; i < DISPLAY_COLUMN_COUNT; ++i)
        EXPECT_EQ(w.columnWidths[i], got.columnWidths[i]) << "width " << i;
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) {
        SCOPED_TRACE(testing::Message() << "font " << i);
        EXPECT_STREQ(w.fonts[i].face, got.fonts[i].face);
        EXPECT_EQ(w.fonts[i].height, got.fonts[i].height);
        EXPECT_EQ(w.fonts[i].weight, got.fonts[i].weight);
        EXPECT_EQ(w.fonts[i].italic, got.fonts[i].italic);
        EXPECT_EQ(w.fonts[i].underline, got.fonts[i].underline);
        EXPECT_EQ(w.fonts[i].strikeOut, got.fonts[i].strikeOut);
        EXPECT_EQ(w.fontColors[i], got.fontColors[i]);
    }
    for (int i = 0; i < DISPLAY_COLOR_COUNT; ++i)
        EXPECT_EQ(w.colors[i], got.colors[i]) << "colour " << i;
    for (int i = 0; i < DISPLAY_CUSTOM_COLOR_COUNT; ++i)
        EXPECT_EQ(want.custom[i], custom[i]) << "custom colour " << i;
}

int countTabEndedLines(const std::string& bytes)
{
    int lines = 0;
    for (size_t at = bytes.find("\t\r\n"); at != std::string::npos; at = bytes.find("\t\r\n", at + 3))
        ++lines;
    return lines;
}

// ---- round trips ----

TEST_F(DisplaySettingsTest, RoundTripTable)
{
    const std::string face31(31, 'F');
    const std::string logo259 = "C:\\" + std::string(256, 'l');
    struct Case {
        const char* what;
        int seed;
        std::string face, logo;
    };
    const Case cases[] = {
        {"blank in a face name, empty logo", 1, "Arial Black", ""},
        {"logo path with blanks and an accent", 2, "Times New Roman", "C:\\Mes images\\logo été.bmp"},
        {"longest face and logo", 3, face31, logo259},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Sample written = makeSample(c.seed, c.face.c_str(), c.logo.c_str());
        ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, written.settings, written.custom));
        static Guarded g;
        g.fill();
        ASSERT_EQ(1, readDisplaySettings(DISPLAY_SETTINGS_FILE, &g.settings, g.custom));
        expectSame(written, g.settings, g.custom);
        EXPECT_TRUE(g.guardsIntact());
    }
}

TEST_F(DisplaySettingsTest, WrittenFileIsTwelveTabEndedLines)
{
    const Sample s = makeSample(0, "Arial Black", "");
    ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, s.settings, s.custom));
    const std::string bytes = readBytes(DISPLAY_SETTINGS_FILE);
    EXPECT_EQ(12, countTabEndedLines(bytes));
    // Style, then an empty logo as a TAB alone, then the faces.
    EXPECT_EQ(0, bytes.compare(0, 7 + 12, "0\t\r\n\t\r\nArial\tArial\t"));
    EXPECT_NE(std::string::npos, bytes.find("\tArial Black\t"));
    EXPECT_NE(std::string::npos, bytes.find("\t16777215\t"));
    // The COLORREF above INT32_MAX is written as the signed 32-bit number.
    EXPECT_NE(std::string::npos, bytes.find("\t-2147483647\t\r\n"));
    EXPECT_EQ(bytes.size() - 3, bytes.rfind("\t\r\n"));

    // A .scrn2 copy is the same format under another name.
    ASSERT_EQ(1, writeDisplaySettings("copie.scrn2", s.settings, s.custom));
    EXPECT_EQ(bytes, readBytes("copie.scrn2"));
}

// ---- hostile files ----

// The record with lines 1..lines of the file from `read` and the rest from
// `held`, line by line of the format (1 style, 2 logo, 3 faces, 4..8 the
// font numbers, 9 font colours, 10 colours, 11 widths, 12 custom colours).
Sample firstLinesOf(const Sample& read, const Sample& held, int lines)
{
    Sample s = held;
    DisplaySettings& d = s.settings;
    const DisplaySettings& r = read.settings;
    if (lines >= 1) d.style = r.style;
    if (lines >= 2) std::memcpy(d.logoPath, r.logoPath, sizeof d.logoPath);
    int32_t BoardFont::*const numbers[5] = {&BoardFont::height, &BoardFont::weight,
                                            &BoardFont::italic, &BoardFont::underline,
                                            &BoardFont::strikeOut};
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) {
        if (lines >= 3) std::memcpy(d.fonts[i].face, r.fonts[i].face, BOARD_FONT_FACE_WIDTH);
        for (int f = 0; f < 5; ++f)
            if (lines >= 4 + f) d.fonts[i].*numbers[f] = r.fonts[i].*numbers[f];
        if (lines >= 9) d.fontColors[i] = r.fontColors[i];
    }
    if (lines >= 10) std::memcpy(d.colors, r.colors, sizeof d.colors);
    if (lines >= 11) std::memcpy(d.columnWidths, r.columnWidths, sizeof d.columnWidths);
    if (lines >= 12) std::memcpy(s.custom, read.custom, sizeof s.custom);
    return s;
}

// The file read over the held values between guard bytes (which must stay
// intact): the reader's result, never complete, and the record as expected.
void expectReadOverHeld(const std::string& file, const Sample& held, int result,
                        const Sample& expected)
{
    writeBytes(DISPLAY_SETTINGS_FILE, file);
    static Guarded g;
    g.fill();
    g.settings = held.settings;
    std::memcpy(g.custom, held.custom, sizeof g.custom);
    int32_t complete = 7;
    EXPECT_EQ(result, readDisplaySettings(DISPLAY_SETTINGS_FILE, &g.settings, g.custom, &complete));
    EXPECT_EQ(0, complete);
    expectSame(expected, g.settings, g.custom);
    EXPECT_TRUE(g.guardsIntact());
}

// A file cut short (the exit rewrites it: a power cut while closing) or
// damaged gives every value read before the cut; the fields after it keep
// what they held. The file opened, so the result is 1; only a whole file is
// complete.
TEST_F(DisplaySettingsTest, ShortOrDamagedFileKeepsWhatItReadAndTheRestAsItWas)
{
    const Sample inFile = makeSample(4, "Arial Black", "logo.bmp");
    Sample held = makeSample(9, "Verdana", "held.bmp");
    for (BoardFont& f : held.settings.fonts) std::strcpy(f.face, "Verdana");
    ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, inFile.settings, inFile.custom));
    const std::string good = readBytes(DISPLAY_SETTINGS_FILE);
    // The file up to the end of line n.
    auto upToLine = [&](int n) {
        size_t at = 0;
        for (int i = 0; i < n; ++i) at = good.find("\r\n", at) + 2;
        return good.substr(0, at);
    };
    const size_t faceLine = good.find("Arial");
    std::string thirteenFaces;
    for (int i = 0; i < 13; ++i) thirteenFaces += "Arial\t";
    thirteenFaces += "\r\n";
    const std::string twelve = "4\t5\t6\t7\t8\t9\t10\t11\t12\t13\t14\t15\t16\t\r\n";

    struct Case {
        std::string what;
        std::string file;
        Sample expected;
    };
    std::vector<Case> cases = {
        {"cut inside the logo line", "1\t\r\nlogo", firstLinesOf(inFile, held, 1)},
        {"cut inside the face line", good.substr(0, faceLine + 20), firstLinesOf(inFile, held, 2)},
        {"face line with 13 faces", good.substr(0, faceLine) + thirteenFaces + good.substr(upToLine(3).size()),
         firstLinesOf(inFile, held, 12)},
        {"last custom colour missing", good.substr(0, good.rfind('\t', good.size() - 4) + 1),
         firstLinesOf(inFile, held, 12)},
        {"a number that is not one", upToLine(11) + "1\t2\tx3\t" + twelve, firstLinesOf(inFile, held, 11)},
        {"a number out of range", upToLine(11) + "99999999999\t2\t3\t" + twelve,
         firstLinesOf(inFile, held, 11)},
    };
    std::strcpy(cases[0].expected.settings.logoPath, "logo");
    cases[0].expected.settings.style = 1;
    for (int i = 0; i < 3; ++i) std::strcpy(cases[1].expected.settings.fonts[i].face, "Arial");
    std::strcpy(cases[1].expected.settings.fonts[3].face, "Ar");  // ended by the end of the file
    for (int i = 0; i < 13; ++i) std::strcpy(cases[2].expected.settings.fonts[i].face, "Arial");
    std::strcpy(cases[2].expected.settings.fonts[13].face, "Verdana");  // the face it lacks
    cases[3].expected.custom[15] = held.custom[15];
    cases[4].expected.custom[0] = 1;
    cases[4].expected.custom[1] = 2;
    for (int lines = 1; lines <= 11; ++lines)
        cases.push_back({"cut after line " + std::to_string(lines), upToLine(lines),
                         firstLinesOf(inFile, held, lines)});

    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectReadOverHeld(c.file, held, 1, c.expected);
    }

    // The whole file is complete.
    writeBytes(DISPLAY_SETTINGS_FILE, good);
    static Guarded g;
    g.fill();
    int32_t complete = 7;
    EXPECT_EQ(1, readDisplaySettings(DISPLAY_SETTINGS_FILE, &g.settings, g.custom, &complete));
    EXPECT_EQ(1, complete);
}

// A file that opens but holds not even the style (empty, the NULs a power
// cut leaves in blocks never written, text of another kind) gives the board
// nothing: it is refused as a missing file is, and nothing changes, not even
// a held value beyond the bounds.
TEST_F(DisplaySettingsTest, FileWithNoValueIsRefusedAndChangesNothing)
{
    Sample held = makeSample(9, "Verdana", "held.bmp");
    held.settings.columnWidths[0] = DISPLAY_COLUMN_WIDTH_MAX + 500;
    const struct Case {
        const char* what;
        std::string file;
    } cases[] = {
        {"empty", ""},
        {"all NUL", std::string(4096, '\0')},
        {"blank lines", "\r\n\r\n\t\r\n"},
        {"not a number", "garbage\r\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        expectReadOverHeld(c.file, held, 0, held);
    }
}

TEST_F(DisplaySettingsTest, OverLongTextsAreCutAndTheRestStillReads)
{
    const Sample s = makeSample(5, "Arial", "logo.bmp");
    ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, s.settings, s.custom));
    std::string file = readBytes(DISPLAY_SETTINGS_FILE);
    // Logo of 400 characters and face 0 of 80.
    file.replace(file.find("logo.bmp"), 8, std::string(400, 'L'));
    file.replace(file.find("Arial"), 5, std::string(80, 'F'));
    writeBytes(DISPLAY_SETTINGS_FILE, file);

    static Guarded g;
    g.fill();
    ASSERT_EQ(1, readDisplaySettings(DISPLAY_SETTINGS_FILE, &g.settings, g.custom));
    EXPECT_EQ(std::string(DISPLAY_LOGO_PATH_WIDTH - 1, 'L'), g.settings.logoPath);
    EXPECT_EQ(std::string(BOARD_FONT_FACE_WIDTH - 1, 'F'), g.settings.fonts[0].face);
    Sample expected = s;
    std::strcpy(expected.settings.logoPath, g.settings.logoPath);
    std::strcpy(expected.settings.fonts[0].face, g.settings.fonts[0].face);
    expectSame(expected, g.settings, g.custom);
    EXPECT_TRUE(g.guardsIntact());
}

// A style written by hand without its TAB ("1" then the line end), or with
// blanks after it, still leaves the logo line for the logo.
TEST_F(DisplaySettingsTest, StyleLineWithoutItsTabKeepsTheLogoLine)
{
    const Sample s = makeSample(1, "Arial", "C:\\logos\\club.bmp");
    ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, s.settings, s.custom));
    const std::string good = readBytes(DISPLAY_SETTINGS_FILE);
    ASSERT_EQ(0, good.compare(0, 4, "1\t\r\n"));
    for (const char* first : {"1\r\n", "1\n", "1  \t\r\n"}) {
        SCOPED_TRACE(first);
        writeBytes(DISPLAY_SETTINGS_FILE, first + good.substr(4));
        static Guarded g;
        g.fill();
        ASSERT_EQ(1, readDisplaySettings(DISPLAY_SETTINGS_FILE, &g.settings, g.custom));
        expectSame(s, g.settings, g.custom);
    }
}

TEST_F(DisplaySettingsTest, NumbersNeedOnlyTheirOrderFromLineFour)
{
    const Sample s = makeSample(6, "Arial", "");
    ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, s.settings, s.custom));
    std::string file = readBytes(DISPLAY_SETTINGS_FILE);
    // Lines 4 to 12 joined into one line of blanks; no line end at the end.
    const size_t numbers = file.find("\r\n", file.find("Arial")) + 2;
    std::string tail = file.substr(numbers);
    for (char& c : tail)
        if (c == '\r' || c == '\n' || c == '\t') c = ' ';
    while (!tail.empty() && tail.back() == ' ') tail.pop_back();
    writeBytes(DISPLAY_SETTINGS_FILE, file.substr(0, numbers) + tail);

    static Guarded g;
    g.fill();
    ASSERT_EQ(1, readDisplaySettings(DISPLAY_SETTINGS_FILE, &g.settings, g.custom));
    expectSame(s, g.settings, g.custom);
}

// Widths and font heights the dialog could never set: each comes back within
// what it can set, sign kept; everything else reads as written.
TEST_F(DisplaySettingsTest, WidthsAndFontHeightsAreBoundedToTheDialog)
{
    Sample s = makeSample(4, "Arial", "");
    const int32_t widths[DISPLAY_COLUMN_COUNT] = {0, -1, -2147483647 - 1, 2147483647, 1000, 999, 5, -400, 123456, 80, 998};
    const int32_t widthsRead[DISPLAY_COLUMN_COUNT] = {0, 0, 0, 999, 999, 999, 5, 0, 999, 80, 998};
    std::memcpy(s.settings.columnWidths, widths, sizeof widths);
    struct {
        int32_t written, read;
    } heights[DISPLAY_FONT_COUNT] = {
        {-2147483647 - 1, -42}, {-2147483647, -2147483647},  // title; entry 1 is not used
        {5000, 27}, {-84, -83}, {-83, -83}, {84, 83}, {0, 0}, {2147483647, 83},
        {-67, -67}, {-1, -1}, {1, 1}, {-17, -17}, {-100000, -83}, {-13, -13},
    };
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) s.settings.fonts[i].height = heights[i].written;
    ASSERT_EQ(1, writeDisplaySettings(DISPLAY_SETTINGS_FILE, s.settings, s.custom));

    static Guarded g;
    g.fill();
    ASSERT_EQ(1, readDisplaySettings(DISPLAY_SETTINGS_FILE, &g.settings, g.custom));
    Sample want = s;
    std::memcpy(want.settings.columnWidths, widthsRead, sizeof widthsRead);
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) want.settings.fonts[i].height = heights[i].read;
    expectSame(want, g.settings, g.custom);
    EXPECT_TRUE(g.guardsIntact());
}

TEST_F(DisplaySettingsTest, MissingFileChangesNothing)
{
    static Guarded g, before;
    g.fill();
    before = g;
    int32_t complete = 7;
    EXPECT_EQ(0, readDisplaySettings(DISPLAY_SETTINGS_FILE, &g.settings, g.custom, &complete));
    EXPECT_EQ(0, complete);
    EXPECT_EQ(0, std::memcmp(&before, &g, sizeof g));
}

TEST_F(DisplaySettingsTest, WriterFailsWhenTheFileCannotBeCreated)
{
    const Sample s = makeSample(7, "Arial", "");
    EXPECT_EQ(0, writeDisplaySettings("NoFolder/settings.scrn2", s.settings, s.custom));
}

// ---- the look the data folder ships with ----

int luminance(int32_t c)
{
    return (299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c)) / 1000;
}

TEST_F(DisplaySettingsTest, ShippedLookFillsA1600ScreenAndReadsWell)
{
    const std::string data = shippedDataFolder();
    if (data.empty()) GTEST_SKIP() << "BRENVIK_SOURCE_DIR not set";
    const std::string path = data + "/" + DISPLAY_SETTINGS_FILE;
    static Guarded g;
    g.fill();
    ASSERT_EQ(1, readDisplaySettings(path.c_str(), &g.settings, g.custom)) << path;
    const DisplaySettings& s = g.settings;

    // The program's own writer gives the same bytes back.
    ASSERT_EQ(1, writeDisplaySettings("again.rgsc", s, g.custom));
    EXPECT_EQ(readBytes(path.c_str()), readBytes("again.rgsc"));

    EXPECT_TRUE(s.style == DISPLAY_STYLE_RELIEF || s.style == DISPLAY_STYLE_GRADIENT);
    EXPECT_STREQ("", s.logoPath);

    // Every column above the width at which the board hides it, and the frame
    // (grid sum + 120 design units) inside a 1600-wide screen.
    const int32_t hiddenAtOrBelow[DISPLAY_COLUMN_COUNT] = {40, 80, 50, 50, 50, 85, 85, 85, 85, 85, 55};
    int32_t sum = 0;
    for (int i = 0; i < DISPLAY_COLUMN_COUNT; ++i) {
        EXPECT_GT(s.columnWidths[i], hiddenAtOrBelow[i]) << "column " << i;
        sum += s.columnWidths[i];
    }
    EXPECT_GE(sum, 1400);
    EXPECT_LE(sum + 120, 1580);

    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) EXPECT_STREQ("Arial", s.fonts[i].face) << i;
    EXPECT_EQ(700, s.fonts[BOARD_FONT_TITLE].weight);
    EXPECT_LE(s.fonts[BOARD_FONT_TITLE].height, -24);
    EXPECT_EQ(700, s.fonts[BOARD_FONT_HEADER].weight);

    // Light board under dark column text; the header band is a gradient whose
    // labels contrast with it; the three highlights are told apart.
    const int32_t* c = s.colors;
    EXPECT_GT(luminance(c[BOARD_COLOR_BACKGROUND]), 200);
    EXPECT_GT(luminance(c[BOARD_COLOR_GRID_TOP]), 200);
    EXPECT_GT(luminance(c[BOARD_COLOR_GRID_BOTTOM]), 200);
    for (int i = BOARD_FONT_FIRST_COLUMN; i < DISPLAY_FONT_COUNT; ++i)
        EXPECT_LT(luminance(s.fontColors[i]), 100) << "font " << i;
    EXPECT_NE(c[BOARD_COLOR_HEADER_TOP], c[BOARD_COLOR_HEADER_BOTTOM]);
    const int header = (luminance(c[BOARD_COLOR_HEADER_TOP]) + luminance(c[BOARD_COLOR_HEADER_BOTTOM])) / 2;
    EXPECT_GT(std::abs(luminance(s.fontColors[BOARD_FONT_HEADER]) - header), 120);
    EXPECT_NE(c[BOARD_COLOR_PASSING], c[BOARD_COLOR_RACE_BEST]);
    EXPECT_NE(c[BOARD_COLOR_PASSING], c[BOARD_COLOR_PERSONAL_BEST]);
    EXPECT_NE(c[BOARD_COLOR_RACE_BEST], c[BOARD_COLOR_PERSONAL_BEST]);
    EXPECT_TRUE(g.guardsIntact());
}

}  // namespace
