// The two race files the program itself replaces: the working race file
// (replaced by every New race and every start) and the copy of the previous
// run's race (replaced at every start). A race saved onto either is lost the
// next time, so neither is ever the file a race is saved to.
#pragma once
#include <cstdint>

extern const char PREVIOUS_RUN_RACE_FILE[];  // "ZiRevezRace.mtcr"

enum RaceOwnFile { NOT_A_RACE_OWN_FILE, WORKING_RACE_FILE, PREVIOUS_RUN_FILE };

// Which of the two path names, as Windows resolves names: relative names
// against the current directory (the data folder), '/' as '\', any case,
// short (8.3) names and other names of the same folder or file (another
// drive letter, a link) all lead to the same file.
RaceOwnFile raceOwnFileAt(const char* path);
