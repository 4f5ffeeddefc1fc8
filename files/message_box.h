// The message boxes of the logic modules go through one call, so that the
// unit tests can record them instead of blocking on a box.
#pragma once
#include <windows.h>

typedef int(WINAPI* MessageBoxFn)(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

int showMessageBox(HWND owner, const char* text, const char* caption, UINT type);

// Replaces MessageBoxA; NULL restores it.
void setMessageBoxHandler(MessageBoxFn handler);
