// What every setup dialog needs around its controls: its fonts, the file
// choosers and the name a save writes to, its error boxes (all three from
// ui/), exact search in a drop-down list, and its number fields.
#pragma once
#include <windows.h>

#include <cstdint>

#include "resources/texts.h"
#include "setup/number_field_rules.h"
#include "ui/dialog_fonts.h"
#include "ui/file_choosers.h"
#include "ui/message_box.h"
#include "ui/whole_paste.h"

// The index of the entry whose text equals text exactly (case counts), or -1.
int32_t findExactComboEntry(HWND combo, const char* text);

// A number field is named in a box by its label, followed by a detail in
// brackets (a unit, a column) unless detail is NO_FIELD_DETAIL.
const TextId NO_FIELD_DETAIL = TEXT_COUNT;

// A change of a number field's text (EN_CHANGE): its limit set, then its whole
// text read by its rule into *value. A text the keyboard cannot type (a pasted sign
// or letter) is refused: the field shows the value kept, and a box owned by
// the dialog names the field.
void takeNumberField(HWND dialog, const NumericEditRule* rule, int32_t* value, TextId label,
                     TextId detail);
