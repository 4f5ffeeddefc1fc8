// CMD_RACE_REPORT of the results pop-up.
#pragma once
#include <windows.h>

// The results commit; the closing report dialog follows it.
void onRaceReport(HWND window);
