// The dialog procedures of the database and race setting dialogs, and the
// names of their dialog resources. Each dialog ends with the result 0: the
// main window learns what changed by reading the files again.
#pragma once
#include <windows.h>

#define CATEGORIES_DIALOG "BASECATEGORIES"
#define CLUBS_DIALOG "BASECLUBS"
#define PILOTS_DIALOG "BASEPILOTES"
#define STARTING_GRID_DIALOG "COURSEPILOTES"
#define RACE_DURATION_DIALOG "COURSEDUREES"
#define RACE_OPTIONS_DIALOG "COURSEOPTIONS"
#define RACE_POINTS_DIALOG "COURSEPOINTS"

INT_PTR CALLBACK categoriesDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK clubsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK pilotsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK startingGridDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK raceDurationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK raceOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK racePointsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
