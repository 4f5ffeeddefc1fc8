// Which window of the program a command acts on: its main window, or one of
// its dialogs ("#32770" top-level windows of its process) chosen by caption.
#pragma once
#include <windows.h>
#include <string>
#include "driver_options.h"

// --dialog CAPTION (exact) or --dialog-prefix TEXT; without either, the
// program's foremost enabled dialog. Waits up to --timeout. On failure
// returns NULL and says why in problem (the dialogs that are open).
HWND waitDialog(const Options &o, std::string &problem);
// The main window, or the dialog when --dialog / --dialog-prefix is given.
HWND targetWindow(const Options &o, std::string &problem);
bool dialogGiven(const Options &o);
// "caption" (or "caption" prefix) of the dialog asked for, for messages.
std::string dialogName(const Options &o);
// The matching dialog now, without waiting.
HWND findDialog(const Options &o);
// One line per open dialog of the process: caption, enabled, owner.
std::string openDialogs(DWORD processId);
// The child control ID of a window, checked to exist.
HWND controlOf(HWND window, const std::string &id, std::string &problem);
// Input reaches a window only when its top-level window is enabled (no modal
// window of the program over it): false with the reason otherwise.
bool acceptsInput(HWND window, std::string &problem);

// SendMessage to a window of the program, -1 when it does not answer in 5 s.
LRESULT askWindow(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
// Text of item index of a list box (combo false) or combo box (combo true).
std::string listItemText(HWND control, bool combo, int index);
// The index of the item with exactly that text, -1 when there is none.
int findListItem(HWND control, bool combo, const std::string &text);
// Gives control the keyboard focus the way Tab does (an edit, also the edit
// of a combo box, then has its text selected) and brings the dialog to the
// front, so that typed keys reach the control.
bool focusDialogControl(HWND main, HWND dialog, HWND control, double seconds, std::string &problem);
