// The heat's side of the results commit: the riders ranked again so that the
// results section receives what the board shows (the main window's commit
// around it: app/results_commit_command.h).
#pragma once
#include "race/heat.h"

// Ranks and formats the rows by the heat's ranking keyword; while the heat has
// no results yet (readyToStart 1) the records are reset for a new heat and the
// rows rebuilt in grid order from them. The records are then what the results
// section must receive.
void rankForResultsCommit(Heat* heat);
