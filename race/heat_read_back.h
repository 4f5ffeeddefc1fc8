// The heat read back from the working race file: after the starting grid
// dialog and Load race (the grid, and for Load race the durations and
// options too), and after the race duration and race options dialogs (their
// section). A reading that cannot be made, the file held by another program
// or its section missing, is told and leaves what the heat holds as it was:
// the heat in hand is never traded for an empty one that a later Save or
// Start would take for the race.
#pragma once
#include <windows.h>

#include <cstdint>

#include "race/heat.h"

enum HeatReadBack {
    HEAT_NOT_READ,      // nothing taken: the heat as it was (told)
    HEAT_READ_WHOLE,    // taken
    HEAT_READ_IN_PART,  // taken as far as the file goes, what is damaged or missing told
};

// After the starting grid dialog: a freshly loaded grid (ready to start, no
// results editing, no title yet), the records and race name as the results
// section holds them; the records reset for a new heat (slot numbers, "(NA)"
// marks), the classification and board rows rebuilt on them, then the laps,
// times and passings that the reset cleared read again and the title derived.
// Both readings go through one opening of the file, so that another program
// taking the file between them cannot cost the heat its laps. A file that
// cannot be opened or has no results section: told in a box owned by owner,
// HEAT_NOT_READ. A damaged section is told once and read as far as it goes.
HeatReadBack readStartingGridBack(HWND owner, Heat* heat);

// Load race's reading of the file just copied in: the grid as above, with the
// durations and options sections read between the two readings of the
// results. A missing results section is told and leaves the grid empty (the
// race has none); a missing or damaged durations or options section is told,
// and a missing one leaves the heat's record as it was. A file that cannot be
// opened at all: told, HEAT_NOT_READ, nothing changed.
HeatReadBack readLoadedRace(HWND owner, Heat* heat);

// After the race duration and race options dialogs: the section read into a
// copy of the heat's record (its keywords cleared first, as a fresh read has
// none; a number the section lacks keeps its value), which replaces the record
// only when the section was found: a damaged one is told and taken as far as
// it goes. The file not opened or the section missing: told, the record as it
// was. Boxes owned by owner. Returns 1 when the record was replaced.
int32_t readDurationsBack(HWND owner, RaceDurations* durations);
int32_t readOptionsBack(HWND owner, RaceOptions* options);
