// The categories, clubs and riders dialogs: their tables, their controls and
// their files, run by the one database dialog implementation.
#include <cstddef>

#include "files/database_sort.h"
#include "files/databases.h"
#include "files/race_time.h"
#include "setup/database_dialog.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_dialog_ids.h"

// ---- categories ----

static CategoryRecord categoryTable[CATEGORY_CAPACITY];
static DatabaseDialogState categoriesState;

static const EditorField categoryFields[] = {
    {IDC_CAT_DESCRIPTION, EDITOR_TEXT, offsetof(CategoryRecord, description),
     CATEGORY_DESCRIPTION_WIDTH, 98},
};

static const DatabaseDialogSpec categoriesSpec = {
    {categoryTable, sizeof(CategoryRecord), CATEGORY_CAPACITY, CATEGORY_NAME_WIDTH,
     KEY_UNIQUE_EXACT, [](void* t) { sortCategoryTable((CategoryRecord*)t); }},
    categoryFields, 1, nullptr, 0,
    IDC_CAT_NEW_KEY, 48, IDC_CAT_KEY_LIST, IDC_CAT_NUMBER_LIST, IDC_CAT_SELECTED_KEY,
    IDC_CAT_ADD, IDC_CAT_DELETE, IDC_CAT_IMPORT, IDC_CAT_EXPORT,
    {IDC_CAT_TITLE, IDC_CAT_CAPACITY}, IDC_CAT_ADD, IDC_CAT_DESCRIPTION_LABEL,
    CATEGORY_DATABASE_FILE, CATEGORY_COPY_EXTENSION,
    TXT_ERR_CATEGORIES_DB, TXT_ERR_CATEGORIES_IMPORT, TXT_ERR_CATEGORIES_EXPORT,
    TXT_FILTER_CATEGORIES,
    [](void* t) { return readCategoryDatabase((CategoryRecord*)t); },
    [](const char* path, void* t) { return importCategoryDatabase(path, (CategoryRecord*)t); },
    [](const char* path, const void* t, int32_t count) {
        return exportCategoryDatabase(path, (const CategoryRecord*)t, count);
    },
    [](void* t) { zeroFill(t, (int32_t)sizeof categoryTable); },
    nullptr, nullptr,
};

INT_PTR CALLBACK categoriesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return databaseDialogMessage(&categoriesSpec, &categoriesState, dialog, message, wParam,
                                 lParam);
}

// ---- clubs ----

static ClubRecord clubTable[CLUB_CAPACITY];
static DatabaseDialogState clubsState;

static const EditorField clubFields[] = {
    {IDC_CLUB_FULL_NAME, EDITOR_TEXT, offsetof(ClubRecord, fullName), CLUB_FULL_NAME_WIDTH, 48},
    {IDC_CLUB_ADDRESS, EDITOR_TEXT, offsetof(ClubRecord, address), ADDRESS_WIDTH, 38},
    {IDC_CLUB_ADDRESS2, EDITOR_TEXT, offsetof(ClubRecord, address2), ADDRESS_WIDTH, 38},
    {IDC_CLUB_POSTCODE, EDITOR_TEXT, offsetof(ClubRecord, postcode), POSTCODE_WIDTH, 13},
    {IDC_CLUB_TOWN, EDITOR_TEXT, offsetof(ClubRecord, town), TOWN_WIDTH, 38},
    {IDC_CLUB_COUNTRY, EDITOR_CHOICE, offsetof(ClubRecord, country), COUNTRY_NAME_WIDTH, 0},
    {IDC_CLUB_PHONE, EDITOR_TEXT, offsetof(ClubRecord, phone), PHONE_WIDTH, 18},
    {IDC_CLUB_EMAIL, EDITOR_TEXT, offsetof(ClubRecord, email), EMAIL_WIDTH, 38},
};

static const DialogChoiceList clubChoiceLists[] = {
    {IDC_CLUB_COUNTRY, fillCountryCombo, TXT_ERR_COUNTRIES_DB},
};

static const DatabaseDialogSpec clubsSpec = {
    {clubTable, sizeof(ClubRecord), CLUB_CAPACITY, CLUB_SHORT_NAME_WIDTH, KEY_UNIQUE_EXACT,
     [](void* t) { sortClubTable((ClubRecord*)t); }},
    clubFields, 8, clubChoiceLists, 1,
    IDC_CLUB_NEW_KEY, 13, IDC_CLUB_KEY_LIST, IDC_CLUB_NUMBER_LIST, IDC_CLUB_SELECTED_KEY,
    IDC_CLUB_ADD, IDC_CLUB_DELETE, IDC_CLUB_IMPORT, IDC_CLUB_EXPORT,
    {IDC_CLUB_TITLE, IDC_CLUB_CAPACITY}, IDC_CLUB_ADD, IDC_CLUB_FIRST_LABEL + 7,
    CLUB_DATABASE_FILE, CLUB_COPY_EXTENSION,
    TXT_ERR_CLUBS_DB, TXT_ERR_CLUBS_IMPORT, TXT_ERR_CLUBS_EXPORT, TXT_FILTER_CLUBS,
    [](void* t) { return readClubDatabase((ClubRecord*)t); },
    [](const char* path, void* t) { return importClubDatabase(path, (ClubRecord*)t); },
    [](const char* path, const void* t, int32_t count) {
        return exportClubDatabase(path, (const ClubRecord*)t, count);
    },
    [](void* t) { clearClubTable((ClubRecord*)t); },
    nullptr, nullptr,
};

