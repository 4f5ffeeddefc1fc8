// The file choosers of the main window's commands (race files, the heat text
// export), and the rule that turns a chosen name into the race file's path.
#pragma once
#include <windows.h>

#include <cstdint>

#include "resources/texts.h"

enum { RACE_PATH_WIDTH = 260 };  // raceFilePath and the choosers' buffer

// The save chooser in its pre-2000 layout, opened on the data folder with
// "<dataFolder>\<pattern>" in its name field and the filter text then the
// pattern: 1 with the name as chosen in name, 0 when cancelled or the
// initial text came back unchanged.
int32_t chooseNameToSave(HWND owner, const char* dataFolder, TextId filterText,
                         const char* pattern, char name[RACE_PATH_WIDTH]);

// The same for race files ("*.mtcr").
int32_t chooseRaceFileToSave(HWND owner, const char* dataFolder, char name[RACE_PATH_WIDTH]);

// The open chooser (existing files only): 1 with the chosen path, 0 when cancelled.
int32_t chooseRaceFileToOpen(HWND owner, const char* dataFolder, char path[RACE_PATH_WIDTH]);

// The race file's path for a chosen name: ".mtcr" appended when the name holds
// no ".mtcr" anywhere. 0 (path untouched) when the result would not fit.
int32_t raceFilePathFor(const char* name, char path[RACE_PATH_WIDTH]);

// "Kestrune" followed by three blanks and the name, cut to the title's 259 characters.
void raceWindowTitle(const char* name, char title[RACE_PATH_WIDTH]);
