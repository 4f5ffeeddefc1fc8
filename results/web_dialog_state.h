// What the web publishing dialog keeps between its messages; it lasts the
// whole run and is set afresh at every opening. Shared by the dialog's files.
#pragma once
#include <windows.h>

#include <cstdint>

#include "files/web_settings.h"
#include "results/web_event_entry.h"
#include "results/web_server_questions.h"

struct WebDialogState {
    WebSettings settings;  // the committed settings, written on (de)activation
    WebEventEntry committed;
    char committedCountry[WEB_COUNTRY_FOLDER_WIDTH];
    int32_t dateValid;
    int32_t countryValid;

    WebEventEntry entered;
    char enteredVideoLink[WEB_VIDEO_LINK_WIDTH];
    char selectedCountry[WEB_COUNTRY_FOLDER_WIDTH];
    char enteredCountryFolder[WEB_COUNTRY_FOLDER_WIDTH];

    char status[WEB_STATUS_WIDTH];
    int32_t storedActivated;  // the file's activated flag at the opening
    int32_t heatRunning;      // 1: opened during a heat, whose timer must not wait
    int32_t libraryFailure;
    int32_t folderMissing;
    HFONT normalFont;
    HFONT boldFont;
};

extern WebDialogState webDialog;

// The lamp's rectangle in client pixels.
const RECT WEB_LAMP_RECT = {210, 440, 250, 480};

// Status text from the state, and the lamp repainted.
void showWebStatus(HWND dialog);
// Fields read-only and the country list disabled while publishing is on.
void lockEventFields(HWND dialog, bool locked);
// The event list page in the browser.
void openEventListPage(HWND dialog);
// Probes the server and shows connected or not (status, buttons).
void probeAndShowConnection(HWND dialog);
// The question's answer. During a heat it is asked on a thread of its own:
// the dialog says it waits and takes no input meanwhile, while the race's
// timer and every other message go on.
bool askServer(HWND dialog, ServerQuestionKind kind, const char* countryFolder,
               const char* eventFolder, const PageTicket* ticket = nullptr);

// Handlers of the Activate check box (web_event_activation.cpp).
void activateWebEvent(HWND dialog);
void deactivateWebEvent(HWND dialog);
