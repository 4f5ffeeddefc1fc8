// The opening steps of the closing report dialog, callable without a window.
#pragma once
#include <windows.h>

#include <cstdint>

#include "results/closing_report.h"

// Line 2 of the display settings file up to its TAB: the logo path. Returns
// 1, or 0 when the file cannot be opened.
int32_t readReportLogoPath(char logoPath[REPORT_LOGO_PATH_WIDTH]);

// The results of the heat in memory, for a report opened when the working
// race file could not take them (the results commit failed): the file's
// results section is then older than the heat.
struct ReportResultsInHand {
    const RiderRecord* riders;  // the 20 records of the heat
    const char* raceName;       // as stored
};

// Clears the report, then reads the web settings, the country table, the
// rider summaries, the working race file and the logo path, each failure in
// its own error box owned by dialog (a damaged results section with the box
// that says where, and resultsDamaged set); probes the server and writes the
// web settings back; then merges, groups, classifies and awards the points.
// With inHand the rows and the race name are the heat's, not the file's
// results section; the other sections still come from the file.
void openClosureReport(HWND dialog, ClosureReport* report, const ReportResultsInHand* inHand);
