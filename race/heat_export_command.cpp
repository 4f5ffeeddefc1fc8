/*
 * Opens the save chooser in the data folder on a "*.txt" pattern and passes the chosen name, with
 * that pattern kept unchanged, to exportHeatText.
 */
#include "race/heat_export_command.h"

#include <commdlg.h>

#include <cstdio>
#include <cstring>

#include "files/race_time.h"
#include "race/heat_export.h"
#include "resources/texts.h"

void onExportResultsText(HWND window, const char* dataFolder, const Heat* heat)
{
    char file[EXPORT_PATH_WIDTH];
    char offered[EXPORT_PATH_WIDTH];
    zeroFill(file, (int32_t)sizeof file);
    std::snprintf(file, sizeof file, "%s\\*.txt", dataFolder);
    // offered keeps the pattern exactly as shown, so that an unchanged return can be told apart
    // from a real name.
    std::memcpy(offered, file, sizeof offered);

    // "Fichier texte (.txt)" NUL "*.txt" NUL NUL
    char filter[96];
    zeroFill(filter, (int32_t)sizeof filter);
    // The limit leaves room behind the label for the pattern, its zero and the list's final zero,
    // which zeroFill has already put there.
    std::snprintf(filter, sizeof filter - 8, "%s", tx(TXT_EXPORT_FILTER));
    std::memcpy(filter + std::strlen(filter) + 1, "*.txt", sizeof "*.txt");

    OPENFILENAMEA chooser;
    zeroFill(&chooser, (int32_t)sizeof chooser);
    // The pre-2000 layout, sized for this build's pointers.
    chooser.lStructSize = OPENFILENAME_SIZE_VERSION_400A;
    chooser.hwndOwner = window;
    chooser.lpstrFilter = filter;
    chooser.nFilterIndex = 1;
    chooser.lpstrFile = file;
    chooser.nMaxFile = sizeof file;
    chooser.lpstrInitialDir = dataFolder;
    chooser.Flags = OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_PATHMUSTEXIST;
    if (GetSaveFileNameA(&chooser) != TRUE) return;
    exportHeatText(window, file, offered, heat);
}
