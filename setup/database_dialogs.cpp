// The categories, clubs and riders dialogs: their tables, their controls and
// their files, run by the one database dialog implementation.
#include <cstddef>
#include <cstring>
#include <string>

#include "files/database_sort.h"
#include "files/databases.h"
#include "files/race_time.h"
#include "setup/database_dialog.h"
#include "setup/setup_dialogs.h"
#include "setup/setup_dialog_ids.h"

// The typed database routines, called through the untyped table.
template <typename Record, void (*sort)(Record*)>
void sortRecords(void* table)
{
    // DatabaseTable.sort takes an untyped pointer, so this adapter casts it back to the record
    // type and calls that type's own sort; each dialog's desc stores one instance of it.
    sort((Record*)table);
}

// Binds a record type, its capacity and its read, write and clear routines into static functions
// with the untyped signatures that DatabaseDialogFiles holds; each dialog instantiates it once
// through its typedef.
template <typename Record, int capacity,
          int (*readKeeping)(const char*, Record*, std::string*),
          int (*write)(const char*, const Record*, int32_t, const std::string*),
          void (*clear)(Record*)>
struct TypedRoutines {
    // Into a copy, which replaces the table only when the file was read.
    static int readAll(const char* path, void* table, std::string* kept)
    {
        // Static, so the capacity records are not on the stack; cleared first so that slots the
        // file does not fill hold empty keys, where countListedKeys stops. On a failed read the
        // table and *kept are left as they were.
        static Record read[capacity];
        clear(read);
        std::string lines;
        if (!readKeeping(path, read, &lines)) return 0;
        // Copies capacity records, the whole table: each table passed here is declared with the
        // same capacity as this buffer.
        std::memcpy(table, read, sizeof read);
        // The swap hands the new lines to *kept; the old ones leave with the local string.
        kept->swap(lines);
        return 1;
    }
    static int writeAll(const char* path, const void* table, int32_t count,
                        const std::string* kept)
    {
        // The count and kept lines pass through unchanged; only the pointer is retyped.
        return write(path, (const Record*)table, count, kept);
    }
    static void clearAll(void* table) { clear((Record*)table); }
};

// Address .. e-mail: the same fields, widths and limits in the clubs and the
// riders databases, on seven controls in a row.
enum { CONTACT_FIELDS = 7 };
// offsetof is taken on Record, so ClubRecord and PilotRecord must both have these seven members.
// The controls are consecutive ids from addressControl. Country is a drop-down, hence a typing
// limit of 0; the other numbers are typing limits.
template <typename Record>
void putContactFields(EditorField* fields, int32_t addressControl)
{
    const EditorField contact[CONTACT_FIELDS] = {
        {addressControl, EDITOR_TEXT, offsetof(Record, address), ADDRESS_WIDTH, 38},
        {addressControl + 1, EDITOR_TEXT, offsetof(Record, address2), ADDRESS_WIDTH, 38},
        {addressControl + 2, EDITOR_TEXT, offsetof(Record, postcode), POSTCODE_WIDTH, 13},
        {addressControl + 3, EDITOR_TEXT, offsetof(Record, town), TOWN_WIDTH, 38},
        {addressControl + 4, EDITOR_CHOICE, offsetof(Record, country), COUNTRY_NAME_WIDTH, 0},
        {addressControl + 5, EDITOR_TEXT, offsetof(Record, phone), PHONE_WIDTH, 18},
        {addressControl + 6, EDITOR_TEXT, offsetof(Record, email), EMAIL_WIDTH, 38},
    };
    // The caller must leave room for seven fields at fields.
    for (int32_t k = 0; k < CONTACT_FIELDS; ++k) fields[k] = contact[k];
}

