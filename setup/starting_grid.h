// The starting grid dialog's work without the dialog: reading the grid, the
// race name and the race details from the working race file, the rules of
// the race name and championship fields, and Ok (new names on the places,
// the confirmation before results are reset, and the two sections written).
#pragma once
#include <windows.h>

#include <cstdint>

#include "files/databases.h"
#include "files/race_file.h"

enum { RACE_NAME_TYPED_LIMIT = 38 };

struct StartingGrid {
    PilotName pilotNames[PILOT_CAPACITY];  // database order; the first empty ends them
    RiderRecord places[GRID_SLOTS];        // place 1..20 as read, results included
    char namesAtOpen[GRID_SLOTS][RIDER_NAME_WIDTH];
    char raceName[RACE_NAME_WIDTH];  // without the international prefix
    int32_t international;
    RaceDetails details;
    // The race file was there but could not be read at opening (another
    // program held it): what the dialog shows is not the file's.
    int32_t raceFileUnread;
};

// Opening: the rider names, then the results and details sections (each
// failure shown in a box owned by owner, no icon; what failed stays empty),
// the international prefix taken off the race name, the names kept as read.
void loadStartingGrid(HWND owner, StartingGrid* grid);

// "i_n_t_Coupe" becomes "Coupe" with *international = 1; another name is kept.
void takeInternationalPrefix(char raceName[RACE_NAME_WIDTH], int32_t* international);

// A typed race name or championship: the text goes into the buffer, each TAB,
// CR and LF made a blank, except a text containing "Course1" (a section name
// of the race file), which empties it; returns true when the field must be
// emptied too. The other details are stored with copyTypedText.
bool storeGuardedText(char* buffer, int32_t width, const char* text);
// The race name field: as above, without the blanks it begins with; an empty
// name, or one of blanks only, is stored as "2".
bool storeRaceNameText(char raceName[RACE_NAME_WIDTH], const char* text);

// The name as stored: an international race gets the prefix before its name,
// the name cut to the 38 characters one may type so that both fit the buffer.
void composeStoredRaceName(char raceName[RACE_NAME_WIDTH], int32_t international);

// Ok. chosen[i] is the name picked for place i + 1, or null when the place's
// list has no selection (the place keeps its name). When a name changed
// (case counts) the operator confirms in a Yes/No box first: Yes resets every
// rider's results and writes the grid; No leaves the results section as it
// is. The details are written in every case; a write that fails shows the
// race file error. A grid whose race file could not be read at opening is not
// written over it: the box says so and the result is false (the dialog stays
// for Echap); else true.
bool commitStartingGrid(HWND owner, StartingGrid* grid, const char* const chosen[GRID_SLOTS]);
