/*
 * Turns a number field's text into the value its record stores. correctedValue caps a value at the
 * rule's maximum and raises it to the smallest, and shownValue bounds a stored value for display.
 * readNumberFieldText combines the two with a digit and length check to decide what the field must
 * show again.
 */
#include "setup/number_field_rules.h"

#include <cstring>

#include "ui/field_number.h"

int32_t correctedValue(const NumericEditRule* rule, int64_t read, bool* writeBack)
{
    *writeBack = false;
    int64_t value = read;
    // Only the cap asks for the field to be rewritten. For example, with a maximum of 99, a read
    // of 150 stores 99 and sets writeBack.
    if (value > rule->maximum) {
        value = rule->maximum;
        *writeBack = true;
    }
    if (value < rule->smallest) value = rule->smallest;
    return (int32_t)value;
}

int32_t shownValue(const NumericEditRule* rule, int32_t stored)
{
    // For example, with a maximum of 23, a stored 40 opens as 23 and a stored -5 opens as 0.
    if (stored < 0) return 0;
    return stored > rule->maximum ? rule->maximum : stored;
}

NumberFieldRead readNumberFieldText(const NumericEditRule* rule, const char* text, int32_t kept)
{
    NumberFieldRead read = {0, false, FIELD_SHOWS_NOTHING, false};
    int64_t number = 0;
    const FieldNumberKind kind = readFieldNumber(text, &number);
    if (kind == FIELD_NOT_A_NUMBER) {
        bool ignored = false;
        // A refused text falls back to the kept value, bounded as at opening and then corrected;
        // its writeBack is discarded because the field is rewritten anyway.
        read.value = correctedValue(rule, shownValue(rule, kept), &ignored);
        read.shown = read.value;
        read.writeBack = true;
        read.refused = true;
        return read;
    }
    read.value = correctedValue(rule, number, &read.writeBack);
    // The number as the field can show it: at most its maximum, which may
    // differ from what is stored (a laps field showing 0 stores 1).
    if (kind == FIELD_NUMBER) read.shown = number > rule->maximum ? rule->maximum : (int32_t)number;
    const size_t length = std::strlen(text);
    const bool digitsOnly = std::strspn(text, "0123456789") == length;
    // For example, with a limit of 2 and a maximum of 59, the pasted text "007" reads 7. Its
    // length of 3 is over the limit, so the field is rewritten to show 7.
    if (!digitsOnly || length > (size_t)rule->limit) read.writeBack = true;
    return read;
}
