#include "race/starting_grid_reload.h"

#include "files/race_file_section.h"
#include "files/race_time.h"
#include "race/pilot_merge_heat.h"

static void readResults(FILE* file, int first, void* context)
{
    Heat* heat = (Heat*)context;
    readResultsSection(file, first, heat->riderRecords, heat->title.raceName);
}

static int32_t readResultsOfRaceFile(HWND owner, Heat* heat)
{
    return readRaceFileSection(owner, RESULTS_SECTION_NAME, TXT_ERR_RACE_FILE_OPEN,
                               TXT_ERR_RESULTS_TITLE, MB_ICONERROR, readResults, heat);
}

void reloadGridFromRaceFile(HWND owner, Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                            const CountryEntry countries[COUNTRY_COUNT])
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

    readResultsOfRaceFile(owner, heat);

    resetRiderRecords(heat->riderRecords);
    race.entrantCount = buildClassificationRows(heat->classificationRows, heat->riderRecords);
    resetBoardRows(heat->boardRows, heat->classificationRows, race.entrantCount);

    if (readResultsOfRaceFile(owner, heat)) deriveRaceTitle(heat->title);

    mergePilotSummariesIntoRecords(heat, summaries, countries);
    checkResultsExist(heat->riderRecords, &race.resultsExist, &race.readyToStart);
}
