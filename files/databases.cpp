/*
 * Reads and writes the database tables as TAB-separated lines, one record per line. A field map
 * names each field of a record slot as a text buffer and width, and readTable fills the slots one
 * line at a time through it. readTableKeeping also reads the file's raw bytes, trims the table to
 * the records up to the first empty key, and keeps the bytes after those lines. writeTable writes
 * the records in text mode, then the kept bytes in binary, through a whole-file write. The public
 * functions only pick the file, the capacity and the field map.
 */
#include "databases.h"

#include <fcntl.h>
#include <io.h>

#include <cstdio>
#include <cstring>

#include "files/databases_lines.h"
#include "files/file_bytes.h"
#include "files/text_fields.h"
#include "files/whole_file.h"

namespace {

// The summary keeps fields 1, 6, 11, 12, 13 and 14 of a rider's line.
void summaryFields(PilotSummary* s, FieldSlot (&f)[PILOT_FIELDS])
{
    // Slots left null are still read past by readRecordLine but not stored, so field 14 still
    // lands in transponder.
    for (FieldSlot& field : f) field = {nullptr, 0};
    f[0] = {s->name, sizeof s->name};
    f[5] = {s->country, sizeof s->country};
    f[10] = {s->club, sizeof s->club};
    f[11] = {s->bikeNumber, sizeof s->bikeNumber};
    f[12] = {s->category, sizeof s->category};
    f[13] = {s->transponder, sizeof s->transponder};
}

void nameFields(PilotName* name, FieldSlot (&f)[1])
{
    // With one slot, readRecordLine stores field 1 and skips the rest of the line.
    f[0] = {*name, PILOT_NAME_WIDTH};
}

// Reads one record per line into table[0 .. capacity - 1]; fieldsOf names the
// fields of slot i. Lines past the capacity are not read.
template <typename Record, int N>
int readTable(const char* path, Record* table, int capacity,
              void (*fieldsOf)(Record*, FieldSlot (&)[N]))
{
    FILE* file = openDatabaseForReading(path);
    if (!file) return 0;
    for (int i = 0; i < capacity; ++i) {
        FieldSlot fields[N];
        fieldsOf(&table[i], fields);
        // False only at end of file before a line starts; an empty line still fills a slot with
        // empty fields.
        if (!readRecordLine(file, fields, N)) break;
    }
    std::fclose(file);
    return 1;
}

// Reads the table as readTable does, then keeps the records listed (up to
// the first without a key) and the file's bytes after their lines.
template <typename Record, int N>
int readTableKeeping(const char* path, Record* table, int capacity,
                     void (*fieldsOf)(Record*, FieldSlot (&)[N]), std::string* kept)
{
    // The bytes first, in binary: the lines after the records as they stand.
    std::string bytes;
    // The raw bytes are read before the table; if either read fails, 0 comes back before this
    // function clears or trims any slot.
    if (!readFileBytes(path, &bytes)) return 0;
    if (!readTable(path, table, capacity, fieldsOf)) return 0;
    int listed = 0;
    for (; listed < capacity; ++listed) {
        FieldSlot fields[N];
        fieldsOf(&table[listed], fields);
        // An empty key ends the list: lines "A", "", "B" give listed = 1.
        if (fields[0].text[0] == 0) break;
    }
    // Records read after the first empty key are cleared here, so they survive only inside kept.
    std::memset((void*)(table + listed), 0, sizeof(Record) * (size_t)(capacity - listed));
    // The listed lines, where the text reader ended them.
    size_t at = 0;
    // Skips the listed lines by the same line-end rules as the reader. With listed = 2 and bytes
    // "a\t\r\nb\t\r\nc\t\r\n", at stops after the second CR LF and kept is "c\t\r\n". If the last
    // listed line has no line end, at becomes npos and kept is empty.
    for (int line = 0; line < listed && at != std::string::npos; ++line)
        at = afterRecordLine(bytes, at);
    kept->assign(at == std::string::npos ? std::string() : bytes.substr(at));
    return 1;
}

template <typename Record, int N>
int writeTable(const char* path, const Record* table, int capacity, int32_t count,
               void (*fieldsOf)(Record*, FieldSlot (&)[N]), const std::string* kept)
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, path, "w+");
    if (!file) return 0;
    // A count of 0 or less writes no record lines.
    if (count > capacity) count = capacity;
    for (int i = 0; i < count; ++i) {
        FieldSlot fields[N];
        // The slots are only read here.
        fieldsOf(const_cast<Record*>(&table[i]), fields);
        writeRecordLine(file, fields, N);
    }
    if (kept && !kept->empty()) {
        // As they were read: no line end turned into another.
        std::fflush(file);
        _setmode(_fileno(file), _O_BINARY);
        std::fwrite(kept->data(), 1, kept->size(), file);
    }
    return finishWholeFileWrite(&w);
}

// Each line of a list is one value, cut to the field; at most 208 lines.
int readCountryList(const char* path, CountryEntry* table, char* (*fieldOf)(CountryEntry*),
                    int width)
{
    FILE* file = openDatabaseForReading(path);
    if (!file) return 0;
    // Stops at the first line readBoundedLine cannot read, leaving the later entries untouched.
    for (int i = 0; i < COUNTRY_COUNT; ++i)
        if (!readBoundedLine(file, fieldOf(&table[i]), width)) break;
    std::fclose(file);
    return 1;
}

