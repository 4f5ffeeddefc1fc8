// The detailed results viewer "COURSERESULTATS": reads "DetailResultats.res"
// when it opens and shows the race lap by lap; it writes nothing.
#pragma once
#include <windows.h>

#include "results/detailed_viewer_ids.h"

// Runs modally, owned by the main window, lParam 0; always ends with 0.
INT_PTR CALLBACK detailedResultsDialogProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam);
