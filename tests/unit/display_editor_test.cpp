// The display settings dialog's rules without its window: preview hit tests,
// choosers, column widths, loading a copy and the name a copy is saved under.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "setup/display_editor.h"
#include "test_support.h"

namespace {

// The display dialog that owns the choosers.
const HWND OWNER = (HWND)0x5150;

// Each test starts from a zeroed displayDialog, so settings, selected column or custom colours set
// by one test never reach the next; tests that do not touch the dialog use plain TEST instead.
class DisplayEditorTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Later checks rely on this zeroing, for example the untouched column widths staying 0 and
        // the neighbouring column's face staying empty.
        std::memset(&displayDialog, 0, sizeof displayDialog);
    }
};

TEST(DisplayEditor, DoubleClickHitsTheBoxUnderIt)
{
    // color and font hold the expected box index, or -1 when no box of that kind is hit; logo says
    // whether the logo box is hit.
    struct Case {
        int32_t x, y;
        int32_t color, font;
        bool logo;
    };
    const Case cases[] = {
        {220, 125, 0, -1, false},   // window background
        {201, 116, 0, -1, false},   // just inside its top-left corner
        {200, 125, -1, -1, false},  // on its left edge: outside
        {239, 134, 0, -1, false},
        {240, 125, -1, -1, false},  // on its right edge: outside
        {220, 155, 2, -1, false},
        {220, 140, -1, -1, false},  // between boxes 0 and 2
        {220, 225, 3, -1, false},
        {300, 225, -1, 0, false},   // title font box
        {220, 255, 5, -1, false},
        {220, 285, 6, -1, false},
        {220, 315, 7, -1, false},
        {220, 385, 8, -1, false},
        {270, 385, 9, -1, false},
        {350, 385, -1, 2, false},   // header font box
        {220, 415, 10, -1, false},
        {270, 415, 11, -1, false},
        {350, 415, 12, -1, false},  // grid lines
        {350, 480, -1, 3, false},   // column font box
        {0, 0, -1, -1, false},      // the empty boxes 1 and 4 are never hit
        {400, 140, -1, -1, true},
        {546, 164, -1, -1, true},   // the logo box counts its right and bottom edges
        {350, 140, -1, -1, false},
        {547, 140, -1, -1, false},
        {400, 115, -1, -1, false},
        {400, 165, -1, -1, false},
    };
    // Every point goes through all three hit tests, so a point inside a colour box must also miss
    // every font box and the logo. The colour boxes exclude their edges (x 200 and 240 miss box
    // 0), while the logo box includes its right and bottom edges (546,164 hits, 547 and 165 miss).
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(c.color, hitDisplayColorBox(c.x, c.y));
        EXPECT_EQ(c.font, hitDisplayFontBox(c.x, c.y));
        EXPECT_EQ(c.logo, hitsDisplayLogoBox(c.x, c.y));
    }
}

// Every entry gets its own face, height, weight and colour, so each check shows which entry fed
// the chooser. Box 3 maps to BOARD_FONT_FIRST_COLUMN plus the selected column: with column 4
// selected, that is entry 7.
TEST_F(DisplayEditorTest, FontChooserStartsFromTheEntryWithTheBoxLimits)
{
    DisplaySettings& s = displayDialog.settings;
    for (int e = 0; e < DISPLAY_FONT_COUNT; ++e) {
        std::snprintf(s.fonts[e].face, sizeof s.fonts[e].face, "Face %d", e);
        s.fonts[e].height = -10 - e;
        s.fonts[e].weight = 400 + e;
        // Each entry gets a different grey: 0x010101 times 2 gives 0x020202 for entry 2, and entry
        // 0 is black.
        s.fontColors[e] = 0x010101 * e;
    }
    // The effects are set only on the selected column's entry, so only box 3 expects them in the
    // LOGFONT.
    s.fonts[BOARD_FONT_FIRST_COLUMN + 4].italic = 1;
    s.fonts[BOARD_FONT_FIRST_COLUMN + 4].underline = 1;
    s.fonts[BOARD_FONT_FIRST_COLUMN + 4].strikeOut = 1;
    displayDialog.selectedColumn = 4;

    struct Case {
        int32_t box, entry, minPoints, maxPoints;
    };
    // Each box has its own size range in points: 0 to 25 for box 0, 8 to 16 for box 2, and 0 to 50
    // for the column box.
    const Case cases[] = {{0, 0, 0, 25}, {2, 2, 8, 16}, {3, 7, 0, 50}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.box);
        CHOOSEFONTA chooser;
        LOGFONTA font;
        prepareFontChooser(&chooser, &font, OWNER, &displayDialog, c.box);
        EXPECT_EQ(sizeof chooser, chooser.lStructSize);
        EXPECT_EQ(OWNER, chooser.hwndOwner);
        EXPECT_EQ(&font, chooser.lpLogFont);
        // CF_LIMITSIZE makes the chooser honour nSizeMin and nSizeMax, CF_INITTOLOGFONTSTRUCT
        // starts it from the filled LOGFONT, and CF_EFFECTS shows colour, underline and strikeout.
        EXPECT_EQ((DWORD)(CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE),
                  chooser.Flags);
        EXPECT_EQ(c.minPoints, chooser.nSizeMin);
        EXPECT_EQ(c.maxPoints, chooser.nSizeMax);
        EXPECT_STREQ(s.fonts[c.entry].face, font.lfFaceName);
        EXPECT_EQ(s.fonts[c.entry].height, font.lfHeight);
        EXPECT_EQ(s.fonts[c.entry].weight, font.lfWeight);
        EXPECT_EQ((COLORREF)s.fontColors[c.entry], chooser.rgbColors);
        EXPECT_EQ(c.box == 3 ? 1 : 0, font.lfItalic);
        EXPECT_EQ(c.box == 3 ? 1 : 0, font.lfUnderline);
        EXPECT_EQ(c.box == 3 ? 1 : 0, font.lfStrikeOut);
    }
}

