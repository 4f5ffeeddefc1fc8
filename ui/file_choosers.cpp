/*
 * Fills OPENFILENAMEA for the open and save choosers, builds their two-part filter, and works out
 * the name a save writes to. prepareChooser sets the parts both choosers share; each caller then
 * adds its flags and starting folder.
 */
#include "ui/file_choosers.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

void buildFilter(char* filter, size_t size, const char* text, const char* pattern)
{
    std::memset(filter, 0, size);
    const size_t textLength = std::strlen(text);
    const size_t patternLength = std::strlen(pattern);
    // The 3 covers the zero after the text, after the pattern and at the end: "Text" and "*.txt"
    // need 12 bytes. The earlier memset supplies those zeros and the all-zero result when the
    // filter does not fit.
    if (textLength + patternLength + 3 > size) return;
    std::memcpy(filter, text, textLength);
    std::memcpy(filter + textLength + 1, pattern, patternLength);
}

// The size comes from the structure: a 64-bit build refuses the 32-bit size.
static void prepareChooser(OPENFILENAMEA* chooser, HWND owner, const char* filter, char* path)
{
    std::memset(chooser, 0, sizeof *chooser);
    chooser->lStructSize = sizeof *chooser;
    chooser->hwndOwner = owner;
    chooser->lpstrFilter = filter;
    // Index 1 selects the first, and only, text/pattern pair.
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
    // The open chooser starts with an empty name; the save chooser keeps what the caller put in
    // path as its proposed name.
    std::memset(path, 0, MAX_PATH);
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
    // The extension may appear anywhere in the name, so "x.bds1.old" with ".bds1" is taken as
    // already named.
    const bool named = std::strstr(chosen, extension) != nullptr;
    const size_t length = std::strlen(chosen) + (named ? 0 : std::strlen(extension));
    // Both the name and any appended extension must fit in MAX_PATH - 1 bytes, leaving room for
    // the ending zero.
    if (length > MAX_PATH - 1) return false;
    std::snprintf(out, MAX_PATH, "%s%s", chosen, named ? "" : extension);
    return true;
}
