// The rules of the race duration, options and points dialogs without the
// dialogs: the radios of the race mode, and the radios and check box of the
// race options (their number fields: setup/number_field_rules.h).
#pragma once
#include <cstdint>

#include "files/race_file.h"
#include "setup/number_field_rules.h"

// ---- race duration ----

struct DurationView {
    int32_t byTimeChecked;
    int32_t byLapsChecked;
    int32_t timeFieldsShown;  // hours and minutes with their labels
    int32_t lapsFieldShown;   // laps with its label
};

// The radios and fields for a race mode; an unknown mode checks no radio and
// shows every field.
DurationView durationView(const char* raceMode);
// A click on the radio "Temps" or "Nbre tours": its keyword into the record.
void chooseRaceMode(RaceDurations* durations, int32_t control);

// ---- race options ----

enum {
    OPTION_FIRST_CONTROL = 3301,  // 3301 .. 3313; 3303 is the protection field
    OPTION_CONTROL_COUNT = 13,
};

struct OptionsView {
    int32_t checked[OPTION_CONTROL_COUNT];  // index control - 3301
    int32_t enabled[OPTION_CONTROL_COUNT];
    int32_t firstPassingShown;  // check box 3307
};

// The radios as the options were read. A ranking or end rule that is empty or
// unknown shows a radio, and that radio's keyword is stored, so that Ok writes
// what the operator saw: the group's last one, except the time-race end under
// the staggered start, which takes the one that start allows ("finish the lap").
void openOptionsView(RaceOptions* options, OptionsView* view);

// A notification of a radio or of the check box 3307; boxChecked is the check
// box's state after the click.
void clickOptionControl(RaceOptions* options, OptionsView* view, int32_t control,
                        int32_t boxChecked);
