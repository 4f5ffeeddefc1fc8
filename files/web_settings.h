// Live publishing settings, "WebResults/CoordonneesWeb.txt": whether the
// results server was reached, whether publishing is on, and the event and
// country folders on the server with the video link.
#pragma once
#include <windows.h>
#include <cstdint>

enum {
    WEB_EVENT_FOLDER_WIDTH = 41,
    WEB_COUNTRY_FOLDER_WIDTH = 35,
    WEB_VIDEO_LINK_WIDTH = 200,
};

constexpr char WEB_SETTINGS_FOLDER[] = "WebResults";
constexpr char WEB_SETTINGS_FILE[] = "WebResults/CoordonneesWeb.txt";

struct WebSettings {
    int32_t connected;  // 1 when the last probe reached the server
    int32_t activated;  // 1 when live publishing is on
    char eventFolder[WEB_EVENT_FOLDER_WIDTH];
    char countryFolder[WEB_COUNTRY_FOLDER_WIDTH];
    char videoLink[WEB_VIDEO_LINK_WIDTH];
};

// Creates WebResults if needed and writes the four lines (the file replaced
// whole). When the file cannot be written it shows the error box owned by
// owner and the file stays as it was. Returns 1 when written, else 0.
int writeWebSettings(HWND owner, const char* eventFolder, const char* countryFolder,
                     const char* videoLink, int32_t connected, int32_t activated);
int writeWebSettings(HWND owner, const WebSettings& settings);

// Creates WebResults if needed and reads the file line by line: the two flags
// from line 1, then each text as its whole line (blanks kept, cut to width - 1
// characters), so an empty line gives an empty text. When the file is missing
// it changes nothing and returns 0, silently; otherwise the three texts are
// cleared first, a flag missing from line 1 keeps its value, and it returns 1.
// owner is not used.
int readWebSettings(HWND owner, char* eventFolder, char* countryFolder, char* videoLink,
                    int32_t* connected, int32_t* activated);
int readWebSettings(HWND owner, WebSettings* settings);
