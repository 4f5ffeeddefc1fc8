/*
 * Runs the modal detailed results dialog over one static race. The opening loads the race, places
 * the controls at fixed client pixels, checks the lap-times button, sets both scroll bars and
 * gives the three buttons a bold font. Each paint picks its painter from the checked button and
 * reads both bar positions at that moment, so the bars hold the only scroll state. A button click
 * resets the bars to their start and repaints, while any other command, and closing, frees the
 * font and ends the dialog with 0.
 */
#include "results/detailed_viewer_dialog.h"

#include <cstring>

#include "files/race_time.h"
#include "resources/texts.h"
#include "results/detailed_viewer_paint.h"
#include "results/detailed_viewer_race.h"
#include "results/dialog_frame.h"
#include "ui/message_box.h"

namespace {

// The race of this opening, in static storage (1.2 MB of records).
ViewerRace viewer;
// Made at the opening and deleted when the dialog ends; the three radio buttons share it.
HFONT radioFont;

// The client area and where the controls sit, in pixels, so that the bars
// border the painted table exactly whatever the dialog font.
const int32_t CLIENT_WIDTH = 980;
const int32_t CLIENT_HEIGHT = 660;

struct Placement {
    int id;
    int32_t x, y, width, height;  // width or height 0: the system's scroll bar size
};
// The laps bar stands on the table's right edge for its full height, and the side bar stands under
// its bottom edge for its full width. With the table at 250,50 to 950,600 they sit at x 950 and y
// 600, 550 and 700 pixels long.
const Placement PLACEMENTS[] = {
    {IDC_VIEWER_LAP_TIMES, 20, 14, 200, 24},
    {IDC_VIEWER_RACE_TIMES, 240, 14, 230, 24},
    {IDC_VIEWER_POSITIONS, 490, 14, 280, 24},
    {IDC_VIEWER_LAPS_BAR, VIEWER_TABLE_RECT.right, VIEWER_TABLE_RECT.top, 0,
     VIEWER_TABLE_RECT.bottom - VIEWER_TABLE_RECT.top},
    {IDC_VIEWER_SIDE_BAR, VIEWER_TABLE_RECT.left, VIEWER_TABLE_RECT.bottom,
     VIEWER_TABLE_RECT.right - VIEWER_TABLE_RECT.left, 0},
    {IDOK, 860, 620, 100, 28},
};

// Each control is moved without a repaint; a zero size takes the system's scroll bar thickness.
void placeControls(HWND window)
{
    centreWithClientSize(window, CLIENT_WIDTH, CLIENT_HEIGHT);
    for (const Placement& p : PLACEMENTS)
        MoveWindow(GetDlgItem(window, p.id), p.x, p.y,
                   p.width ? p.width : GetSystemMetrics(SM_CXVSCROLL),
                   p.height ? p.height : GetSystemMetrics(SM_CYHSCROLL), FALSE);
}

// Race times is tested first, then positions; any other state, none checked included, gives the
// lap-times view.
int32_t checkedView(HWND window)
{
    if (IsDlgButtonChecked(window, IDC_VIEWER_RACE_TIMES) == BST_CHECKED) return VIEW_RACE_TIMES;
    if (IsDlgButtonChecked(window, IDC_VIEWER_POSITIONS) == BST_CHECKED) return VIEW_POSITION_CHART;
    return VIEW_LAP_TIMES;
}

// The range comes from the view and the position is always reset to 0, so a hidden bar hands 0 to
// the painters.
void setBar(HWND window, int id, const ViewerScrollRange& range)
{
    SCROLLINFO info;
    zeroFill(&info, (int32_t)sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    info.nMin = range.minimum;
    info.nMax = range.maximum;
    info.nPos = 0;
    HWND bar = GetDlgItem(window, id);
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    ShowWindow(bar, range.shown ? SW_SHOW : SW_HIDE);
}

// Both bars for the view, back at their start.
void setBarsFor(HWND window, int32_t view)
{
    ViewerScrollRange vertical, horizontal;
    viewerScrollRanges(view, viewer.riderCount, viewer.mostLaps, &vertical, &horizontal);
    setBar(window, IDC_VIEWER_LAPS_BAR, vertical);
    setBar(window, IDC_VIEWER_SIDE_BAR, horizontal);
}

// One rectangle from the legend's top-left to the table's bottom-right covers both views; child
// controls are left out and the background is erased before the call returns.
void repaintViews(HWND window)
{
    const RECT both = {VIEWER_LEGEND_RECT.left, VIEWER_LEGEND_RECT.top, VIEWER_TABLE_RECT.right,
                       VIEWER_TABLE_RECT.bottom};
    RedrawWindow(window, &both, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
}

int32_t barPosition(HWND window, int id)
{
    return GetScrollPos(GetDlgItem(window, id), SB_CTL);
}

void onInit(HWND window)
{
    // An unreadable file leaves an empty race.
    if (!loadViewerRace(&viewer))
        showMessageBox(window, tx(TXT_ERR_DETAILED_RESULTS_FILE), tx(TXT_ERROR_CAPTION),
                       BY_LANG(MB_OK, MB_ICONERROR, MB_ICONERROR));

    placeControls(window);
    // Checks the lap-times button among the three, matching the view given to setBarsFor next.
    CheckRadioButton(window, IDC_VIEWER_RACE_TIMES, IDC_VIEWER_POSITIONS, IDC_VIEWER_LAP_TIMES);
    // The bar ranges need the loaded race's rider count and most laps, so this follows the load.
    setBarsFor(window, VIEW_LAP_TIMES);

    LOGFONTA font;
    zeroFill(&font, (int32_t)sizeof font);
    font.lfHeight = 16;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "Arial");
    radioFont = CreateFontIndirectA(&font);
    // The loop relies on the three radio IDs being consecutive, 4301 to 4303.
    for (int id = IDC_VIEWER_RACE_TIMES; id <= IDC_VIEWER_POSITIONS; ++id)
        SendDlgItemMessageA(window, id, WM_SETFONT, (WPARAM)radioFont, TRUE);
}

void onPaint(HWND window)
{
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(window, &ps);
    // The position chart uses only the side bar, as its first lap shown.
    const int32_t v = barPosition(window, IDC_VIEWER_LAPS_BAR);
    const int32_t h = barPosition(window, IDC_VIEWER_SIDE_BAR);
    switch (checkedView(window)) {
    case VIEW_RACE_TIMES:
        paintElapsedTimesTable(dc, &viewer, v, h);
        break;
    case VIEW_POSITION_CHART:
        paintPositionChart(dc, &viewer, h);
        break;
    default:
        paintLapTimesTable(dc, &viewer, v, h);
        break;
    }
    EndPaint(window, &ps);
}

void onScroll(HWND window, int id, WPARAM wParam)
{
    HWND bar = GetDlgItem(window, id);
    SCROLLINFO info;
    zeroFill(&info, (int32_t)sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_ALL;
    GetScrollInfo(bar, SB_CTL, &info);
    const int32_t wanted =
        scrolledPosition(LOWORD(wParam), HIWORD(wParam), info.nPos, info.nMin, info.nMax);
    // Kept so that a request that leaves the bar where it was repaints nothing.
    const int32_t before = info.nPos;
    info.fMask = SIF_POS;
    info.nPos = wanted;
    // The bar keeps the position within its range and returns where it is.
    if (SetScrollInfo(bar, SB_CTL, &info, TRUE) != before) repaintViews(window);
}

void endViewer(HWND window)
{
    // Both ending paths pass here, so the font is freed whichever way the dialog ends.
    DeleteObject(radioFont);
    radioFont = NULL;
    EndDialog(window, 0);
}

}  // namespace

INT_PTR CALLBACK detailedResultsDialogProc(HWND window, UINT message, WPARAM wParam,
                                           LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInit(window);
        return TRUE;
    case WM_PAINT:
        onPaint(window);
        return TRUE;
    case WM_VSCROLL:
        onScroll(window, IDC_VIEWER_LAPS_BAR, wParam);
        return TRUE;
    case WM_HSCROLL:
        onScroll(window, IDC_VIEWER_SIDE_BAR, wParam);
        return TRUE;
    case WM_COMMAND:
        switch (LOWORD(wParam)) {
        case IDC_VIEWER_RACE_TIMES:
        case IDC_VIEWER_LAP_TIMES:
        case IDC_VIEWER_POSITIONS:
            setBarsFor(window, LOWORD(wParam));
            repaintViews(window);
            return TRUE;
        // Any other command, the OK button included, ends the viewer.
        default:
            endViewer(window);
            return TRUE;
        }
    case WM_CLOSE:
        endViewer(window);
        return TRUE;
    default:
        return FALSE;
    }
}
