// The File menu: New race (1001), Load race (1002), Save (1003), Save as (1004).
// Quit (1005) posts WM_CLOSE, which the main window's closing handles.
#pragma once
#include <windows.h>

#include "app/race_file_chooser.h"
#include "race/heat.h"

// The default race in memory: 20 empty slots, the default title, durations
// and options.
void setDefaultHeat(Heat* heat);

// The default race in memory and in a fresh working race file; each section
// writer that fails shows the race file error.
void resetToDefaultRace(HWND window, Heat* heat);

// The race of the working race file made the race in hand, as Load race does
// once the chosen file is copied in: read back, the grid rebuilt on the board.
// Returns what readLoadedRace returned.
int32_t takeUpWorkingRace(HWND window);

// Reads the results, durations and options sections of the working race
// file into the heat (records and race name, durations, options), each
// missing or damaged part reported in a box owned by owner. The records and
// rows are cleared first and entrantCount is 0. Returns 1 when the three
// sections were found and read whole, 0 otherwise.
int32_t readLoadedRace(HWND owner, Heat* heat);

// The file Save writes after Load race of chosen: chosen itself, or none
// (empty path: Save then asks for a name, as Save as does) when the race was
// not read whole from it, so that a partial read never goes over the file it
// came from, or when it is one of the program's own race files.
void raceFileAfterLoad(const char* chosen, int32_t readWhole, char path[RACE_PATH_WIDTH]);

// New race and Load race stop, the race in hand kept, when the operator
// wanted it saved and the save failed, its results write included.
void onNewRace(HWND window);
void onLoadRace(HWND window);
// Both set app.lastSaveFailed: 1 when a save that was asked for failed (the
// results write, the copy, or a name refused), 0 when it was made, declined
// or cancelled. Save as writes the heat in memory, its results commit failed
// or not; Save on a race without a file of its own (raceFileKnown, no path)
// is Save as.
void onSaveRace(HWND window);
void onSaveRaceAs(HWND window);
