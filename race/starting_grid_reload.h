// The heat read back from the working race file after the starting grid
// dialog, before reloadGrid rebuilds records, rows, title, rider texts,
// clocks, lap buttons and board from it.
#pragma once
#include <windows.h>

#include "race/heat.h"

// A freshly loaded grid (ready, no results editing, no riders, no title),
// records and rows cleared, then the results section read: the names the
// rows are built from. A failure, a damaged section included, is shown in a
// box owned by owner and the reload goes on with what it has.
void readStartingGridBack(HWND owner, Heat* heat);
