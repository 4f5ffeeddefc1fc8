#include "app/heat_export_command.h"

#include <cstdio>

#include "app/race_file_chooser.h"
#include "race/heat_export.h"
#include "resources/texts.h"

void onExportResultsText(HWND window, const char* dataFolder, const Heat* heat)
{
    // The chooser returns nothing when the offered "*.txt" comes back as it was.
    char file[EXPORT_PATH_WIDTH];
    if (!chooseNameToSave(window, dataFolder, TXT_EXPORT_FILTER, "*.txt", file)) return;
    char offered[EXPORT_PATH_WIDTH];
    std::snprintf(offered, sizeof offered, "%s\\*.txt", dataFolder);
    exportHeatText(window, file, offered, heat);
}
