// The Settings menu's Sounds, Display and Interface commands: what the main
// window does before and after each of their dialogs. Each dialog opens at
// the one line marked in its command.
#pragma once
#include <windows.h>

// Sound options, then custom sounds, read into the main window's records,
// each failure shown in its own box: at start and after the Sounds dialog.
void loadSoundSettings(HWND window);

// The board's look read afresh into the main window's record, a failure
// shown in a box, and the live column widths taken from it: at start and
// after the Display dialog.
void loadDisplaySettings(HWND window);

// Sound options and custom sounds read again after the dialog.
void onSoundsCommand(HWND window);

// Results committed and the board's look saved (resized columns included)
// before the dialog; read again, board re-laid out and redrawn after it.
void onDisplayCommand(HWND window);

// Link supervision off while the dialog owns the COM port; the interface
// settings read again at the next timer tick.
void onInterfaceCommand(HWND window);
