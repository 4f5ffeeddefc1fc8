// The dialog procedures of the display settings, sound options, custom
// sounds and decoder interface dialogs (resource names in
// settings_dialog_ids.h). Each ends with the result 0: the main window
// learns what changed by reading the files again.
#pragma once
#include <windows.h>

// lParam: the data folder (const char*), where the .scrn2 choosers start;
// NULL leaves it empty.
INT_PTR CALLBACK displaySettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK soundOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
INT_PTR CALLBACK customSoundsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
// lParam: the main window's RaceState, read to refuse a test while a
// countdown, a race or a transponder scan reads the port (NULL: never).
INT_PTR CALLBACK interfaceDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
