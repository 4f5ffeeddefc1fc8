/*
 * Turns a race sound event into a file path and PlaySound flags. The RULES table gives each event
 * its kind (signal or voice), the option that switches it, its built-in files and whether playback
 * waits. customSoundIndex maps an event and its detail onto an entry of the custom table.
 * chooseSoundEvent needs a rule, a valid entry and the switch on. It then picks either the custom
 * path or a built-in file for the voice language, and playSoundEvent passes that choice to
 * playSoundFile. Countdown calls go through COUNTDOWN_CALL_SECONDS to an index shared by both
 * language tables.
 */
#include "sound_events.h"

#include <cstdio>
#include <cstring>

#include "files/rider_record.h"
#include "files/text_fields.h"
#include "ui/sound_player.h"

// The order must match COUNTDOWN_FRENCH, COUNTDOWN_ENGLISH and custom entries 26..38. For example,
// 10 s is index 7, which is custom entry 33.
const int32_t COUNTDOWN_CALL_SECONDS[COUNTDOWN_ANNOUNCEMENTS] = {3600, 1800, 900, 300, 120, 60, 30,
                                                                 10,   5,    4,   3,   2,   1};

namespace {

// A VOICE needs French or English as the language and is silent otherwise. A SIGNAL plays its
// French file under any language except custom.
enum SoundKind { SIGNAL, VOICE };

// The option that switches an event on, if any.
enum SoundSwitch {
    // Always on: switchOn returns true without reading any option.
    NO_SWITCH,
    COUNTDOWN_VOICE,
    START_SIGNAL,
    PASSING_BEEP,
    BEST_LAP_VOICE,
    RACE_CLOCK_VOICE,
    END_OF_RACE_SIGNAL,
    BIKE_FINISH_VOICE,
};

struct SoundEventRule {
    SoundEvent event;
    SoundKind kind;
    SoundSwitch soundSwitch;
    const char* frenchFile;   // a signal's one built-in file
    const char* englishFile;  // voices only
    // Only SOUND_SCAN_START and SOUND_SCAN_END set this, and it applies only to built-in files.
    bool waits;               // the built-in file plays synchronously
};

// SOUND_BIKE_FINISHED and SOUND_COUNTDOWN take their files from the slot and
// from the countdown table below.
const SoundEventRule RULES[] = {
    {SOUND_START_SIGNAL, SIGNAL, START_SIGNAL, "sons/foghorn.wav", nullptr, false},
    {SOUND_PASSING, SIGNAL, PASSING_BEEP, "sons/beep1.wav", nullptr, false},
    {SOUND_BEST_LAP, SIGNAL, BEST_LAP_VOICE, "sons/youpi.wav", nullptr, false},
    {SOUND_REJECTED_LAP, SIGNAL, PASSING_BEEP, "sons/buzz.wav", nullptr, false},
    {SOUND_FINISH_IN_TWO_LAPS, SIGNAL, NO_SWITCH, "sons/cloche.wav", nullptr, false},
    {SOUND_RACE_FINISHED, SIGNAL, END_OF_RACE_SIGNAL, "sons/truckhorn.wav", nullptr, false},
    {SOUND_BIKE_FINISHED, VOICE, BIKE_FINISH_VOICE, nullptr, nullptr, false},
    {SOUND_COUNTDOWN, VOICE, COUNTDOWN_VOICE, nullptr, nullptr, false},
    {SOUND_HALF_RACE, VOICE, RACE_CLOCK_VOICE, "sons/miCourse.wav", "sons/miCourseGB.wav", false},
    // The French file also serves the countdown; English has one for the race.
    {SOUND_FIVE_MINUTES_LEFT, VOICE, RACE_CLOCK_VOICE, "sons/5minutes.wav",
     "sons/5minutesRaceGB.wav", false},
    {SOUND_ONE_MINUTE_LEFT, VOICE, RACE_CLOCK_VOICE, "sons/1minute.wav", "sons/1minuteGB.wav",
     false},
    {SOUND_TIME_UP, SIGNAL, NO_SWITCH, "sons/foghorn.wav", nullptr, false},
    {SOUND_SCAN_START, SIGNAL, NO_SWITCH, "sons/nokia-sms.wav", nullptr, true},
    {SOUND_SCAN_END, SIGNAL, NO_SWITCH, "sons/nokia-sms.wav", nullptr, true},
    {SOUND_SCAN_ERROR, SIGNAL, NO_SWITCH, "sons/buzz.wav", nullptr, false},
};

// Linear scan that returns the first matching rule, or nullptr for a value missing from RULES.
const SoundEventRule* ruleOf(SoundEvent event)
{
    for (const SoundEventRule& rule : RULES)
        if (rule.event == event) return &rule;
    return nullptr;
}

// Countdown files, in the order of COUNTDOWN_CALL_SECONDS.
const char* const COUNTDOWN_FRENCH[COUNTDOWN_ANNOUNCEMENTS] = {
    "sons/60minutes.wav",  "sons/30minutes.wav",  "sons/15minutes.wav", "sons/5minutes.wav",
    "sons/2minutes.wav",   "sons/1minute.wav",    "sons/30secondes.wav", "sons/10secondes.wav",
    "sons/cinq.wav",       "sons/quatre.wav",     "sons/trois.wav",     "sons/deux.wav",
    "sons/un.wav"};
const char* const COUNTDOWN_ENGLISH[COUNTDOWN_ANNOUNCEMENTS] = {
    "sons/60minutesGB.wav",  "sons/30minutesGB.wav",  "sons/15minutesGB.wav",
    "sons/5minutesGB.wav",   "sons/2minutesGB.wav",   "sons/1minuteGB.wav",
    "sons/30secondesGB.wav", "sons/10secondesGB.wav", "sons/cinqGB.wav",
    "sons/quatreGB.wav",     "sons/troisGB.wav",      "sons/deuxGB.wav",
    "sons/unGB.wav"};

bool switchOn(const SoundOptions* o, SoundSwitch s)
{
    // Bounded compares: an option field read from a damaged file may be full.
    switch (s) {
    case NO_SWITCH: return true;
    case COUNTDOWN_VOICE:
        return std::strncmp(o->countdownVoice, SOUND_COUNTDOWN_ON, SOUND_COUNTDOWN_WIDTH) == 0;
    case START_SIGNAL:
        return std::strncmp(o->startSignal, SOUND_START_ON, SOUND_START_WIDTH) == 0;
    case PASSING_BEEP:
        return std::strncmp(o->passingBeep, SOUND_PASSING_ON, SOUND_PASSING_WIDTH) == 0;
    case BEST_LAP_VOICE:
        return std::strncmp(o->bestLapVoice, SOUND_BEST_LAP_ON, SOUND_BEST_LAP_WIDTH) == 0;
    case RACE_CLOCK_VOICE:
        return std::strncmp(o->raceClockVoice, SOUND_RACE_CLOCK_ON, SOUND_RACE_CLOCK_WIDTH) == 0;
    case END_OF_RACE_SIGNAL:
        return std::strncmp(o->endOfRaceSignal, SOUND_END_OF_RACE_ON, SOUND_END_OF_RACE_WIDTH) ==
               0;
    case BIKE_FINISH_VOICE:
        return std::strncmp(o->bikeFinishVoice, SOUND_BIKE_FINISH_ON, SOUND_BIKE_FINISH_WIDTH) ==
               0;
    }
    // Reached only for a value outside the enumerators listed above.
    return false;
}

bool languageIs(const SoundOptions* o, const char* keyword)
{
    return std::strncmp(o->language, keyword, SOUND_LANGUAGE_WIDTH) == 0;
}

}  // namespace

