// The category, club and rider databases, their import and export copies, and
// the two country lists shipped with the program.
//
// One record per line, every field followed by a TAB (the last one too), then
// the line end; Windows-1252 text in text mode (LF here, CR LF on disk). The
// tables are fixed arrays owned by the caller, which zeroes them before a
// reader fills them. Readers return 1 when the file was opened (an empty file
// too) and 0, touching nothing, when it cannot be; writers replace the file
// whole and return 1, or 0 when it cannot be written (the file then stays as
// it was). None of them shows a message.
#pragma once
#include <windows.h>
#include <cstdint>
#include <string>

enum {
    CATEGORY_CAPACITY = 50,
    CLUB_CAPACITY = 100,
    PILOT_CAPACITY = 1000,
    COUNTRY_COUNT = 208,
};

// Field widths are buffer sizes: a field holds at most width - 1 characters.
enum {
    CATEGORY_NAME_WIDTH = 50,
    CATEGORY_DESCRIPTION_WIDTH = 100,
    CLUB_SHORT_NAME_WIDTH = 15,
    CLUB_FULL_NAME_WIDTH = 50,
    ADDRESS_WIDTH = 40,
    POSTCODE_WIDTH = 15,
    TOWN_WIDTH = 40,
    COUNTRY_NAME_WIDTH = 35,
    PHONE_WIDTH = 20,
    EMAIL_WIDTH = 40,
    PILOT_NAME_WIDTH = 40,
    BIRTH_DATE_WIDTH = 20,
    LICENCE_NUMBER_WIDTH = 20,
    BIKE_NUMBER_WIDTH = 4,
    TRANSPONDER_WIDTH = 7,
    PHOTO_PATH_WIDTH = 260,
    NATION_CODE_WIDTH = 5,
};

constexpr char CATEGORY_DATABASE_FILE[] = "BaseDonnéesCategories.bd";
constexpr char CLUB_DATABASE_FILE[] = "BaseDonnéesClubs.bd";
constexpr char PILOT_DATABASE_FILE[] = "BaseDonnéesPilotes.bd";
constexpr char COUNTRY_NAMES_FILE[] = "BaseDonnéesPays.bd";
constexpr char COUNTRY_CODES_FILE[] = "paysDrapeaux/codesPays.bd";
// The flag of a country: its nation code for %s.
constexpr char COUNTRY_FLAG_FORMAT[] = "paysDrapeaux/%s.bmp";

// Extensions of the copies the operator exports and imports.
constexpr char CATEGORY_COPY_EXTENSION[] = ".bds1";
constexpr char CLUB_COPY_EXTENSION[] = ".bdc1";
constexpr char PILOT_COPY_EXTENSION[] = ".bdp1";

// The key is name.
struct CategoryRecord {
    char name[CATEGORY_NAME_WIDTH];
    char description[CATEGORY_DESCRIPTION_WIDTH];
};

// The key is shortName, shown in lists and on the board.
struct ClubRecord {
    char shortName[CLUB_SHORT_NAME_WIDTH];
    char fullName[CLUB_FULL_NAME_WIDTH];
    char address[ADDRESS_WIDTH];
    char address2[ADDRESS_WIDTH];
    char postcode[POSTCODE_WIDTH];
    char town[TOWN_WIDTH];
    char country[COUNTRY_NAME_WIDTH];  // a name of the country list
    char phone[PHONE_WIDTH];
    char email[EMAIL_WIDTH];
};

// The key is name, the rider's name everywhere (grid, board, reports).
struct PilotRecord {
    char name[PILOT_NAME_WIDTH];
    char address[ADDRESS_WIDTH];
    char address2[ADDRESS_WIDTH];
    char postcode[POSTCODE_WIDTH];
    char town[TOWN_WIDTH];
    char country[COUNTRY_NAME_WIDTH];  // a name of the country list
    char phone[PHONE_WIDTH];
    char email[EMAIL_WIDTH];
    char birthDate[BIRTH_DATE_WIDTH];          // free text
    char licenceNumber[LICENCE_NUMBER_WIDTH];  // free text
    char club[CLUB_SHORT_NAME_WIDTH];          // a club's shortName, or empty
    char bikeNumber[BIKE_NUMBER_WIDTH];
    char category[CATEGORY_NAME_WIDTH];        // a category's name, or empty
    char transponder[TRANSPONDER_WIDTH];       // six decimal digits, or empty
    char photoPath[PHOTO_PATH_WIDTH];          // .bmp, or empty
};

