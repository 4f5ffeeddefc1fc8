// CMD_RACE_REPORT of the results pop-up.
#pragma once
#include <windows.h>

// The results commit, the closing report dialog (on the results of the heat
// in memory when the commit failed), then the publishing state the dialog may
// have changed, back into the main window and its menu.
void onRaceReport(HWND window);