INT_PTR CALLBACK clubsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return databaseDialogMessage(&clubsSpec, &clubsState, dialog, message, wParam, lParam);
}

// ---- riders ----

static PilotRecord pilotTable[PILOT_CAPACITY];
static DatabaseDialogState pilotsState;

static const EditorField pilotFields[] = {
    {IDC_PILOT_ADDRESS, EDITOR_TEXT, offsetof(PilotRecord, address), ADDRESS_WIDTH, 38},
    {IDC_PILOT_ADDRESS2, EDITOR_TEXT, offsetof(PilotRecord, address2), ADDRESS_WIDTH, 38},
    {IDC_PILOT_POSTCODE, EDITOR_TEXT, offsetof(PilotRecord, postcode), POSTCODE_WIDTH, 13},
    {IDC_PILOT_TOWN, EDITOR_TEXT, offsetof(PilotRecord, town), TOWN_WIDTH, 38},
    {IDC_PILOT_COUNTRY, EDITOR_CHOICE, offsetof(PilotRecord, country), COUNTRY_NAME_WIDTH, 0},
    {IDC_PILOT_PHONE, EDITOR_TEXT, offsetof(PilotRecord, phone), PHONE_WIDTH, 18},
    {IDC_PILOT_EMAIL, EDITOR_TEXT, offsetof(PilotRecord, email), EMAIL_WIDTH, 38},
    {IDC_PILOT_BIRTH_DATE, EDITOR_TEXT, offsetof(PilotRecord, birthDate), BIRTH_DATE_WIDTH, 18},
    {IDC_PILOT_LICENCE, EDITOR_TEXT, offsetof(PilotRecord, licenceNumber), LICENCE_NUMBER_WIDTH,
     18},
    {IDC_PILOT_CLUB, EDITOR_CHOICE, offsetof(PilotRecord, club), CLUB_SHORT_NAME_WIDTH, 0},
    {IDC_PILOT_BIKE_NUMBER, EDITOR_TEXT, offsetof(PilotRecord, bikeNumber), BIKE_NUMBER_WIDTH, 3},
    {IDC_PILOT_CATEGORY, EDITOR_CHOICE, offsetof(PilotRecord, category), CATEGORY_NAME_WIDTH, 0},
    {IDC_PILOT_TRANSPONDER, EDITOR_TRANSPONDER, offsetof(PilotRecord, transponder),
     TRANSPONDER_WIDTH, 6},
};

static const EditorField pilotPhoto = {0, EDITOR_TEXT, offsetof(PilotRecord, photoPath),
                                       PHOTO_PATH_WIDTH, 0};

static const DialogChoiceList pilotChoiceLists[] = {
    {IDC_PILOT_COUNTRY, fillCountryCombo, TXT_ERR_COUNTRIES_DB},
    {IDC_PILOT_CLUB, fillClubCombo, TXT_ERR_CLUBS_DB},
    {IDC_PILOT_CATEGORY, fillCategoryCombo, TXT_ERR_CATEGORIES_DB},
};

static void reconcileRiders(const DatabaseDialogSpec* spec, const DatabaseDialogState* state,
                            HWND dialog)
{
    static ChoiceEntries clubs;
    static ChoiceEntries categories;
    readChoiceEntries(spec, state, dialog, IDC_PILOT_CLUB, CLUB_CAPACITY, &clubs);
    readChoiceEntries(spec, state, dialog, IDC_PILOT_CATEGORY, CATEGORY_CAPACITY, &categories);
    reconcilePilotChoices(pilotTable, &clubs, &categories);
}

static const DatabaseDialogSpec pilotsSpec = {
    {pilotTable, sizeof(PilotRecord), PILOT_CAPACITY, PILOT_NAME_WIDTH, KEY_RIDER_NAME,
     [](void* t) { sortPilotTable((PilotRecord*)t); }},
    pilotFields, 13, pilotChoiceLists, 3,
    IDC_PILOT_NEW_KEY, 38, IDC_PILOT_KEY_LIST, IDC_PILOT_NUMBER_LIST, IDC_PILOT_SELECTED_KEY,
    IDC_PILOT_ADD, IDC_PILOT_DELETE, IDC_PILOT_IMPORT, IDC_PILOT_EXPORT,
    {IDC_PILOT_TITLE, IDC_PILOT_CAPACITY}, IDC_PILOT_ADD, IDC_PILOT_FIRST_LABEL + 12,
    PILOT_DATABASE_FILE, PILOT_COPY_EXTENSION,
    TXT_ERR_PILOTS_DB, TXT_ERR_PILOTS_IMPORT, TXT_ERR_PILOTS_EXPORT, TXT_FILTER_PILOTS,
    [](void* t) { return readPilotDatabase((PilotRecord*)t); },
    [](const char* path, void* t) { return importPilotDatabase(path, (PilotRecord*)t); },
    [](const char* path, const void* t, int32_t count) {
        return exportPilotDatabase(path, (const PilotRecord*)t, count);
    },
    [](void* t) { clearPilotTable((PilotRecord*)t); },
    reconcileRiders, &pilotPhoto,
};

INT_PTR CALLBACK pilotsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return databaseDialogMessage(&pilotsSpec, &pilotsState, dialog, message, wParam, lParam);
}
