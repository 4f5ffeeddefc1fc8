// Printing the closing report: the common print dialog, then one portrait
// page with the logo at the top and the results page 200 units lower.
#pragma once
#include <windows.h>

#include "results/closing_report.h"

// The logical page: 700 units across, the same unit on both axes.
enum { REPORT_PAPER_WIDTH = 700, REPORT_PAPER_HEIGHT = 680 };

// Draws the logo and the page on a printer's context already in the report's
// mapping mode, between StartPage and EndPage.
void paintReportPaper(HDC printer, const ClosureReport* report);

// Command 4401: asks for the printer, prints the page when confirmed and the
// report has a category, and restores the current directory saved when the
// dialog opened (also after a cancel). A report whose results section was
// damaged is not printed: the command does nothing.
void printClosureReport(HWND dialog, const ClosureReport* report);
