/*
 * Holds the custom sounds dialog's state and the group table, and keeps each group's shownPath in
 * step with the table. customSoundGroupOf turns a control id into a group and a role, and
 * customSoundName gives an entry's list text. The select and set functions update the selection,
 * the table path and the shown path together.
 */
#include "setup/custom_sounds_editor.h"

#include <cstdio>

#include "files/text_fields.h"
#include "setup/settings_dialog_ids.h"

CustomSoundsDialogState customSoundsDialog;

// The groups tile the 46 entries without gaps: 0..3, 4..25, 26..38, 39..42 and 43..45. The end
// group holds entries 4 and 5 before the 20 bike entries.
const CustomSoundGroup CUSTOM_SOUND_GROUPS[CUSTOM_SOUND_GROUP_COUNT] = {
    {IDC_CUSTOM_RACE_LIST, IDC_CUSTOM_RACE_GROUP, TXT_CUSTOM_GROUP_RACE, 0, 4},
    {IDC_CUSTOM_END_LIST, IDC_CUSTOM_END_GROUP, TXT_CUSTOM_GROUP_END, 4, 22},
    {IDC_CUSTOM_COUNTDOWN_LIST, IDC_CUSTOM_COUNTDOWN_GROUP, TXT_CUSTOM_GROUP_COUNTDOWN, 26, 13},
    {IDC_CUSTOM_CLOCK_LIST, IDC_CUSTOM_CLOCK_GROUP, TXT_CUSTOM_GROUP_CLOCK, 39, 4},
    {IDC_CUSTOM_SCAN_LIST, IDC_CUSTOM_SCAN_GROUP, TXT_CUSTOM_GROUP_SCAN, 43, 3},
};

namespace {

// Names of the entries in table order; the 20 bike entries (6..25) share
// one numbered text.
const int32_t FIRST_BIKE_ENTRY = 6;
const int32_t BIKE_ENTRIES = 20;
const TextId NAMES_BEFORE_BIKES[FIRST_BIKE_ENTRY] = {
    TXT_CUSTOM_START,         TXT_CUSTOM_PASSINGS,          TXT_CUSTOM_BEST_LAP,
    TXT_CUSTOM_REJECTED_LAP,  TXT_CUSTOM_TWO_LAPS_TO_GO,    TXT_CUSTOM_RACE_FINISHED,
};
// One name per entry after the bikes, from entry 26 onward; the array holds 20 names.
const TextId NAMES_AFTER_BIKES[CUSTOM_SOUND_COUNT - FIRST_BIKE_ENTRY - BIKE_ENTRIES] = {
    TXT_CUSTOM_60_MINUTES,  TXT_CUSTOM_30_MINUTES,     TXT_CUSTOM_15_MINUTES,
    TXT_CUSTOM_5_MINUTES,   TXT_CUSTOM_2_MINUTES,      TXT_CUSTOM_1_MINUTE,
    TXT_CUSTOM_30_SECONDS,  TXT_CUSTOM_10_SECONDS,     TXT_CUSTOM_FIVE,
    TXT_CUSTOM_FOUR,        TXT_CUSTOM_THREE,          TXT_CUSTOM_TWO,
    TXT_CUSTOM_ONE,         TXT_CUSTOM_HALFWAY,        TXT_CUSTOM_5_MINUTES_LEFT,
    TXT_CUSTOM_1_MINUTE_LEFT, TXT_CUSTOM_TIME_UP,      TXT_CUSTOM_SCAN_START,
    TXT_CUSTOM_SCAN_END,    TXT_CUSTOM_SCAN_ERROR,
};

}  // namespace

int32_t customSoundGroupOf(int32_t control, int32_t* role)
{
    for (int32_t g = 0; g < CUSTOM_SOUND_GROUP_COUNT; ++g) {
        const int32_t offset = control - CUSTOM_SOUND_GROUPS[g].list;
        // The first group whose list id is at most control, with control no more than
        // CUSTOM_LISTEN_BUTTON above it, wins, and the offset is the role.
        if (offset >= 0 && offset <= CUSTOM_LISTEN_BUTTON) {
            *role = offset;
            return g;
        }
    }
    return -1;
}

void customSoundName(int32_t index, char* out, size_t size)
{
    // Bike entries are numbered from 1 in the numbered text, so index 9 gives bike 4.
    if (index < FIRST_BIKE_ENTRY)
        std::snprintf(out, size, "%s", tx(NAMES_BEFORE_BIKES[index]));
    else if (index < FIRST_BIKE_ENTRY + BIKE_ENTRIES)
        std::snprintf(out, size, tx(TXT_CUSTOM_BIKE_FINISHED), (int)(index - FIRST_BIKE_ENTRY + 1));
    else
        std::snprintf(out, size, "%s",
                      tx(NAMES_AFTER_BIKES[index - FIRST_BIKE_ENTRY - BIKE_ENTRIES]));
}

int32_t selectCustomSound(CustomSoundsDialogState* state, int32_t group, int32_t selection)
{
    const CustomSoundGroup& g = CUSTOM_SOUND_GROUPS[group];
    // Clamped into the group: in a group of 4, selection 7 becomes 3 and -2 becomes 0.
    if (selection < 0) selection = 0;
    if (selection > g.count - 1) selection = g.count - 1;
    state->selection[group] = selection;
    const int32_t index = g.first + selection;
    copyFixedText(state->shownPath[group], CUSTOM_SOUND_PATH_WIDTH, state->table.paths[index]);
    return index;
}

void setSelectedCustomSound(CustomSoundsDialogState* state, int32_t group, const char* path)
{
    // The table entry of the group's stored selection and the shown path both take the path, so
    // the field and the written table agree.
    const int32_t index = CUSTOM_SOUND_GROUPS[group].first + state->selection[group];
    copyFixedText(state->table.paths[index], CUSTOM_SOUND_PATH_WIDTH, path);
    copyFixedText(state->shownPath[group], CUSTOM_SOUND_PATH_WIDTH, path);
}

void resetCustomSoundSelections(CustomSoundsDialogState* state)
{
    // Each group's shownPath is refreshed from the table as its selection returns to 0.
    for (int32_t g = 0; g < CUSTOM_SOUND_GROUP_COUNT; ++g) selectCustomSound(state, g, 0);
}
