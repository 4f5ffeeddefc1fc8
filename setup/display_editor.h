// What the display settings dialog edits, and every rule of its editing that
// needs no window: the preview boxes and their hit tests, the column width
// field, the colour and font choosers' set-up and results, loading a .scrn2
// copy and the name a copy is saved under.
#pragma once
#include <windows.h>
#include <commdlg.h>

#include <cstdint>

#include "files/display_settings.h"

enum {
    DISPLAY_FONT_BOX_COUNT = 4,
    DISPLAY_WIDTH_MAX = DISPLAY_COLUMN_WIDTH_MAX,  // three digits in the width field
    DISPLAY_LOGO_WIDTH = 196,  // the logo as the board and the preview show it
    DISPLAY_LOGO_HEIGHT = 50,
};

// The dialog's working copy, kept for the whole run (one dialog at a time):
// the next opening reads the file over it, selectedColumn stays.
struct DisplayDialogState {
    DisplaySettings settings;
    COLORREF customColors[DISPLAY_CUSTOM_COLOR_COUNT];
    int32_t selectedColumn;   // 0..10: the column whose width and font are shown
    char savedDirectory[MAX_PATH];
    char dataFolder[MAX_PATH];  // where the .scrn2 choosers start
};
extern DisplayDialogState displayDialog;

// Preview boxes in dialog client pixels. Colour box k shows colour k (boxes
// 1 and 4 are empty: those colours are not offered); font box j shows the
// font entry displayFontEntry(j, column) (box 1 is empty).
extern const RECT DISPLAY_COLOR_BOXES[DISPLAY_COLOR_COUNT];
extern const RECT DISPLAY_FONT_BOXES[DISPLAY_FONT_BOX_COUNT];
extern const RECT DISPLAY_LOGO_BOX;

// Hit tests of a double-click at client (x, y). The logo box counts its
// right and bottom edges (350 < x <= 546, 115 < y <= 164); a colour or font
// box only its inside (left < x < right, top < y < bottom). -1 for no box.
bool hitsDisplayLogoBox(int32_t x, int32_t y);
int32_t hitDisplayColorBox(int32_t x, int32_t y);
int32_t hitDisplayFontBox(int32_t x, int32_t y);

// Font entry of a font box: 0 title, 2 header labels, 3 + column; -1 for box 1.
int32_t displayFontEntry(int32_t fontBox, int32_t selectedColumn);

// The colour chooser for colour k, owned by the dialog (which stays disabled
// under it: no OK, no second chooser meanwhile), starting at the colour with
// the working custom colours.
void prepareColorChooser(CHOOSECOLORA* chooser, HWND owner, DisplayDialogState* state,
                         int32_t colorIndex);

// The font chooser for a font box, owned by the dialog, set from its entry
// (face, height, weight, italic, underline, strike-out, colour) with the
// box's size limits in points: title 0..25, header 8..16, columns 0..50.
void prepareFontChooser(CHOOSEFONTA* chooser, LOGFONTA* font, HWND owner,
                        const DisplayDialogState* state, int32_t fontBox);
// The chooser's OK: the entry takes its face, LOGFONT height, weight, the
// three flags as 0 or 1, and its colour.
void takeFontChoice(DisplayDialogState* state, int32_t fontBox, const CHOOSEFONTA& chooser);

// The width field's value for the selected column.
void setSelectedColumnWidth(DisplayDialogState* state, int32_t width);
// "+" and "-": one step within 0..999; false when at the limit (no change).
bool widenSelectedColumn(DisplayDialogState* state);
bool narrowSelectedColumn(DisplayDialogState* state);

// Load: clears the faces and the logo path, reads the copy into the working
// settings and custom colours, and shows the first column again, read or
// not. Returns the reader's result.
int loadDisplayCopy(DisplayDialogState* state, const char* path);

// Save: the path to write the copy to, from the name the chooser gave back.
// A name that holds ".scrn2" anywhere is kept, any other gets ".scrn2"
// appended. DISPLAY_COPY_UNCHANGED for the preset name (nothing to write),
// DISPLAY_COPY_TOO_LONG when the path would not fit in MAX_PATH characters.
enum DisplayCopyName { DISPLAY_COPY_WRITE, DISPLAY_COPY_UNCHANGED, DISPLAY_COPY_TOO_LONG };
DisplayCopyName displayCopySavePath(const char* chosen, const char* preset, char out[MAX_PATH]);
