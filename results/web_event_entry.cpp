/*
 * Checks and converts the web event as the operator enters it. It reads the date fields as
 * fixed-width digit strings, parses a stored event folder back into name and date, builds the
 * event and country folder names, and formats the status line. A single range check serves both
 * the entry check and the folder parser. The name that comes back from a parsed folder keeps the
 * '_' that sanitising put in place of blanks.
 */
#include "web_event_entry.h"

#include <cstdio>
#include <cstring>

#include "files/text_fields.h"
#include "resources/texts.h"

namespace {

bool isDigits(const char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// The decimal value of length digits at text, or -1.
int readNumber(const char* text, size_t length)
{
    // The -1 for a non-digit falls below every lower bound in dateInRange, so the date is refused.
    if (!isDigits(text, length)) return -1;
    int value = 0;
    for (size_t i = 0; i < length; ++i) value = value * 10 + (text[i] - '0');
    return value;
}

bool dateInRange(int day, int month, int year)
{
    // Years run from 2011 to 2099. The day is not checked against its month, so 31/02 passes.
    return day >= 1 && day <= 31 && month >= 1 && month <= 12 && year > 2010 && year <= 2099;
}

void replaceAll(const char* in, char from, char to, char* out, size_t size)
{
    // The text is copied first (cut to size by copyFixedText) and the characters are then replaced
    // in place in out.
    copyFixedText(out, size, in);
    for (char* p = out; *p; ++p)
        if (*p == from) *p = to;
}

}  // namespace

bool parseEventFolder(const char* eventFolder, WebEventEntry* entry)
{
    const size_t length = std::strlen(eventFolder);
    if (length < 12) return false;
    // The date is the last 11 characters, "_DD_MM_YYYY". For "Open_Cup_05_06_2024" (length 19) it
    // starts at offset 8, leaving the name "Open_Cup". A length below 12 would leave no name at
    // all.
    const char* date = eventFolder + length - 11;
    if (date[0] != '_' || date[3] != '_' || date[6] != '_') return false;
    if (!dateInRange(readNumber(date + 1, 2), readNumber(date + 4, 2), readNumber(date + 7, 4)))
        return false;
    // The name must fit with its terminating zero: at most 29 characters. The memset before the
    // copies also terminates day, month and year.
    if (length - 11 >= WEB_EVENT_NAME_WIDTH) return false;
    std::memset(entry, 0, sizeof *entry);
    std::memcpy(entry->name, eventFolder, length - 11);
    std::memcpy(entry->day, date + 1, 2);
    std::memcpy(entry->month, date + 4, 2);
    std::memcpy(entry->year, date + 7, 4);
    return true;
}

bool eventEntryIsValid(const WebEventEntry& entry)
{
    if (!entry.name[0]) return false;
    // The exact lengths refuse a single-digit day such as "5", and also the empty fields left by a
    // too-long paste.
    if (std::strlen(entry.day) != 2 || std::strlen(entry.month) != 2 ||
        std::strlen(entry.year) != 4)
        return false;
    return dateInRange(readNumber(entry.day, 2), readNumber(entry.month, 2),
                       readNumber(entry.year, 4));
}

void sanitiseEventName(const char* name, char* out, size_t size)
{
    copyFixedText(out, size, name);
    // Control characters too (a TAB pasted into the field): the server's
    // pages refuse them in a folder name.
    for (char* p = out; *p; ++p) {
        const unsigned char c = (unsigned char)*p;
        if (std::strchr("<>:\"/\\|?* ", c) || c < 0x20 || c == 0x7F) *p = '_';
    }
}

void buildEventFolder(const WebEventEntry& entry, char out[WEB_EVENT_FOLDER_WIDTH])
{
    char name[WEB_EVENT_NAME_WIDTH];
    sanitiseEventName(entry.name, name, sizeof name);
    // snprintf cuts a result longer than WEB_EVENT_FOLDER_WIDTH - 1.
    std::snprintf(out, WEB_EVENT_FOLDER_WIDTH, "%s_%s_%s_%s", name, entry.day, entry.month,
                  entry.year);
}

void countryFolderFromName(const char* countryName, char out[WEB_COUNTRY_FOLDER_WIDTH])
{
    replaceAll(countryName, ' ', '_', out, WEB_COUNTRY_FOLDER_WIDTH);
}

void countryNameFromFolder(const char* countryFolder, char out[WEB_COUNTRY_FOLDER_WIDTH])
{
    replaceAll(countryFolder, '_', ' ', out, WEB_COUNTRY_FOLDER_WIDTH);
}

void buildWebStatusText(bool connected, bool activated, const WebEventEntry& event,
                        char out[WEB_STATUS_WIDTH])
{
    // When not connected, the activated flag is not shown at all.
    if (!connected) {
        std::snprintf(out, WEB_STATUS_WIDTH, "%s", tx(TXT_WEB_STATUS_NOT_CONNECTED));
    } else if (!activated) {
        std::snprintf(out, WEB_STATUS_WIDTH, "%s%s", tx(TXT_WEB_STATUS_CONNECTED),
                      tx(TXT_WEB_STATUS_NOT_ACTIVATED));
    } else {
        std::snprintf(out, WEB_STATUS_WIDTH, "%s%s%s'%s %s/%s/%s'", tx(TXT_WEB_STATUS_CONNECTED),
                      tx(TXT_WEB_STATUS_ACTIVATED), tx(TXT_WEB_STATUS_EVENT), event.name,
                      event.day, event.month, event.year);
    }
}
