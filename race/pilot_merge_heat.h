// The race texts of the grid's riders taken from the rider database: bike
// number, category, club (in an international race the nation code of the
// rider's country) and, with personal chips, the transponder. Riders are
// matched by exact name; a rider no longer in the database keeps these empty.
#pragma once
#include "files/databases.h"
#include "race/heat.h"

// After the riders dialog: the four texts of every rider record,
// classification row and board row emptied, then merged, each by its own name.
// In mixed transponder mode the transponders stay empty for the next scan.
void mergePilotSummariesIntoHeat(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                         const CountryEntry countries[COUNTRY_COUNT]);

// After a grid was read from the race file: the rider records only (the rows
// are rebuilt from them), whose texts are still empty; in mixed mode every
// transponder is emptied.
void mergePilotSummariesIntoRecords(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY],
                                    const CountryEntry countries[COUNTRY_COUNT]);
