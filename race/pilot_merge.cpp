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

// Every summary of the same name is applied: the last one wins.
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

template <typename Row>
void mergeTransponder(Row& row, const PilotSummary& pilot)
{
    if (std::strcmp(row.name, pilot.name) == 0)
        copyFixedText(row.transponder, sizeof row.transponder, pilot.transponder);
}

}  // namespace

void mergePilotSummaries(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                         const CountryEntry countries[COUNTRY_COUNT])
{
    const int32_t international = heat->title.international;
    const bool personalChips = heat->race.transponderMode == 1;
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& record = heat->riderRecords[i];
        ClassificationRow& row = heat->classificationRows[i];
        BoardRow& line = heat->boardRows[i];
        emptyRiderTexts(record);
        emptyRiderTexts(row);
        emptyRiderTexts(line);
        for (int32_t j = 0; j < PILOT_CAPACITY; ++j) {
            mergeTexts(record, summaries[j], international, countries);
            mergeTexts(row, summaries[j], international, countries);
            mergeTexts(line, summaries[j], international, countries);
            if (!personalChips) continue;
            mergeTransponder(record, summaries[j]);
            mergeTransponder(row, summaries[j]);
            mergeTransponder(line, summaries[j]);
        }
    }
}

void mergePilotSummariesIntoRecords(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                                    const CountryEntry countries[COUNTRY_COUNT])
{
    const int32_t international = heat->title.international;
    const bool personalChips = heat->race.transponderMode == 1;
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& record = heat->riderRecords[i];
        for (int32_t j = 0; j < PILOT_CAPACITY; ++j) {
            mergeTexts(record, summaries[j], international, countries);
            if (personalChips) mergeTransponder(record, summaries[j]);
        }
        if (!personalChips) zeroFill(record.transponder, (int32_t)sizeof record.transponder);
    }
}
