// What the in-place edit fields of the board hold and where a typed value
// goes: the classification row on the board and the rider record of that
// row's slot. Also the retirement toggle of a rider's place cell. No window.
#pragma once
#include <cstdint>

#include "race/heat.h"

// The in-place results edit fields, child controls of the main window over
// the board (the board tells where they stand, board_hit_zones.h).
enum BoardEditFieldId {
    IDC_EDIT_FIRST = 4201,
    IDC_EDIT_LAST = 4213,
    IDC_EDIT_LAPS = 4201,
    IDC_EDIT_TOTAL_HOURS = 4202,
    IDC_EDIT_TOTAL_MINUTES = 4203,
    IDC_EDIT_TOTAL_SECONDS = 4204,
    IDC_EDIT_TOTAL_MILLIS = 4205,
    IDC_EDIT_LAST_LAP_HOURS = 4206,
    IDC_EDIT_LAST_LAP_MINUTES = 4207,
    IDC_EDIT_LAST_LAP_SECONDS = 4208,
    IDC_EDIT_LAST_LAP_MILLIS = 4209,
    IDC_EDIT_BEST_LAP_HOURS = 4210,
    IDC_EDIT_BEST_LAP_MINUTES = 4211,
    IDC_EDIT_BEST_LAP_SECONDS = 4212,
    IDC_EDIT_BEST_LAP_MILLIS = 4213,
};

// The field's initial text from classification row `row` ("%d", "%02d" or
// "%03d" by its part), into text (at least 12 bytes). id is 4201..4213.
void editFieldInitialText(const Heat* heat, int32_t row, int32_t id, char* text);

// The field's text limit (EM_LIMITTEXT): 4 laps, 2 hours/minutes/seconds, 3 ms.
int32_t editFieldLimit(int32_t id);

// The largest value the field takes: 59 minutes or seconds, else what its
// digits can show (9999 laps, 99 hours, 999 ms). A paste is read whole and may
// bring more.
int32_t editFieldMaximum(int32_t id);

// What a field's text counts as: its number, or 0 when it is empty or holds
// something that is no number. Only digits can be typed, but a paste can bring
// a sign: "-5" is no number here, not 4294967291 nor -5 laps.
uint32_t editedFieldValue(const char* text);

// Writes value v of field id into classification row `row` and into the
// record of that row's slot: laps, or one part of the total, last lap or best
// lap, whose milliseconds are then recomputed. A value above the field's
// maximum becomes it; returns 1 then (the field must show the maximum), else 0.
int32_t applyEditedValue(Heat* heat, int32_t row, int32_t id, uint32_t v);

// Marks the rider of grid slot `slot` retired (1) or back in the race (0) in
// his record and in whichever classification and board row holds him now:
// the board may have been re-sorted while the question was open.
void setSlotRetired(Heat* heat, int32_t slot, int32_t retired);

// The question asked before the toggle of row `row` (retire when he is not
// retired, else cancel), with his bike number and name, into text (200 bytes).
void retirementQuestion(const Heat* heat, int32_t row, char* text, int32_t size);
