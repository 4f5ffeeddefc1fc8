/*
 * Holds the display dialog's working copy and every editing rule that needs no window. The hit
 * tests map a double-click to a preview box, and displayFontEntry maps a font box to a settings
 * font entry. The chooser set-up and result functions move values between that entry and the Win32
 * chooser structures. Width edits, loading a copy and naming a saved copy all act on the single
 * global displayDialog, whose selectedColumn picks the column that the width and font functions
 * touch.
 */
#include "setup/display_editor.h"

#include <cstdio>
#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"
#include "setup/dialog_support.h"

DisplayDialogState displayDialog;

// An empty rect {0,0,0,0} can never be hit, because inside needs left < x < right. So entries 1
// and 4 are never returned by hitDisplayColorBox.
const RECT DISPLAY_COLOR_BOXES[DISPLAY_COLOR_COUNT] = {
    {200, 115, 240, 135},  // 0 window background
    {0, 0, 0, 0},          // 1 not used
    {200, 145, 240, 165},  // 2 board background
    {200, 215, 240, 235},  // 3 title background
    {0, 0, 0, 0},          // 4 not used
    {200, 245, 240, 265},  // 5 passing highlight
    {200, 275, 240, 295},  // 6 race best lap
    {200, 305, 240, 325},  // 7 personal best lap
    {200, 375, 240, 395},  // 8 header band top
    {250, 375, 290, 395},  // 9 header band bottom
    {200, 405, 240, 425},  // 10 grid top
    {250, 405, 290, 425},  // 11 grid bottom
    {300, 405, 390, 425},  // 12 grid lines, drawn over the grid gradient
};

// Entry 1 is empty, so hitDisplayFontBox never returns 1, and displayFontEntry's -1 case is not
// reached from a click.
const RECT DISPLAY_FONT_BOXES[DISPLAY_FONT_BOX_COUNT] = {
    {250, 215, 340, 235},  // title
    {0, 0, 0, 0},          // not used
    {300, 375, 390, 395},  // header labels
    {300, 470, 390, 490},  // selected column
};

const RECT DISPLAY_LOGO_BOX = {350, 115, 547, 165};

namespace {

// Strict on all four sides, so a point on an edge, or on the frame drawn one pixel outside,
// misses. For colour box 0, x = 200 misses and x = 201 hits.
bool inside(const RECT& r, int32_t x, int32_t y)
{
    return r.left < x && x < r.right && r.top < y && y < r.bottom;
}

// Sizes in points the font chooser offers for each font box.
const int32_t FONT_SIZE_MIN[DISPLAY_FONT_BOX_COUNT] = {0, 0, 8, 0};
// Indexed by font box like FONT_SIZE_MIN; box 1 gets 0..0 but is never opened.
const int32_t FONT_SIZE_MAX[DISPLAY_FONT_BOX_COUNT] = {25, 0, 16, 50};

// The extension given to a saved copy's name by nameWithExtension.
const char COPY_EXTENSION[] = ".scrn2";

}  // namespace

bool hitsDisplayLogoBox(int32_t x, int32_t y)
{
    // For integer points this accepts x from 351 to 546 and y from 116 to 164. These are the same
    // points inside() gives for DISPLAY_LOGO_BOX.
    return 350 < x && x <= 546 && 115 < y && y <= 164;
}

int32_t hitDisplayColorBox(int32_t x, int32_t y)
{
    // No two colour boxes overlap, so the first hit is the only one; a point outside all of them
    // gives -1.
    for (int32_t k = 0; k < DISPLAY_COLOR_COUNT; ++k)
        if (inside(DISPLAY_COLOR_BOXES[k], x, y)) return k;
    return -1;
}

int32_t hitDisplayFontBox(int32_t x, int32_t y)
{
    for (int32_t j = 0; j < DISPLAY_FONT_BOX_COUNT; ++j)
        if (inside(DISPLAY_FONT_BOXES[j], x, y)) return j;
    return -1;
}

int32_t displayFontEntry(int32_t fontBox, int32_t selectedColumn)
{
    // Box 0 maps to the title font, box 2 to the header labels and box 3 to the selected column's
    // font. Box 1, or any other value, gives -1.
    switch (fontBox) {
    case 0:
        return BOARD_FONT_TITLE;
    case 2:
        return BOARD_FONT_HEADER;
    case 3:
        // With selectedColumn 2 this is BOARD_FONT_FIRST_COLUMN + 2, the third column's entry.
        return BOARD_FONT_FIRST_COLUMN + selectedColumn;
    default:
        return -1;
    }
}