// What a race needs of a rider (fields 1, 11, 6, 12, 13 and 14 of the line).
struct PilotSummary {
    char name[PILOT_NAME_WIDTH];
    char club[CLUB_SHORT_NAME_WIDTH];
    char country[COUNTRY_NAME_WIDTH];
    char bikeNumber[BIKE_NUMBER_WIDTH];
    char category[CATEGORY_NAME_WIDTH];
    char transponder[TRANSPONDER_WIDTH];
};

// Entry i: line i of the names list and line i of the codes list.
struct CountryEntry {
    char name[COUNTRY_NAME_WIDTH];
    char code[NATION_CODE_WIDTH];  // also the stem of the flag's file name
};

typedef char PilotName[PILOT_NAME_WIDTH];

// ---- readers: line i into slot i, from slot 0 ----
// A file beyond the limits this program writes is read safely: lines past the
// table's capacity are ignored, a field longer than its width is cut to
// width - 1 characters, a line with fewer fields leaves the others empty and
// the next line is still the next record, a last line without a line end
// counts. A field read is stored with its terminating zero.

int readCategoryDatabase(CategoryRecord table[CATEGORY_CAPACITY]);
int importCategoryDatabase(const char* path, CategoryRecord table[CATEGORY_CAPACITY]);
int readClubDatabase(ClubRecord table[CLUB_CAPACITY]);
int importClubDatabase(const char* path, ClubRecord table[CLUB_CAPACITY]);
int readPilotDatabase(PilotRecord table[PILOT_CAPACITY]);
int importPilotDatabase(const char* path, PilotRecord table[PILOT_CAPACITY]);

// The riders database, keeping only the summary fields of each line.
int readPilotSummaries(PilotSummary table[PILOT_CAPACITY]);
// The same into a cleared copy that replaces the table only when the file
// could be read: a database another program holds leaves the table as it was.
int readPilotSummariesAfresh(PilotSummary table[PILOT_CAPACITY]);
// The riders database, keeping only the names.
int readPilotNames(PilotName names[PILOT_CAPACITY]);

// Line i of the names list into entry i's name, or of the codes list into its
// code; each whole line, cut to the field. A list shorter than 208 lines
// leaves the last entries as they were.
int readCountryNames(CountryEntry table[COUNTRY_COUNT]);
int readCountryCodes(CountryEntry table[COUNTRY_COUNT]);

// ---- readers for the dialogs, which write back what they read ----
// The records the dialogs list, from the first line up to the first without a
// key and at most the table's capacity, into the table (zeroed by the caller),
// every other slot left cleared, so that no sort brings a record the list did
// not show among those it shows; and the file's bytes from the next line on
// into *kept, as they stand, for the writers to put back after the records:
// a file longer than the table, or with a line without a key, is never cut
// by a dialog. 1 when read; 0 when the file cannot be opened or read
// (nothing touched).

int importCategoryDatabaseKeeping(const char* path, CategoryRecord table[CATEGORY_CAPACITY],
                                  std::string* kept);
int importClubDatabaseKeeping(const char* path, ClubRecord table[CLUB_CAPACITY],
                              std::string* kept);
int importPilotDatabaseKeeping(const char* path, PilotRecord table[PILOT_CAPACITY],
                               std::string* kept);

// How many lines of kept hold something: a byte other than a blank, a TAB or
// a line end.
int32_t countLinesHoldingText(const std::string& kept);

// ---- writers: records 0 .. count - 1 (count is kept within the table) ----
// Creates or empties the file; a count of 0 or less gives an empty file.
// kept, when given, is written after the records as it stands (bytes a
// reader above kept).

int exportCategoryDatabase(const char* path, const CategoryRecord table[CATEGORY_CAPACITY],
                           int32_t count, const std::string* kept = nullptr);
int exportClubDatabase(const char* path, const ClubRecord table[CLUB_CAPACITY], int32_t count,
                       const std::string* kept = nullptr);
int exportPilotDatabase(const char* path, const PilotRecord table[PILOT_CAPACITY],
                        int32_t count, const std::string* kept = nullptr);

// ---- clearing ----

void clearClubTable(ClubRecord table[CLUB_CAPACITY]);
void clearPilotTable(PilotRecord table[PILOT_CAPACITY]);

// ---- combo boxes, filled with CB_ADDSTRING in file order ----
// 0 when the file cannot be opened: the combo box is left as it was.

// The lines of the country names list, at most 208.
int fillCountryCombo(HWND combo);
// The short name of every club of the clubs database.
int fillClubCombo(HWND combo);
// The name of every category of the categories database.
int fillCategoryCombo(HWND combo);
