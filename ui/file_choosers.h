// The open and save file choosers, their filter, and the name a save writes
// to; the setup dialogs and the main window's commands use them alike.
#pragma once
#include <windows.h>

#include <cstddef>

// The open-file chooser: filter "text\0pattern\0", the given options with
// OFN_NOCHANGEDIR, no initial folder. True with the chosen path in path.
bool chooseFileToOpen(HWND owner, const char* filterText, const char* pattern,
                      char path[MAX_PATH]);
// The same, starting at initialFolder (NULL: the chooser's own choice).
bool chooseFileToOpenIn(HWND owner, const char* filterText, const char* pattern,
                        const char* initialFolder, char path[MAX_PATH]);
// The save-file chooser starting at initialFolder with the name already in path.
bool chooseFileToSave(HWND owner, const char* filterText, const char* pattern,
                      const char* initialFolder, char path[MAX_PATH]);
// The path a chosen name is saved to: extension appended when the name holds
// it nowhere (".bds1.old" is kept as it is). False (out untouched) when the
// path would not fit MAX_PATH with its ending zero.
bool nameWithExtension(const char* chosen, const char* extension, char out[MAX_PATH]);

// "text\0pattern\0\0" in a buffer of the caller; all zeros when it does not fit.
void buildFilter(char* filter, size_t size, const char* text, const char* pattern);
