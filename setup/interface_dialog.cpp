// The decoder interface dialog (INTERFACE): the COM port of the decoder, its
// test, the model radios and the lamp. The procedure dispatches; the test
// and the texts are in decoder_trial.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "resources/texts.h"
#include "setup/decoder_trial.h"
#include "setup/dialog_support.h"
#include "setup/settings_dialog_ids.h"
#include "setup/settings_dialogs.h"
#include "ui/bitmap_file_paint.h"
#include "ui/message_box.h"

namespace {

// The lamp's square in dialog client pixels, 40 by 40 from (280, 370). redrawLamp erases and
// invalidates only this square, and onPaint paints the lamp bitmap from its top-left corner.
const RECT LAMP = {280, 370, 320, 410};
const char GREEN_LAMP[] = "images/voyantVert.bmp";
const char RED_LAMP[] = "images/voyantRouge.bmp";
// The port list offers COM1 through COM99; the longest name, "COM99", needs 6 bytes with its
// terminator and fits the 8-byte buffer in onInit.
const int32_t PORT_COUNT = 99;

// Created in onInit and deleted by endDialog, so each opening of the dialog has its own fonts.
DialogFonts fonts;
// The main window's, to refuse a test while its race reads a working KX2.
InterfaceDialogContext* mainWindow;

// Set to the regular font once the fonts exist; the bold list below gets the bold font.
const int32_t REGULAR_CONTROLS[] = {IDOK, IDC_INTERFACE_TEST, IDC_INTERFACE_PORT,
                                    IDC_INTERFACE_STATUS, IDC_INTERFACE_KX1, IDC_INTERFACE_KX2};
const int32_t BOLD_CONTROLS[] = {IDC_INTERFACE_HEADING, IDC_INTERFACE_MESSAGES_GROUP,
                                 IDC_INTERFACE_MODEL_GROUP, IDC_INTERFACE_PORT_GROUP};

void showFileError(HWND dialog)
{
    showMessageBox(dialog, tx(TXT_ERR_INTERFACE_DIALOG_FILE), tx(TXT_ERROR_CAPTION), MB_OK);
}

// RDW_ERASENOW erases the square at once, and the invalidation brings a WM_PAINT that draws the
// lamp for the current link state.
void redrawLamp(HWND dialog)
{
    RedrawWindow(dialog, &LAMP, NULL, RDW_ERASENOW | RDW_NOCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

// shownModelRadio picks which of the two model radios is checked; CheckRadioButton unchecks the
// other one in the KX1..KX2 range.
void showModel(HWND dialog)
{
    CheckRadioButton(dialog, IDC_INTERFACE_KX1, IDC_INTERFACE_KX2,
                     shownModelRadio(&interfaceDialog));
}

// The fonts are deleted before the dialog ends. Ok, an unknown id and the close box all end the
// dialog through here.
void endDialog(HWND dialog)
{
    deleteDialogFonts(&fonts);
    EndDialog(dialog, 0);
}

// The settings are read before the model, the status and the port are shown. The combo box is
// filled first so that the stored port name can be found in it.
void onInit(HWND dialog, LPARAM parameter)
{
    mainWindow = (InterfaceDialogContext*)parameter;
    char name[8];
    for (int32_t n = 1; n <= PORT_COUNT; ++n) {
        std::snprintf(name, sizeof name, "COM%d", (int)n);
        SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_ADDSTRING, 0, (LPARAM)name);
    }
    if (!readInterfaceDialogSettings(&interfaceDialog)) showFileError(dialog);
    showModel(dialog);
    SetDlgItemTextA(dialog, IDC_INTERFACE_STATUS, openingStatusText(&interfaceDialog));
    // The search starts from the top of the list (-1). A stored name outside COM1..COM99 gives
    // CB_ERR (-1), and CB_SETCURSEL with -1 leaves no port selected.
    const LRESULT entry =
        SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_FINDSTRINGEXACT, (WPARAM)-1,
                            (LPARAM)interfaceDialog.settings.portName);
    SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_SETCURSEL, (WPARAM)entry, 0);

