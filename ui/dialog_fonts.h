// The fonts of the dialogs and of the main window's controls.
#pragma once
#include <windows.h>

#include <cstdint>

// Arial 16 normal, bold (700) and bold underlined, every other attribute zero;
// created when a dialog opens and deleted when it ends.
struct DialogFonts {
    HFONT regular;
    HFONT bold;
    HFONT boldUnderlined;
};

void createDialogFonts(DialogFonts* fonts);
// An Arial font of the given height, weight and underline, every other
// attribute zero.
HFONT createArialFont(LONG height, LONG weight, BYTE underline);
void deleteDialogFonts(DialogFonts* fonts);
// One font on every control of the dialog.
void setFontOnAllControls(HWND dialog, HFONT font);
void setControlFont(HWND dialog, int32_t control, HFONT font);
