#include "databases.h"

#include <cstdio>
#include <cstring>

#include "files/databases_lines.h"
#include "files/text_fields.h"
#include "files/whole_file.h"

namespace {

// The summary keeps fields 1, 6, 11, 12, 13 and 14 of a rider's line.
void summaryFields(PilotSummary* s, FieldSlot (&f)[PILOT_FIELDS])
{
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
        if (!readRecordLine(file, fields, N)) break;
    }
    std::fclose(file);
    return 1;
}

template <typename Record, int N>
int writeTable(const char* path, const Record* table, int capacity, int32_t count,
               void (*fieldsOf)(Record*, FieldSlot (&)[N]))
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, path, "w+");
    if (!file) return 0;
    if (count > capacity) count = capacity;
    for (int i = 0; i < count; ++i) {
        FieldSlot fields[N];
        // The slots are only read here.
        fieldsOf(const_cast<Record*>(&table[i]), fields);
        writeRecordLine(file, fields, N);
    }
    return finishWholeFileWrite(&w);
}

// Each line of a list is one value, cut to the field; at most 208 lines.
int readCountryList(const char* path, CountryEntry* table, char* (*fieldOf)(CountryEntry*),
                    int width)
{
    FILE* file = openDatabaseForReading(path);
    if (!file) return 0;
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

int exportCategoryDatabase(const char* path, const CategoryRecord table[CATEGORY_CAPACITY],
                           int32_t count)
{
    return writeTable(path, table, CATEGORY_CAPACITY, count, categoryFields);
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

int exportClubDatabase(const char* path, const ClubRecord table[CLUB_CAPACITY], int32_t count)
{
    return writeTable(path, table, CLUB_CAPACITY, count, clubFields);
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

int exportPilotDatabase(const char* path, const PilotRecord table[PILOT_CAPACITY], int32_t count)
{
    return writeTable(path, table, PILOT_CAPACITY, count, pilotFields);
}

int readPilotSummaries(PilotSummary table[PILOT_CAPACITY])
{
    return readTable(PILOT_DATABASE_FILE, table, PILOT_CAPACITY, summaryFields);
}

int readPilotNames(PilotName names[PILOT_CAPACITY])
{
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
