// The main window's lap buttons (1501..1520 add, 1531..1550 remove) and the
// confirmation check box (1205).
#pragma once
#include <windows.h>

// True when id is a lap button; the button's command has then run.
bool onLapButton(HWND window, WORD id);
void onConfirmManualLapsBox(HWND window);
