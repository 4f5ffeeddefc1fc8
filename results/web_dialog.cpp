// The web publishing dialog: opening, painting and command dispatch.
#include "web_dialog.h"


#include <cstdio>
#include <cstring>
#include <ctime>
#include <string>

#include "files/databases.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "results/ftp_transfers.h"
#include "results/live_uploads.h"
#include "results/server_pages.h"
#include "results/web_dialog_ids.h"
#include "results/web_dialog_state.h"
#include "ui/bitmap_file_paint.h"
#include "ui/call_beside_messages.h"
#include "ui/message_box.h"
#include "ui/whole_paste.h"

// The dialog's state, shared by every handler below; onInitDialog resets its settings and
// committed event at each opening.
WebDialogState webDialog;

namespace {

const int COUNTRY_COUNT = 208;
// Posted during a heat so that the opening checks run once the dialog shows; WM_APP + 2 carries
// live upload outcomes, so the two stay apart.
const UINT WM_WEB_OPENING_CHECKS = WM_APP + 1;

// Pairs of control id and character limit, applied at the opening and again on each EN_CHANGE of
// that control.
const int EDIT_LIMITS[][2] = {
    {IDC_WEB_EVENT_NAME, WEB_EVENT_NAME_LIMIT}, {IDC_WEB_DAY, 2}, {IDC_WEB_MONTH, 2},
    {IDC_WEB_YEAR, 4}, {IDC_WEB_VIDEO_LINK, WEB_VIDEO_LINK_LIMIT},
};

void showError(HWND dialog, TextId text, UINT icon)
{
    showMessageBox(dialog, tx(text), tx(TXT_ERROR_CAPTION), icon);
}

// A 16-unit Arial of the given weight, 0 for the default and 700 for bold; both fonts made here
// are deleted in endDialog.
HFONT makeArial(int weight)
{
    LOGFONTA font;
    std::memset(&font, 0, sizeof font);
    font.lfHeight = 16;
    font.lfWeight = weight;
    std::strcpy(font.lfFaceName, "Arial");
    return CreateFontIndirectA(&font);
}

// Returning TRUE lets EnumChildWindows go on through every child.
BOOL CALLBACK giveNormalFont(HWND control, LPARAM font)
{
    SendMessageA(control, WM_SETFONT, (WPARAM)font, TRUE);
    return TRUE;
}

void applyFonts(HWND dialog)
{
    webDialog.normalFont = makeArial(0);
    webDialog.boldFont = makeArial(700);
    EnumChildWindows(dialog, giveNormalFont, (LPARAM)webDialog.normalFont);
    // Every child has the normal font by now; these three then take the bold one, so the order of
    // the two steps matters.
    for (int id : {IDC_WEB_TITLE, IDC_WEB_MESSAGES_GROUP, IDC_WEB_EVENT_GROUP})
        SendDlgItemMessageA(dialog, id, WM_SETFONT, (WPARAM)webDialog.boldFont, TRUE);
}

void setEntryFields(HWND dialog, const WebEventEntry& entry, const char* videoLink)
{
    SetDlgItemTextA(dialog, IDC_WEB_EVENT_NAME, entry.name);
    SetDlgItemTextA(dialog, IDC_WEB_DAY, entry.day);
    SetDlgItemTextA(dialog, IDC_WEB_MONTH, entry.month);
    SetDlgItemTextA(dialog, IDC_WEB_YEAR, entry.year);
    SetDlgItemTextA(dialog, IDC_WEB_VIDEO_LINK, videoLink);
}

// Steps 5 to 7 of the opening: is the stored event usable as it stands?
void takeStoredEvent(HWND dialog)
{
    WebDialogState& s = webDialog;
    // The stored event is usable only when its folder name parses back into a date and its country
    // folder names an entry the combo holds exactly.
    s.dateValid = parseEventFolder(s.settings.eventFolder, &s.committed) ? 1 : 0;
    s.countryValid = 0;
    if (s.settings.countryFolder[0]) {
        countryNameFromFolder(s.settings.countryFolder, s.committedCountry);
        // Searching from -1 covers the whole list; a country missing from it gives CB_ERR, so
        // countryValid stays 0.
        s.countryValid = SendDlgItemMessageA(dialog, IDC_WEB_COUNTRY, CB_FINDSTRINGEXACT,
                                             (WPARAM)-1, (LPARAM)s.committedCountry) != CB_ERR
                             ? 1
                             : 0;
    }
    if (s.dateValid && s.countryValid) {
        // Usable: the fields start from the committed event, link and country.
        s.entered = s.committed;
        copyFixedText(s.enteredVideoLink, sizeof s.enteredVideoLink, s.settings.videoLink);
        copyFixedText(s.selectedCountry, sizeof s.selectedCountry, s.committedCountry);
        return;
    }
    // Not usable: start afresh with today's date.
    s.settings.activated = 0;
    // The stored folders and link are cleared along with the committed and entered fields, so no
    // valid half of the event stays beside an invalid one.
    std::memset(s.settings.eventFolder, 0, sizeof s.settings.eventFolder);
    std::memset(s.settings.countryFolder, 0, sizeof s.settings.countryFolder);
    std::memset(s.settings.videoLink, 0, sizeof s.settings.videoLink);
    std::memset(&s.committed, 0, sizeof s.committed);
    std::memset(s.committedCountry, 0, sizeof s.committedCountry);
    std::memset(&s.entered, 0, sizeof s.entered);
    std::memset(s.enteredVideoLink, 0, sizeof s.enteredVideoLink);
    std::memset(s.selectedCountry, 0, sizeof s.selectedCountry);
    // tm_mon counts from 0 and tm_year from 1900, hence the + 1 and + 1900: a tm_mon of 0 is
    // written "01".
    const time_t now = std::time(nullptr);
    const struct tm* today = std::localtime(&now);
    std::snprintf(s.entered.day, sizeof s.entered.day, "%02d", today->tm_mday);
    std::snprintf(s.entered.month, sizeof s.entered.month, "%02d", today->tm_mon + 1);
    std::snprintf(s.entered.year, sizeof s.entered.year, "%04d", today->tm_year + 1900);
}

void enableServerButtons(HWND dialog)
{
    // Activate and View events need a connection; the server button is usable only while
    // publishing is off.
    const bool connected = webDialog.settings.connected == 1;
    EnableWindow(GetDlgItem(dialog, IDC_WEB_ACTIVATE), connected);
    EnableWindow(GetDlgItem(dialog, IDC_WEB_VIEW_EVENTS), connected);
    EnableWindow(GetDlgItem(dialog, IDC_WEB_SERVER), webDialog.settings.activated != 1);
}

// The Activate button, the fields and the buttons as the state says.
void showPublishingState(HWND dialog)
{
    // The button's check and caption follow settings.activated; while publishing, the event fields
    // are read-only and the country combo is disabled.
    const bool publishing = webDialog.settings.activated == 1;
    CheckDlgButton(dialog, IDC_WEB_ACTIVATE, publishing ? BST_CHECKED : BST_UNCHECKED);
    SetDlgItemTextA(dialog, IDC_WEB_ACTIVATE, tx(publishing ? TXT_WEB_DEACTIVATE : TXT_WEB_ACTIVATE));
    lockEventFields(dialog, publishing);
    enableServerButtons(dialog);
}

// Step 8 onwards: the probe and the folder check decide whether publishing
// stays on.
void runOpeningChecks(HWND dialog)
{
    WebDialogState& s = webDialog;
    // The probe sets settings.connected first; the folder question is asked only when connected
    // with both folders named, else folderMissing keeps its reset value of 0.
    probeAndShowConnection(dialog);
    if (s.settings.connected == 1 && s.settings.eventFolder[0] && s.settings.countryFolder[0])
        s.folderMissing = askServer(dialog, EVENT_FOLDER_THERE, s.settings.countryFolder,
                                    s.settings.eventFolder)
                              ? 0
                              : 1;

    // Publishing stays on only for a stored event whose folder is still there.
    const bool publishing = s.settings.connected == 1 && s.storedActivated == 1 &&
                            s.settings.eventFolder[0] && !s.folderMissing;
    // Set again only here after onInitDialog cleared it; a stored event cleared by takeStoredEvent
    // has no folder and so stays off.
    s.settings.activated = publishing ? 1 : 0;
    showPublishingState(dialog);
    showWebStatus(dialog);
}

LRESULT onInitDialog(HWND dialog, LPARAM heatRunning)
{
    WebDialogState& s = webDialog;
    // Every opening starts from zeroed settings and committed event; takeStoredEvent then fills
    // the entered fields.
    std::memset(&s.settings, 0, sizeof s.settings);
    std::memset(&s.committed, 0, sizeof s.committed);
    std::memset(s.committedCountry, 0, sizeof s.committedCountry);
    s.libraryFailure = 0;
    s.folderMissing = 0;
    s.heatRunning = heatRunning ? 1 : 0;

    if (!fillCountryCombo(GetDlgItem(dialog, IDC_WEB_COUNTRY)))
        showError(dialog, TXT_WEB_ERR_COUNTRIES, MB_OK);
    readWebSettings(dialog, &s.settings);
    // The connection is never taken from the settings file: only the probe sets it.
    s.settings.connected = 0;
    takeStoredEvent(dialog);
    // What the settings held is kept here; publishing stays off until runOpeningChecks has
    // confirmed the server and the folder.
    s.storedActivated = s.settings.activated;
    s.settings.activated = 0;

    // The day and month take at most 2 characters and the year 4.
    for (const auto& limit : EDIT_LIMITS)
        SendDlgItemMessageA(dialog, limit[0], EM_LIMITTEXT, limit[1], 0);
    // A year pasted into the day is no day, not its first two digits.
    for (int id : {IDC_WEB_DAY, IDC_WEB_MONTH, IDC_WEB_YEAR})
        readPastesWhole(GetDlgItem(dialog, id));
    setEntryFields(dialog, s.entered, s.enteredVideoLink);
    // With no country selected the combo is left as it is.
    if (s.selectedCountry[0])
        SendDlgItemMessageA(dialog, IDC_WEB_COUNTRY, CB_SELECTSTRING, (WPARAM)-1,
                            (LPARAM)s.selectedCountry);
    applyFonts(dialog);
    // During a heat the checks wait until the dialog shows, so that it can
    // say it is waiting.
    if (s.heatRunning) {
        // The state shown while waiting has activated 0: the fields stay editable and the lamp
        // shows off.
        showPublishingState(dialog);
        PostMessageA(dialog, WM_WEB_OPENING_CHECKS, 0, 0);
    } else {
        runOpeningChecks(dialog);
    }
    // FALSE: the focus is set here, on the event name rather than the status.
    SetFocus(GetDlgItem(dialog, IDC_WEB_EVENT_NAME));
    return FALSE;
}

void onPaint(HWND dialog)
{
    // The lamp shows on only when both connected and publishing; its bitmap is drawn at the
    // top-left of WEB_LAMP_RECT.
    const bool on = webDialog.settings.connected == 1 && webDialog.settings.activated == 1;
    paintBitmapFile(dialog, on ? "images/wifiVert.bmp" : "images/wifiRouge.bmp",
                    WEB_LAMP_RECT.left, WEB_LAMP_RECT.top);
}

void endDialog(HWND dialog)
{
    // The fonts made in applyFonts are deleted and their handles cleared before the dialog ends.
    DeleteObject(webDialog.normalFont);
    DeleteObject(webDialog.boldFont);
    webDialog.normalFont = webDialog.boldFont = NULL;
    EndDialog(dialog, 0);
}

void onServerButton(HWND dialog)
{
    const INT_PTR result = DialogBoxParamA((HINSTANCE)GetWindowLongPtrA(dialog, GWLP_HINSTANCE),
                                           "SERVEURWEB", dialog, serverDialogProc, 0);
    // Any result other than IDOK keeps the old login and the connection as shown.
    if (result != IDOK) return;
    // Boards handed over earlier, retries and the one at exit, go with the
    // new settings from their next attempt on.
    renewLiveUploadLogin();
    // The connection is probed again with the new settings.
    probeAndShowConnection(dialog);
}

// True when the command was one of the dialog's own; other ids close it.
bool onCommand(HWND dialog, WORD id, WORD code)
{
    switch (id) {
    case IDC_WEB_EVENT_NAME:
    case IDC_WEB_DAY:
    case IDC_WEB_MONTH:
    case IDC_WEB_YEAR:
    case IDC_WEB_VIDEO_LINK:
        // Each change reapplies that control's limit; every other notification of these controls
        // is still taken as the dialog's own.
        if (code == EN_CHANGE)
            for (const auto& limit : EDIT_LIMITS)
                if (limit[0] == id) SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, limit[1], 0);
        return true;
    case IDC_WEB_COUNTRY:
        if (code == CBN_SELCHANGE) {
            // Cleared first, so the buffer holds only the new text and its zero.
            std::memset(webDialog.selectedCountry, 0, sizeof webDialog.selectedCountry);
            GetDlgItemTextA(dialog, IDC_WEB_COUNTRY, webDialog.selectedCountry,
                            sizeof webDialog.selectedCountry);
        }
        return true;
    case IDC_WEB_ACTIVATE:
        if (code == BN_CLICKED) {
            // The check state at the click decides between activating and deactivating.
            if (IsDlgButtonChecked(dialog, IDC_WEB_ACTIVATE) == BST_CHECKED)
                activateWebEvent(dialog);
            else
                deactivateWebEvent(dialog);
            // The server button then follows the new publishing state.
            enableServerButtons(dialog);
        }
        return true;
    case IDC_WEB_VIEW_EVENTS:
        openEventListPage(dialog);
        return true;
    case IDC_WEB_SERVER:
        onServerButton(dialog);
        return true;
    case IDC_WEB_STATUS:  // its notifications when the status changes
        return true;
    // Any other id returns false, and internetDialogProc then ends the dialog.
    default:
        return false;
    }
}

}  // namespace

