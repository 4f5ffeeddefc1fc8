// What the sound options dialog edits: the eight keywords of SoundOptions,
// which radio or check box shows each one, and the keywords a click stores.
#pragma once
#include <cstddef>
#include <cstdint>

#include "files/sound_settings.h"

enum { SOUND_LANGUAGE_COUNT = 3, SOUND_SWITCH_COUNT = 7 };

// A language radio and the keyword it stands for.
struct SoundLanguageChoice {
    int32_t control;
    const char* keyword;
};
extern const SoundLanguageChoice SOUND_LANGUAGES[SOUND_LANGUAGE_COUNT];

// A check box and its field with the two keywords it stores.
struct SoundSwitch {
    int32_t control;
    size_t offset;  // of the field in SoundOptions
    int32_t width;
    const char* on;
    const char* off;
};
extern const SoundSwitch SOUND_SWITCHES[SOUND_SWITCH_COUNT];

// The dialog's copy, cleared and read again at every opening.
extern SoundOptions soundOptionsDialog;

char* soundSwitchField(SoundOptions* options, const SoundSwitch& row);

// The radio that shows the language: English or French only for their exact
// keywords, the custom one for anything else (an empty field included).
int32_t shownLanguageRadio(const SoundOptions* options);
// Whether the check box shows its switch on: the field is its "oui" keyword.
bool shownSwitchOn(const SoundOptions* options, const SoundSwitch& row);

// A click on a language radio or a check box (checked: its new state). False
// for any other control, and nothing changes.
bool chooseSoundLanguage(SoundOptions* options, int32_t control);
bool setSoundSwitch(SoundOptions* options, int32_t control, bool checked);

// Before OK writes the file: every field becomes the keyword its control
// shows, so a field the file never gave (empty) is not written as an empty
// line that the reader would skip.
void takeShownSoundKeywords(SoundOptions* options);
