#include "race/pilot_merge_heat.h"

#include "race/pilot_merge.h"

#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"

namespace {

// Rider records, classification rows and board rows carry the same texts.
template <typename Row>
void emptyRiderTexts(Row& row)
{
    zeroFill(row.transponder, (int32_t)sizeof row.transponder);
    zeroFill(row.club, (int32_t)sizeof row.club);
    zeroFill(row.bikeNumber, (int32_t)sizeof row.bikeNumber);
    zeroFill(row.category, (int32_t)sizeof row.category);
}

// The texts of a summary of the row's name; in an international race the club
// is the nation code of the summary's country, none when it is not listed.
template <typename Row>
void mergeTexts(Row& row, const PilotSummary& pilot, int32_t international,
                const CountryEntry countries[COUNTRY_COUNT])
{
    if (std::strcmp(row.name, pilot.name) != 0) return;
    copyFixedText(row.bikeNumber, sizeof row.bikeNumber, pilot.bikeNumber);
    copyFixedText(row.category, sizeof row.category, pilot.category);
    if (international == 1) {
        for (int32_t k = 0; k < COUNTRY_COUNT; ++k)
            if (std::strcmp(countries[k].name, pilot.country) == 0)
                copyFixedText(row.club, sizeof row.club, countries[k].code);
    } else {
        copyFixedText(row.club, sizeof row.club, pilot.club);
    }
}

// One record or row against every summary: the texts of each summary of its
// name (the last one wins), and with personal chips its transponder.
template <typename Row>
void mergeSummaries(Row& row, const PilotSummary summaries[PILOT_CAPACITY],
                    const Heat* heat, const CountryEntry countries[COUNTRY_COUNT])
{
    for (int32_t j = 0; j < PILOT_CAPACITY; ++j) {
        const PilotSummary& pilot = summaries[j];
        mergeTexts(row, pilot, heat->title.international, countries);
        if (heat->race.transponderMode == 1 && std::strcmp(row.name, pilot.name) == 0)
            copyFixedText(row.transponder, sizeof row.transponder, pilot.transponder);
    }
}

}  // namespace

void mergePilotSummariesIntoHeat(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                                 const CountryEntry countries[COUNTRY_COUNT])
{
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        emptyRiderTexts(heat->riderRecords[i]);
        emptyRiderTexts(heat->classificationRows[i]);
        emptyRiderTexts(heat->boardRows[i]);
    }
    mergePilotSummaries(heat->riderRecords, summaries, countries, heat->title.international,
                        heat->race.transponderMode);
    // Each row by its own name: the rows are in race order, not grid order.
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        mergeSummaries(heat->classificationRows[i], summaries, heat, countries);
        mergeSummaries(heat->boardRows[i], summaries, heat, countries);
    }
}
