#include "setup/number_field_rules.h"

#include "ui/field_number.h"

int32_t correctedValue(const NumericEditRule* rule, int64_t read, bool* writeBack)
{
    *writeBack = false;
    int64_t value = read;
    if (value > rule->maximum) {
        value = rule->maximum;
        *writeBack = true;
    }
    if (value < rule->smallest) value = rule->smallest;
    return (int32_t)value;
}

int32_t shownValue(const NumericEditRule* rule, int32_t stored)
{
    if (stored < 0) return 0;
    return stored > rule->maximum ? rule->maximum : stored;
}

NumberFieldRead readNumberFieldText(const NumericEditRule* rule, const char* text, int32_t kept)
{
    NumberFieldRead read = {0, false, false};
    int64_t number = 0;
    if (readFieldNumber(text, &number) == FIELD_NOT_A_NUMBER) {
        bool ignored = false;
        read.value = correctedValue(rule, shownValue(rule, kept), &ignored);
        read.writeBack = true;
        read.refused = true;
        return read;
    }
    read.value = correctedValue(rule, number, &read.writeBack);
    return read;
}
