// The number fields of the setup dialogs without the dialogs: the corrections
// the operator sees at once, and what a text the keyboard cannot type (a
// paste) does.
#pragma once
#include <cstdint>

// A number field: checked at every change of its text.
struct NumericEditRule {
    int32_t control;
    int32_t limit;     // characters the operator may type
    int32_t maximum;   // a value above it becomes it and is written back
    int32_t smallest;  // a value below it is stored as it, the field unchanged; 0: none
};

// The value to store for what the field reads (empty = 0); sets *writeBack
// when the field must be rewritten with it.
int32_t correctedValue(const NumericEditRule* rule, int64_t read, bool* writeBack);

// The text a field opens with: the stored value within 0 .. maximum (a race
// file from elsewhere, or one written before the fields were bounded, may
// hold any number).
int32_t shownValue(const NumericEditRule* rule, int32_t stored);

struct NumberFieldRead {
    int32_t value;   // what the record stores
    bool writeBack;  // the field must show `shown`
    int32_t shown;   // FIELD_SHOWS_NOTHING: the field is emptied
    bool refused;    // the text was no number: the operator is told
};

const int32_t FIELD_SHOWS_NOTHING = -1;

// A change of the field's text, read whole. Digits (blanks around them are
// dropped) and an empty field follow the field's corrections; anything else
// (a sign, a letter) is refused and the field shows again what the record
// kept. A text the keyboard could not have typed there (longer than the
// limit, or with blanks: a paste) is shown again as the number it reads,
// capped, so that the field shows no more than its limit.
NumberFieldRead readNumberFieldText(const NumericEditRule* rule, const char* text, int32_t kept);
