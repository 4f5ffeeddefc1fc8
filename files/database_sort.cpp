#include "database_sort.h"

#include <cstring>

#include "files/databases_lines.h"
#include "files/text_fields.h"

namespace {

// The key field with A-Z lowered, zero-terminated within keyWidth.
void buildSortKey(char* key, const char* field, int keyWidth)
{
    const size_t length = strnlen(field, keyWidth - 1);
    for (size_t i = 0; i < length; ++i) {
        const char c = field[i];
        key[i] = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
    }
    std::memset(key + length, 0, keyWidth - length);
}

// True when slot b's key ranks before slot a's or equals it: every non-empty
// key before every empty one, otherwise the unsigned byte order.
bool ranksAtOrBefore(const char* b, const char* a)
{
    if (a[0] == '\0') return true;
    if (b[0] == '\0') return false;
    return std::strcmp(b, a) <= 0;
}

void copyFields(const FieldSlot* to, const FieldSlot* from, int count)
{
    for (int k = 0; k < count; ++k) copyFixedText(to[k].text, to[k].width, from[k].text);
}

// The private storage of one sort: a copy of every record, the sort key of
// every slot (as wide as the key field) and which slots are output. Static:
// the riders' copy alone is some 650 000 bytes.
template <typename Record, int CAPACITY, int KEY_WIDTH>
struct SortStorage {
    Record copy[CAPACITY];
    char keys[CAPACITY][KEY_WIDTH];
    bool output[CAPACITY];
};

// Selection sort over the whole table: output slot r takes the smallest key
// not yet output, and the scan lets a later slot with an equal key win. The
// key is field 0 of the record.
template <typename Record, int N, int CAPACITY, int KEY_WIDTH>
void sortTable(Record* table, void (*fieldsOf)(Record*, FieldSlot (&)[N]),
               SortStorage<Record, CAPACITY, KEY_WIDTH>& s)
{
    for (int i = 0; i < CAPACITY; ++i) {
        FieldSlot from[N], to[N];
        fieldsOf(&table[i], from);
        fieldsOf(&s.copy[i], to);
        copyFields(to, from, N);
        buildSortKey(s.keys[i], to[0].text, KEY_WIDTH);
        s.output[i] = false;
    }
    for (int r = 0; r < CAPACITY; ++r) {
        int chosen = -1;
        for (int i = 0; i < CAPACITY; ++i) {
            if (s.output[i]) continue;
            if (chosen < 0 || ranksAtOrBefore(s.keys[i], s.keys[chosen])) chosen = i;
        }
        s.output[chosen] = true;
        FieldSlot from[N], to[N];
        fieldsOf(&s.copy[chosen], from);
        fieldsOf(&table[r], to);
        copyFields(to, from, N);
    }
}

}  // namespace

void sortCategoryTable(CategoryRecord table[CATEGORY_CAPACITY])
{
    static SortStorage<CategoryRecord, CATEGORY_CAPACITY, CATEGORY_NAME_WIDTH> storage;
    sortTable(table, categoryFields, storage);
}

void sortClubTable(ClubRecord table[CLUB_CAPACITY])
{
    static SortStorage<ClubRecord, CLUB_CAPACITY, CLUB_SHORT_NAME_WIDTH> storage;
    sortTable(table, clubFields, storage);
}

void sortPilotTable(PilotRecord table[PILOT_CAPACITY])
{
    static SortStorage<PilotRecord, PILOT_CAPACITY, PILOT_NAME_WIDTH> storage;
    sortTable(table, pilotFields, storage);
}
