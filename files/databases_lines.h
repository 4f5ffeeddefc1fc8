// The line rule shared by every reader and writer of the databases (the
// fields of a record in order, each followed by a TAB, then the line end) and
// the fields of each record in that order.
#pragma once
#include <cstdio>
#include <string>

#include "files/databases.h"

// One field of a record line: where it goes and its width (buffer size). A
// reader skips a field whose text is null.
struct FieldSlot {
    char* text;
    int width;
};

// Opens a database or a copy for reading. Read-only, so that a copy on a
// write-protected stick or a read-only file can still be imported.
FILE* openDatabaseForReading(const char* path);

// Reads the next line into the fields: each field up to its TAB, cut to
// width - 1 characters and zero-terminated; a line end or the end of the file
// ends the record early, leaving the remaining fields as they were; the rest
// of the line is skipped with its line end. A CR alone (one the text mode
// leaves) is a line end too, with the LF that may follow it. False when the file has no more
// characters (nothing is stored).
bool readRecordLine(FILE* file, const FieldSlot* fields, int count);

// Where the line that begins at byte at of a file's bytes (read in binary)
// ends for readRecordLine: just after its line end, or npos when the file
// ends first.
size_t afterRecordLine(const std::string& bytes, size_t at);

// Writes the fields as they are held, each bounded by its width and followed
// by a TAB, then the line end.
void writeRecordLine(FILE* file, const FieldSlot* fields, int count);

enum { CATEGORY_FIELDS = 2, CLUB_FIELDS = 9, PILOT_FIELDS = 15 };

// The fields of a record in line order; the key comes first.
void categoryFields(CategoryRecord* record, FieldSlot (&fields)[CATEGORY_FIELDS]);
void clubFields(ClubRecord* record, FieldSlot (&fields)[CLUB_FIELDS]);
void pilotFields(PilotRecord* record, FieldSlot (&fields)[PILOT_FIELDS]);
