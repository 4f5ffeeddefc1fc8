// The main window's commands that open a setup dialog (and Help), with the
// steps before and after each dialog.
#pragma once
#include <windows.h>

#include <cstdint>

// Runs the command; false when id is not one of these commands.
bool onDialogCommand(HWND window, int32_t id);
