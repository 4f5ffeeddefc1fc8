/*
 * Maps the in-place edit fields 4201..4213 onto a classification row: field 4201 holds the laps,
 * and the rest form three time groups of four parts each. It gives each field its initial text,
 * its text limit and its maximum. An edited value is written both into the row and into the rider
 * record of the row's slot, and the group's milliseconds are recomputed. It also sets a rider's
 * retirement in every row that holds his slot, and formats the question asked before that toggle.
 */
#include "board/board_edit_values.h"

#include <cstdio>

#include "resources/texts.h"
#include "ui/field_number.h"

namespace {

enum TimeGroup { GROUP_TOTAL, GROUP_LAST_LAP, GROUP_BEST_LAP };
enum TimePart { PART_HOURS, PART_MINUTES, PART_SECONDS, PART_MILLIS };

// Fields 4202..4213: three groups of four parts.
int32_t groupOf(int32_t id) { return (id - IDC_EDIT_TOTAL_HOURS) / 4; }
// Example: 4208 gives 6 from the first time field, so group 1 (last lap) and part 2 (seconds). For
// 4201 the result is -1, so every caller tests for the laps field before using group or part.
int32_t partOf(int32_t id) { return (id - IDC_EDIT_TOTAL_HOURS) % 4; }

// Any group other than total or last lap falls to the best lap.
TimeParts& partsOf(ClassificationRow& row, int32_t group)
{
    if (group == GROUP_TOTAL) return row.totalSplit;
    if (group == GROUP_LAST_LAP) return row.lastLapSplit;
    return row.bestLapSplit;
}

// Any part other than hours, minutes or seconds falls to the milliseconds.
int32_t& partValue(TimeParts& parts, int32_t part)
{
    if (part == PART_HOURS) return parts.hours;
    if (part == PART_MINUTES) return parts.minutes;
    if (part == PART_SECONDS) return parts.seconds;
    return parts.milliseconds;
}

// The record of the row's slot: an edit belongs to that rider alone, even
// when another slot holds a rider of the same name.
RiderRecord* recordOfRow(Heat* heat, int32_t row)
{
    // Slots are 1-based. An out-of-range slot gives no record, so an edit then changes only the
    // row.
    const int32_t slot = heat->classificationRows[row].slot;
    if (slot < 1 || slot > GRID_SLOTS) return nullptr;
    return &heat->riderRecords[slot - 1];
}

}  // namespace

void editFieldInitialText(const Heat* heat, int32_t row, int32_t id, char* text)
{
    // Formatting reads a copy of the row.
    ClassificationRow r = heat->classificationRows[row];
    if (id == IDC_EDIT_LAPS) {
        std::snprintf(text, 12, "%d", (int)r.laps);
        return;
    }
    // Indexed by part: hours unpadded, minutes and seconds padded to two digits, milliseconds to
    // three.
    static const char* const formats[] = {"%d", "%02d", "%02d", "%03d"};
    const int32_t part = partOf(id);
    std::snprintf(text, 12, formats[part], (int)partValue(partsOf(r, groupOf(id)), part));
}

int32_t editFieldLimit(int32_t id)
{
    if (id == IDC_EDIT_LAPS) return 4;
    // Hours, minutes and seconds take two digits; milliseconds take three.
    return partOf(id) == PART_MILLIS ? 3 : 2;
}

int32_t editFieldMaximum(int32_t id)
{
    if (id == IDC_EDIT_LAPS) return 9999;
    const int32_t part = partOf(id);
    // Hours fall through to 99, what two digits show.
    if (part == PART_MINUTES || part == PART_SECONDS) return 59;
    return part == PART_MILLIS ? 999 : 99;
}

uint32_t editedFieldValue(const char* text)
{
    int64_t value = 0;
    // Any result other than FIELD_NUMBER counts as 0.
    return readFieldNumber(text, &value) == FIELD_NUMBER ? (uint32_t)value : 0;
}

int32_t applyEditedValue(Heat* heat, int32_t row, int32_t id, uint32_t v)
{
    ClassificationRow& r = heat->classificationRows[row];
    RiderRecord* record = recordOfRow(heat, row);
    const int32_t maximum = editFieldMaximum(id);
    // Example: 75 typed into a seconds field is above 59, so value becomes 59 and 1 is returned.
    const int32_t clamped = v > (uint32_t)maximum ? 1 : 0;
    const int32_t value = clamped ? maximum : (int32_t)v;
    if (id == IDC_EDIT_LAPS) {
        r.laps = value;
        if (record) record->laps = value;
        return clamped;
    }
    const int32_t group = groupOf(id);
    const int32_t part = partOf(id);
    TimeParts& parts = partsOf(r, group);
    partValue(parts, part) = value;
    // Example: 1 h 02 min 03 s 004 gives 3600000 + 120000 + 3000 + 4 = 3723004 ms.
    const int32_t ms = parts.hours * 3600000 + parts.minutes * 60000 + parts.seconds * 1000 +
                       parts.milliseconds;
    if (group == GROUP_TOTAL) {
        r.totalMs = ms;
        if (record) record->totalMs = ms;
    } else if (group == GROUP_LAST_LAP) {
        r.lastLapMs = ms;
        // The last lap goes into the record's lap time at index passingCount.
        if (record) record->lapTimes[record->passingCount] = ms;
    } else {
        r.bestLapMs = ms;
        if (record) record->bestLapMs = ms;
    }
    return clamped;
}

void setSlotRetired(Heat* heat, int32_t slot, int32_t retired)
{
    if (slot < 1 || slot > GRID_SLOTS) return;
    heat->riderRecords[slot - 1].retired = retired;
    // The loop is bounded by the entrant count and by GRID_SLOTS. The board row at the same index
    // as the classification row is updated with it.
    for (int32_t i = 0; i < heat->race.entrantCount && i < GRID_SLOTS; ++i) {
        if (heat->classificationRows[i].slot != slot) continue;
        heat->classificationRows[i].retired = retired;
        heat->boardRows[i].retired = retired;
    }
}

void retirementQuestion(const Heat* heat, int32_t row, char* text, int32_t size)
{
    const int32_t slot = heat->classificationRows[row].slot;
    // An out-of-range slot falls back to the first record, so the text still formats.
    const RiderRecord& record = heat->riderRecords[(slot >= 1 && slot <= GRID_SLOTS) ? slot - 1 : 0];
    // A rider marked retired (1) is asked about cancelling it; otherwise he is asked about
    // retiring.
    const TextId id = heat->classificationRows[row].retired == 1 ? TXT_RETIREMENT_CANCEL_QUESTION
                                                                  : TXT_RETIREMENT_QUESTION;
    std::snprintf(text, size, tx(id), record.bikeNumber, record.name);
}
