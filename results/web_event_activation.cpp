// Switching live publishing on and off in the web publishing dialog: the
// entry checks, the folder check, the create and rename pages with the wait
// for their folder, the commit and the deactivation.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/text_fields.h"
#include "resources/texts.h"
#include "results/ftp_transfers.h"
#include "results/server_pages.h"
#include "results/web_dialog_ids.h"
#include "results/web_dialog_state.h"
#include "ui/message_box.h"
#include "ui/whole_paste.h"

namespace {

void showError(HWND dialog, TextId text)
{
    showMessageBox(dialog, tx(text), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
}

// A date field read whole: a text longer than its place (a year pasted into
// the day) is no date, and stays empty for the entry check to refuse.
void readDateField(HWND dialog, int id, char* out, size_t size)
{
    // A text at least as long as the field's buffer is not copied, so the field keeps the zeros
    // readEntries put there. For example, "2024" pasted into the day (buffer 3) leaves the day
    // empty, and eventEntryIsValid then refuses it for not having exactly two characters.
    const std::string text = wholeWindowText(GetDlgItem(dialog, id));
    if (text.size() < size) copyFixedText(out, size, text.c_str());
}

// Clears the entered event and video link first, so a date field that readDateField leaves unread
// is empty rather than holding an earlier attempt's text; the name and link are cut to their
// buffers by GetDlgItemTextA.
void readEntries(HWND dialog)
{
    WebDialogState& s = webDialog;
    std::memset(&s.entered, 0, sizeof s.entered);
    std::memset(s.enteredVideoLink, 0, sizeof s.enteredVideoLink);
    GetDlgItemTextA(dialog, IDC_WEB_EVENT_NAME, s.entered.name, sizeof s.entered.name);
    readDateField(dialog, IDC_WEB_DAY, s.entered.day, sizeof s.entered.day);
    readDateField(dialog, IDC_WEB_MONTH, s.entered.month, sizeof s.entered.month);
    readDateField(dialog, IDC_WEB_YEAR, s.entered.year, sizeof s.entered.year);
    GetDlgItemTextA(dialog, IDC_WEB_VIDEO_LINK, s.enteredVideoLink, sizeof s.enteredVideoLink);
}

// After a refusal, puts the committed event back into the fields. Each group is restored only when
// the settings hold a value for it, so fields with nothing committed keep what was typed.
void restoreEntries(HWND dialog)
{
    WebDialogState& s = webDialog;
    if (s.settings.eventFolder[0]) {
        SetDlgItemTextA(dialog, IDC_WEB_EVENT_NAME, s.committed.name);
        SetDlgItemTextA(dialog, IDC_WEB_DAY, s.committed.day);
        SetDlgItemTextA(dialog, IDC_WEB_MONTH, s.committed.month);
        SetDlgItemTextA(dialog, IDC_WEB_YEAR, s.committed.year);
    }
    if (s.settings.countryFolder[0]) {
        // The -1 start searches the whole list. selectedCountry is reset too, so the next
        // activation uses the restored country and not the one picked before.
        SendDlgItemMessageA(dialog, IDC_WEB_COUNTRY, CB_SELECTSTRING, (WPARAM)-1,
                            (LPARAM)s.committedCountry);
        copyFixedText(s.selectedCountry, sizeof s.selectedCountry, s.committedCountry);
    }
    if (s.settings.videoLink[0]) SetDlgItemTextA(dialog, IDC_WEB_VIDEO_LINK, s.settings.videoLink);
}

// Unchecks the button, then the deactivation.
void refuse(HWND dialog, bool restore)
{
    // Refusals after a failed entry check pass restore=false, leaving the typed values in place
    // for the operator to correct.
    webDialog.settings.activated = 0;
    CheckDlgButton(dialog, IDC_WEB_ACTIVATE, BST_UNCHECKED);
    if (restore) restoreEntries(dialog);
    deactivateWebEvent(dialog);
}

void commit(HWND dialog, const char* newEventFolder)
{
    WebDialogState& s = webDialog;
    // The settings are filled first and written last, so the write carries the new folders, the
    // link and activated 1 together.
    s.settings.activated = 1;
    SetDlgItemTextA(dialog, IDC_WEB_ACTIVATE, tx(TXT_WEB_DEACTIVATE));
    copyFixedText(s.settings.eventFolder, sizeof s.settings.eventFolder, newEventFolder);
    copyFixedText(s.settings.countryFolder, sizeof s.settings.countryFolder,
                  s.enteredCountryFolder);
    copyFixedText(s.settings.videoLink, sizeof s.settings.videoLink, s.enteredVideoLink);
    s.committed = s.entered;
    // The committed name is the sanitised one, as in the folder: "Open Cup" is kept as "Open_Cup",
    // and restoreEntries later shows it that way.
    sanitiseEventName(s.entered.name, s.committed.name, sizeof s.committed.name);
    copyFixedText(s.committedCountry, sizeof s.committedCountry, s.selectedCountry);
    writeWebSettings(dialog, s.settings.eventFolder, s.settings.countryFolder,
                     s.settings.videoLink, s.settings.connected, 1);
    lockEventFields(dialog, true);
    showWebStatus(dialog);
}

// Places the create or rename page's ticket and opens the page; true once
// the new folder is there. Without its ticket the page would only refuse:
// it is not opened.
bool runEventPage(HWND dialog, const char* action, const char* newEventFolder)
{
    WebDialogState& s = webDialog;
    // Both the newly entered country and event folder and the stored ones are sent. With nothing
    // stored yet, the stored values go as empty strings.
    const PageQueryValue query[] = {
        {"action", action},
        {"payssaisie", s.enteredCountryFolder},
        {"paysfichier", s.settings.countryFolder},
        {"eventsaisie", newEventFolder},
        {"eventfichier", s.settings.eventFolder},
    };
    ChangingPage page;
    // The 5 must match the query array's length. An outcome other than PAGE_READY or PAGE_TOO_LONG
    // falls through to the not-created or not-renamed error below.
    const ChangingPageOutcome prepared = prepareChangingPage("CreationEvent.php", query, 5, &page);
    if (prepared == PAGE_TOO_LONG) {
        showError(dialog, TXT_WEB_ERR_URL_TOO_LONG);
        return false;
    }
    // The ticket is placed on the server before the page opens. Then the browser shows the page,
    // and this code waits for the new folder to appear; only its arrival counts as success.
    if (prepared == PAGE_READY &&
        askServer(dialog, PAGE_TICKET_PLACED, nullptr, nullptr, &page.ticket)) {
        openPageAddress(page.url);
        if (askServer(dialog, EVENT_FOLDER_COMES, s.enteredCountryFolder, newEventFolder))
            return true;
    }
    showError(dialog, std::strcmp(action, "create") == 0 ? TXT_WEB_ERR_NOT_CREATED
                                                         : TXT_WEB_ERR_NOT_RENAMED);
    return false;
}

}  // namespace

void activateWebEvent(HWND dialog)
{
    WebDialogState& s = webDialog;
    // The checks run in this order: entry, country, curl library, then the server. Each early
    // refusal keeps the typed values.
    readEntries(dialog);
    if (!eventEntryIsValid(s.entered)) {
        showError(dialog, TXT_WEB_ERR_ENTRY);
        refuse(dialog, false);
        return;
    }
    if (!s.selectedCountry[0]) {
        showError(dialog, TXT_WEB_ERR_NO_COUNTRY);
        refuse(dialog, false);
        return;
    }
    char newEventFolder[WEB_EVENT_FOLDER_WIDTH];
    // For example, "Open Cup" on 05/06/2024 gives "Open_Cup_05_06_2024", and a selected country
    // "New Zealand" gives the folder "New_Zealand".
    buildEventFolder(s.entered, newEventFolder);
    countryFolderFromName(s.selectedCountry, s.enteredCountryFolder);
    if (!curlLibraryReady()) {
        s.libraryFailure = 1;
        showError(dialog, TXT_WEB_ERR_LIBCURL);
        refuse(dialog, false);
        return;
    }

    // When the folder already exists, no page is opened: Yes reuses it through a direct commit,
    // and No restores the committed entries.
    const bool exists = askServer(dialog, EVENT_FOLDER_THERE, s.enteredCountryFolder, newEventFolder);
    s.folderMissing = exists ? 0 : 1;
    if (exists) {
        char question[512];
        std::snprintf(question, sizeof question, tx(TXT_WEB_ASK_USE_EXISTING), newEventFolder);
        if (showMessageBox(dialog, question, tx(TXT_WEB_ATTENTION_CAPTION),
                           MB_YESNO | MB_ICONQUESTION) == IDYES)
            commit(dialog, newEventFolder);
        else
            refuse(dialog, true);
        return;
    }

    const char* action = "create";
    // With no stored event folder, the action is always "create". Otherwise Yes creates, No
    // renames the stored folder, and Cancel or closing the box restores the entries.
    if (s.settings.eventFolder[0]) {
        const int answer = showMessageBox(dialog, tx(TXT_WEB_ASK_CREATE_OR_RENAME),
                                          tx(TXT_WEB_ATTENTION_CAPTION),
                                          MB_YESNOCANCEL | MB_ICONQUESTION);
        if (answer == IDNO) {
            action = "rename";
        } else if (answer != IDYES) {
            refuse(dialog, true);
            return;
        }
    }
    if (runEventPage(dialog, action, newEventFolder)) commit(dialog, newEventFolder);
    else refuse(dialog, true);
}

void deactivateWebEvent(HWND dialog)
{
    WebDialogState& s = webDialog;
    s.settings.activated = 0;
    // The file is written only when both folders are stored; with no event ever committed, there
    // is nothing to record. The fields are then unlocked for a new entry.
    if (s.settings.eventFolder[0] && s.settings.countryFolder[0])
        writeWebSettings(dialog, s.settings.eventFolder, s.settings.countryFolder,
                         s.settings.videoLink, s.settings.connected, 0);
    SetDlgItemTextA(dialog, IDC_WEB_ACTIVATE, tx(TXT_WEB_ACTIVATE));
    lockEventFields(dialog, false);
    showWebStatus(dialog);
}