char* countryName(CountryEntry* entry) { return entry->name; }
char* countryCode(CountryEntry* entry) { return entry->code; }

}  // namespace

int readCategoryDatabase(CategoryRecord table[CATEGORY_CAPACITY])
{
    return importCategoryDatabase(CATEGORY_DATABASE_FILE, table);
}

int importCategoryDatabase(const char* path, CategoryRecord table[CATEGORY_CAPACITY])
{
    return readTable(path, table, CATEGORY_CAPACITY, categoryFields);
}

int importCategoryDatabaseKeeping(const char* path, CategoryRecord table[CATEGORY_CAPACITY],
                                  std::string* kept)
{
    return readTableKeeping(path, table, CATEGORY_CAPACITY, categoryFields, kept);
}

int exportCategoryDatabase(const char* path, const CategoryRecord table[CATEGORY_CAPACITY],
                           int32_t count, const std::string* kept)
{
    return writeTable(path, table, CATEGORY_CAPACITY, count, categoryFields, kept);
}

void clearClubTable(ClubRecord table[CLUB_CAPACITY])
{
    std::memset(table, 0, sizeof(ClubRecord) * CLUB_CAPACITY);
}

int readClubDatabase(ClubRecord table[CLUB_CAPACITY])
{
    return importClubDatabase(CLUB_DATABASE_FILE, table);
}

int importClubDatabase(const char* path, ClubRecord table[CLUB_CAPACITY])
{
    return readTable(path, table, CLUB_CAPACITY, clubFields);
}

int importClubDatabaseKeeping(const char* path, ClubRecord table[CLUB_CAPACITY],
                              std::string* kept)
{
    return readTableKeeping(path, table, CLUB_CAPACITY, clubFields, kept);
}

int exportClubDatabase(const char* path, const ClubRecord table[CLUB_CAPACITY], int32_t count,
                       const std::string* kept)
{
    return writeTable(path, table, CLUB_CAPACITY, count, clubFields, kept);
}

void clearPilotTable(PilotRecord table[PILOT_CAPACITY])
{
    std::memset(table, 0, sizeof(PilotRecord) * PILOT_CAPACITY);
}

int readPilotDatabase(PilotRecord table[PILOT_CAPACITY])
{
    return importPilotDatabase(PILOT_DATABASE_FILE, table);
}

int importPilotDatabase(const char* path, PilotRecord table[PILOT_CAPACITY])
{
    return readTable(path, table, PILOT_CAPACITY, pilotFields);
}

int importPilotDatabaseKeeping(const char* path, PilotRecord table[PILOT_CAPACITY],
                               std::string* kept)
{
    return readTableKeeping(path, table, PILOT_CAPACITY, pilotFields, kept);
}

int exportPilotDatabase(const char* path, const PilotRecord table[PILOT_CAPACITY], int32_t count,
                        const std::string* kept)
{
    return writeTable(path, table, PILOT_CAPACITY, count, pilotFields, kept);
}

int32_t countLinesHoldingText(const std::string& kept)
{
    int32_t lines = 0;
    bool holds = false;
    for (size_t i = 0; i < kept.size(); ++i) {
        const char c = kept[i];
        // A CR alone ends a line as the readers take it.
        if (c == '\n' || (c == '\r' && kept.compare(i + 1, 1, "\n") != 0)) {
            lines += holds ? 1 : 0;
            holds = false;
        } else if (c != ' ' && c != '\t' && c != '\r') {
            holds = true;
        }
    }
    // A last line without a line end still counts when it holds text.
    return lines + (holds ? 1 : 0);
}

int readPilotSummaries(PilotSummary table[PILOT_CAPACITY])
{
    return readTable(PILOT_DATABASE_FILE, table, PILOT_CAPACITY, summaryFields);
}

int readPilotSummariesAfresh(PilotSummary table[PILOT_CAPACITY])
{
    // Static, so some 151 000 bytes stay off the stack. Because it keeps the last call's contents,
    // it must be cleared on every call.
    static PilotSummary read[PILOT_CAPACITY];
    std::memset(read, 0, sizeof read);
    if (!readPilotSummaries(read)) return 0;
    // The caller's table changes only after a successful read.
    std::memcpy(table, read, sizeof read);
    return 1;
}

int readPilotNames(PilotName names[PILOT_CAPACITY])
{
    // Each element is a PilotName buffer, which nameFields maps as the single field.
    return readTable(PILOT_DATABASE_FILE, names, PILOT_CAPACITY, nameFields);
}

int readCountryNames(CountryEntry table[COUNTRY_COUNT])
{
    return readCountryList(COUNTRY_NAMES_FILE, table, countryName, COUNTRY_NAME_WIDTH);
}

int readCountryCodes(CountryEntry table[COUNTRY_COUNT])
{
    return readCountryList(COUNTRY_CODES_FILE, table, countryCode, NATION_CODE_WIDTH);
}