// A dialog's fields: its own ones first, then the contact fields, then the
// rest of its own ones. Returns their count.
template <typename Record>
int32_t buildFields(EditorField* fields, const EditorField* own, int32_t ownCount,
                    int32_t ownBefore, int32_t addressControl)
{
    // Clubs pass ownCount 1 and ownBefore 1: full name, then seven contact fields, so 8, the size
    // of clubFields. Riders pass 6 and 0: seven contact fields, then six own ones, so 13.
    int32_t count = 0;
    for (int32_t k = 0; k < ownBefore; ++k) fields[count++] = own[k];
    putContactFields<Record>(fields + count, addressControl);
    count += CONTACT_FIELDS;
    for (int32_t k = ownBefore; k < ownCount; ++k) fields[count++] = own[k];
    return count;
}

// ---- categories ----

static CategoryRecord categoryTable[CATEGORY_CAPACITY];

// Zeroes the size of categoryTable whatever array is passed. CategoryRoutines' read buffer also
// holds CATEGORY_CAPACITY records, so the size fits both.
static void clearCategoryTable(CategoryRecord* table)
{
    zeroFill(table, (int32_t)sizeof categoryTable);
}
// Lives for the whole run and is handed to databaseDialogMessage with every message of this
// dialog.
static DatabaseDialogState categoriesState;

// The one field besides the key, with a typing limit of 98.
static const EditorField categoryFields[] = {
    {IDC_CAT_DESCRIPTION, EDITOR_TEXT, offsetof(CategoryRecord, description),
     CATEGORY_DESCRIPTION_WIDTH, 98},
};

typedef TypedRoutines<CategoryRecord, CATEGORY_CAPACITY, importCategoryDatabaseKeeping,
                      exportCategoryDatabase, clearCategoryTable>
    CategoryRoutines;

// New keys are limited to 48 characters. The title and capacity labels are the bold ones, and the
// id range runs from the Add button to the description label.
static const DatabaseDialogControls categoryControls = {
    IDC_CAT_NEW_KEY, 48, IDC_CAT_KEY_LIST, IDC_CAT_NUMBER_LIST, IDC_CAT_SELECTED_KEY,
    IDC_CAT_ADD, IDC_CAT_DELETE, IDC_CAT_IMPORT, IDC_CAT_EXPORT,
    {IDC_CAT_TITLE, IDC_CAT_CAPACITY}, IDC_CAT_ADD, IDC_CAT_DESCRIPTION_LABEL};

static const DatabaseDialogFiles categoryFiles = {
    CATEGORY_DATABASE_FILE, CATEGORY_COPY_EXTENSION, TXT_ERR_CATEGORIES_DB,
    TXT_ERR_CATEGORIES_IMPORT, TXT_ERR_CATEGORIES_EXPORT, TXT_FILTER_CATEGORIES,
    CategoryRoutines::readAll, CategoryRoutines::writeAll, CategoryRoutines::clearAll};

// KEY_UNIQUE_EXACT lets two categories differ by case alone. There are no drop-down lists, no
// after-load step and no photo.
static const DatabaseDialogDesc categoriesDesc = {
    {categoryTable, sizeof(CategoryRecord), CATEGORY_CAPACITY, CATEGORY_NAME_WIDTH,
     KEY_UNIQUE_EXACT, sortRecords<CategoryRecord, sortCategoryTable>},
    categoryFields, 1, nullptr, 0, &categoryControls, &categoryFiles, nullptr, nullptr};

// Every message goes to the shared implementation with this dialog's desc and state.
INT_PTR CALLBACK categoriesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return databaseDialogMessage(&categoriesDesc, &categoriesState, dialog, message, wParam,
                                 lParam);
}

// ---- clubs ----

static ClubRecord clubTable[CLUB_CAPACITY];
// Persists across openings like the categories state.
static DatabaseDialogState clubsState;

