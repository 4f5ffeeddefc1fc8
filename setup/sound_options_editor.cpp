/*
 * Links the sound options dialog's radios and check boxes to the keyword fields of a SoundOptions,
 * through two tables that the functions search by control id. Reading the options picks which
 * control shows as checked, a click writes the matching keyword, and takeShownSoundKeywords
 * rewrites every field from what its control shows. Each check box row reaches its field by a byte
 * offset, so one loop serves all seven switches.
 */
#include "setup/sound_options_editor.h"

#include <cstring>

#include "files/text_fields.h"
#include "setup/settings_dialog_ids.h"

SoundOptions soundOptionsDialog;

const SoundLanguageChoice SOUND_LANGUAGES[SOUND_LANGUAGE_COUNT] = {
    {IDC_SOUND_ENGLISH, SOUND_LANGUAGE_ENGLISH},
    {IDC_SOUND_FRENCH, SOUND_LANGUAGE_FRENCH},
    {IDC_SOUND_CUSTOM, SOUND_LANGUAGE_CUSTOM},
};

// offsetof puts each field's place in the table, so the same lookup code can reach any of the
// seven char fields.
#define SWITCH(control, field, width, on, off) \
    {control, offsetof(SoundOptions, field), width, on, off}
const SoundSwitch SOUND_SWITCHES[SOUND_SWITCH_COUNT] = {
    SWITCH(IDC_SOUND_COUNTDOWN, countdownVoice, SOUND_COUNTDOWN_WIDTH, SOUND_COUNTDOWN_ON,
           SOUND_COUNTDOWN_OFF),
    SWITCH(IDC_SOUND_START, startSignal, SOUND_START_WIDTH, SOUND_START_ON, SOUND_START_OFF),
    SWITCH(IDC_SOUND_PASSING, passingBeep, SOUND_PASSING_WIDTH, SOUND_PASSING_ON,
           SOUND_PASSING_OFF),
    SWITCH(IDC_SOUND_BEST_LAP, bestLapVoice, SOUND_BEST_LAP_WIDTH, SOUND_BEST_LAP_ON,
           SOUND_BEST_LAP_OFF),
    SWITCH(IDC_SOUND_RACE_CLOCK, raceClockVoice, SOUND_RACE_CLOCK_WIDTH, SOUND_RACE_CLOCK_ON,
           SOUND_RACE_CLOCK_OFF),
    SWITCH(IDC_SOUND_END_OF_RACE, endOfRaceSignal, SOUND_END_OF_RACE_WIDTH,
           SOUND_END_OF_RACE_ON, SOUND_END_OF_RACE_OFF),
    SWITCH(IDC_SOUND_BIKE_FINISH, bikeFinishVoice, SOUND_BIKE_FINISH_WIDTH,
           SOUND_BIKE_FINISH_ON, SOUND_BIKE_FINISH_OFF),
};
#undef SWITCH

// Adds the row's byte offset to the start of the struct. The result points into options, so writes
// through it change that struct.
char* soundSwitchField(SoundOptions* options, const SoundSwitch& row)
{
    return (char*)options + row.offset;
}

int32_t shownLanguageRadio(const SoundOptions* options)
{
    if (std::strcmp(options->language, SOUND_LANGUAGE_ENGLISH) == 0) return IDC_SOUND_ENGLISH;
    if (std::strcmp(options->language, SOUND_LANGUAGE_FRENCH) == 0) return IDC_SOUND_FRENCH;
    return IDC_SOUND_CUSTOM;
}

bool shownSwitchOn(const SoundOptions* options, const SoundSwitch& row)
{
    // The const is cast away only to reuse soundSwitchField; this path only reads the field.
    return std::strcmp(soundSwitchField((SoundOptions*)options, row), row.on) == 0;
}

bool chooseSoundLanguage(SoundOptions* options, int32_t control)
{
    for (const SoundLanguageChoice& choice : SOUND_LANGUAGES) {
        if (choice.control != control) continue;
        // The keyword is copied within the language field's own size, whatever its length.
        copyFixedText(options->language, sizeof options->language, choice.keyword);
        return true;
    }
    return false;
}

bool setSoundSwitch(SoundOptions* options, int32_t control, bool checked)
{
    for (const SoundSwitch& row : SOUND_SWITCHES) {
        if (row.control != control) continue;
        // The row's width bounds the copy, because each switch field has its own size.
        copyFixedText(soundSwitchField(options, row), (size_t)row.width,
                      checked ? row.on : row.off);
        return true;
    }
    return false;
}

void takeShownSoundKeywords(SoundOptions* options)
{
    // Every field is normalised from its shown state. An empty or unknown language maps to the
    // custom radio and so gets the custom keyword. A switch that is not exactly its on keyword (an
    // empty one included) gets its off keyword.
    chooseSoundLanguage(options, shownLanguageRadio(options));
    for (const SoundSwitch& row : SOUND_SWITCHES)
        setSoundSwitch(options, row.control, shownSwitchOn(options, row));
}