void showWebStatus(HWND dialog)
{
    WebDialogState& s = webDialog;
    // The status text comes from the connection, the publishing flag and the committed event, and
    // is kept in s.status.
    buildWebStatusText(s.settings.connected == 1, s.settings.activated == 1, s.committed,
                       s.status);
    SetDlgItemTextA(dialog, IDC_WEB_STATUS, s.status);
    // Only the lamp's rectangle is invalidated and erased at once, without the child controls, so
    // that the lamp is repainted for the new state.
    RedrawWindow(dialog, &WEB_LAMP_RECT, NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_ERASENOW);
}

void lockEventFields(HWND dialog, bool locked)
{
    // The edits are made read-only rather than disabled; the country combo is disabled.
    for (int id : {IDC_WEB_EVENT_NAME, IDC_WEB_DAY, IDC_WEB_MONTH, IDC_WEB_YEAR, IDC_WEB_VIDEO_LINK})
        SendDlgItemMessageA(dialog, id, EM_SETREADONLY, locked ? TRUE : FALSE, 0);
    EnableWindow(GetDlgItem(dialog, IDC_WEB_COUNTRY), !locked);
}

void probeAndShowConnection(HWND dialog)
{
    WebDialogState& s = webDialog;
    // libraryFailure is never cleared within this opening, so after one failure each later probe
    // reports the error again and leaves connected at 0 without asking the server.
    if (!curlLibraryReady()) {
        s.libraryFailure = 1;
        showError(dialog, TXT_WEB_ERR_LIBCURL, MB_ICONERROR);
    }
    // connected is 1 only when the library is ready and the server takes the login.
    s.settings.connected =
        !s.libraryFailure && askServer(dialog, SERVER_TAKES_LOGIN, nullptr, nullptr) ? 1 : 0;
    enableServerButtons(dialog);
    showWebStatus(dialog);
}

