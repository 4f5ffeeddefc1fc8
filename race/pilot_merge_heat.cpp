#include "race/pilot_merge_heat.h"

#include "race/pilot_merge.h"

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

}  // namespace

void mergePilotSummariesIntoHeat(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                                 const CountryEntry countries[COUNTRY_COUNT])
{
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        emptyRiderTexts(heat->riderRecords[i]);
        emptyRiderTexts(heat->classificationRows[i]);
        emptyRiderTexts(heat->boardRows[i]);
    }
    const PilotMergeRule rule =
        gridMergeRule(heat->title.international, heat->race.transponderMode);
    // Each record and row by its own name: the rows are in race order, not grid order.
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        mergePilotSummary(heat->riderRecords[i], summaries, countries, &rule);
        mergePilotSummary(heat->classificationRows[i], summaries, countries, &rule);
        mergePilotSummary(heat->boardRows[i], summaries, countries, &rule);
    }
}
