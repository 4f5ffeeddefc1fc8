// Sound options ("RéglagesSons.rg") and the operator's own sound files
// ("Private/SonsPerso.sopr").
#pragma once
#include <cstdint>

// Field widths are buffer sizes: a keyword holds at most width - 1 characters.
enum {
    SOUND_LANGUAGE_WIDTH = 19,
    SOUND_COUNTDOWN_WIDTH = 16,
    SOUND_START_WIDTH = 14,
    SOUND_PASSING_WIDTH = 15,
    SOUND_BEST_LAP_WIDTH = 20,
    SOUND_RACE_CLOCK_WIDTH = 15,
    SOUND_END_OF_RACE_WIDTH = 17,
    SOUND_BIKE_FINISH_WIDTH = 18,
};

enum { CUSTOM_SOUND_COUNT = 46, CUSTOM_SOUND_PATH_WIDTH = 260 };

// The keywords as stored; a switch is on only when its field equals the "oui" one.
constexpr char SOUND_LANGUAGE_FRENCH[] = "SONLANGUEFrancais";
constexpr char SOUND_LANGUAGE_ENGLISH[] = "SONLANGUEAnglais";
constexpr char SOUND_LANGUAGE_CUSTOM[] = "SONLANGUEPersonn.";
constexpr char SOUND_COUNTDOWN_ON[] = "SONDECOMPTEoui";
constexpr char SOUND_COUNTDOWN_OFF[] = "SONDECOMPTEnon";
constexpr char SOUND_START_ON[] = "SONDEPARToui";
constexpr char SOUND_START_OFF[] = "SONDEPARTnon";
constexpr char SOUND_PASSING_ON[] = "SONPASSAGEoui";
constexpr char SOUND_PASSING_OFF[] = "SONPASSAGEnon";
constexpr char SOUND_BEST_LAP_ON[] = "SONMEILLEURTOURoui";
constexpr char SOUND_BEST_LAP_OFF[] = "SONMEILLEURTOURnon";
constexpr char SOUND_RACE_CLOCK_ON[] = "SONHORLOGEoui";
constexpr char SOUND_RACE_CLOCK_OFF[] = "SONHORLOGEnon";
constexpr char SOUND_END_OF_RACE_ON[] = "SONFINCOURSEoui";
constexpr char SOUND_END_OF_RACE_OFF[] = "SONFINCOURSEnon";
constexpr char SOUND_BIKE_FINISH_ON[] = "SONFINVOITUREoui";
constexpr char SOUND_BIKE_FINISH_OFF[] = "SONFINVOITUREnon";

constexpr char SOUND_OPTIONS_FILE[] = "RéglagesSons.rg";
constexpr char CUSTOM_SOUNDS_FILE[] = "Private/SonsPerso.sopr";

struct SoundOptions {
    char language[SOUND_LANGUAGE_WIDTH];
    char countdownVoice[SOUND_COUNTDOWN_WIDTH];
    char startSignal[SOUND_START_WIDTH];
    char passingBeep[SOUND_PASSING_WIDTH];
    char bestLapVoice[SOUND_BEST_LAP_WIDTH];
    char raceClockVoice[SOUND_RACE_CLOCK_WIDTH];
    char endOfRaceSignal[SOUND_END_OF_RACE_WIDTH];
    char bikeFinishVoice[SOUND_BIKE_FINISH_WIDTH];
};

// One WAV path per sound event (empty = silent), used with SONLANGUEPersonn.
struct CustomSoundTable {
    char paths[CUSTOM_SOUND_COUNT][CUSTOM_SOUND_PATH_WIDTH];
};

// Reads SOUND_OPTIONS_FILE, the keywords in field order, each word cut to the
// field's width - 1. A file of at least eight words gives its first eight,
// whatever white space stands between them (blank lines included). A file of
// fewer words is read by lines: each word fills the next field (several may
// share a line) and a line without a word stands for its field, which it
// empties. Fields the file does not reach keep what they held.
// Returns 1, or 0 when the file cannot be opened (buffers untouched).
int readSoundOptions(char* language, char* countdownVoice, char* startSignal, char* passingBeep,
                     char* bestLapVoice, char* raceClockVoice, char* endOfRaceSignal,
                     char* bikeFinishVoice);
int readSoundOptions(SoundOptions* options);

// Writes SOUND_OPTIONS_FILE whole, the eight keywords one a line. Returns 1, or
// 0 when it cannot be written, the file then as it was (the caller reports it).
int writeSoundOptions(const SoundOptions& options);

void clearCustomSounds(CustomSoundTable* table);

// Reads up to 46 lines into the paths, each cut to 259 characters; lines past
// the 46th are ignored and paths after the last line keep what they held (the
// caller clears the table first). An empty file leaves the table as it is.
// Returns 1, or 0 when the file cannot be opened (table untouched).
int readCustomSounds(const char* path, CustomSoundTable* table);

// The same into a cleared copy that replaces the table only when the file
// could be opened: one another program holds leaves the table as it was.
int readCustomSoundsAfresh(const char* path, CustomSoundTable* table);

// Writes the file whole, the 46 paths one a line. Returns 1, or 0 when it
// cannot be written (the file then as it was).
int writeCustomSounds(const char* path, const CustomSoundTable& table);
