/*
 * Implements the drop-down search and the number-field handling declared in the header.
 * takeNumberField reads the field's whole text, passes it through the field's rule, writes any
 * corrected value back into the field, and opens an error box only when the rule refuses the text.
 */
#include "setup/dialog_support.h"

#include <cstdio>
#include <cstring>

#include "files/race_time.h"
#include "ui/whole_paste.h"

int32_t findExactComboEntry(HWND combo, const char* text)
{
    const int32_t count = (int32_t)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    char entry[256];
    for (int32_t i = 0; i < count; ++i) {
        // Entries of 256 characters or more are skipped rather than read into the fixed buffer, so
        // such an entry can never be found.
        if (SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) >= (LRESULT)sizeof entry) continue;
        zeroFill(entry, (int32_t)sizeof entry);
        SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)entry);
        // The first exact match wins, so a duplicate further down the list is never returned.
        if (std::strcmp(entry, text) == 0) return i;
    }
    return -1;
}

void takeNumberField(HWND dialog, const NumericEditRule* rule, int32_t* value, TextId label,
                     TextId detail)
{
    const int32_t control = rule->control;
    // The limit is set again on every change, before the text is read.
    SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, (WPARAM)rule->limit, 0);
    // Whole: a paste may bring more than the limit (ui/whole_paste.h).
    const std::string text = wholeWindowText(GetDlgItem(dialog, control));
    // The rule gets the previous value as well, and read.value keeps it when the text is refused.
    const NumberFieldRead read = readNumberFieldText(rule, text.c_str(), *value);
    *value = read.value;
    // The field's own change notification comes back with what it now shows.
    if (read.writeBack) {
        if (read.shown == FIELD_SHOWS_NOTHING)
            SetDlgItemTextA(dialog, control, "");
        else
            SetDlgItemInt(dialog, control, (UINT)read.shown, FALSE);
    }
    // Only a refused text goes on to build and show the error box.
    if (!read.refused) return;

    // The label and its detail are cut to fit the buffer, and snprintf always terminates the
    // string.
    char name[160];
    if (detail == NO_FIELD_DETAIL)
        std::snprintf(name, sizeof name, "%s", tx(label));
    else
        std::snprintf(name, sizeof name, "%s (%s)", tx(label), tx(detail));
    char message[400];
    // The box shows the field's name and the value the field kept.
    std::snprintf(message, sizeof message, tx(TXT_ERR_NUMBER_FIELD), name, (int)read.value);
    showMessageBox(dialog, message, tx(TXT_ERROR_CAPTION), MB_OK | DIALOG_ERROR_ICON);
}
