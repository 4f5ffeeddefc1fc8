/*
 * Runs a modal wait at Quit: the dialog starts a clock and a timer, and on each tick
 * judgeFinalBoardWait decides from the live upload's state and the time waited. The handlers share
 * one file-scope record. Ending always kills the timer and frees the font before EndDialog hands
 * back the reason, which waitForFinalBoardAtQuit acts on.
 */
#include "results/final_board_wait.h"

#include "resources/texts.h"
#include "results/ftp_transfers.h"
#include "results/live_uploads.h"
#include "results/web_dialog_ids.h"
#include "ui/dialog_fonts.h"

namespace {

const UINT_PTR LOOK_TIMER = 1;

struct FinalBoardWait {
    DWORD start;
    HFONT font;
};

FinalBoardWait wait;

void onInitDialog(HWND dialog)
{
    wait.start = GetTickCount();
    SetDlgItemTextA(dialog, IDC_FINAL_BOARD_TEXT, tx(TXT_FINAL_BOARD_ON_ITS_WAY));
    wait.font = createArialFont(16, 0, 0);
    setFontOnAllControls(dialog, wait.font);
    SetTimer(dialog, LOOK_TIMER, FINAL_BOARD_LOOK_MS, NULL);
}

void endWait(HWND dialog, FinalBoardWaitEnd end)
{
    KillTimer(dialog, LOOK_TIMER);
    DeleteObject(wait.font);
    wait.font = NULL;
    EndDialog(dialog, end);
}

void onLook(HWND dialog)
{
    // GetTickCount wraps after about 49.7 days, and the unsigned subtraction still gives the
    // elapsed milliseconds across the wrap.
    const FinalBoardWaitEnd end = judgeFinalBoardWait(
        liveFinalBoardOnItsWay(), liveFinalBoardUnsent(), GetTickCount() - wait.start);
    if (end != FINAL_BOARD_WAIT_GOES_ON) endWait(dialog, end);
}

INT_PTR CALLBACK finalBoardDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog(dialog);
        return TRUE;
    case WM_TIMER:
        if (wParam == LOOK_TIMER) onLook(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDCANCEL) endWait(dialog, FINAL_BOARD_QUIT_AT_ONCE);
        return TRUE;
    case WM_CLOSE:
        endWait(dialog, FINAL_BOARD_QUIT_AT_ONCE);
        return TRUE;
    default:
        return FALSE;
    }
}

}  // namespace

FinalBoardWaitEnd judgeFinalBoardWait(bool onItsWay, bool unsent, uint32_t waitedMs)
{
    // Once the board is no longer on its way, a failed last try reads as not sent and anything
    // else as arrived; the time bound matters only while it travels.
    if (!onItsWay) return unsent ? FINAL_BOARD_NOT_SENT : FINAL_BOARD_ARRIVED;
    return waitedMs >= FINAL_BOARD_QUIT_WAIT_MS ? FINAL_BOARD_WAIT_TOO_LONG
                                                : FINAL_BOARD_WAIT_GOES_ON;
}

void waitForFinalBoardAtQuit(HINSTANCE instance, HWND owner)
{
    if (!liveFinalBoardOnItsWay()) return;
    beginClosingLiveUploads();
    const INT_PTR end = DialogBoxParamA(instance, "ENVOIFINAL", owner, finalBoardDialogProc, 0);
    // Without the dialog the exit's own grace still gives the board its chance.
    if (end <= FINAL_BOARD_WAIT_GOES_ON || end == FINAL_BOARD_ARRIVED) return;
    // The close is not held up again by a transfer given up here.
    if (end != FINAL_BOARD_NOT_SENT) stopLiveUploads(0);
    // Quitting at once gives the upload up without the failure box, while not sent leaves the
    // uploads alone and still shows the box.
    if (end != FINAL_BOARD_QUIT_AT_ONCE) reportLiveUpload(owner, TRANSFER_FAILED);
}
