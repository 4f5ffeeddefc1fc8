// The race's pieces of the main window's 10 ms timer: while the heat is
// armed, the countdown, then the decoder clock reset and the start; while
// the race runs, the race clock, the decoder's passings and the end checks.
#pragma once
#include <windows.h>

void raceTimerSteps(HWND window);
