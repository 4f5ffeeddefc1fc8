// What the custom sounds dialog edits: the 46 paths of CustomSoundTable in
// five groups, each shown as a list of its events' names with the path of
// the selected one.
#pragma once
#include <cstddef>
#include <cstdint>

#include "files/sound_settings.h"
#include "resources/texts.h"

enum { CUSTOM_SOUND_GROUP_COUNT = 5 };

// A group's controls sit at list + 0 (list), + 1 (path field), + 2 (load),
// + 3 (listen); its entries are first .. first + count - 1 of the table.
struct CustomSoundGroup {
    int32_t list;
    int32_t box;  // its group box
    TextId title;
    int32_t first;
    int32_t count;
};
extern const CustomSoundGroup CUSTOM_SOUND_GROUPS[CUSTOM_SOUND_GROUP_COUNT];

enum { CUSTOM_PATH_FIELD = 1, CUSTOM_LOAD_BUTTON = 2, CUSTOM_LISTEN_BUTTON = 3 };

// The dialog's copy, the selection of each group and the path each shows.
struct CustomSoundsDialogState {
    CustomSoundTable table;
    int32_t selection[CUSTOM_SOUND_GROUP_COUNT];
    char shownPath[CUSTOM_SOUND_GROUP_COUNT][CUSTOM_SOUND_PATH_WIDTH];
};
extern CustomSoundsDialogState customSoundsDialog;

// The group that owns a control id and which of its controls it is
// (0 list .. 3 listen); -1 when the id is none of them.
int32_t customSoundGroupOf(int32_t control, int32_t* role);

// The list name of table entry index in this build ("Fin de course Moto 20",
// "un", "scan error" ...).
void customSoundName(int32_t index, char* out, size_t size);

// The group's selection becomes selection (kept inside the group) and its
// shown path that of the entry. Returns the table index of the entry.
int32_t selectCustomSound(CustomSoundsDialogState* state, int32_t group, int32_t selection);

// Load: the selected entry of the group and its shown path take the path.
void setSelectedCustomSound(CustomSoundsDialogState* state, int32_t group, const char* path);

// Every group back to its first entry, as at each opening.
void resetCustomSoundSelections(CustomSoundsDialogState* state);
