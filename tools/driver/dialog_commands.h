// The driver's commands on the program's own dialogs (not message boxes or
// file choosers), found by their caption among the program's windows.
#pragma once
#include <windows.h>
#include <string>
#include <vector>

// args[0] is the command ("dialog-..."). Returns the driver's exit code.
int runDialogCommand(const std::vector<std::string> &args, double timeout, DWORD processId);

extern const char DIALOG_USAGE[];
