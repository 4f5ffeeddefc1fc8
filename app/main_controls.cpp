/*
 * Computes the main window's control table from the screen size, creates the controls from it, and
 * makes the board scroll bar separately. Positions mix design units for a 1600 x 900 screen,
 * scaled by W/1600 or H/900, with fixed pixel sizes. mainControlPlacements fills the table in
 * creation order, and createMainWindowControls makes one child window per entry.
 */
#include "main_controls.h"

#include <cstdio>
#include <cstring>

#include "command_ids.h"
#include "resources/texts.h"

// Set only by createBoardScrollBar; boardScrollBar returns NULL before that.
static HWND scrollBarHandle;

static void setPlacement(ControlPlacement& s, int32_t id, const char* className, const char* caption,
                    DWORD style, int32_t x, int32_t y, int32_t width, int32_t height)
{
    s.id = id;
    s.className = className;
    // A caption longer than 31 characters is cut to fit caption[32].
    std::snprintf(s.caption, sizeof s.caption, "%s", caption);
    s.style = style;
    s.x = x;
    s.y = y;
    s.width = width;
    s.height = height;
}

// x of lap button k (1..20): every 50 design units around the screen's middle.
static int32_t lapButtonX(int32_t k, int32_t W)
{
    // For W = 1600, k = 1 gives 800 - 500 = 300, k = 11 gives the middle 800 and k = 20 gives 800
    // + 450 = 1250. The product is formed before the division, so for W = 1280, k = 1 gives 640 -
    // 640000 / 1600 = 240.
    if (k <= 11) return W / 2 - (11 - k) * 50 * W / 1600;
    return W / 2 + (k - 11) * 50 * W / 1600;
}

