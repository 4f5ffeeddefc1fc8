// The Settings menu's Sounds, Display and Interface commands: what the main
// window does before and after each of their dialogs. Each dialog opens at
// the one line marked in its command.
#pragma once
#include <windows.h>

// Sound options and custom sounds read again after the dialog.
void onSoundsCommand(HWND window);

// Results committed and the board's look saved (resized columns included)
// before the dialog; read again, board re-laid out and redrawn after it.
void onDisplayCommand(HWND window);

// Link supervision off while the dialog owns the COM port; the interface
// settings read again at the next timer tick.
void onInterfaceCommand(HWND window);
