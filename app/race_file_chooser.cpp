/*
 * Race-file choosers for the main window. Each chooser fills a common-dialog record through
 * prepareChooser, shows the dialog, and copies the chosen path into the caller's fixed-width
 * buffer. The record only points at the caller's filter and file buffers, so those buffers must
 * stay alive until the dialog call returns. Two smaller helpers turn a chosen name into a race
 * file path and into the main window's title.
 */
#include "app/race_file_chooser.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "ui/file_choosers.h"

namespace {

const char RACE_FILE_EXTENSION[] = ".mtcr";

void prepareChooser(OPENFILENAMEA& ofn, HWND owner, const char* dataFolder, char* filter,
                    char* file)
{
    zeroFill(&ofn, (int32_t)sizeof ofn);
    // This is the older, shorter record layout, so the dialog reads no fields added after it.
    ofn.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    ofn.hwndOwner = owner;
    ofn.lpstrFilter = filter;
    ofn.nFilterIndex = 1;
    ofn.lpstrFile = file;
    // This matches the size of the caller's file buffer, so the dialog never writes more than
    // RACE_PATH_WIDTH characters, the terminator included.
    ofn.nMaxFile = RACE_PATH_WIDTH;
    ofn.lpstrInitialDir = dataFolder;
}

}  // namespace

int32_t chooseNameToSave(HWND owner, const char* dataFolder, TextId filterText,
                         const char* pattern, char name[RACE_PATH_WIDTH])
{
    char filter[96];
    buildFilter(filter, sizeof filter, tx(filterText), pattern);
    char file[RACE_PATH_WIDTH];
    char initial[RACE_PATH_WIDTH];
    zeroFill(file, sizeof file);
    // snprintf cuts the pre-filled text at 259 characters, so a long data folder can crowd out the
    // pattern.
    std::snprintf(file, sizeof file, "%s\\%s", dataFolder, pattern);
    // This untouched copy is what the dialog's result is compared with below.
    std::memcpy(initial, file, sizeof initial);

    OPENFILENAMEA ofn;
    prepareChooser(ofn, owner, dataFolder, filter, file);
    // OFN_NOCHANGEDIR leaves the process's current directory as it was before the dialog.
    ofn.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    // If OK is pressed with the pre-filled "<dataFolder>\<pattern>" still in place, for example
    // "*.mtcr" itself, this counts as no choice and returns 0.
    if (GetSaveFileNameA(&ofn) != TRUE || std::strcmp(file, initial) == 0) return 0;
    copyFixedText(name, RACE_PATH_WIDTH, file);
    return 1;
}

int32_t chooseRaceFileToSave(HWND owner, const char* dataFolder, char name[RACE_PATH_WIDTH])
{
    return chooseNameToSave(owner, dataFolder, TXT_RACE_FILE_FILTER, "*.mtcr", name);
}

int32_t chooseRaceFileToOpen(HWND owner, const char* dataFolder, char path[RACE_PATH_WIDTH])
{
    char filter[96];
    buildFilter(filter, sizeof filter, tx(TXT_RACE_FILE_FILTER), "*.mtcr");
    char file[RACE_PATH_WIDTH];
    zeroFill(file, sizeof file);

    OPENFILENAMEA ofn;
    prepareChooser(ofn, owner, dataFolder, filter, file);
    ofn.Flags = OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST | OFN_HIDEREADONLY | OFN_NOCHANGEDIR;
    if (GetOpenFileNameA(&ofn) != TRUE) return 0;
    copyFixedText(path, RACE_PATH_WIDTH, file);
    return 1;
}

int32_t raceFilePathFor(const char* name, char path[RACE_PATH_WIDTH])
{
    // Any nonzero result from nameWithExtension is folded to exactly 1.
    return nameWithExtension(name, RACE_FILE_EXTENSION, path) ? 1 : 0;
}

void raceWindowTitle(const char* name, char title[RACE_PATH_WIDTH])
{
    // snprintf keeps at most 259 characters, cutting the end of a long name.
    std::snprintf(title, RACE_PATH_WIDTH, "%s:   %s", MAIN_WINDOW_TITLE, name);
}
