/*
 * Builds the grid's merge rule from the heat's two mode flags and merges every grid record with
 * its rider summaries under that one rule.
 */
#include "race/pilot_merge.h"

PilotMergeRule gridMergeRule(int32_t international, int32_t transponderMode)
{
    PilotMergeRule rule;
    // Only the value 1 turns nation codes on; any other value keeps the summary's club.
    rule.international = international == 1;
    // The country loop never breaks for grid records, so a country listed twice gives its last
    // code.
    rule.firstCountryWins = false;
    // Any transponderMode other than 1, 0 included, empties every record's transponder for the
    // scan.
    rule.transponder = transponderMode == 1 ? TRANSPONDER_PERSONAL : TRANSPONDER_MIXED;
    return rule;
}

void mergePilotSummaries(RiderRecord records[GRID_SLOTS],
                         const PilotSummary summaries[PILOT_CAPACITY],
                         const CountryEntry countries[COUNTRY_COUNT], int32_t international,
                         int32_t transponderMode)
{
    const PilotMergeRule rule = gridMergeRule(international, transponderMode);
    for (int i = 0; i < GRID_SLOTS; ++i) mergePilotSummary(records[i], summaries, countries, &rule);
}
