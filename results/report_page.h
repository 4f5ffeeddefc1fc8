// The closing report's results page: painted on screen from a memory bitmap
// of the page area, and on paper under the logo.
#pragma once
#include <windows.h>

#include <cstdint>

#include "resources/texts.h"
#include "results/closing_report.h"

// The page in the dialog's client pixels, and in logical units on paper.
enum {
    REPORT_PAGE_LEFT = 20,
    REPORT_PAGE_TOP = 10,
    REPORT_PAGE_RIGHT = 665,
    REPORT_PAGE_BOTTOM = 650,
    REPORT_PAGE_WIDTH = REPORT_PAGE_RIGHT - REPORT_PAGE_LEFT,
    REPORT_PAGE_HEIGHT = REPORT_PAGE_BOTTOM - REPORT_PAGE_TOP,
    REPORT_ROW_HEIGHT = 18,
};

const COLORREF REPORT_SCREEN_BAND = 0xB6EAFF;
const COLORREF REPORT_PAPER_BAND = 0x8ED6FF;
const COLORREF REPORT_SHADED_ROW = 0xEAEAEA;

// What differs between the page on screen and on paper.
struct ReportPageStyle {
    int32_t fillPage;   // the white page rectangle (paper is white already)
    COLORREF bandColor;
    // x of the values, from the page's left edge: the first three, the race
    // date, the duration, the race director and the organising club.
    int32_t valueX;
    int32_t dateX;
    int32_t durationX;
    int32_t directorX;
    int32_t footerFromRight;  // the footer starts this far left of the right edge
    TextId previousHead;
    TextId pointsHead;
};

const ReportPageStyle& screenPageStyle();
const ReportPageStyle& paperPageStyle();

// The y offset of category c's block: 18 units a row and 63 a category for
// every category before it.
int32_t reportCategoryBase(const ClosureReport* report, int32_t c);

// Draws a bitmap file loaded at width x height with its top-left corner at
// (x, y) on dc, a printer's or the screen's; nothing when it does not load.
// loadFlags are added to those of a file loaded as a DIB section.
void drawReportBitmapFile(HDC dc, const char* path, int32_t x, int32_t y, int32_t width,
                          int32_t height, UINT loadFlags);

// Paints the page in logical units (left 20, top 10) on dc.
void paintReportPage(HDC dc, const ClosureReport* report, const ReportPageStyle& style);

// A 645 x 640 bitmap compatible with reference holding the screen page, its
// pixel (0, 0) the page's top-left corner; NULL when it cannot be made. The
// caller deletes it.
HBITMAP renderReportPage(HDC reference, const ClosureReport* report);
