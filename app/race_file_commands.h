// The File menu: New race (1001), Load race (1002), Save (1003), Save as (1004).
// Quit (1005) posts WM_CLOSE, which the main window's closing handles.
#pragma once
#include <windows.h>

#include "app/race_file_chooser.h"
#include "race/heat.h"
#include "race/heat_read_back.h"

// The default race in memory: 20 empty slots, the default title, durations
// and options.
void setDefaultHeat(Heat* heat);

// The default race in memory and in a fresh working race file; each section
// writer that fails shows the race file error.
void resetToDefaultRace(HWND window, Heat* heat);

// The race of the working race file made the race in hand, as Load race does
// once the chosen file is copied in: read back (race/heat_read_back.h), the
// grid rebuilt on the board. A file that cannot be read (told) leaves the
// race in hand and the board as they were. Returns what readLoadedRace
// returned.
HeatReadBack takeUpWorkingRace(HWND window);

// Load race's taking of chosen, from the data folder: the file copied in over
// the working race file, then made the race in hand by takeUp (the main
// window's takeUpWorkingRace). A file that cannot be copied in is told
// (nothing changes); one that takeUp could not read leaves the race in hand,
// and the working race file is put back as it was (told when it cannot be).
// Returns HEAT_NOT_READ in both cases, else what takeUp returned.
HeatReadBack loadRaceFileIn(HWND owner, const char* chosen, HeatReadBack (*takeUp)(HWND owner));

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