bool askServer(HWND dialog, ServerQuestionKind kind, const char* countryFolder,
               const char* eventFolder, const PageTicket* ticket)
{
    ServerQuestion question;
    prepareServerQuestion(&question, kind, countryFolder, eventFolder, ticket);
    // During a heat the question goes through callBesideMessages with the dialog disabled and a
    // waiting status; the focus then returns to the control that held it, if that control is the
    // dialog's. Outside a heat the question is asked directly.
    if (webDialog.heatRunning) {
        SetDlgItemTextA(dialog, IDC_WEB_STATUS, tx(TXT_WEB_STATUS_WAITING));
        const HWND focus = GetFocus();
        EnableWindow(dialog, FALSE);
        callBesideMessages([](void* q) { askServerQuestion((ServerQuestion*)q); }, &question);
        EnableWindow(dialog, TRUE);
        if (focus && IsChild(dialog, focus)) SetFocus(focus);
        showWebStatus(dialog);
    } else {
        askServerQuestion(&question);
    }
    // The question's login is wiped on both paths before the answer is returned.
    wipeFtpLogin(&question.login);
    return question.answer;
}

void openEventListPage(HWND dialog)
{
    const PageQueryValue query[] = {
        {"lang", BY_LANG("FR", "GB", "GB")}, {"country", "_"}, {"event", "_"}};
    // False means the address would be too long and nothing was opened.
    if (!openServerPage("ListeEvents.php", query, 3))
        showError(dialog, TXT_WEB_ERR_URL_TOO_LONG, MB_ICONERROR);
}

