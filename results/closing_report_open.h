// The opening steps of the closing report dialog, callable without a window.
#pragma once
#include <windows.h>

#include <cstdint>

#include "results/closing_report.h"

// Line 2 of the display settings file up to its TAB: the logo path. Returns
// 1, or 0 when the file cannot be opened.
int32_t readReportLogoPath(char logoPath[REPORT_LOGO_PATH_WIDTH]);

// Clears the report, then reads the web settings, the country table, the
// rider summaries, the working race file and the logo path, each failure in
// its own error box owned by dialog (a damaged results section with the box
// that says where, and resultsDamaged set); probes the server and writes the web
// settings back; then merges, groups, classifies and awards the points.
void openClosureReport(HWND dialog, ClosureReport* report);
