/*
 * Finds the program's dialogs and their controls, and reads them, for the driver commands. A
 * dialog is a shown top-level window of class #32770 in the program's process. It is chosen by
 * exact caption with --dialog, by the start of its caption with --dialog-prefix, or otherwise as
 * the first enabled one. waitDialog repeats that search until the timeout and, on failure, lists
 * the dialogs that are open. askWindow sends the reading messages: it gives up after 5 seconds or
 * on a hung window and then returns -1, so a count of -1 makes the loops here run zero times.
 */
#include "dialog_windows.h"
#include "program_idle.h"
#include "text_out.h"
#include <vector>

bool dialogGiven(const Options &o) { return o.has("--dialog") || o.has("--dialog-prefix"); }

// Gives the dialog's name as used in messages. A prefix is shown with ... after it.
std::string dialogName(const Options &o) {
  if (o.has("--dialog")) return "dialog \"" + o.value("--dialog") + "\"";
  if (o.has("--dialog-prefix")) return "dialog \"" + o.value("--dialog-prefix") + "...\"";
  return "enabled dialog";
}

static std::vector<HWND> dialogsOf(DWORD processId) { return shownTopWindows(processId, L"#32770"); }

// A process of 0, when the program is not found, gives NULL at once. When both options are given,
// --dialog wins over --dialog-prefix. The first match in dialogsOf's order is taken.
HWND findDialog(const Options &o) {
  DWORD process = programProcess(o);
  if (!process) return NULL;
  std::wstring exact = fromUtf8(o.value("--dialog")), prefix = fromUtf8(o.value("--dialog-prefix"));
  for (HWND dialog : dialogsOf(process)) {
    std::wstring caption = windowText(dialog);
    if (o.has("--dialog") ? caption == exact
                          : o.has("--dialog-prefix") ? caption.compare(0, prefix.size(), prefix) == 0
                                                     : IsWindowEnabled(dialog) != FALSE)
      return dialog;
  }
  return NULL;
}

std::string openDialogs(DWORD processId) {
  std::string lines;
  for (HWND dialog : dialogsOf(processId)) {
    HWND owner = GetWindow(dialog, GW_OWNER);
    lines += "  \"" + escapeLine(toUtf8(windowText(dialog))) + "\"" + (IsWindowEnabled(dialog) ? "" : " (disabled)") +
             (owner ? " owned by \"" + escapeLine(toUtf8(windowText(owner))) + "\"" : " without owner") + "\n";
  }
  return lines.empty() ? "  none\n" : lines;
}

// The problem text tells apart a program that cannot be found from a dialog that did not appear.
HWND waitDialog(const Options &o, std::string &problem) {
  HWND dialog = NULL;
  if (waitUntil(o.timeout, [&] { return (dialog = findDialog(o)) != NULL; })) return dialog;
  DWORD process = programProcess(o);
  problem = process ? "no " + dialogName(o) + " within " + seconds(o.timeout) + "; the program's dialogs:\n" +
                          openDialogs(process)
                    : describeTarget(o);
  return NULL;
}

// Without a dialog option, the target is the program's main window.
HWND targetWindow(const Options &o, std::string &problem) {
  if (dialogGiven(o)) return waitDialog(o, problem);
  HWND main = mainWindow(o);
  if (!main) problem = describeTarget(o);
  return main;
}

HWND controlOf(HWND window, const std::string &id, std::string &problem) {
  int number;
  if (!parseId(id, number)) {
    problem = "bad control id " + id;
    return NULL;
  }
  HWND control = GetDlgItem(window, number);
  if (!control) problem = "\"" + escapeLine(toUtf8(windowText(window))) + "\" has no control " + id;
  return control;
}

// The root is checked, so for a control this is its dialog.
bool acceptsInput(HWND window, std::string &problem) {
  HWND top = GetAncestor(window, GA_ROOT);
  if (IsWindowEnabled(top) && IsWindowVisible(top)) return true;
  problem = "\"" + escapeLine(toUtf8(windowText(top))) + "\" is " + (IsWindowVisible(top) ? "disabled" : "hidden") +
            "; the program's dialogs:\n" + openDialogs(processOf(top));
  return false;
}

LRESULT askWindow(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  DWORD_PTR result = 0;
  if (!SendMessageTimeoutW(window, message, wParam, lParam, SMTO_ABORTIFHUNG, 5000, &result)) return -1;
  return (LRESULT)result;
}

std::string listItemText(HWND control, bool combo, int index) {
  // The length does not count the null, so one more character is allocated, and got is the number
  // of characters copied. A failed message, or the lists' -1 error, gives an empty text.
  LRESULT length = askWindow(control, combo ? CB_GETLBTEXTLEN : LB_GETTEXTLEN, index);
  if (length < 0) return "";
  std::wstring text(length + 1, L'\0');
  LRESULT got = askWindow(control, combo ? CB_GETLBTEXT : LB_GETTEXT, index, (LPARAM)&text[0]);
  return got < 0 ? "" : toUtf8(text.substr(0, got));
}

// Returns the first item whose whole text is equal to text, or -1 when none is.
int findListItem(HWND control, bool combo, const std::string &text) {
  int count = (int)askWindow(control, combo ? CB_GETCOUNT : LB_GETCOUNT);
  for (int i = 0; i < count; i++)
    if (listItemText(control, combo, i) == text) return i;
  return -1;
}

// The dialog is brought to the foreground first, waiting up to 2 seconds, and the result of that
// wait is not checked. With lParam TRUE, WM_NEXTDLGCTL takes wParam as the control, so the dialog
// moves focus itself, as it does for Tab.
bool focusDialogControl(HWND main, HWND dialog, HWND control, double seconds, std::string &problem) {
  if (GetForegroundWindow() != dialog) {
    SetForegroundWindow(dialog);
    waitUntil(2, [&] { return GetForegroundWindow() == dialog; });
  }
  return postToProgram(main, dialog, WM_NEXTDLGCTL, (WPARAM)control, TRUE, seconds, problem);
}
