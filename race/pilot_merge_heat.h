// After the riders dialog: the race texts of the grid's riders taken again
// from the rider database, in the records and in the rows already on the
// board. Riders are matched by exact name; one no longer in the database
// keeps these texts empty.
#pragma once
#include "files/databases.h"
#include "race/heat.h"

// The bike number, category, club (nation code in an international race) and
// transponder of every rider record, classification row and board row emptied,
// then merged, each by its own name (the rows are in race order). In mixed
// transponder mode the transponders stay empty for the next scan.
void mergePilotSummariesIntoHeat(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                                 const CountryEntry countries[COUNTRY_COUNT]);
