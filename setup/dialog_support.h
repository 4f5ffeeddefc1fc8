// What every setup dialog needs around its controls: its fonts, the file
// choosers and the name a save writes to (the main window's choosers use the
// filter and the name too), exact search in a drop-down list, and (from
// files/message_box.h) its error boxes.
#pragma once
#include <windows.h>

#include <cstdint>

#include "ui/message_box.h"
#include "resources/texts.h"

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

// The open-file chooser: filter "text\0pattern\0", the given options with
// OFN_NOCHANGEDIR, no initial folder. True with the chosen path in path.
bool chooseFileToOpen(HWND owner, const char* filterText, const char* pattern,
                      char path[MAX_PATH]);
// The same, starting at initialFolder (NULL: the chooser's own choice).
bool chooseFileToOpenIn(HWND owner, const char* filterText, const char* pattern,
                        const char* initialFolder, char path[MAX_PATH]);
// The save-file chooser starting at initialFolder with the name already in path.
bool chooseFileToSave(HWND owner, const char* filterText, const char* pattern,
                      const char* initialFolder, char path[MAX_PATH]);
// The path a chosen name is saved to: extension appended when the name holds
// it nowhere (".bds1.old" is kept as it is). False (out untouched) when the
// path would not fit MAX_PATH with its ending zero.
bool nameWithExtension(const char* chosen, const char* extension, char out[MAX_PATH]);

// "text\0pattern\0\0" in a buffer of the caller; all zeros when it does not fit.
void buildFilter(char* filter, size_t size, const char* text, const char* pattern);

// The index of the entry whose text equals text exactly (case counts), or -1.
int32_t findExactComboEntry(HWND combo, const char* text);
