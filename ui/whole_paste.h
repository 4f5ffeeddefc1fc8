// A paste into a number field, read whole. The field's length limit
// (EM_LIMITTEXT) is what the keyboard may type: a paste cut to it would
// turn "120" minutes into 12, a value ten times too small that looks valid.
// A field that reads its pastes whole hands the whole pasted text to its own
// rule (its change notification, or its check on Ok), which caps or refuses it.
#pragma once
#include <windows.h>

#include <string>

// What a paste puts into a one-line number field: the clipboard's first line
// (as the edit itself takes it), without the blanks and tabs around it, which
// no number has: " 45" pastes 45, blanks alone paste nothing.
std::string pastedFieldText(const char* clipboard);

// From now on a paste into the one-line edit field (WM_PASTE, Ctrl+V,
// Shift+Insert, its context menu) replaces its selection with pastedFieldText
// of the clipboard, whatever its length limit or width, and reports EN_CHANGE
// as a typed key does. Typing is left to the field as it was.
void readPastesWhole(HWND field);

// The whole text of a window, however long (a paste may bring more than the
// field's limit).
std::string wholeWindowText(HWND window);
