// Message and command dispatch of the main window; the work is in the handlers.
#include "main_window.h"

#include "command_ids.h"
#include "main_timer.h"
#include "main_window_state.h"
#include "app/board_editing.h"
#include "app/board_mouse.h"
#include "app/dialog_commands.h"
#include "app/heat_export_command.h"
#include "app/internet_command.h"
#include "app/manual_laps_window.h"
#include "app/race_buttons.h"
#include "app/race_file_commands.h"
#include "app/race_report_command.h"
#include "app/results_commit_command.h"
#include "app/results_popup.h"
#include "app/transponder_scan_window.h"
#include "results/live_publish.h"
#include "results/live_uploads.h"

// The class name is registered by openMainWindow and used again by CreateWindowExA; the title is
// also the caption of the boxes that showMessageBox opens.
const char MAIN_WINDOW_CLASS[] = "classeF";
const char MAIN_WINDOW_TITLE[] = "Kestrune";

// The single state record that every handler reads and writes; main_window_state.h declares it
// extern.
MainWindowState app;

// Returns what the command answers its sender: the results commit, whether
// it wrote the results section.
static LRESULT dispatchCommand(HWND window, WORD id, WORD notification)
{
    // Stays 0 for every command except CMD_EDIT_RESULTS_OFF.
    LRESULT answer = 0;
    switch (id) {
    case CMD_NEW_RACE:
        onNewRace(window);
        break;
    case CMD_LOAD_RACE:
        onLoadRace(window);
        break;
    case CMD_SAVE_RACE:
        onSaveRace(window);
        break;
    case CMD_SAVE_RACE_AS:
        onSaveRaceAs(window);
        break;
    // Quit posts WM_CLOSE instead of destroying the window, so it goes through onClose: refused
    // while a heat is in hand, then the save question and the final board's wait.
    case CMD_QUIT:
        PostMessageA(window, WM_CLOSE, 0, 0);
        break;
    case CMD_INTERNET:
        onInternetCommand(window);
        break;
    case CMD_START_RACE:
        onStartRace(window);
        break;
    case CMD_STOP_RACE:
        onStopRace(window);
        break;
    case CMD_CLEAR_RESULTS:
        onClearResults(window);
        break;
    // The pop-up's items come back as WM_COMMAND through this same switch.
    case CMD_RESULTS_MENU:
        onResultsMenu(window, app.menus.resultsPopup);
        break;
    case CMD_RACE_REPORT:
        onRaceReport(window);
        break;
    case CMD_DETAILED_RESULTS:
        onDetailedResults(window, app.instance, &app.heat);
        break;
    case CMD_EDIT_RESULTS_OFF:
        answer = commitResults(window, &app.heat, &app.layout.resultsGrid);
        break;
    case CMD_EXPORT_RESULTS_TEXT:
        onExportResultsText(window, app.dataFolder, &app.heat);
        break;
    case CMD_EDIT_RESULTS_ON:
        onEditResultsOn(window);
        break;
    case CMD_MODE_PERSONAL_CHIPS:
        onModePersonalChips(window);
        break;
    case CMD_MODE_MIXED_SCAN:
        onModeMixedScan(window);
        break;
    case CMD_SCAN:
        onScanBox(window);
        break;
    case CMD_CONFIRM_MANUAL_LAPS:
        onConfirmManualLapsBox(window);
        break;
    // Ids in the edit field range go to their handler first; onLapButton returns false for
    // anything that is not a lap button, and only then does onDialogCommand get the id.
    default:
        if (id >= IDC_EDIT_FIRST && id <= IDC_EDIT_LAST)
            onEditFieldCommand(window, id, notification);
        else if (!onLapButton(window, id))
            onDialogCommand(window, id);
        break;
    }
    return answer;
}

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    // Every handler works with the layout of the current screen, widths and rows.
    app.screenWidth = GetSystemMetrics(SM_CXSCREEN);
    app.screenHeight = GetSystemMetrics(SM_CYSCREEN);
    // The layout is rebuilt from the live column widths and row metrics before every message,
    // including those passed on to DefWindowProcA, so a change one handler makes to them shows up
    // in the next message's layout.
    app.layout = computeBoardLayout(app.screenWidth, app.screenHeight, app.liveColumnWidths,
                                    app.rowHeight, app.rowsShown);

    switch (message) {
    // onCreate runs inside the CreateWindowExA call of openMainWindow, before that call returns.
    case WM_CREATE:
        return onCreate(window);
    case WM_DESTROY:
        return onDestroy(window);
    case WM_PAINT:
        return onPaint(window);
    case WM_CLOSE:
        return onClose(window);
    case WM_ERASEBKGND:
        return onEraseBackground(window, (HDC)wParam);
    case WM_COMMAND:
        // The low word is the command or control id and the high word the notification code; the
        // sender gets dispatchCommand's answer.
        return dispatchCommand(window, LOWORD(wParam), HIWORD(wParam));
    case WM_TIMER:
        return onTimer(window);
    case WM_LBUTTONDOWN:
        return onBoardLeftButtonDown(window, lParam);
    case WM_LBUTTONUP:
        return onBoardLeftButtonUp(window, lParam);
    case WM_MOUSEMOVE:
        return onBoardMouseMove(window, lParam);
    case WM_SETCURSOR:
        return onBoardSetCursor(window);
    case WM_VSCROLL:
        return onBoardVScroll(window, wParam);
    // The live uploads' own message always answers 0.
    case WM_LIVE_UPLOAD_OUTCOME:
        onLiveUploadOutcome(window, wParam, lParam);
        return 0;
    case WM_CAPTURECHANGED:
        return onBoardCaptureChanged(window);
    default:
        // Every message not listed here gets the default handling.
        return DefWindowProcA(window, message, wParam, lParam);
    }
}
