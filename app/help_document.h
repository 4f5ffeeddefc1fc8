// The "?" menu's Help: the help document of this build's language, in the
// data folder's "guides", opened with the user's document viewer.
#pragma once
#include <windows.h>

typedef HINSTANCE(WINAPI* DocumentOpener)(HWND owner, LPCSTR verb, LPCSTR path,
                                          LPCSTR parameters, LPCSTR folder, INT show);

// dataFolder + "\guides\HelpMotocrossFR.pdf" (French build) or
// "...HelpMotocrossGB.pdf", at most MAX_PATH - 1 characters.
void helpDocumentPath(const char* dataFolder, char path[MAX_PATH]);

// Opens it; a missing document or viewer shows nothing.
void openHelpDocument(HWND window, const char* dataFolder);

// Replaces ShellExecuteA (tests log the path instead); NULL restores it.
void setDocumentOpener(DocumentOpener opener);
