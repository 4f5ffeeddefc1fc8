// The race buttons of the main window: Start (1101), Stop (1102), Clear (1103).
#pragma once
#include <windows.h>

// Grays (false) or enables (true) what may not be used while a race is armed
// or running or a transponder test runs: the File, Database and Race menus,
// the sound and display settings, the results pop-up items, and the Start,
// Clear and transponder buttons. Save comes back only for a race with a file.
void setRaceLockedItemsEnabled(HWND window, bool enabled);

void onStartRace(HWND window);
void onStopRace(HWND window);
void onClearResults(HWND window);