    createDialogFonts(&fonts);
    for (int32_t id : REGULAR_CONTROLS) setControlFont(dialog, id, fonts.regular);
    for (int32_t id : BOLD_CONTROLS) setControlFont(dialog, id, fonts.bold);
    redrawLamp(dialog);
}

// A link state of 1 paints the green lamp and 0 the red one. Any other value paints no lamp over
// the erased square.
void onPaint(HWND dialog)
{
    const int32_t linkState = interfaceDialog.settings.linkState;
    if (linkState == 1) paintBitmapFile(dialog, GREEN_LAMP, LAMP.left, LAMP.top);
    else if (linkState == 0) paintBitmapFile(dialog, RED_LAMP, LAMP.left, LAMP.top);
}

void onTest(HWND dialog)
{
    if (decoderTestRefused(mainWindow)) {
        // The port, the file and the lamp stay as they are.
        SetDlgItemTextA(dialog, IDC_INTERFACE_STATUS, tx(TXT_INTERFACE_TEST_REFUSED));
        return;
    }
    // The port text is copied only when an entry is selected and its length is below 16, leaving
    // room for the terminator. For example, "COM12" has length 5 and is copied. With no selection
    // the test gets nullptr rather than this empty text.
    char port[16] = "";
    const LRESULT entry = SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_GETCURSEL, 0, 0);
    if (entry >= 0 &&
        SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_GETLBTEXTLEN, (WPARAM)entry, 0) <
            (LRESULT)sizeof port)
        SendDlgItemMessageA(dialog, IDC_INTERFACE_PORT, CB_GETLBTEXT, (WPARAM)entry, (LPARAM)port);

    // This text stays until runDecoderTest returns; the test's own status then replaces it.
    SetDlgItemTextA(dialog, IDC_INTERFACE_STATUS, tx(TXT_INTERFACE_ATTEMPT));
    // The main window is marked as tested before the test runs, whatever its outcome.
    if (mainWindow) mainWindow->tested = 1;
    char status[256];
    const int written = runDecoderTest(&interfaceDialog, entry >= 0 ? port : nullptr, mainWindow,
                                       status, sizeof status);
    // The model radios are shown again only when the test leaves the link state at 1.
    if (interfaceDialog.settings.linkState == 1) showModel(dialog);
    SetDlgItemTextA(dialog, IDC_INTERFACE_STATUS, status);
    // A zero result from the test adds the file error box after the status is shown.
    if (!written) showFileError(dialog);
    redrawLamp(dialog);
}

// True when the command was one the dialog handles in place.
bool onCommand(HWND dialog, WORD id)
{
    // The model radios store the chosen model without ending the dialog. Notifications from the
    // status and port controls are absorbed. Ok ends the dialog and reports TRUE; any other id
    // ends it too but reports FALSE.
    switch (id) {
    case IDC_INTERFACE_KX1:
    case IDC_INTERFACE_KX2:
        chooseDecoderModel(&interfaceDialog, id);
        return true;
    case IDC_INTERFACE_TEST:
        onTest(dialog);
        return true;
    case IDC_INTERFACE_STATUS:
    case IDC_INTERFACE_PORT:
        return true;
    case IDOK:
        endDialog(dialog);
        return true;
    default:  // the Escape key's IDCANCEL and any id the dialog does not know
        endDialog(dialog);
        return false;
    }
}

}  // namespace

INT_PTR CALLBACK interfaceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInit(dialog, lParam);
        // Returning FALSE from WM_INITDIALOG keeps Windows from setting the default keyboard
        // focus.
        return FALSE;
    case WM_PAINT:
        onPaint(dialog);
        return FALSE;
    case WM_COMMAND:
        return onCommand(dialog, LOWORD(wParam)) ? TRUE : FALSE;
    case WM_CLOSE:
        endDialog(dialog);
        return FALSE;
    default:
        return FALSE;
    }
}