// The long face written first would leave trailing bytes if the new face were copied only over its
// own length. The check compares all BOARD_FONT_FACE_WIDTH bytes: "Tahoma" (6) followed by zeros.
TEST_F(DisplayEditorTest, FontChoiceReplacesTheWholeEntry)
{
    DisplaySettings& s = displayDialog.settings;
    std::strcpy(s.fonts[BOARD_FONT_HEADER].face, "A Rather Long Face Name Here");
    displayDialog.selectedColumn = 10;
    CHOOSEFONTA chooser;
    LOGFONTA font;
    prepareFontChooser(&chooser, &font, OWNER, &displayDialog, 2);
    std::strcpy(font.lfFaceName, "Tahoma");
    font.lfHeight = -21;
    font.lfWeight = 700;
    // Any nonzero lfItalic, 255 here, is stored as 1 in the entry.
    font.lfItalic = 255;
    font.lfUnderline = 0;
    font.lfStrikeOut = 1;
    chooser.rgbColors = RGB(10, 20, 30);
    takeFontChoice(&displayDialog, 2, chooser);
    const BoardFont& f = s.fonts[BOARD_FONT_HEADER];
    EXPECT_EQ(std::string("Tahoma") + std::string(BOARD_FONT_FACE_WIDTH - 6, '\0'),
              std::string(f.face, BOARD_FONT_FACE_WIDTH));
    EXPECT_EQ(-21, f.height);
    EXPECT_EQ(700, f.weight);
    EXPECT_EQ(1, f.italic);
    EXPECT_EQ(0, f.underline);
    EXPECT_EQ(1, f.strikeOut);
    EXPECT_EQ((int32_t)RGB(10, 20, 30), s.fontColors[BOARD_FONT_HEADER]);

    // The column box edits the selected column's entry, and only it.
    prepareFontChooser(&chooser, &font, OWNER, &displayDialog, 3);
    std::strcpy(font.lfFaceName, "Courier New");
    takeFontChoice(&displayDialog, 3, chooser);
    // With column 10 selected, box 3 writes entry BOARD_FONT_FIRST_COLUMN + 10; entry 9 keeps the
    // empty face left by the fixture.
    EXPECT_STREQ("Courier New", s.fonts[BOARD_FONT_FIRST_COLUMN + 10].face);
    EXPECT_STREQ("", s.fonts[BOARD_FONT_FIRST_COLUMN + 9].face);
}

// lpCustColors points at the dialog's own array, so custom colours picked in the chooser stay in
// displayDialog; CC_RGBINIT starts the chooser on the box's colour.
TEST_F(DisplayEditorTest, ColorChooserStartsFromTheColourWithTheCustomColours)
{
    displayDialog.settings.colors[9] = RGB(1, 2, 3);
    CHOOSECOLORA chooser;
    prepareColorChooser(&chooser, OWNER, &displayDialog, 9);
    EXPECT_EQ(sizeof chooser, chooser.lStructSize);
    EXPECT_EQ(OWNER, chooser.hwndOwner);
    EXPECT_EQ(RGB(1, 2, 3), chooser.rgbResult);
    EXPECT_EQ(displayDialog.customColors, chooser.lpCustColors);
    EXPECT_EQ((DWORD)CC_RGBINIT, chooser.Flags);
}

// At a bound, a step returns false and leaves the width alone: 998 widens to 999, and the next
// widen fails with 999 kept; 1 narrows to 0, and the next narrow fails with 0 kept.
TEST_F(DisplayEditorTest, WidthStepsStopAt999And0)
{
    displayDialog.selectedColumn = 4;
    int32_t* widths = displayDialog.settings.columnWidths;
    setSelectedColumnWidth(&displayDialog, 120);
    EXPECT_TRUE(widenSelectedColumn(&displayDialog));
    EXPECT_EQ(121, widths[4]);
    setSelectedColumnWidth(&displayDialog, 998);
    EXPECT_TRUE(widenSelectedColumn(&displayDialog));
    EXPECT_FALSE(widenSelectedColumn(&displayDialog));
    EXPECT_EQ(999, widths[4]);
    setSelectedColumnWidth(&displayDialog, 1);
    EXPECT_TRUE(narrowSelectedColumn(&displayDialog));
    EXPECT_FALSE(narrowSelectedColumn(&displayDialog));
    EXPECT_EQ(0, widths[4]);
    // Only the selected column's width changes.
    for (int k = 0; k < DISPLAY_COLUMN_COUNT; ++k) {
        if (k == 4) continue;
        EXPECT_EQ(0, widths[k]) << "column " << k;
    }
}

