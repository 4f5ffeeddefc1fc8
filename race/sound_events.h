// The race's sound events: which file each one plays in each voice language,
// which sound option switches it, and whether the program waits for it. The
// race engine names an event; this table is the one place that turns it into
// a file and flags, and files/sound_player.h the one place that plays it.
#pragma once
#include <windows.h>

#include <cstdint>

#include "files/sound_settings.h"
#include "race/race_state.h"

// Numbered as the entries of the custom sound table (CustomSoundTable::paths).
// Two events cover a run of entries, chosen by the detail argument below.
enum SoundEvent : int32_t {
    SOUND_START_SIGNAL = 0,
    SOUND_PASSING = 1,
    SOUND_BEST_LAP = 2,
    SOUND_REJECTED_LAP = 3,
    SOUND_FINISH_IN_TWO_LAPS = 4,  // the bell
    SOUND_RACE_FINISHED = 5,
    SOUND_BIKE_FINISHED = 6,       // 6..25: grid slot 1..20 (entry 5 + slot)
    SOUND_COUNTDOWN = 26,          // 26..38: the 13 countdown calls, 3600 s first
    SOUND_HALF_RACE = 39,
    SOUND_FIVE_MINUTES_LEFT = 40,
    SOUND_ONE_MINUTE_LEFT = 41,
    SOUND_TIME_UP = 42,
    SOUND_SCAN_START = 43,
    SOUND_SCAN_END = 44,
    SOUND_SCAN_ERROR = 45,
};

enum { SOUND_EVENT_COUNT = 46 };

// Seconds before the start at which the countdown speaks, in the order of the
// custom entries 26..38 and of RaceState::countdownVoiceSaid.
extern const int32_t COUNTDOWN_CALL_SECONDS[COUNTDOWN_ANNOUNCEMENTS];

// Index of these seconds in COUNTDOWN_CALL_SECONDS, or -1 when the countdown
// says nothing at this value.
int32_t countdownCallIndex(int32_t seconds);

// Custom sound table entry of the event: SOUND_BIKE_FINISHED takes the grid
// slot 1..20 as detail, SOUND_COUNTDOWN the seconds left (one of
// COUNTDOWN_CALL_SECONDS); the other events ignore detail. -1 when the detail
// is out of range or the event unknown.
int32_t customSoundIndex(SoundEvent event, int32_t detail);

// 1 when the sound option that governs the event is on (its keyword ending
// in "oui", exactly), or the event has no switch; else 0. For the callers'
// choices between sounds, e.g. the best-lap sound before the passing beep.
int soundSwitchOn(const SoundOptions* options, SoundEvent event);

// What one event plays: a path for PlaySoundA and its flags.
struct SoundChoice {
    char path[CUSTOM_SOUND_PATH_WIDTH];
    DWORD flags;
};

// Decides what the event plays under these options. Returns 1 with *choice
// filled, or 0 when it stays silent: its switch is off, a voice with a voice
// language other than French or English or custom, a custom entry that is
// empty, or a detail out of range.
//   - built-in file: "sons/..." with SND_FILENAME | SND_ASYNC, or SND_FILENAME
//     alone (the program waits) for SOUND_SCAN_START and SOUND_SCAN_END;
//   - with the custom language (SONLANGUEPersonn.), every event, signal or
//     voice, plays its custom entry with SND_FILENAME | SND_ASYNC |
//     SND_NODEFAULT, so a missing file stays silent instead of the system's
//     default sound.
// The switch of each event is checked here (SOUND_FINISH_IN_TWO_LAPS,
// SOUND_TIME_UP, SOUND_SCAN_END and SOUND_SCAN_ERROR have none). SOUND_SCAN_START
// has none either: the transponder test plays it unconditionally, and Start
// plays it only when countdownVoice is SONDECOMPTEoui and the countdown is
// over 1 s, which Start checks itself (soundSwitchOn(options, SOUND_COUNTDOWN)).
int chooseSoundEvent(const SoundOptions* options, const CustomSoundTable* custom,
                     SoundEvent event, int32_t detail, SoundChoice* choice);

// Chooses and plays the event (through playSoundFile). Returns 1 when a sound
// was handed to the platform, 0 when the event stays silent. With the built-in
// SOUND_SCAN_START and SOUND_SCAN_END the call returns only when the sound ends.
int playSoundEvent(const SoundOptions* options, const CustomSoundTable* custom, SoundEvent event,
                   int32_t detail);

// The beep of a click that selects a board row for results editing:
// "sons/beep1.wav", asynchronous, no switch and no custom entry.
void playRowSelectBeep();