int32_t mainControlPlacements(int32_t W, int32_t H, ControlPlacement placements[MAIN_CONTROL_COUNT])
{
    const int32_t mid = 45 * W / 100;  // the race buttons stand around this x
    const int32_t c = 720 * W / 1600;  // left edge of the transponder group
    const DWORD readOnly = ES_READONLY | ES_CENTER;
    int32_t n = 0;

    // At W = 1600, mid is 720, so Start stands at x 620, Stop at 720 and Clear at 820, each 80
    // pixels wide.
    setPlacement(placements[n++], CMD_START_RACE, "BUTTON", tx(TXT_BTN_START), BS_BITMAP, mid - 100,
            40 * H / 900, 80, H / 20);
    // Each label is 10 pixels narrower than its button and starts 5 pixels further in, so it sits
    // centred under the button. At H = 900 the button spans y 40 to 85 and the label starts at 86.
    setPlacement(placements[n++], IDC_START_LABEL, "EDIT", tx(TXT_BTN_START), readOnly, mid - 95,
            86 * H / 900, 70, H / 45);
    setPlacement(placements[n++], CMD_STOP_RACE, "BUTTON", tx(TXT_BTN_STOP), BS_BITMAP, mid, 40 * H / 900,
            80, H / 20);
    setPlacement(placements[n++], IDC_STOP_LABEL, "EDIT", tx(TXT_BTN_STOP), readOnly, mid + 5,
            86 * H / 900, 70, H / 45);
    setPlacement(placements[n++], CMD_CLEAR_RESULTS, "BUTTON", tx(TXT_BTN_CLEAR), BS_BITMAP, mid + 100,
            40 * H / 900, 80, H / 20);
    setPlacement(placements[n++], IDC_CLEAR_LABEL, "EDIT", tx(TXT_BTN_CLEAR), readOnly, mid + 105,
            86 * H / 900, 70, H / 45);

    // The transponder group differs in a few sizes between the builds, for
    // the lengths of their captions.
    setPlacement(placements[n++], IDC_TRANSPONDER_GROUP, "BUTTON", tx(TXT_GROUP_TRANSPONDERS),
            BS_GROUPBOX, c + 200, 700 * H / 900, BY_LANG(330, 350, 330), 85 * H / 900);
    setPlacement(placements[n++], CMD_MODE_PERSONAL_CHIPS, "BUTTON", tx(TXT_RADIO_PERSONAL_CHIPS),
            WS_GROUP | BS_AUTORADIOBUTTON, c + 205, 727 * H / 900, BY_LANG(105, 130, 130),
            H / 45);
    setPlacement(placements[n++], CMD_CONFIRM_MANUAL_LAPS, "BUTTON", tx(TXT_CHECK_CONFIRM_LAPS),
            BS_AUTOCHECKBOX, c + BY_LANG(350, 360, 360), 727 * H / 900, BY_LANG(165, 155, 145),
            23 * H / 900);
    setPlacement(placements[n++], CMD_MODE_MIXED_SCAN, "BUTTON", tx(TXT_RADIO_MIXED_SCAN),
            BS_AUTORADIOBUTTON, c + 205, 760 * H / 900, 105, H / 45);
    setPlacement(placements[n++], CMD_SCAN, "BUTTON", tx(TXT_CHECK_SCAN),
            WS_TABSTOP | BS_PUSHLIKE | BS_AUTOCHECKBOX, c + 320, 757 * H / 900, 60, 23 * H / 900);
    setPlacement(placements[n++], IDC_SCAN_STATUS, "EDIT", "", WS_BORDER | ES_READONLY, c + 390,
            757 * H / 900, BY_LANG(110, 150, 130), 23 * H / 900);

    setPlacement(placements[n++], IDC_CLOCK_GROUP, "BUTTON", tx(TXT_GROUP_CLOCK), BS_GROUPBOX,
            45 * W / 1600, 710 * H / 900, 440 * W / 1600, H / 12);
    setPlacement(placements[n++], IDC_COUNTDOWN_GROUP, "BUTTON", tx(TXT_GROUP_COUNTDOWN), BS_GROUPBOX,
            560 * W / 1600, 710 * H / 900, 100, H / 12);
    // The unnamed frame around the lap buttons. At 1600 x 900 it spans x 275 to 1325 and y 606 to
    // 676, enclosing buttons that reach from x 300 to 1290 and from y 625 to 668.
    setPlacement(placements[n++], 0, "BUTTON", "", BS_GROUPBOX, W / 2 - 525 * W / 1600, 606 * H / 900,
            1050 * W / 1600, 70 * H / 900);

    char caption[8];
    // These captions are only the slot numbers; setLapButtonCaptions later replaces them with the
    // riders' bike numbers.
    for (int32_t k = 1; k <= 20; ++k) {
        std::snprintf(caption, sizeof caption, "%d+", k);
        setPlacement(placements[n++], CMD_ADD_LAP_BASE + k, "BUTTON", caption, 0, lapButtonX(k, W),
                625 * H / 900, W / 40, H / 50);
    }
    for (int32_t k = 1; k <= 20; ++k) {
        std::snprintf(caption, sizeof caption, "%d-", k);
        setPlacement(placements[n++], CMD_REMOVE_LAP_BASE + k, "BUTTON", caption, 0, lapButtonX(k, W),
                650 * H / 900, W / 40, H / 50);
    }

    setPlacement(placements[n++], CMD_RESULTS_MENU, "BUTTON", tx(TXT_BTN_RESULTS), BS_BITMAP, W - 80,
            H / 30, 40, 40);
    // n is 56 here: six race controls, six transponder controls, three group boxes, 40 lap buttons
    // and the Results button.
    return n;
}

void createMainWindowControls(HWND window, int32_t screenWidth, int32_t screenHeight)
{
    ControlPlacement placements[MAIN_CONTROL_COUNT];
    const int32_t count = mainControlPlacements(screenWidth, screenHeight, placements);
    // The instance is taken from the window itself, so callers pass none.
    HINSTANCE instance = (HINSTANCE)GetWindowLongPtrA(window, GWLP_HINSTANCE);
    for (int32_t i = 0; i < count; ++i) {
        const ControlPlacement& s = placements[i];
        CreateWindowExA(0, s.className, s.caption, WS_CHILD | WS_VISIBLE | s.style, s.x, s.y,
                        s.width, s.height, window, (HMENU)(INT_PTR)s.id, instance, NULL);
    }
}

void createBoardScrollBar(HWND window, int32_t screenWidth, const RECT& resultsGrid,
                          const RECT& boardFrame)
{
    HINSTANCE instance = (HINSTANCE)GetWindowLongPtrA(window, GWLP_HINSTANCE);
    // Created without WS_VISIBLE and with zero range; relayoutBoardRows later shows it and sets
    // its range as its plan says.
    scrollBarHandle = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | SBS_VERT, 10,
                                      resultsGrid.top, screenWidth / 80,
                                      boardFrame.bottom - resultsGrid.top, window, (HMENU)0,
                                      instance, NULL);
    SCROLLINFO info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_POS;
    SetScrollInfo(scrollBarHandle, SB_CTL, &info, FALSE);
    ShowWindow(scrollBarHandle, SW_HIDE);
}

HWND boardScrollBar() { return scrollBarHandle; }
