// The grid's riders take their bike number, category, club (or nation code)
// and transponder from the rider database, matched by name.
#pragma once
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "files/databases.h"
#include "files/race_time.h"
#include "files/rider_record.h"
#include "files/text_fields.h"

// What a transponder field takes from the summaries of its rider.
enum TransponderMerge {
    TRANSPONDER_NONE,      // the row has no transponder (a closing report's row)
    TRANSPONDER_PERSONAL,  // personal chips: the summary's
    TRANSPONDER_MIXED,     // mixed chips: emptied, for the scan to assign
};

// Where the merges of the grid's records and of a report's rows differ.
struct PilotMergeRule {
    bool international;         // the club is the nation code of the summary's country
    bool firstCountryWins;      // a country listed twice gives its first code, not its last
    TransponderMerge transponder;
};

template <typename Row, typename = void>
struct RowHasTransponder : std::false_type {};
template <typename Row>
struct RowHasTransponder<Row, std::void_t<decltype(Row::transponder)>> : std::true_type {};

// One record or row against every summary of the same name (exact, case
// included; every summary is compared, so the last match wins): the bike
// number and category, then the nation code of the summary's country in an
// international race (none listed leaves the club as it was) or else the
// summary's club, then the transponder as the rule says.
template <typename Row>
void mergePilotSummary(Row& row, const PilotSummary summaries[PILOT_CAPACITY],
                       const CountryEntry countries[COUNTRY_COUNT], const PilotMergeRule* rule)
{
    for (int32_t j = 0; j < PILOT_CAPACITY; ++j) {
        const PilotSummary& pilot = summaries[j];
        if (std::strcmp(row.name, pilot.name) != 0) continue;
        copyFixedText(row.bikeNumber, sizeof row.bikeNumber, pilot.bikeNumber);
        copyFixedText(row.category, sizeof row.category, pilot.category);
        if (!rule->international) {
            copyFixedText(row.club, sizeof row.club, pilot.club);
            continue;
        }
        for (int32_t k = 0; k < COUNTRY_COUNT; ++k) {
            if (std::strcmp(countries[k].name, pilot.country) != 0) continue;
            copyFixedText(row.club, sizeof row.club, countries[k].code);
            if (rule->firstCountryWins) break;
        }
    }
    if constexpr (RowHasTransponder<Row>::value) {
        if (rule->transponder == TRANSPONDER_MIXED) {
            zeroFill(row.transponder, (int32_t)sizeof row.transponder);
        } else if (rule->transponder == TRANSPONDER_PERSONAL) {
            for (int32_t j = 0; j < PILOT_CAPACITY; ++j)
                if (std::strcmp(row.name, summaries[j].name) == 0)
                    copyFixedText(row.transponder, sizeof row.transponder,
                                  summaries[j].transponder);
        }
    }
}

// The rule of the grid's records: nation codes in an international race
// (international 1), the last country of a name winning; with personal chips
// (transponderMode 1) the summary's transponder, else every one emptied.
PilotMergeRule gridMergeRule(int32_t international, int32_t transponderMode);

// Every record merged with mergePilotSummary under the grid's rule.
void mergePilotSummaries(RiderRecord records[GRID_SLOTS],
                         const PilotSummary summaries[PILOT_CAPACITY],
                         const CountryEntry countries[COUNTRY_COUNT], int32_t international,
                         int32_t transponderMode);
