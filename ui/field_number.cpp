/*
 * Reads a field's text as an unsigned decimal that may be surrounded by blanks, capping it at
 * 2147483647.
 */
#include "ui/field_number.h"

#include "ui/whole_paste.h"

static bool isBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

FieldNumberKind readFieldNumber(const char* text, int64_t* value)
{
    *value = 0;
    const char* p = text;
    while (isBlank(*p)) ++p;
    // Text that is empty or only blanks stops here as FIELD_EMPTY.
    if (*p == 0) return FIELD_EMPTY;
    int64_t number = 0;
    const char* digits = p;
    for (; *p >= '0' && *p <= '9'; ++p)
        if (number <= INT32_MAX) number = number * 10 + (*p - '0');
    if (p == digits) return FIELD_NOT_A_NUMBER;
    while (isBlank(*p)) ++p;
    if (*p != 0) return FIELD_NOT_A_NUMBER;
    *value = number > INT32_MAX ? INT32_MAX : number;
    return FIELD_NUMBER;
}

FieldNumberKind readDialogNumber(HWND dialog, int32_t control, int64_t* value)
{
    // All of it: a paste may hold more than the field's limit.
    return readFieldNumber(wholeWindowText(GetDlgItem(dialog, control)).c_str(), value);
}
