#include "setup/database_editor.h"

#include <windows.h>

#include <cstring>

#include "files/databases.h"
#include "files/race_time.h"
#include "files/text_fields.h"

char* recordKey(const DatabaseTable* table, int32_t slot)
{
    return (char*)table->records + (size_t)slot * table->recordSize;
}

char* recordField(const DatabaseTable* table, int32_t slot, const EditorField* field)
{
    return recordKey(table, slot) + field->offset;
}

int32_t countListedKeys(const DatabaseTable* table, int32_t atMost)
{
    if (atMost > table->capacity) atMost = table->capacity;
    int32_t count = 0;
    while (count < atMost && recordKey(table, count)[0] != 0) ++count;
    return count;
}

// Rider names are compared with only A-Z lowered: "Élodie" and "élodie" differ.
// What a transponder field may store: exactly six decimal digits. The edit
// takes digits only when typed, but a paste brings anything.
static bool isTransponderNumber(const char* text)
{
    for (int i = 0; i < TRANSPONDER_WIDTH - 1; ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return text[TRANSPONDER_WIDTH - 1] == 0;
}

static void lowerAsciiLetters(const char* text, char* lowered, int32_t width)
{
    int32_t i = 0;
    for (; i < width - 1 && text[i]; ++i) {
        const char c = text[i];
        lowered[i] = (c >= 'A' && c <= 'Z') ? (char)(c - 'A' + 'a') : c;
    }
    lowered[i] = 0;
}

static bool riderNameTaken(const DatabaseTable* table, const char* name)
{
    char wanted[64];
    char other[64];
    lowerAsciiLetters(name, wanted, table->keyWidth);
    for (int32_t slot = 0; slot < table->capacity; ++slot) {
        lowerAsciiLetters(recordKey(table, slot), other, table->keyWidth);
        if (std::strcmp(wanted, other) == 0) return true;
    }
    return false;
}

static bool keyTaken(const DatabaseTable* table, const char* key)
{
    for (int32_t slot = 0; slot < table->capacity; ++slot)
        if (std::strcmp(recordKey(table, slot), key) == 0) return true;
    return false;
}

bool refuseNewKey(const DatabaseTable* table, const char* key, int32_t count)
{
    if (key[0] == 0 || key[0] == ' ') return true;
    if (count >= table->capacity) return true;
    if (table->keyRule == KEY_UNIQUE_EXACT) return keyTaken(table, key);
    if (std::strcmp(key, "(NA)") == 0) return true;
    if (std::strstr(key, "Course1")) return true;
    return riderNameTaken(table, key);
}

int32_t findListedKey(const DatabaseTable* table, int32_t count, const char* key)
{
    for (int32_t slot = 0; slot < count; ++slot)
        if (std::strcmp(recordKey(table, slot), key) == 0) return slot;
    return -1;
}

int32_t addRecord(const DatabaseTable* table, const char* key, int32_t* count)
{
    char bounded[64];
    copyTypedText(bounded, (size_t)table->keyWidth, key);
    if (refuseNewKey(table, bounded, *count)) return -1;
    copyFixedText(recordKey(table, *count), (size_t)table->keyWidth, bounded);
    *count += 1;
    table->sort(table->records);
    // Found by its exact spelling: a case-blind match may be another record
    // ("Élodie" beside the "élodie" just added), whose fields the next edits
    // would then overwrite.
    return findListedKey(table, *count, bounded);
}

void deleteRecord(const DatabaseTable* table, const char* key, int32_t* count)
{
    // The key is copied first: it may be the text of a slot about to be zeroed.
    char doomed[64];
    copyFixedText(doomed, (size_t)table->keyWidth, key);
    int32_t zeroed = 0;
    for (int32_t slot = 0; slot < table->capacity; ++slot)
        if (doomed[0] && std::strcmp(recordKey(table, slot), doomed) == 0) {
            zeroFill(recordKey(table, slot), (int32_t)table->recordSize);
            ++zeroed;
        }
    table->sort(table->records);
    // Nothing deleted (no record selected): the list keeps every record. An
    // imported copy may hold a key twice: both went, and the list must not
    // show (nor Ok write) an empty record in their place.
    if (zeroed > 0) *count = countListedKeys(table, *count - 1);
}

bool storeFieldText(const DatabaseTable* table, int32_t selected, int32_t count,
                    const EditorField* field, const char* text)
{
    if (selected < 0 || selected >= count) return false;
    if (field->kind == EDITOR_TRANSPONDER && !isTransponderNumber(text)) return false;
    copyTypedText(recordField(table, selected, field), (size_t)field->width, text);
    return true;
}
