// The main window's 10 ms timer (IDT_RACE): decoder link supervision, then
// the heat's pieces, then the idle drain.
#pragma once
#include <windows.h>

LRESULT onTimer(HWND window);
