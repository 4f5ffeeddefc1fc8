// The closing report dialog "COURSERAPPORTCLOTURE", run modally by the race
// report command with the main window as owner.
#pragma once
#include <windows.h>

#include "results/closing_report.h"

// The report of the dialog open now (or last).
extern ClosureReport closureReport;

INT_PTR CALLBACK closureReportDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
