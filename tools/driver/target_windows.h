// Finding and reading the windows of the program under test from the
// driver's process: the main window, its controls, message boxes and file
// choosers.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

struct WindowTarget {
  std::wstring className = L"classeF";
  std::wstring title;       // empty: any title
  bool classGiven = false;  // only --title given: any class
};

HWND findMainWindow(const WindowTarget &target);
DWORD processOf(HWND window);
std::wstring windowText(HWND window);
std::wstring windowClass(HWND window);
// Polls every 50 ms until found() is true or the seconds are over.
bool waitUntil(double seconds, const std::function<bool()> &found);

// The visible top-level windows of that class of the process, from the top
// of the z-order down.
std::vector<HWND> shownTopWindows(DWORD processId, const wchar_t *className);

enum BoxKind { BOX_MESSAGE, BOX_FILE_CHOOSER, BOX_COLOR_CHOOSER, BOX_FONT_CHOOSER, BOX_PRINT_DIALOG };
// The topmost visible dialog of that kind owned by processId; with processId 0,
// of any process other than the driver's and the desktop's.
HWND findBox(DWORD processId, BoxKind kind);
// Names of the visible standard buttons of a message box: "yes,no,cancel".
std::string boxButtons(HWND box);
// IDOK.. for "ok", "cancel", "yes", ...; 0 when unknown.
int buttonId(const std::string &name);
