/*
 * Resets the heat to a freshly loaded grid with no entrants, no title texts, and cleared rider
 * records and classification rows, then reads the results section of the race file back into the
 * rider records. readRaceFileSection reaches readResults through a void pointer, so a GridReading
 * carries both the owner window and the heat.
 */
#include "race/starting_grid_reload.h"

#include "files/race_file_section.h"
#include "files/race_time.h"

struct GridReading {
    HWND owner;
    Heat* heat;
};

static void readResults(FILE* file, int first, void* context)
{
    const GridReading* reading = (const GridReading*)context;
    Heat* heat = reading->heat;
    readResultsSectionTold(reading->owner, MB_ICONERROR, file, first, heat->riderRecords,
                           heat->title.raceName);
}

void readStartingGridBack(HWND owner, Heat* heat)
{
    RaceState& race = heat->race;
    race.readyToStart = 1;
    race.gridLoaded = 1;
    race.resultsEditMode = 0;
    race.entrantCount = 0;
    zeroFill(heat->title.raceName, (int32_t)sizeof heat->title.raceName);
    zeroFill(heat->title.displayTitle, (int32_t)sizeof heat->title.displayTitle);
    // Records are cleared before the read, so a slot the results section does not fill stays empty
    // instead of keeping an earlier rider.
    clearRiderRecords(heat->riderRecords);
    clearClassificationRows(heat->classificationRows);
    GridReading reading = {owner, heat};
    readRaceFileSection(owner, RESULTS_SECTION_NAME, TXT_ERR_COURSE_FILE,
                        TXT_ERR_LOAD_RESULTS_TITLE, MB_ICONERROR, readResults, &reading);
}
