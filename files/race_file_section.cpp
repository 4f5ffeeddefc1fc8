/*
 * Wraps each section read of the working race file in one open, seek, read and close pass, showing
 * an error box when opening or finding fails. The read step is a callback, so one routine serves
 * the durations, options and points records. Each record adapter casts the void context back to
 * its record and spreads its fields over the matching section reader or writer. Results take their
 * own path: readResultsSectionTold reads at a position the caller already found and turns a
 * damaged-place code into a message.
 */
#include "files/race_file_section.h"

#include <cstdio>

#include "files/file_bytes.h"
#include "files/race_file.h"
#include "ui/message_box.h"

int32_t readRaceFileSection(HWND owner, const char* sectionName, TextId cannotOpen,
                            TextId notFound, UINT icon, RaceSectionReader read, void* context,
                            int32_t* held)
{
    FILE* file = std::fopen(RACE_FILE_PATH, "r+");
    // held is set before the open is checked, so the caller learns it on the failing path too.
    // With the file open it is 0 without probing.
    if (held) *held = file ? 0 : fileThereButUnread(RACE_FILE_PATH, "r+");
    if (!file) {
        showMessageBox(owner, tx(cannotOpen), tx(TXT_ERROR_CAPTION), MB_OK | icon);
        return 0;
    }
    // first starts as EOF and is handed to read only when the section was found.
    int first = EOF;
    const int32_t found = seekRaceFileSection(file, sectionName, &first);
    // The reader gets the open FILE* but must not close it, since the fclose below runs on both
    // branches.
    if (found) read(file, first, context);
    else showMessageBox(owner, tx(notFound), tx(TXT_ERROR_CAPTION), MB_OK | icon);
    std::fclose(file);
    return found;
}

void showResultsDamage(HWND owner, UINT icon, int32_t damagedPlace)
{
    char text[256];
    // The race-name case prints fixed text. Any other value is fed into a format that takes the
    // place number, so place 7 shows 7. snprintf keeps the text within 255 characters.
    if (damagedPlace == RESULTS_DAMAGED_AT_RACE_NAME)
        std::snprintf(text, sizeof text, "%s", tx(TXT_ERR_DAMAGED_RESULTS_RACE_NAME));
    else
        std::snprintf(text, sizeof text, tx(TXT_ERR_DAMAGED_RESULTS_PLACE), (int)damagedPlace);
    showMessageBox(owner, text, tx(TXT_ERROR_CAPTION), MB_OK | icon);
}

int32_t readResultsSectionTold(HWND owner, UINT icon, FILE* file, int first,
                               RiderRecord riders[GRID_SLOTS], char raceName[RACE_NAME_WIDTH])
{
    // showResultsDamage is called only when the reader reports the section not whole, so this
    // starting value is never shown.
    int32_t damagedPlace = RESULTS_NOT_DAMAGED;
    const int32_t whole = readResultsSectionAt(file, first, riders, raceName, &damagedPlace);
    if (!whole) showResultsDamage(owner, icon, damagedPlace);
    return whole;
}

void readDurationsRecord(FILE* file, int first, void* durations)
{
    RaceDurations* d = (RaceDurations*)durations;
    readDurationsSection(file, first, d->raceMode, &d->durationHours, &d->durationMinutes,
                         &d->laps, &d->countdownSeconds);
}

void readOptionsRecord(FILE* file, int first, void* options)
{
    RaceOptions* o = (RaceOptions*)options;
    readOptionsSection(file, first, o->ranking, &o->minLapSeconds, o->startRule, o->endRuleTime,
                       o->endRuleLaps);
}

void readPointsRecord(FILE* file, int first, void* points)
{
    RacePoints* p = (RacePoints*)points;
    readPointsSection(file, first, &p->firstPlacePoints, &p->gapFirstSecond, &p->gapSecondThird,
                      &p->gapThirdFourth, &p->gapFourthFifth, &p->gapPerPlaceAfter5,
                      &p->retiredPoints);
}

int32_t writeDurationsRecord(HWND owner, const void* durations)
{
    const RaceDurations* d = (const RaceDurations*)durations;
    return writeDurationsSection(owner, d->raceMode, d->durationHours, d->durationMinutes, d->laps,
                                 d->countdownSeconds);
}

int32_t writeOptionsRecord(HWND owner, const void* options)
{
    const RaceOptions* o = (const RaceOptions*)options;
    return writeOptionsSection(owner, o->ranking, o->minLapSeconds, o->startRule, o->endRuleTime,
                               o->endRuleLaps);
}

int32_t writePointsRecord(HWND owner, const void* points)
{
    const RacePoints* p = (const RacePoints*)points;
    return writePointsSection(owner, p->firstPlacePoints, p->gapFirstSecond, p->gapSecondThird,
                              p->gapThirdFourth, p->gapFourthFifth, p->gapPerPlaceAfter5,
                              p->retiredPoints);
}
