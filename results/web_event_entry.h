// The web event as the operator enters it (name, date, country) and the
// server folders made from it: event folder "Name_DD_MM_YYYY" with the name's
// forbidden characters turned into '_', country folder with '_' for blanks.
#pragma once
#include <cstddef>

#include "files/web_settings.h"

enum {
    WEB_EVENT_NAME_WIDTH = 30,
    WEB_EVENT_NAME_LIMIT = 28,  // characters the name field takes
    WEB_VIDEO_LINK_LIMIT = 198,
    WEB_STATUS_WIDTH = 224,
};

struct WebEventEntry {
    char name[WEB_EVENT_NAME_WIDTH];
    char day[3];
    char month[3];
    char year[5];
};

// Splits a stored event folder into name and date. False when it is shorter
// than 12, lacks the three '_' of the date, or the date is out of range
// (day 1..31, month 1..12, year 2011..2099); entry is then untouched.
bool parseEventFolder(const char* eventFolder, WebEventEntry* entry);

// A name of at least one character, day and month of exactly two characters,
// a year of four, all within the ranges above.
bool eventEntryIsValid(const WebEventEntry& entry);

// The name with < > : " / \ | ? *, blank and control characters turned into
// '_': what is left, dots included, the server's pages take as a name.
void sanitiseEventName(const char* name, char* out, size_t size);
// "%s_%s_%s_%s" of the sanitised name, day, month and year.
void buildEventFolder(const WebEventEntry& entry, char out[WEB_EVENT_FOLDER_WIDTH]);

// Country name as listed <-> country folder on the server.
void countryFolderFromName(const char* countryName, char out[WEB_COUNTRY_FOLDER_WIDTH]);
void countryNameFromFolder(const char* countryFolder, char out[WEB_COUNTRY_FOLDER_WIDTH]);

// The status field's text: not connected; connected and off; connected and
// publishing into the event shown as "'name dd/mm/yyyy'".
void buildWebStatusText(bool connected, bool activated, const WebEventEntry& event,
                        char out[WEB_STATUS_WIDTH]);
