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
#include "files/databases.h"
#include "board/board_painter.h"
#include "app/board_relayout.h"
#include "race/race_clock.h"
#include "app/race_file_commands.h"
#include "app/settings_commands.h"
#include "app/single_program.h"
#include "files/display_settings.h"
#include "files/race_time.h"
#include "files/sound_settings.h"
#include "files/web_settings.h"
#include "files/whole_file.h"
#include "decoder/serial_port.h"
#include "resources/resource_ids.h"
#include "resources/texts.h"
#include "results/final_board_wait.h"
#include "results/live_uploads.h"
#include "ui/message_box.h"

void redrawRect(HWND window, const RECT& rect)
{
    RedrawWindow(window, &rect, NULL, RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_ERASENOW);
}

// The data folder is installed beside the program files; when it is missing the
// program works in the directory it was started in.
void enterDataFolder()
{
    char folder[MAX_PATH];
    zeroFill(folder, sizeof folder);
    SHGetFolderPathA(NULL, CSIDL_PROGRAM_FILES, NULL, 0, folder);
    std::snprintf(app.dataFolder, sizeof app.dataFolder, "%s\\Brenvik Dezozazuv", folder);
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
    font.lfHeight = 16;
    font.lfWeight = 700;
    std::strcpy(font.lfFaceName, "Arial");
    app.controlFont = CreateFontIndirectA(&font);

    static const int fixed[] = {IDC_START_LABEL, IDC_STOP_LABEL, IDC_CLEAR_LABEL,
                                IDC_CLOCK_GROUP, IDC_COUNTDOWN_GROUP, IDC_TRANSPONDER_GROUP,
                                CMD_SCAN, IDC_SCAN_STATUS, CMD_CONFIRM_MANUAL_LAPS};
    for (int id : fixed)
        SendMessageA(GetDlgItem(window, id), WM_SETFONT, (WPARAM)app.controlFont, TRUE);
    for (int k = 1; k <= 20; ++k)
        SendMessageA(GetDlgItem(window, CMD_ADD_LAP_BASE + k), WM_SETFONT,
                     (WPARAM)app.controlFont, TRUE);
    for (int k = 1; k <= 20; ++k)
        SendMessageA(GetDlgItem(window, CMD_REMOVE_LAP_BASE + k), WM_SETFONT,
                     (WPARAM)app.controlFont, TRUE);
}

// A heat armed or running, or the transponder test: the timer has work
// that must not wait.
static bool heatInHand()
{
    const RaceState& race = app.heat.race;
    return race.raceArmed == 1 || race.raceRunning == 1 || race.scanMode == 1 ||
           race.verifyPhase == 1;
}

