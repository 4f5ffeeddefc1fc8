/*
 * Opens the results pop-up at the mouse cursor. For detailed results, it first makes the board's
 * edits final, then writes the detailed results file, and opens the viewer dialog only if that
 * write succeeded.
 */
#include "app/results_popup.h"

#include "app/command_ids.h"
#include "files/detailed_results.h"
#include "resources/texts.h"
#include "results/detailed_viewer_dialog.h"
#include "ui/message_box.h"

void onResultsMenu(HWND window, HMENU resultsPopup)
{
    POINT cursor;
    GetCursorPos(&cursor);
    // Without TPM_RETURNCMD, the chosen item arrives at the window as a WM_COMMAND message.
    TrackPopupMenuEx(resultsPopup, 0, cursor.x, cursor.y, window, NULL);
}

int32_t handOverToViewer(HWND window, const Heat* heat)
{
    // The heat's ranking option goes with the records, so the file follows the heat's own ranking
    // setting.
    if (writeDetailedResults(heat->riderRecords, heat->options.ranking)) return 1;
    showMessageBox(window, tx(TXT_ERR_DETAILED_RESULTS_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
    return 0;
}

void onDetailedResults(HWND window, HINSTANCE instance, const Heat* heat)
{
    // The board's typed corrections reach the records first.
    SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0);
    if (!handOverToViewer(window, heat)) return;
    DialogBoxParamA(instance, IDD_DETAILED_RESULTS, window, detailedResultsDialogProc, 0);
}
