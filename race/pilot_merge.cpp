#include "race/pilot_merge.h"

#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"

#define COPY_TEXT(dst, src) copyFixedText((dst), sizeof(dst), (src))

static void copyNationCode(RiderRecord& record, const char* country,
                           const CountryEntry countries[COUNTRY_COUNT])
{
    for (int c = 0; c < COUNTRY_COUNT; ++c)
        if (std::strcmp(country, countries[c].name) == 0) COPY_TEXT(record.club, countries[c].code);
}

void mergePilotSummaries(RiderRecord records[GRID_SLOTS],
                         const PilotSummary summaries[PILOT_CAPACITY],
                         const CountryEntry countries[COUNTRY_COUNT], int32_t international,
                         int32_t transponderMode)
{
    for (int i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& record = records[i];
        for (int j = 0; j < PILOT_CAPACITY; ++j) {
            const PilotSummary& pilot = summaries[j];
            if (std::strcmp(record.name, pilot.name) != 0) continue;
            COPY_TEXT(record.bikeNumber, pilot.bikeNumber);
            COPY_TEXT(record.category, pilot.category);
            if (international == 1)
                copyNationCode(record, pilot.country, countries);
            else
                COPY_TEXT(record.club, pilot.club);
        }
    }
    for (int i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& record = records[i];
        if (transponderMode != 1) {
            zeroFill(record.transponder, sizeof record.transponder);
            continue;
        }
        for (int j = 0; j < PILOT_CAPACITY; ++j)
            if (std::strcmp(record.name, summaries[j].name) == 0)
                COPY_TEXT(record.transponder, summaries[j].transponder);
    }
}
