#include "web_settings.h"

#include <cstdio>
#include <cstring>

#include "files/text_fields.h"
#include "files/whole_file.h"

#include "resources/texts.h"
#include "ui/message_box.h"

namespace {

void makeWebFolder()
{
    // An existing folder is fine; any other failure shows when opening the file.
    CreateDirectoryA(WEB_SETTINGS_FOLDER, nullptr);
}

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// A signed decimal within the line at *p; advances past it.
bool parseFlag(const char*& p, int32_t* value)
{
    while (isBlank((unsigned char)*p)) ++p;
    const char* q = p;
    bool negative = false;
    if (*q == '-' || *q == '+') negative = *q++ == '-';
    if (*q < '0' || *q > '9') return false;
    long long v = 0;
    while (*q >= '0' && *q <= '9') {
        if (v < 10000000000LL) v = v * 10 + (*q - '0');
        ++q;
    }
    if (negative) v = -v;
    if (v < INT32_MIN || v > INT32_MAX) return false;
    *value = (int32_t)v;
    p = q;
    return true;
}

}  // namespace

int writeWebSettings(HWND owner, const char* eventFolder, const char* countryFolder,
                     const char* videoLink, int32_t connected, int32_t activated)
{
    makeWebFolder();
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, WEB_SETTINGS_FILE, "w+");
    int written = 0;
    if (file) {
        std::fprintf(file, "%d\t%d\t\n", (int)connected, (int)activated);
        std::fprintf(file, "%.*s\n", WEB_EVENT_FOLDER_WIDTH - 1, eventFolder);
        std::fprintf(file, "%.*s\n", WEB_COUNTRY_FOLDER_WIDTH - 1, countryFolder);
        std::fprintf(file, "%.*s\n", WEB_VIDEO_LINK_WIDTH - 1, videoLink);
        written = finishWholeFileWrite(&w);
    }
    // Its callers count on this box: a full disk is told as a file that
    // cannot be opened.
    if (!written)
        showMessageBox(owner, tx(TXT_ERR_WEB_SETTINGS_FILE), tx(TXT_ERROR_CAPTION), MB_OK);
    return written;
}

int writeWebSettings(HWND owner, const WebSettings& s)
{
    return writeWebSettings(owner, s.eventFolder, s.countryFolder, s.videoLink, s.connected,
                            s.activated);
}

int readWebSettings(HWND owner, char* eventFolder, char* countryFolder, char* videoLink,
                    int32_t* connected, int32_t* activated)
{
    makeWebFolder();
    FILE* file = std::fopen(WEB_SETTINGS_FILE, "r+");
    if (!file) return 0;
    std::memset(eventFolder, 0, WEB_EVENT_FOLDER_WIDTH);
    std::memset(countryFolder, 0, WEB_COUNTRY_FOLDER_WIDTH);
    std::memset(videoLink, 0, WEB_VIDEO_LINK_WIDTH);

    // Line by line, so an empty folder line stays empty instead of taking the
    // next line's text, and the video link keeps its blanks.
    char flags[64] = "";
    if (readBoundedLine(file, flags, sizeof flags)) {
        const char* p = flags;
        if (parseFlag(p, connected)) parseFlag(p, activated);
        if (readBoundedLine(file, eventFolder, WEB_EVENT_FOLDER_WIDTH) &&
            readBoundedLine(file, countryFolder, WEB_COUNTRY_FOLDER_WIDTH))
            readBoundedLine(file, videoLink, WEB_VIDEO_LINK_WIDTH);
    }
    std::fclose(file);
    return 1;
}

int readWebSettings(HWND owner, WebSettings* s)
{
    return readWebSettings(owner, s->eventFolder, s->countryFolder, s->videoLink, &s->connected,
                           &s->activated);
}
