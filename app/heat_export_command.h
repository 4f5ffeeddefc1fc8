// CMD_EXPORT_RESULTS_TEXT: the save chooser, then the heat text file.
#pragma once
#include <windows.h>

#include "race/heat.h"

// No results commit first: the file holds the board texts as they stand.
void onExportResultsText(HWND window, const char* dataFolder, const Heat* heat);
