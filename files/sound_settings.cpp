#include "sound_settings.h"

#include <cstdio>
#include <cstring>

#include "files/text_fields.h"
#include "files/whole_file.h"

namespace {

bool isBlank(int c) { return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f'; }

// Whether the file holds at least count words (runs without white space).
bool holdsWords(FILE* file, int count)
{
    int words = 0;
    bool inWord = false;
    for (int c = std::fgetc(file); c != EOF && words < count; c = std::fgetc(file)) {
        const bool space = c == '\n' || isBlank(c);
        if (!space && !inWord) ++words;
        inWord = !space;
    }
    return words >= count;
}

// The next word after any white space, line ends included, cut to the
// field's width - 1. False at the end of the file (the field untouched).
bool readWord(FILE* file, char* field, int width)
{
    int c = std::fgetc(file);
    while (c == '\n' || isBlank(c)) c = std::fgetc(file);
    if (c == EOF) return false;
    int length = 0;
    while (c != EOF && c != '\n' && !isBlank(c)) {
        if (length < width - 1) field[length++] = (char)c;
        c = std::fgetc(file);
    }
    field[length] = '\0';
    return true;
}

// Reads the fields from the lines: each word of a line fills the next field,
// so keywords may share a line; a line without a word stands for a field the
// dialog never set and empties it, rather than pulling the next keyword in.
// Words are cut to the field's width - 1.
void readFieldLines(FILE* file, char* const* fields, const int* widths, int count)
{
    int next = 0;
    int c = std::fgetc(file);
    while (next < count && c != EOF) {
        bool wordSeen = false;
        while (c != EOF && c != '\n') {
            if (isBlank(c)) {
                c = std::fgetc(file);
                continue;
            }
            int length = 0;
            while (c != EOF && c != '\n' && !isBlank(c)) {
                if (next < count && length < widths[next] - 1) fields[next][length++] = (char)c;
                c = std::fgetc(file);
            }
            if (next < count) fields[next++][length] = '\0';
            wordSeen = true;
        }
        if (!wordSeen) fields[next++][0] = '\0';
        if (c == '\n') c = std::fgetc(file);
    }
}

}  // namespace

int readSoundOptions(char* language, char* countdownVoice, char* startSignal, char* passingBeep,
                     char* bestLapVoice, char* raceClockVoice, char* endOfRaceSignal,
                     char* bikeFinishVoice)
{
    FILE* file = std::fopen(SOUND_OPTIONS_FILE, "r+");
    if (!file) return 0;
    char* const fields[8] = {language,       countdownVoice, startSignal,     passingBeep,
                             bestLapVoice,   raceClockVoice, endOfRaceSignal, bikeFinishVoice};
    const int widths[8] = {SOUND_LANGUAGE_WIDTH,   SOUND_COUNTDOWN_WIDTH,  SOUND_START_WIDTH,
                           SOUND_PASSING_WIDTH,    SOUND_BEST_LAP_WIDTH,   SOUND_RACE_CLOCK_WIDTH,
                           SOUND_END_OF_RACE_WIDTH, SOUND_BIKE_FINISH_WIDTH};
    // A file with all eight keywords is read word by word, whatever white
    // space (blank lines too) stands between them. Only a file short of
    // keywords, which the dialog writes with an empty line for a field it
    // never set, is read line by line, so the keywords keep their fields.
    const bool allWords = holdsWords(file, 8);
    std::rewind(file);
    if (allWords) {
        for (int k = 0; k < 8; ++k) readWord(file, fields[k], widths[k]);
    } else {
        readFieldLines(file, fields, widths, 8);
    }
    std::fclose(file);
    return 1;
}

int readSoundOptions(SoundOptions* o)
{
    return readSoundOptions(o->language, o->countdownVoice, o->startSignal, o->passingBeep,
                            o->bestLapVoice, o->raceClockVoice, o->endOfRaceSignal,
                            o->bikeFinishVoice);
}

int writeSoundOptions(const SoundOptions& o)
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, SOUND_OPTIONS_FILE, "w+");
    if (!file) return 0;
    // Bounded by the field so an unterminated field never reads past it.
    std::fprintf(file, "%.*s\n", SOUND_LANGUAGE_WIDTH - 1, o.language);
    std::fprintf(file, "%.*s\n", SOUND_COUNTDOWN_WIDTH - 1, o.countdownVoice);
    std::fprintf(file, "%.*s\n", SOUND_START_WIDTH - 1, o.startSignal);
    std::fprintf(file, "%.*s\n", SOUND_PASSING_WIDTH - 1, o.passingBeep);
    std::fprintf(file, "%.*s\n", SOUND_BEST_LAP_WIDTH - 1, o.bestLapVoice);
    std::fprintf(file, "%.*s\n", SOUND_RACE_CLOCK_WIDTH - 1, o.raceClockVoice);
    std::fprintf(file, "%.*s\n", SOUND_END_OF_RACE_WIDTH - 1, o.endOfRaceSignal);
    std::fprintf(file, "%.*s\n", SOUND_BIKE_FINISH_WIDTH - 1, o.bikeFinishVoice);
    return finishWholeFileWrite(&w);
}

void clearCustomSounds(CustomSoundTable* table)
{
    std::memset(table, 0, sizeof *table);
}

int readCustomSounds(const char* path, CustomSoundTable* table)
{
    FILE* file = std::fopen(path, "r+");
    if (!file) return 0;
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i) {
        if (!readBoundedLine(file, table->paths[i], CUSTOM_SOUND_PATH_WIDTH)) break;
    }
    std::fclose(file);
    return 1;
}

int readCustomSoundsAfresh(const char* path, CustomSoundTable* table)
{
    static CustomSoundTable read;
    clearCustomSounds(&read);
    if (!readCustomSounds(path, &read)) return 0;
    *table = read;
    return 1;
}

int writeCustomSounds(const char* path, const CustomSoundTable& table)
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, path, "w+");
    if (!file) return 0;
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i)
        std::fprintf(file, "%.*s\n", CUSTOM_SOUND_PATH_WIDTH - 1, table.paths[i]);
    return finishWholeFileWrite(&w);
}