static const EditorField clubOwnFields[] = {
    {IDC_CLUB_FULL_NAME, EDITOR_TEXT, offsetof(ClubRecord, fullName), CLUB_FULL_NAME_WIDTH, 48},
};
// Filled by buildFields when the program starts. clubFieldCount must stay defined before
// clubsDesc: both are initialized at start in the order of this file, and clubsDesc reads it.
static EditorField clubFields[1 + CONTACT_FIELDS];
static const int32_t clubFieldCount =
    buildFields<ClubRecord>(clubFields, clubOwnFields, 1, 1, IDC_CLUB_ADDRESS);

// The country drop-down. When fillCountryCombo returns 0, TXT_ERR_COUNTRIES_DB is the message.
static const DialogChoiceList clubChoiceLists[] = {
    {IDC_CLUB_COUNTRY, fillCountryCombo, TXT_ERR_COUNTRIES_DB},
};

typedef TypedRoutines<ClubRecord, CLUB_CAPACITY, importClubDatabaseKeeping, exportClubDatabase,
                      clearClubTable>
    ClubRoutines;

// Club short names take at most 13 typed characters. The id range ends at the eighth label.
static const DatabaseDialogControls clubControls = {
    IDC_CLUB_NEW_KEY, 13, IDC_CLUB_KEY_LIST, IDC_CLUB_NUMBER_LIST, IDC_CLUB_SELECTED_KEY,
    IDC_CLUB_ADD, IDC_CLUB_DELETE, IDC_CLUB_IMPORT, IDC_CLUB_EXPORT,
    {IDC_CLUB_TITLE, IDC_CLUB_CAPACITY}, IDC_CLUB_ADD, IDC_CLUB_FIRST_LABEL + 7};

static const DatabaseDialogFiles clubFiles = {
    CLUB_DATABASE_FILE, CLUB_COPY_EXTENSION, TXT_ERR_CLUBS_DB, TXT_ERR_CLUBS_IMPORT,
    TXT_ERR_CLUBS_EXPORT, TXT_FILTER_CLUBS, ClubRoutines::readAll, ClubRoutines::writeAll,
    ClubRoutines::clearAll};

// The key width CLUB_SHORT_NAME_WIDTH is also the width of the riders' club field, so a chosen
// club name fits the rider record.
static const DatabaseDialogDesc clubsDesc = {
    {clubTable, sizeof(ClubRecord), CLUB_CAPACITY, CLUB_SHORT_NAME_WIDTH, KEY_UNIQUE_EXACT,
     sortRecords<ClubRecord, sortClubTable>},
    clubFields, clubFieldCount, clubChoiceLists, 1, &clubControls, &clubFiles, nullptr, nullptr};

INT_PTR CALLBACK clubsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return databaseDialogMessage(&clubsDesc, &clubsState, dialog, message, wParam, lParam);
}

// ---- riders ----

static PilotRecord pilotTable[PILOT_CAPACITY];
static DatabaseDialogState pilotsState;

// Club and category are drop-downs storing the chosen entry's text. The bike number is limited to
// 3 typed characters. The transponder is stored only when it is six digits.
static const EditorField pilotOwnFields[] = {
    {IDC_PILOT_BIRTH_DATE, EDITOR_TEXT, offsetof(PilotRecord, birthDate), BIRTH_DATE_WIDTH, 18},
    {IDC_PILOT_LICENCE, EDITOR_TEXT, offsetof(PilotRecord, licenceNumber), LICENCE_NUMBER_WIDTH,
     18},
    {IDC_PILOT_CLUB, EDITOR_CHOICE, offsetof(PilotRecord, club), CLUB_SHORT_NAME_WIDTH, 0},
    {IDC_PILOT_BIKE_NUMBER, EDITOR_TEXT, offsetof(PilotRecord, bikeNumber), BIKE_NUMBER_WIDTH, 3},
    {IDC_PILOT_CATEGORY, EDITOR_CHOICE, offsetof(PilotRecord, category), CATEGORY_NAME_WIDTH, 0},
    {IDC_PILOT_TRANSPONDER, EDITOR_TRANSPONDER, offsetof(PilotRecord, transponder),
     TRANSPONDER_WIDTH, 6},
};