void runInternetDialog(HINSTANCE instance, HWND owner, bool heatRunning)
{
    // Outside a heat the dialog is a plain modal box whose lParam 0 becomes heatRunning in
    // onInitDialog.
    if (!heatRunning) {
        DialogBoxParamA(instance, "INTERNET", owner, internetDialogProc, 0);
        return;
    }
    // libcurl's global set-up is made once, on the program's thread, before
    // any other thread may transfer.
    curlLibraryReady();
    // The 1 reaches onInitDialog as heatRunning.
    dialogBoxBesideMessages(instance, "INTERNET", owner, internetDialogProc, 1);
}

INT_PTR CALLBACK internetDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        return onInitDialog(dialog, lParam);
    case WM_WEB_OPENING_CHECKS:
        // The dialog manager shows the dialog once its queue is empty: shown
        // now, it says it waits.
        ShowWindow(dialog, SW_SHOW);
        runOpeningChecks(dialog);
        return TRUE;
    case WM_PAINT:
        onPaint(dialog);
        return FALSE;
    case WM_COMMAND:
        if (onCommand(dialog, LOWORD(wParam), HIWORD(wParam))) return TRUE;
        // Any command the dialog does not handle ends it, after its fonts are deleted.
        endDialog(dialog);
        return TRUE;
    case WM_CLOSE:
        endDialog(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}