static void showError(HWND window, TextId text)
{
    MessageBoxA(window, tx(text), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
}

// Yes: the working race file, whose copy failed, stays the race in hand.
static bool askToKeepPreviousRace(HWND window)
{
    return MessageBoxA(window, tx(TXT_PREVIOUS_RACE_NOT_KEPT_QUESTION), tx(TXT_ATTENTION_CAPTION),
                       MB_YESNO | MB_ICONQUESTION) == IDYES;
}

LRESULT onCreate(HWND window)
{
    app.window = window;
    // Boxes opened while the timer has a heat in hand close beside it.
    showBoxesBesideMessagesWhile(heatInHand);
    markDataFolderWindow(window);
    enterDataFolder();

    // Keep the previous run's race before the working file is emptied below.
    // A copy that fails (a full disk, the copy read-only or open in another
    // program) must not cost that race, perhaps the only copy of a heat a
    // crash cut short: the official chooses whether it stays in hand.
    bool keepWorkingRace = false;
    if (GetFileAttributesA(RACE_FILE_PATH) != INVALID_FILE_ATTRIBUTES &&
        !copyFileWhole("Private/Course.mtcr", "ZiRevezRace.mtcr"))
        keepWorkingRace = askToKeepPreviousRace(window);

    app.arrowCursor = LoadCursorA(NULL, IDC_ARROW);
    app.sizeCursor = LoadCursorA(NULL, IDC_SIZEALL);

    // Each half of the country table and the rider summaries are reported on
    // their own; the start goes on with whatever stayed empty.
    zeroFill(app.countries, sizeof app.countries);
    if (!readCountryNames(app.countries))
        MessageBoxA(window, tx(TXT_ERR_COUNTRY_NAMES), tx(TXT_ERROR_CAPTION), MB_OK);
    if (!readCountryCodes(app.countries))
        MessageBoxA(window, tx(TXT_ERR_COUNTRY_CODES), tx(TXT_ERROR_CAPTION), MB_OK);
    zeroFill(app.pilotSummaries, sizeof app.pilotSummaries);
    if (!readPilotSummaries(app.pilotSummaries)) showError(window, TXT_ERR_PILOTS_DB);

    if (keepWorkingRace) setDefaultHeat(&app.heat);
    else resetToDefaultRace(window, &app.heat);
    app.heat.race.raceBestLapMs = NO_RACE_BEST_LAP_MS;
    // Sound options, custom sounds and the board's look, each reported on its own.
    loadSoundSettings(window);
    loadDisplaySettings(window);

    createMainWindowControls(window, app.screenWidth, app.screenHeight);
    setButtonPicture(window, CMD_START_RACE, IDB_GREEN_LAMP);
    setButtonPicture(window, CMD_STOP_RACE, IDB_RED_LAMP);
    setButtonPicture(window, CMD_CLEAR_RESULTS, IDB_ERASER);
    setButtonPicture(window, CMD_RESULTS_MENU, IDB_RESULTS);

    createBoardScrollBar(window, app.screenWidth, app.layout.resultsGrid, app.layout.boardFrame);

    setMenuItemEnabled(app.menus, CMD_SAVE_RACE, false);
    app.raceFileKnown = 0;
    setMenuItemEnabled(app.menus, CMD_INTERNET, true);

    SetWindowTextA(GetDlgItem(window, IDC_SCAN_STATUS), " Off");
    CheckRadioButton(window, CMD_MODE_PERSONAL_CHIPS, CMD_MODE_MIXED_SCAN, CMD_MODE_PERSONAL_CHIPS);
    app.heat.race.transponderMode = 1;
    app.heat.race.scanMode = 0;
    app.heat.race.scanPhase = 0;
    app.heat.race.verifyPhase = 0;
    ShowWindow(GetDlgItem(window, CMD_SCAN), SW_HIDE);
    ShowWindow(GetDlgItem(window, IDC_SCAN_STATUS), SW_HIDE);

    resetClockTexts(&app.heat, &app.clockText, app.countdownText);
    applyControlFont(window);
    // No rider yet: the board shows its header and no row.
    relayoutBoardRows(window);
    // The race kept is read back as a loaded race, without a file of its own.
    // One that cannot be read (another program holds it) is asked about
    // again, never replaced unasked: kept, it is read once more; not kept,
    // the new race takes its place.
    while (keepWorkingRace && takeUpWorkingRace(window) == HEAT_NOT_READ) {
        keepWorkingRace = askToKeepPreviousRace(window);
        if (!keepWorkingRace) resetToDefaultRace(window, &app.heat);
    }

    redrawRect(window, app.layout.boardFrame);
    redrawRect(window, app.layout.titleBox);
    redrawRect(window, app.layout.clockBox);
    redrawRect(window, app.layout.countdownBox);
    return 0;
}

LRESULT onPaint(HWND window)
{
    BoardPaintInput board = {&app.display, app.liveColumnWidths, app.rowHeight, app.rowsShown,
                             app.layout, app.boardScrollPos, app.heat.race.entrantCount,
                             app.screenWidth, app.screenHeight, app.heat.title.displayTitle,
                             app.countdownText, app.heat.boardRows, &app.clockText,
                             app.heat.title.international};
    paintResultsBoard(window, &board);
    return 0;
}

LRESULT onEraseBackground(HWND window, HDC dc)
{
    RECT client;
    GetClientRect(window, &client);
    // The painter copies the board's areas over from its own buffer: erasing
    // them here first would make the board flicker. BeginPaint may hand this
    // same context to the painter, so its clipping is put back afterwards.
    const int saved = SaveDC(dc);
    RECT areas[BOARD_PAINT_AREA_COUNT];
    boardPaintAreas(app.layout, areas);
    for (const RECT& area : areas) ExcludeClipRect(dc, area.left, area.top, area.right, area.bottom);
    HBRUSH brush = CreateSolidBrush((COLORREF)app.display.colors[BOARD_COLOR_WINDOW]);
    HGDIOBJ previous = SelectObject(dc, brush);
    Rectangle(dc, client.left, client.top, client.right, client.bottom);
    SelectObject(dc, previous);
    DeleteObject(brush);
    RestoreDC(dc, saved);
    return 1;
}

// The close is decided: a final board still on its way is waited for, the
// official told, before the window goes.
static void quitProgram(HWND window)
{
    waitForFinalBoardAtQuit(app.instance, window);
    DestroyWindow(window);
}

LRESULT onClose(HWND window)
{
    // A close asked again while its question or the final board's wait is
    // open (the close box, or another program asking) is the same close.
    static bool closing = false;
    if (closing) return 0;
    if (heatInHand()) {
        showMessageBox(window, tx(TXT_CLOSE_REFUSED), MAIN_WINDOW_TITLE, MB_ICONERROR);
        return 0;
    }
    closing = true;
    const int answer = MessageBoxA(window, tx(TXT_CLOSE_QUESTION), tx(TXT_ATTENTION_CAPTION),
                                   MB_YESNOCANCEL | MB_ICONQUESTION);
    if (answer == IDYES) {
        // A save declined or a chooser cancelled closes all the same; a save
        // that failed keeps the window, so the race is not lost with it.
        SendMessageA(window, WM_COMMAND, app.raceFilePath[0] ? CMD_SAVE_RACE : CMD_SAVE_RACE_AS, 0);
        if (!app.lastSaveFailed) quitProgram(window);
    } else if (answer == IDNO) {
        quitProgram(window);
    }
    closing = false;
    return 0;
}

LRESULT onDestroy(HWND window)
{
    // The column widths may have been changed on the board. Settings that could
    // not be read whole are left as they are on disk rather than completed
    // with values that were never in the file.
    if (app.displaySettingsRead) {
        for (int i = 0; i < BOARD_COLUMN_COUNT; ++i)
            app.display.columnWidths[i] = app.liveColumnWidths[i];
        if (!writeDisplaySettings(DISPLAY_SETTINGS_FILE, app.display, app.customColors))
            showError(window, TXT_ERR_DISPLAY_SETTINGS);
    }

    // Live publishing never survives a restart.
    readWebSettings(window, &app.web);
    app.web.connected = 0;
    app.web.activated = 0;
    writeWebSettings(window, app.web);

    KillTimer(window, IDT_RACE);
    // A board never sent yet still goes if the server answers; a dead uplink
    // holds the closing a few seconds at most. A final board was waited for
    // already, at the close.
    stopLiveUploads(LIVE_UPLOAD_EXIT_GRACE_MS);
    // The cursors are shared system cursors; only the font is ours to delete.
    if (app.controlFont) DeleteObject(app.controlFont);
    app.controlFont = NULL;
    closeSerialPort();
    PostQuitMessage(0);
    return 0;
}
