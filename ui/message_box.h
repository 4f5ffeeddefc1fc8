// The message boxes of the logic modules go through one call, so that the
// unit tests can record them instead of blocking on a box.
#pragma once
#include <windows.h>

#include "resources/texts.h"

typedef int(WINAPI* MessageBoxFn)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

int showMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Replaces MessageBoxA; NULL restores it.
void setMessageBoxHandler(MessageBoxFn handler);

// From now on, a box asked for on the calling thread while holds() is true
// runs on a thread of its own, and this thread goes on handling its messages
// until the box is answered (call_beside_messages.h): closing a window holds
// the thread that owns it for as long as the window system takes (Wine on a
// screen without a window manager waits two seconds there), and the race's
// timer must not wait with it. NULL: every box on its caller's thread.
void showBoxesBesideMessagesWhile(bool (*holds)());

// The icon of the setup dialogs' error boxes: the French build shows none.
extern const UINT DIALOG_ERROR_ICON;

// A box owned by a dialog or the main window, with this build's "Erreur"
// caption, the OK button and the given icon (MB_ICONERROR or 0).
void showDialogError(HWND owner, TextId text, UINT icon);
