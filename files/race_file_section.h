// Reading one section of the working race file the way the dialogs and the
// main window's reloads do: open it, find the section, read, close, and show
// the open or not-found error when a step fails.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "files/race_file.h"
#include "resources/texts.h"

// Reads the section from the open file, first being the character the finder
// returned; context is the caller's destination.
typedef void (*RaceSectionReader)(FILE* file, int first, void* context);

// Readers of whole section records for readRaceFileSection: context is the
// RaceDurations, RaceOptions or RacePoints to fill.
void readDurationsRecord(FILE* file, int first, void* durations);
void readOptionsRecord(FILE* file, int first, void* options);
void readPointsRecord(FILE* file, int first, void* points);

// The section writers for the same records; 0 when the file cannot be opened.
int32_t writeDurationsRecord(HWND owner, const void* durations);
int32_t writeOptionsRecord(HWND owner, const void* options);
int32_t writePointsRecord(HWND owner, const void* points);

// Returns 1 when the section was found and handed to read. Otherwise shows
// cannotOpen or notFound in a box owned by owner, with the "Erreur" caption
// and icon (MB_ICONERROR or 0), and returns 0. *held, when given, becomes 1
// when the file is there but could not be opened (another program holds it),
// else 0.
int32_t readRaceFileSection(HWND owner, const char* sectionName, TextId cannotOpen,
                            TextId notFound, UINT icon, RaceSectionReader read, void* context,
                            int32_t* held = nullptr);

// The box of a damaged results section, owned by owner with the "Erreur"
// caption and the icon given (MB_ICONERROR or 0): where the damage begins,
// a grid place (1..20) or the race name (RESULTS_DAMAGED_AT_RACE_NAME).
void showResultsDamage(HWND owner, UINT icon, int32_t damagedPlace);

// readResultsSection, and a damaged section (cut short, a count out of range,
// a text too long) told by showResultsDamage: the riders after the damage may
// be missing from the records. Returns what the reader returned.
int32_t readResultsSectionTold(HWND owner, UINT icon, FILE* file, int first,
                               RiderRecord riders[GRID_SLOTS], char raceName[RACE_NAME_WIDTH]);