// Linear search: 30 gives 6, 1 gives 12, and a value not in the table, such as 45, gives -1.
int32_t countdownCallIndex(int32_t seconds)
{
    for (int32_t i = 0; i < COUNTDOWN_ANNOUNCEMENTS; ++i)
        if (COUNTDOWN_CALL_SECONDS[i] == seconds) return i;
    return -1;
}

int32_t customSoundIndex(SoundEvent event, int32_t detail)
{
    // Slot 3 gives entry 6 + 3 - 1 = 8, while slot 0 or 21 gives -1.
    if (event == SOUND_BIKE_FINISHED)
        return detail >= 1 && detail <= GRID_SLOTS ? SOUND_BIKE_FINISHED + detail - 1 : -1;
    if (event == SOUND_COUNTDOWN) {
        const int32_t call = countdownCallIndex(detail);
        // For example, 1 s maps to call 12 and so to entry 38.
        return call < 0 ? -1 : SOUND_COUNTDOWN + call;
    }
    // Every other listed event uses its own value as its entry and ignores detail.
    return ruleOf(event) ? (int32_t)event : -1;
}

int soundSwitchOn(const SoundOptions* options, SoundEvent event)
{
    const SoundEventRule* rule = ruleOf(event);
    return rule && switchOn(options, rule->soundSwitch) ? 1 : 0;
}

