// The race engine's context as the main window fills it: its sound settings
// and clock texts, the system clocks, and hooks that act on the window.
#pragma once
#include <windows.h>

#include "race/race_context.h"

RaceContext mainRaceContext(HWND window);

// GetTickCount, QueryPerformanceCounter and QueryPerformanceFrequency.
RaceTimeSource systemTimeSource();