TEST_F(DisplayEditorTest, LoadingACopyShowsTheFirstColumnReadOrNot)
{
    DisplaySettings copy;
    std::memset(&copy, 0, sizeof copy);
    copy.style = 1;
    for (int k = 0; k < DISPLAY_COLUMN_COUNT; ++k) copy.columnWidths[k] = 60 + k;
    std::strcpy(copy.fonts[0].face, "Arial");
    COLORREF custom[DISPLAY_CUSTOM_COLOR_COUNT] = {RGB(9, 9, 9)};
    ASSERT_EQ(1, writeDisplaySettings("look.scrn2", copy, custom));

    std::strcpy(displayDialog.settings.fonts[5].face, "Old Face");
    std::strcpy(displayDialog.settings.logoPath, "old.bmp");
    displayDialog.selectedColumn = 7;
    // A copy that reads replaces the whole settings block: font 5 and the logo come back empty
    // because the copy had them blank. The custom colours come from the file, and the selection
    // returns to column 0.
    EXPECT_EQ(1, loadDisplayCopy(&displayDialog, "look.scrn2"));
    EXPECT_EQ(0, displayDialog.selectedColumn);
    EXPECT_EQ(60, displayDialog.settings.columnWidths[0]);
    EXPECT_STREQ("", displayDialog.settings.fonts[5].face);
    EXPECT_STREQ("", displayDialog.settings.logoPath);
    EXPECT_EQ(RGB(9, 9, 9), displayDialog.customColors[0]);

    // A copy that does not read leaves the dialog's settings as they were,
    // faces and logo included, which Ok would otherwise save emptied.
    std::strcpy(displayDialog.settings.fonts[0].face, "Kept");
    std::strcpy(displayDialog.settings.logoPath, "kept.bmp");
    displayDialog.selectedColumn = 3;
    // Failure returns 0 and still resets the selection to column 0. The settings and custom
    // colours keep the values left by the load above.
    EXPECT_EQ(0, loadDisplayCopy(&displayDialog, "missing.scrn2"));
    EXPECT_EQ(0, displayDialog.selectedColumn);
    EXPECT_STREQ("Kept", displayDialog.settings.fonts[0].face);
    EXPECT_STREQ("kept.bmp", displayDialog.settings.logoPath);
    EXPECT_EQ(60, displayDialog.settings.columnWidths[0]);
    EXPECT_EQ(RGB(9, 9, 9), displayDialog.customColors[0]);
}

TEST(DisplayEditor, CopyNameGetsItsExtensionOnce)
{
    // Choosing the preset pattern itself gives UNCHANGED and an empty path. A name already
    // containing ".scrn2", even when another extension follows, is written as it is. Any other
    // name gets ".scrn2" appended, so "soir.txt" becomes "soir.txt.scrn2".
    const std::string preset = "C:\\Program Files\\Brenvik Dezozazuv\\*.scrn2";
    const std::string folder = "C:\\looks\\";
    struct Case {
        std::string chosen;
        DisplayCopyName result;
        std::string path;
    };
    // fits is MAX_PATH - 7 characters, 253 with MAX_PATH at 260. Adding ".scrn2" reaches 259, the
    // longest path that leaves room for the terminator; one more "n" needs 260 and is TOO_LONG.
    const std::string fits = folder + std::string(MAX_PATH - 1 - 6 - folder.size(), 'n');
    const Case cases[] = {
        {preset, DISPLAY_COPY_UNCHANGED, ""},
        {folder + "soir", DISPLAY_COPY_WRITE, folder + "soir.scrn2"},
        {folder + "soir.scrn2", DISPLAY_COPY_WRITE, folder + "soir.scrn2"},
        {folder + "soir.scrn2.old", DISPLAY_COPY_WRITE, folder + "soir.scrn2.old"},
        {folder + "soir.txt", DISPLAY_COPY_WRITE, folder + "soir.txt.scrn2"},
        {fits, DISPLAY_COPY_WRITE, fits + ".scrn2"},
        {fits + "n", DISPLAY_COPY_TOO_LONG, ""},
        {fits + ".scrn2", DISPLAY_COPY_WRITE, fits + ".scrn2"},  // 259 characters
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chosen);
        char path[MAX_PATH];
        // Filling the buffer with 'x' shows whether the function writes a terminated string in
        // every case; the expected "" proves it writes an empty path for UNCHANGED and TOO_LONG.
        std::memset(path, 'x', sizeof path);
        EXPECT_EQ(c.result, displayCopySavePath(c.chosen.c_str(), preset.c_str(), path));
        EXPECT_EQ(c.path, path);
    }
}

}  // namespace
