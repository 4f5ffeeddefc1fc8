#include "setup/dialog_support.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "ui/message_box.h"
#include "files/race_time.h"

HFONT createArialFont(LONG height, LONG weight, BYTE underline)
{
    LOGFONTA font;
    zeroFill(&font, (int32_t)sizeof font);
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfUnderline = underline;
    std::strcpy(font.lfFaceName, "Arial");
    return CreateFontIndirectA(&font);
}

void createDialogFonts(DialogFonts* fonts)
{
    fonts->regular = createArialFont(16, 0, 0);
    fonts->bold = createArialFont(16, 700, 0);
    fonts->boldUnderlined = createArialFont(16, 700, 1);
}

void deleteDialogFonts(DialogFonts* fonts)
{
    HFONT* all[] = {&fonts->regular, &fonts->bold, &fonts->boldUnderlined};
    for (HFONT* font : all) {
        if (*font) DeleteObject(*font);
        *font = NULL;
    }
}

static BOOL CALLBACK setFontOnChild(HWND child, LPARAM font)
{
    SendMessageA(child, WM_SETFONT, (WPARAM)font, TRUE);
    return TRUE;
}

void setFontOnAllControls(HWND dialog, HFONT font)
{
    EnumChildWindows(dialog, setFontOnChild, (LPARAM)font);
}

void setControlFont(HWND dialog, int32_t control, HFONT font)
{
    SendDlgItemMessageA(dialog, control, WM_SETFONT, (WPARAM)font, TRUE);
}

void buildFilter(char* filter, size_t size, const char* text, const char* pattern)
{
    zeroFill(filter, (int32_t)size);
    const size_t textLength = std::strlen(text);
    const size_t patternLength = std::strlen(pattern);
    if (textLength + patternLength + 3 > size) return;
    std::memcpy(filter, text, textLength);
    std::memcpy(filter + textLength + 1, pattern, patternLength);
}

// The size comes from the structure: a 64-bit build refuses the 32-bit size.
static void prepareChooser(OPENFILENAMEA* chooser, HWND owner, const char* filter, char* path)
{
    zeroFill(chooser, (int32_t)sizeof *chooser);
    chooser->lStructSize = sizeof *chooser;
    chooser->hwndOwner = owner;
    chooser->lpstrFilter = filter;
    chooser->nFilterIndex = 1;
    chooser->lpstrFile = path;
    chooser->nMaxFile = MAX_PATH;
}

bool chooseFileToOpen(HWND owner, const char* filterText, const char* pattern,
                      char path[MAX_PATH])
{
    return chooseFileToOpenIn(owner, filterText, pattern, NULL, path);
}

bool chooseFileToOpenIn(HWND owner, const char* filterText, const char* pattern,
                        const char* initialFolder, char path[MAX_PATH])
{
    char filter[160];
    buildFilter(filter, sizeof filter, filterText, pattern);
    zeroFill(path, MAX_PATH);
    OPENFILENAMEA chooser;
    prepareChooser(&chooser, owner, filter, path);
    chooser.lpstrInitialDir = initialFolder;
    chooser.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    return GetOpenFileNameA(&chooser) != 0;
}

bool chooseFileToSave(HWND owner, const char* filterText, const char* pattern,
                      const char* initialFolder, char path[MAX_PATH])
{
    char filter[160];
    buildFilter(filter, sizeof filter, filterText, pattern);
    OPENFILENAMEA chooser;
    prepareChooser(&chooser, owner, filter, path);
    chooser.lpstrInitialDir = initialFolder;
    chooser.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_HIDEREADONLY;
    return GetSaveFileNameA(&chooser) != 0;
}

bool nameWithExtension(const char* chosen, const char* extension, char out[MAX_PATH])
{
    const bool named = std::strstr(chosen, extension) != nullptr;
    const size_t length = std::strlen(chosen) + (named ? 0 : std::strlen(extension));
    if (length > MAX_PATH - 1) return false;
    std::snprintf(out, MAX_PATH, "%s%s", chosen, named ? "" : extension);
    return true;
}

int32_t findExactComboEntry(HWND combo, const char* text)
{
    const int32_t count = (int32_t)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    char entry[256];
    for (int32_t i = 0; i < count; ++i) {
        if (SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof entry) continue;
        zeroFill(entry, (int32_t)sizeof entry);
        SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)entry);
        if (std::strcmp(entry, text) == 0) return i;
    }
    return -1;
}
