// Drop-down lists filled from the country list and the databases.
#include "databases.h"

#include <cstdio>

#include "files/databases_lines.h"
#include "files/text_fields.h"

namespace {

// Adds field 1 of each line, at most `lines` of them, each from a buffer
// zeroed for it.
int fillWithFirstFields(HWND combo, const char* path, int width, int lines)
{
    FILE* file = openDatabaseForReading(path);
    if (!file) return 0;
    char text[CATEGORY_NAME_WIDTH];  // the widest key
    for (int i = 0; i < lines; ++i) {
        text[0] = '\0';
        const FieldSlot field = {text, width};
        if (!readRecordLine(file, &field, 1)) break;
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)text);
    }
    std::fclose(file);
    return 1;
}

}  // namespace

int fillCountryCombo(HWND combo)
{
    FILE* file = openDatabaseForReading(COUNTRY_NAMES_FILE);
    if (!file) return 0;
    char name[COUNTRY_NAME_WIDTH];
    for (int i = 0; i < COUNTRY_COUNT; ++i) {
        if (!readBoundedLine(file, name, sizeof name)) break;
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)name);
    }
    std::fclose(file);
    return 1;
}

int fillClubCombo(HWND combo)
{
    return fillWithFirstFields(combo, CLUB_DATABASE_FILE, CLUB_SHORT_NAME_WIDTH, CLUB_CAPACITY);
}

int fillCategoryCombo(HWND combo)
{
    return fillWithFirstFields(combo, CATEGORY_DATABASE_FILE, CATEGORY_NAME_WIDTH,
                               CATEGORY_CAPACITY);
}
