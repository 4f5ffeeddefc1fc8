// Start-up loading, painting, closing and destruction of the main window.
#include <windows.h>
#include <shlobj.h>

#include <cstdio>
#include <cstring>

#include "command_ids.h"
#include "main_controls.h"
#include "main_menus.h"
#include "main_window.h"
#include "main_window_state.h"
#include "../files/race_time.h"
#include "../resources/resource_ids.h"
#include "../resources/texts.h"

void redrawRect(HWND window, const RECT& rect)
{
    // RDW_ERASENOW sends the erase (onEraseBackground) before returning, and RDW_NOCHILDREN leaves
    // the controls inside rect undrawn.
    RedrawWindow(window, &rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_ERASENOW);
}

// The data folder is installed beside the program files; when it is missing the
// program works in the directory it was started in.
static void enterDataFolder()
{
    char folder[MAX_PATH];
    zeroFill(folder, sizeof folder);
    SHGetFolderPathA(NULL, CSIDL_PROGRAM_FILES, NULL, 0, folder);
    std::snprintf(app.dataFolder, sizeof app.dataFolder, "%s\\Brenvik Dezozazuv", folder);
    // Reading the directory back makes dataFolder the one actually entered: when the set fails, it
    // becomes the directory the program started in.
    SetCurrentDirectoryA(app.dataFolder);
    GetCurrentDirectoryA(sizeof app.dataFolder, app.dataFolder);
}

static void setButtonPicture(HWND window, int id, int bitmap)
{
    HBITMAP picture = LoadBitmapA(app.instance, MAKEINTRESOURCEA(bitmap));
    SendMessageA(GetDlgItem(window, id), BM_SETIMAGE, IMAGE_BITMAP, (LPARAM)picture);
}

static void applyControlFont(HWND window)
{
    LOGFONTA font;
    zeroFill(&font, sizeof font);
    // The font is 16 logical units high at bold weight (700). It is shared by every control below
    // until onDestroy deletes it.
    font.lfHeight = 16;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "Arial");
    app.controlFont = CreateFontIndirectA(&font);

    static const int fixed[] = {IDC_START_LABEL, IDC_STOP_LABEL, IDC_CLEAR_LABEL,
                                IDC_CLOCK_GROUP, IDC_COUNTDOWN_GROUP, IDC_TRANSPONDER_GROUP,
                                CMD_SCAN, IDC_SCAN_STATUS, CMD_CONFIRM_MANUAL_LAPS};
    for (int id : fixed)
        SendMessageA(GetDlgItem(window, id), WM_SETFONT, (WPARAM)app.controlFont, TRUE);
    // Lap buttons have ids base+1..base+20, one per grid slot, so slot k's add and remove buttons
    // are base+k.
    for (int k = 1; k <= 20; ++k)
        SendMessageA(GetDlgItem(window, CMD_ADD_LAP_BASE + k), WM_SETFONT,
                     (WPARAM)app.controlFont, TRUE);
    for (int k = 1; k <= 20; ++k)
        SendMessageA(GetDlgItem(window, CMD_REMOVE_LAP_BASE + k), WM_SETFONT,
                     (WPARAM)app.controlFont, TRUE);
}

LRESULT onCreate(HWND window)
{
    app.window = window;
    enterDataFolder();

    // Keep the previous run's race before the working file is emptied below.
    CopyFileA("Private/Course.mtcr", "ZiRevezRace.mtcr", FALSE);

    app.arrowCursor = LoadCursorA(NULL, IDC_ARROW);
    app.sizeCursor = LoadCursorA(NULL, IDC_SIZEALL);

    // The controls must exist before the pictures, fonts and checks below are applied to them by
    // id.
    createMainWindowControls(window, app.screenWidth, app.screenHeight);
    setButtonPicture(window, CMD_START_RACE, IDB_GREEN_LAMP);
    setButtonPicture(window, CMD_STOP_RACE, IDB_RED_LAMP);
    setButtonPicture(window, CMD_CLEAR_RESULTS, IDB_ERASER);
    setButtonPicture(window, CMD_RESULTS_MENU, IDB_RESULTS);

    createBoardScrollBar(window, app.screenWidth, app.layout.resultsGrid, app.layout.boardFrame);

    // Save stays greyed until a race file is known, and raceFileKnown 0 records the same.
    setMenuItemEnabled(app.menus, CMD_SAVE_RACE, false);
    app.raceFileKnown = 0;
    setMenuItemEnabled(app.menus, CMD_INTERNET, true);

    SetWindowTextA(GetDlgItem(window, IDC_SCAN_STATUS), " Off");
    // The window starts in personal chips mode (transponderMode 1), with scanning and verifying
    // off and the scan button and its status hidden.
    CheckRadioButton(window, CMD_MODE_PERSONAL_CHIPS, CMD_MODE_MIXED_SCAN, CMD_MODE_PERSONAL_CHIPS);
    app.transponderMode = 1;
    app.scanMode = 0;
    app.verifyPhase = 0;
    ShowWindow(GetDlgItem(window, CMD_SCAN), SW_HIDE);
    ShowWindow(GetDlgItem(window, IDC_SCAN_STATUS), SW_HIDE);

    applyControlFont(window);

    // The four boxes are erased at once, so they show the background colour before the first
    // paint.
    redrawRect(window, app.layout.boardFrame);
    redrawRect(window, app.layout.titleBox);
    redrawRect(window, app.layout.clockBox);
    redrawRect(window, app.layout.countdownBox);
    return 0;
}

LRESULT onPaint(HWND window)
{
    PAINTSTRUCT paint;
    // BeginPaint and EndPaint validate the update region; without them Windows would keep sending
    // WM_PAINT.
    BeginPaint(window, &paint);
    EndPaint(window, &paint);
    return 0;
}

LRESULT onEraseBackground(HWND window, HDC dc)
{
    RECT client;
    GetClientRect(window, &client);
    HBRUSH brush = CreateSolidBrush(app.backgroundColor);
    HGDIOBJ previous = SelectObject(dc, brush);
    // Rectangle fills with the selected brush and outlines with the DC's current pen. The previous
    // object is selected back before the brush is deleted.
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, previous);
    DeleteObject(brush);
    // Nonzero tells Windows the background is erased.
    return 1;
}

LRESULT onClose(HWND window)
{
    // Any armed, running, scanning or verifying phase refuses the close and keeps the window.
    if (app.raceArmed == 1 || app.raceRunning == 1 || app.scanMode == 1 || app.verifyPhase == 1) {
        MessageBoxA(window, tx(TXT_CLOSE_REFUSED), MAIN_WINDOW_TITLE, MB_ICONERROR);
        return 0;
    }
    const int answer = MessageBoxA(window, tx(TXT_CLOSE_QUESTION), tx(TXT_ATTENTION_CAPTION),
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        // Whatever the save does (declined, chooser cancelled), the program closes.
        SendMessageA(window, WM_COMMAND, app.raceFilePath[0] ? CMD_SAVE_RACE : CMD_SAVE_RACE_AS, 0);
        DestroyWindow(window);
    } else if (answer == IDNO) {
        DestroyWindow(window);
    }
    // Cancel, or closing the box, returns without DestroyWindow, so the window stays open.
    return 0;
}

LRESULT onDestroy(HWND window)
{
    KillTimer(window, IDT_RACE);
    // The cursors are shared system cursors; only the font is ours to delete.
    if (app.controlFont) DeleteObject(app.controlFont);
    app.controlFont = NULL;
    // WM_QUIT makes GetMessage return 0, ending the message loop.
    PostQuitMessage(0);
    return 0;
}
