// One program per data folder. The three language builds share the folder;
// a second start would copy the running program's working race file over the
// kept copy of the previous run and reset it under a heat in progress, and
// would open the decoder's COM port once more.
//
// The lock is a named object in the machine's global namespace, so that a
// program started in another Windows session (another user switched in) or
// with other rights (as administrator) sees it too. It exists exactly as
// long as a program holds it: the system drops it when the holder ends, a
// crash included, so nothing left behind ever keeps the official out.
#pragma once
#include <windows.h>

#include <cstdint>

enum { DATA_FOLDER_LOCK_NAME_WIDTH = 48 };

enum DataFolderLock {
    DATA_FOLDER_FREE,     // the lock is this program's now
    DATA_FOLDER_HELD,     // another program holds it
    DATA_FOLDER_UNKNOWN,  // whether another program holds it cannot be told
};

// The name of the lock of a data folder, from its full path: for a folder
// that is there, the same whatever path reaches it (a short name, a drive
// letter given by subst, "..", the "\\?\" prefix); otherwise the same for
// every spelling Windows takes for the same path (letter case, '/' for '\\',
// a separator at the end). Another for another folder.
void dataFolderLockName(const char* folder, char name[DATA_FOLDER_LOCK_NAME_WIDTH]);

// What one attempt to make the lock tells: made, whether a handle came back;
// error, the thread's last error just after. Only a lock made anew is free.
DataFolderLock judgeDataFolderLock(bool made, DWORD error);

// Takes the data folder's lock, held until the program ends. Anything but
// DATA_FOLDER_FREE: this start must end without touching a file or the COM
// port.
DataFolderLock claimDataFolder(const char* folder);

// Brings the window of the program that holds the folder's lock (or the box
// or dialog open over it) to the front. False when no such window is found
// here (the holder runs in another Windows session, or has none yet) or
// when it shows nothing: hidden, with no box over it.
bool bringDataFolderHolderForward(const char* folder);

// Marks the main window as the one that holds the data folder's lock, so
// that a later start finds it.
void markDataFolderWindow(HWND window);