void prepareColorChooser(CHOOSECOLORA* chooser, HWND owner, DisplayDialogState* state,
                         int32_t colorIndex)
{
    // The struct is zeroed first, so every field the chooser reads but this code does not set is
    // 0.
    zeroFill(chooser, (int32_t)sizeof *chooser);
    chooser->lStructSize = sizeof *chooser;
    chooser->hwndOwner = owner;
    chooser->rgbResult = (COLORREF)state->settings.colors[colorIndex];
    // The chooser edits the working custom colours in place, so changes to them survive a Cancel.
    chooser->lpCustColors = state->customColors;
    // CC_RGBINIT makes the chooser open on rgbResult, the colour's current value.
    chooser->Flags = CC_RGBINIT;
}

void prepareFontChooser(CHOOSEFONTA* chooser, LOGFONTA* font, HWND owner,
                        const DisplayDialogState* state, int32_t fontBox)
{
    // fontBox must be 0, 2 or 3; for any other box the entry is -1.
    const int32_t entry = displayFontEntry(fontBox, state->selectedColumn);
    const BoardFont& f = state->settings.fonts[entry];
    zeroFill(font, (int32_t)sizeof *font);
    copyFixedText(font->lfFaceName, LF_FACESIZE, f.face);
    font->lfHeight = f.height;
    font->lfWeight = f.weight;
    font->lfItalic = (BYTE)f.italic;
    font->lfUnderline = (BYTE)f.underline;
    font->lfStrikeOut = (BYTE)f.strikeOut;

    zeroFill(chooser, (int32_t)sizeof *chooser);
    chooser->lStructSize = sizeof *chooser;
    chooser->hwndOwner = owner;
    chooser->lpLogFont = font;
    // CF_INITTOLOGFONTSTRUCT opens the chooser on font. CF_EFFECTS shows the underline, strike-out
    // and colour controls that rgbColors seeds. CF_LIMITSIZE holds the size to nSizeMin..nSizeMax
    // points.
    chooser->Flags = CF_SCREENFONTS | CF_INITTOLOGFONTSTRUCT | CF_EFFECTS | CF_LIMITSIZE;
    chooser->rgbColors = (COLORREF)state->settings.fontColors[entry];
    chooser->nSizeMin = FONT_SIZE_MIN[fontBox];
    chooser->nSizeMax = FONT_SIZE_MAX[fontBox];
}

void takeFontChoice(DisplayDialogState* state, int32_t fontBox, const CHOOSEFONTA& chooser)
{
    const int32_t entry = displayFontEntry(fontBox, state->selectedColumn);
    BoardFont& f = state->settings.fonts[entry];
    const LOGFONTA& font = *chooser.lpLogFont;
    copyFixedText(f.face, sizeof f.face, font.lfFaceName);
    // lfHeight is stored as the chooser returns it, in logical units, not in points.
    f.height = font.lfHeight;
    f.weight = font.lfWeight;
    // Any non-zero flag byte becomes 1.
    f.italic = font.lfItalic ? 1 : 0;
    f.underline = font.lfUnderline ? 1 : 0;
    f.strikeOut = font.lfStrikeOut ? 1 : 0;
    state->settings.fontColors[entry] = (int32_t)chooser.rgbColors;
}

void setSelectedColumnWidth(DisplayDialogState* state, int32_t width)
{
    // There is no range check here; the width field's rule keeps the value within its bounds.
    state->settings.columnWidths[state->selectedColumn] = width;
}

bool widenSelectedColumn(DisplayDialogState* state)
{
    int32_t& width = state->settings.columnWidths[state->selectedColumn];
    // A width already at DISPLAY_WIDTH_MAX stays unchanged and the call returns false.
    if (width > DISPLAY_WIDTH_MAX - 1) return false;
    width += 1;
    return true;
}

bool narrowSelectedColumn(DisplayDialogState* state)
{
    int32_t& width = state->settings.columnWidths[state->selectedColumn];
    // At 0 nothing changes, and false tells the caller to leave the field as it is.
    if (width <= 0) return false;
    width -= 1;
    return true;
}

int loadDisplayCopy(DisplayDialogState* state, const char* path)
{
    const int read = readDisplaySettingsAfresh(path, &state->settings, state->customColors);
    // The column is reset even when the read fails, so the caller must select the first entry of
    // the column list again.
    state->selectedColumn = 0;
    return read;
}

DisplayCopyName displayCopySavePath(const char* chosen, const char* preset, char out[MAX_PATH])
{
    zeroFill(out, MAX_PATH);
    // If the chooser returns the preset pattern untouched, no name was typed, and out stays
    // zero-filled.
    if (std::strcmp(chosen, preset) == 0) return DISPLAY_COPY_UNCHANGED;
    // nameWithExtension reports whether the result fits in MAX_PATH; when it does not, the result
    // is DISPLAY_COPY_TOO_LONG.
    return nameWithExtension(chosen, COPY_EXTENSION, out) ? DISPLAY_COPY_WRITE
                                                          : DISPLAY_COPY_TOO_LONG;
}
