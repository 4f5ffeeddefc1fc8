// What the categories, clubs and riders dialogs do to their tables, without
// the dialog: adding and deleting a record by its key (with the refusals, the
// sort and the item to select), storing an edited field into the selected
// record, and naming an exported copy.
//
// The dialogs keep their used records in slots 0 .. count - 1 (count = the
// key list's items); the key is every record's first field.
#pragma once
#include <cstddef>
#include <cstdint>

enum EditorFieldKind {
    EDITOR_TEXT,         // an edit field
    EDITOR_TRANSPONDER,  // an edit field stored only when it holds six digits
    EDITOR_CHOICE,       // a drop-down list: the chosen entry's text
};

// One record field shown in a control of the dialog.
struct EditorField {
    int32_t control;
    EditorFieldKind kind;
    size_t offset;  // of the field in the record
    int32_t width;  // buffer size: at most width - 1 characters are stored
    int32_t limit;  // typing limit of an edit field
};

enum KeyRule {
    KEY_UNIQUE_EXACT,  // categories, clubs: another key differs at least by case
    KEY_RIDER_NAME,    // riders: see refuseNewKey
};

struct DatabaseTable {
    void* records;
    size_t recordSize;
    int32_t capacity;
    int32_t keyWidth;
    KeyRule keyRule;
    void (*sort)(void* records);  // alphabetical, empty slots last
};

char* recordKey(const DatabaseTable* table, int32_t slot);
char* recordField(const DatabaseTable* table, int32_t slot, const EditorField* field);

// Slots from 0 up to the first empty key, at most atMost: what the key list shows.
int32_t countListedKeys(const DatabaseTable* table, int32_t atMost);

// A new key is refused, silently, when it is empty, begins with a blank, or
// the list is full; with KEY_UNIQUE_EXACT when it equals a key of the table
// exactly; with KEY_RIDER_NAME when it is "(NA)" (the empty grid place),
// contains "Course1" (the race file's section names begin so) or equals a
// name of the table once A-Z are lowered on both sides.
bool refuseNewKey(const DatabaseTable* table, const char* key, int32_t count);

// The first of slots 0 .. count - 1 whose key equals key exactly (case
// included); -1 when none.
int32_t findListedKey(const DatabaseTable* table, int32_t count, const char* key);

// Adds a record with this key (at most keyWidth - 1 characters, each TAB, CR
// and LF made a blank) unless it is refused, sorts the table, and returns the slot to select, or -1 when refused
// (nothing changed). *count grows by one.
int32_t addRecord(const DatabaseTable* table, const char* key, int32_t* count);

// Zeroes every record whose key equals key exactly and sorts the table;
// *count becomes the records listed after it: one fewer, fewer still when the
// key stood twice, the same when no record had the key (an empty key).
void deleteRecord(const DatabaseTable* table, const char* key, int32_t* count);

// Copies an edited text into the field of the selected record, cut to its
// width, each TAB, CR and LF made a blank (the database file is TAB-separated).
// Nothing is stored when no listed record is selected (an empty table), nor a
// transponder that is not six digits. True when stored.
bool storeFieldText(const DatabaseTable* table, int32_t selected, int32_t count,
                    const EditorField* field, const char* text);