int chooseSoundEvent(const SoundOptions* options, const CustomSoundTable* custom,
                     SoundEvent event, int32_t detail, SoundChoice* choice)
{
    const SoundEventRule* rule = ruleOf(event);
    const int32_t entry = customSoundIndex(event, detail);
    // All three checks come before the language test, so the custom language also obeys each
    // event's switch.
    if (!rule || entry < 0 || !switchOn(options, rule->soundSwitch)) return 0;

    // This branch ignores the rule's kind, so a voice with a custom file plays under the custom
    // language.
    if (languageIs(options, SOUND_LANGUAGE_CUSTOM)) {
        // An empty entry means "no sound for this event"; a missing file must
        // not fall back to the system's default sound.
        if (custom->paths[entry][0] == '\0') return 0;
        copyFixedText(choice->path, sizeof choice->path, custom->paths[entry]);
        // SND_ASYNC is always set here, so even the scan sounds do not wait when they come from
        // custom files.
        choice->flags = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;
        return 1;
    }

    const bool english = languageIs(options, SOUND_LANGUAGE_ENGLISH);
    // Only voices need a known language; signals fall through and use their French file.
    if (rule->kind == VOICE && !english && !languageIs(options, SOUND_LANGUAGE_FRENCH)) return 0;
    // The slot number goes into the file name, so slot 7 in English gives
    // "sons/FinCourseVoiture7GB.wav".
    if (event == SOUND_BIKE_FINISHED) {
        std::snprintf(choice->path, sizeof choice->path,
                      english ? "sons/FinCourseVoiture%dGB.wav" : "sons/FinCourseVoiture%d.wav",
                      (int)detail);
    } else if (event == SOUND_COUNTDOWN) {
        // Subtracting the base recovers the call index, which customSoundIndex has already checked
        // to be 0..12.
        const int32_t call = entry - SOUND_COUNTDOWN;
        copyFixedText(choice->path, sizeof choice->path,
                      english ? COUNTDOWN_ENGLISH[call] : COUNTDOWN_FRENCH[call]);
    } else {
        // englishFile is used only for a voice under English, so signals play frenchFile in every
        // language.
        copyFixedText(choice->path, sizeof choice->path,
                      rule->kind == VOICE && english ? rule->englishFile : rule->frenchFile);
    }
    // Without SND_ASYNC the play call returns only when the sound has ended.
    choice->flags = rule->waits ? SND_FILENAME : SND_FILENAME | SND_ASYNC;
    return 1;
}

int playSoundEvent(const SoundOptions* options, const CustomSoundTable* custom, SoundEvent event,
                   int32_t detail)
{
    SoundChoice choice;
    // A silent event returns 0 without calling the player.
    if (!chooseSoundEvent(options, custom, event, detail, &choice)) return 0;
    playSoundFile(choice.path, choice.flags);
    return 1;
}

void playRowSelectBeep()
{
    // Plays whatever the sound options and language are.
    playSoundFile("sons/beep1.wav", SND_FILENAME | SND_ASYNC);
}
