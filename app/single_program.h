// One program per data folder. The three language builds share the folder;
// a second start would copy the running program's working race file over the
// kept copy of the previous run and reset it under a heat in progress, and
// would open the decoder's COM port once more.
#pragma once
#include <windows.h>

#include <cstdint>

enum { DATA_FOLDER_LOCK_NAME_WIDTH = 48 };

// The name of the lock of a data folder, from its full path: the same for
// every spelling Windows takes for the same folder (letter case, '/' for
// '\\', a separator at the end), another for another folder.
void dataFolderLockName(const char* folder, char name[DATA_FOLDER_LOCK_NAME_WIDTH]);

// Takes the data folder's lock, held until the program ends. False when
// another program holds it: that program's window (or the box or dialog open
// over it) is brought to the front, and this start must end without touching
// a file or the COM port.
bool claimDataFolder(const char* folder);

// Marks the main window as the one that holds the data folder's lock, so
// that a later start finds it.
void markDataFolderWindow(HWND window);
