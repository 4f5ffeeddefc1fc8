// The results server dialog: host, FTP port, web address, FTP user name and
// password. The stored password is never shown back: an empty field keeps it.
#include <windows.h>

#include <cstring>

#include "files/file_bytes.h"
#include "files/server_settings.h"
#include "resources/texts.h"
#include "results/web_dialog.h"
#include "results/web_dialog_ids.h"
#include "ui/field_number.h"
#include "ui/message_box.h"
#include "ui/whole_paste.h"

namespace {

// Created at each opening and deleted in endDialog, the one path by which every close ends.
HFONT serverDialogFont;
// The settings file was there but could not be read at opening (another
// program held it): the fields are not the file's, and Ok must not write them
// over it.
int32_t settingsUnread = 0;

void showError(HWND dialog, TextId text)
{
    showMessageBox(dialog, tx(text), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
}

BOOL CALLBACK giveFont(HWND control, LPARAM font)
{
    SendMessageA(control, WM_SETFONT, (WPARAM)font, TRUE);
    return TRUE;
}

void showPasswordState(HWND dialog)
{
    SetDlgItemTextA(dialog, IDC_SERVER_PASSWORD_STATE,
                    tx(serverPasswordStored() ? TXT_SERVER_PASSWORD_STORED : TXT_SERVER_PASSWORD_NONE));
}

void onInitDialog(HWND dialog)
{
    ServerSettings settings;
    settingsUnread =
        readServerSettings(&settings) ? 0 : fileThereButUnread(SERVER_SETTINGS_FILE, "r");
    // Each limit is one below its buffer, so GetDlgItemTextA in saveFields reads the whole field.
    // The port takes 5 characters, up to 99999; the range is checked on Ok.
    SendDlgItemMessageA(dialog, IDC_SERVER_HOST, EM_LIMITTEXT, SERVER_HOST_WIDTH - 1, 0);
    SendDlgItemMessageA(dialog, IDC_SERVER_PORT, EM_LIMITTEXT, 5, 0);
    readPastesWhole(GetDlgItem(dialog, IDC_SERVER_PORT));
    SendDlgItemMessageA(dialog, IDC_SERVER_WEB, EM_LIMITTEXT, SERVER_WEB_ADDRESS_WIDTH - 1, 0);
    SendDlgItemMessageA(dialog, IDC_SERVER_USER, EM_LIMITTEXT, SERVER_USER_WIDTH - 1, 0);
    SendDlgItemMessageA(dialog, IDC_SERVER_PASSWORD, EM_LIMITTEXT, SERVER_PASSWORD_WIDTH - 1, 0);
    SetDlgItemTextA(dialog, IDC_SERVER_HOST, settings.host);
    SetDlgItemInt(dialog, IDC_SERVER_PORT, (UINT)settings.ftpPort, FALSE);
    SetDlgItemTextA(dialog, IDC_SERVER_WEB, settings.webAddress);
    SetDlgItemTextA(dialog, IDC_SERVER_USER, settings.userName);
    // The password field stays empty, and only whether a password is stored is shown.
    showPasswordState(dialog);

    LOGFONTA font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = 16;
    std::strcpy(font.lfFaceName, "Arial");
    serverDialogFont = CreateFontIndirectA(&font);
    // Sets the font on every child control of the dialog.
    EnumChildWindows(dialog, giveFont, (LPARAM)serverDialogFont);
}

// Checks and saves the fields; false keeps the dialog open.
bool saveFields(HWND dialog)
{
    // Nothing is written while the file's own contents were never read.
    if (settingsUnread) {
        showError(dialog, TXT_ERR_SETTINGS_NOT_REPLACED);
        return false;
    }
    ServerSettings settings;
    // Defaults first, so any setting the dialog does not read keeps its default value.
    setDefaultServerSettings(&settings);
    GetDlgItemTextA(dialog, IDC_SERVER_HOST, settings.host, sizeof settings.host);
    GetDlgItemTextA(dialog, IDC_SERVER_WEB, settings.webAddress, sizeof settings.webAddress);
    GetDlgItemTextA(dialog, IDC_SERVER_USER, settings.userName, sizeof settings.userName);
    // Digits only, blanks around them at most: a paste of "2 1" or "6e4"
    // is no port, not port 2 or 6.
    int64_t port = 0;
    // The port is read here but checked after the host, so errors appear in the order host, port,
    // web address, one at a time.
    const bool portRead = readDialogNumber(dialog, IDC_SERVER_PORT, &port) == FIELD_NUMBER;
    if (!serverHostIsValid(settings.host)) {
        showError(dialog, TXT_SERVER_ERR_HOST);
        return false;
    }
    if (!portRead || port < 1 || port > 65535) {
        showError(dialog, TXT_SERVER_ERR_PORT);
        return false;
    }
    if (!webAddressIsValid(settings.webAddress)) {
        showError(dialog, TXT_SERVER_ERR_WEB);
        return false;
    }
    // After the 1..65535 check, the value fits int32_t.
    settings.ftpPort = (int32_t)port;

    char password[SERVER_PASSWORD_WIDTH];
    GetDlgItemTextA(dialog, IDC_SERVER_PASSWORD, password, sizeof password);
    // The password is stored only once the settings are written and the field is not empty; an
    // empty field keeps the stored password.
    bool saved = writeServerSettings(settings) == 1;
    if (saved && password[0]) saved = storeServerPassword(password) == 1;
    // The buffer is zeroed and the field cleared whether saving worked or not, so after a failure
    // the password must be typed again.
    SecureZeroMemory(password, sizeof password);
    SetDlgItemTextA(dialog, IDC_SERVER_PASSWORD, "");
    if (!saved) {
        showError(dialog, TXT_SERVER_ERR_FILE);
        // The settings may have been written even when storing the password failed, so the shown
        // state is refreshed from what is stored.
        showPasswordState(dialog);
        return false;
    }
    return true;
}

// Ok, Cancel and WM_CLOSE all end here, which clears the password field and frees the font before
// the dialog ends.
void endDialog(HWND dialog, INT_PTR result)
{
    SetDlgItemTextA(dialog, IDC_SERVER_PASSWORD, "");
    DeleteObject(serverDialogFont);
    serverDialogFont = NULL;
    EndDialog(dialog, result);
}

}  // namespace

INT_PTR CALLBACK serverDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInitDialog(dialog);
        return TRUE;
    case WM_COMMAND:
        if (LOWORD(wParam) == IDOK) {
            // A failed save leaves the dialog open with its error shown; the message counts as
            // handled either way.
            if (saveFields(dialog)) endDialog(dialog, IDOK);
            return TRUE;
        }
        if (LOWORD(wParam) == IDCANCEL) {
            endDialog(dialog, IDCANCEL);
            return TRUE;
        }
        // Other commands return FALSE and get the dialog manager's default handling.
        return FALSE;
    case WM_CLOSE:
        endDialog(dialog, IDCANCEL);
        return TRUE;
    default:
        return FALSE;
    }
}