// Thirteen slots: seven contact fields and six own ones, filled by buildFields before pilotsDesc
// is initialized.
static EditorField pilotFields[CONTACT_FIELDS + 6];
static const int32_t pilotFieldCount =
    buildFields<PilotRecord>(pilotFields, pilotOwnFields, 6, 0, IDC_PILOT_ADDRESS);

// Control 0: the photo path is not edited in a control of the field list. The entry only gives the
// field's offset and width.
static const EditorField pilotPhoto = {0, EDITOR_TEXT, offsetof(PilotRecord, photoPath),
                                       PHOTO_PATH_WIDTH, 0};

// The club and category lists use the same control ids as the EDITOR_CHOICE fields, which is how
// reconcileRiders finds them through readChoiceEntries.
static const DialogChoiceList pilotChoiceLists[] = {
    {IDC_PILOT_COUNTRY, fillCountryCombo, TXT_ERR_COUNTRIES_DB},
    {IDC_PILOT_CLUB, fillClubCombo, TXT_ERR_CLUBS_DB},
    {IDC_PILOT_CATEGORY, fillCategoryCombo, TXT_ERR_CATEGORIES_DB},
};

// Run as afterLoad. It reads up to a table's capacity of entries from the club and category
// drop-downs, then reconcilePilotChoices checks the riders against them. The static entries are
// refilled on each call.
static void reconcileRiders(const DatabaseDialogDesc* desc, const DatabaseDialogState* state,
                            HWND dialog)
{
    static ChoiceEntries clubs;
    static ChoiceEntries categories;
    readChoiceEntries(desc, state, dialog, IDC_PILOT_CLUB, CLUB_CAPACITY, &clubs);
    readChoiceEntries(desc, state, dialog, IDC_PILOT_CATEGORY, CATEGORY_CAPACITY, &categories);
    reconcilePilotChoices(pilotTable, &clubs, &categories);
}

typedef TypedRoutines<PilotRecord, PILOT_CAPACITY, importPilotDatabaseKeeping,
                      exportPilotDatabase, clearPilotTable>
    PilotRoutines;

// Rider names take at most 38 typed characters. The id range ends at the thirteenth label.
static const DatabaseDialogControls pilotControls = {
    IDC_PILOT_NEW_KEY, 38, IDC_PILOT_KEY_LIST, IDC_PILOT_NUMBER_LIST, IDC_PILOT_SELECTED_KEY,
    IDC_PILOT_ADD, IDC_PILOT_DELETE, IDC_PILOT_IMPORT, IDC_PILOT_EXPORT,
    {IDC_PILOT_TITLE, IDC_PILOT_CAPACITY}, IDC_PILOT_ADD, IDC_PILOT_FIRST_LABEL + 12};

static const DatabaseDialogFiles pilotFiles = {
    PILOT_DATABASE_FILE, PILOT_COPY_EXTENSION, TXT_ERR_PILOTS_DB, TXT_ERR_PILOTS_IMPORT,
    TXT_ERR_PILOTS_EXPORT, TXT_FILTER_PILOTS, PilotRoutines::readAll, PilotRoutines::writeAll,
    PilotRoutines::clearAll};

// KEY_RIDER_NAME makes refuseNewKey also refuse "(NA)", names containing "Course1", and names that
// match an existing one once A-Z are lowered.
static const DatabaseDialogDesc pilotsDesc = {
    {pilotTable, sizeof(PilotRecord), PILOT_CAPACITY, PILOT_NAME_WIDTH, KEY_RIDER_NAME,
     sortRecords<PilotRecord, sortPilotTable>},
    pilotFields, pilotFieldCount, pilotChoiceLists, 3, &pilotControls, &pilotFiles,
    reconcileRiders, &pilotPhoto};

// Forwards every message with the riders' desc and state.
INT_PTR CALLBACK pilotsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return databaseDialogMessage(&pilotsDesc, &pilotsState, dialog, message, wParam, lParam);
}
