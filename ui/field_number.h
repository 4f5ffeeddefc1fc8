// The number an edit field holds. Its digits-only style stops keys, not a
// paste: a sign, a letter or blanks between digits can still arrive, and a
// plain conversion would turn "-5" into 4294967291.
#pragma once
#include <windows.h>

#include <cstdint>

enum FieldNumberKind {
    FIELD_EMPTY,         // nothing, or blanks only
    FIELD_NUMBER,        // digits, with blanks before or after them at most
    FIELD_NOT_A_NUMBER,  // anything else: a sign, a letter, blanks between digits
};

// *value is the number of a FIELD_NUMBER (one beyond 32 bits reads as
// 2147483647), else 0.
FieldNumberKind readFieldNumber(const char* text, int64_t* value);

// The same for the text of a dialog's control.
FieldNumberKind readDialogNumber(HWND dialog, int32_t control, int64_t* value);
