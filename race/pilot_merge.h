// The grid's riders take their bike number, category, club (or nation code)
// and transponder from the rider database, matched by name.
#pragma once
#include <cstdint>

#include "files/databases.h"
#include "files/rider_record.h"

// For every record and every summary of the same name (exact, case
// included; every summary is compared, so the last match wins): the bike
// number and category, then the nation code of the summary's country in an
// international race (the last matching country; none leaves the club as it
// was) or else the summary's club. Then the transponders: with personal chips
// (transponderMode 1) the summary's, with mixed chips (0) every transponder
// emptied, for the scan to assign.
void mergePilotSummaries(RiderRecord records[GRID_SLOTS],
                         const PilotSummary summaries[PILOT_CAPACITY],
                         const CountryEntry countries[COUNTRY_COUNT], int32_t international,
                         int32_t transponderMode);
