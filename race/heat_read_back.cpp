#include "race/heat_read_back.h"

#include <cstdio>

#include "files/race_file.h"
#include "files/race_file_section.h"
#include "files/race_time.h"
#include "race/classification.h"
#include "race/rider_records.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace {

void showError(HWND owner, TextId text)
{
    showMessageBox(owner, tx(text), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
}

FILE* openWorkingRaceFile(HWND owner)
{
    FILE* file = std::fopen(RACE_FILE_PATH, "r+");
    if (!file) showError(owner, TXT_ERR_COURSE_FILE);
    return file;
}

// The first reading: a freshly loaded grid with the records and race name
// that the section holds (none when it is missing). False when the section
// is missing or damaged (told).
bool readGridFirst(HWND owner, FILE* file, bool found, int first, Heat* heat)
{
    RaceState& race = heat->race;
    race.readyToStart = 1;
    race.gridLoaded = 1;
    race.resultsEditMode = 0;
    race.entrantCount = 0;
    zeroFill(heat->title.raceName, (int32_t)sizeof heat->title.raceName);
    zeroFill(heat->title.displayTitle, (int32_t)sizeof heat->title.displayTitle);
    clearRiderRecords(heat->riderRecords);
    clearClassificationRows(heat->classificationRows);
    if (!found) return false;
    return readResultsSectionTold(owner, MB_ICONERROR, file, first, heat->riderRecords,
                                  heat->title.raceName) != 0;
}

// The records reset for a new heat and the rows rebuilt on them; the second
// reading puts back the laps, times and passings that the reset cleared (the
// slot numbers and "(NA)" marks stay) and gives the title. Damage was told at
// the first reading.
void readGridSecond(HWND owner, FILE* file, Heat* heat)
{
    resetRiderRecords(heat->riderRecords);
    heat->race.entrantCount = buildClassificationRows(heat->classificationRows, heat->riderRecords);
    resetBoardRows(heat->boardRows, heat->classificationRows, heat->race.entrantCount);
    int first = EOF;
    if (!seekRaceFileSection(file, RESULTS_SECTION_NAME, &first)) {
        showError(owner, TXT_ERR_LOAD_RESULTS_TITLE);
        return;
    }
    readResultsSection(file, first, heat->riderRecords, heat->title.raceName);
    deriveRaceTitle(heat->title);
}

// A section's record read from the open file into a copy that replaces
// *record only when the section is there; the copy's keywords are cleared
// first (clearKeywords), a number the section lacks keeps its value. -1:
// missing; 0: damaged (taken as far as it goes); 1: whole. Each told but the
// whole one.
template <typename Record>
int32_t readRecordFrom(HWND owner, FILE* file, const char* section, TextId missing,
                       TextId damaged, Record* record, void (*clearKeywords)(Record*),
                       int32_t (*read)(FILE*, int, Record*))
{
    int first = EOF;
    if (!seekRaceFileSection(file, section, &first)) {
        showError(owner, missing);
        return -1;
    }
    Record copy = *record;
    clearKeywords(&copy);
    const int32_t whole = read(file, first, &copy);
    if (!whole) showError(owner, damaged);
    *record = copy;
    return whole ? 1 : 0;
}

void clearDurationsKeywords(RaceDurations* d)
{
    zeroFill(d->raceMode, (int32_t)sizeof d->raceMode);
}

int32_t readDurations(FILE* file, int first, RaceDurations* d)
{
    return readDurationsSection(file, first, d->raceMode, &d->durationHours, &d->durationMinutes,
                                &d->laps, &d->countdownSeconds);
}

void clearOptionsKeywords(RaceOptions* o)
{
    zeroFill(o->ranking, (int32_t)sizeof o->ranking);
    zeroFill(o->startRule, (int32_t)sizeof o->startRule);
    zeroFill(o->endRuleTime, (int32_t)sizeof o->endRuleTime);
    zeroFill(o->endRuleLaps, (int32_t)sizeof o->endRuleLaps);
}

int32_t readOptions(FILE* file, int first, RaceOptions* o)
{
    return readOptionsSection(file, first, o->ranking, &o->minLapSeconds, o->startRule,
                              o->endRuleTime, o->endRuleLaps);
}

int32_t readDurationsFrom(HWND owner, FILE* file, RaceDurations* durations)
{
    return readRecordFrom(owner, file, DURATIONS_SECTION_NAME, TXT_ERR_LOAD_DURATIONS_TITLE,
                          TXT_ERR_DAMAGED_DURATIONS, durations, clearDurationsKeywords,
                          readDurations);
}

// The protection time is a number: one the section lacks keeps its value.
int32_t readOptionsFrom(HWND owner, FILE* file, RaceOptions* options)
{
    return readRecordFrom(owner, file, OPTIONS_SECTION_NAME, TXT_ERR_OPTIONS_SECTION_MISSING,
                          TXT_ERR_DAMAGED_OPTIONS, options, clearOptionsKeywords, readOptions);
}

}  // namespace

HeatReadBack readStartingGridBack(HWND owner, Heat* heat)
{
    FILE* file = openWorkingRaceFile(owner);
    if (!file) return HEAT_NOT_READ;
    int first = EOF;
    if (!seekRaceFileSection(file, RESULTS_SECTION_NAME, &first)) {
        showError(owner, TXT_ERR_LOAD_RESULTS_TITLE);
        std::fclose(file);
        return HEAT_NOT_READ;
    }
    const bool whole = readGridFirst(owner, file, true, first, heat);
    readGridSecond(owner, file, heat);
    std::fclose(file);
    return whole ? HEAT_READ_WHOLE : HEAT_READ_IN_PART;
}

HeatReadBack readLoadedRace(HWND owner, Heat* heat)
{
    FILE* file = openWorkingRaceFile(owner);
    if (!file) return HEAT_NOT_READ;
    int first = EOF;
    const bool found = seekRaceFileSection(file, RESULTS_SECTION_NAME, &first) != 0;
    if (!found) showError(owner, TXT_ERR_LOAD_RESULTS_TITLE);
    const bool grid = readGridFirst(owner, file, found, first, heat);
    const bool durations = readDurationsFrom(owner, file, &heat->durations) == 1;
    const bool options = readOptionsFrom(owner, file, &heat->options) == 1;
    readGridSecond(owner, file, heat);
    std::fclose(file);
    return grid && durations && options ? HEAT_READ_WHOLE : HEAT_READ_IN_PART;
}

int32_t readDurationsBack(HWND owner, RaceDurations* durations)
{
    FILE* file = openWorkingRaceFile(owner);
    if (!file) return 0;
    const int32_t read = readDurationsFrom(owner, file, durations);
    std::fclose(file);
    return read >= 0 ? 1 : 0;
}

int32_t readOptionsBack(HWND owner, RaceOptions* options)
{
    FILE* file = openWorkingRaceFile(owner);
    if (!file) return 0;
    const int32_t read = readOptionsFrom(owner, file, options);
    std::fclose(file);
    return read >= 0 ? 1 : 0;
}
