// The transponder group of the main window: the two mode radios (1201, 1202),
// the Scan box (1203) with its status field (1204), and the test's piece of
// the 10 ms timer.
#pragma once
#include <windows.h>

void onModePersonalChips(HWND window);
void onModeMixedScan(HWND window);
void onScanBox(HWND window);

// While a test runs: one read of the port for the phase in hand, then the
// phase's end check.
void transponderTestTimerStep(HWND window);
