/*
 * Carries out the driver's commands on the program's ordinary dialogs. Each command finds its
 * dialog through waitDialog, using --dialog or --dialog-prefix, then reads or acts on a control
 * picked by its numeric id. Commands that only read take the dialog as it is. Commands that act go
 * through openControl, which refuses a control the operator could not use at that moment. Changes
 * go over as the messages the operator's mouse and keys would bring, through postToProgram or
 * sendToProgram with the timeout. A notification that setting a control's state by message does
 * not send is posted to the parent here. Output goes to out as name=value lines.
 */
#include "dialog_commands.h"
#include "dialog_windows.h"
#include "program_idle.h"
#include "text_out.h"
#include <stdlib.h>

namespace {
// Puts the window's text in quotes, escaped so that it stays on one line of a message.
std::string quoted(HWND window) { return "\"" + escapeLine(toUtf8(windowText(window))) + "\""; }

// Compares class names without regard to case.
bool isClass(HWND window, const wchar_t *name) { return _wcsicmp(windowClass(window).c_str(), name) == 0; }

struct Dialog {
  HWND window = NULL;
  HWND main = NULL;
};

int openDialog(const Options &o, Dialog &d) {
  std::string problem;
  d.window = waitDialog(o, problem);
  if (!d.window) return fail(problem);
  d.main = mainWindow(o);
  return 0;
}

// A control the operator could use now: shown, enabled, in an enabled dialog.
int usableControl(const Dialog &d, const std::string &id, HWND &control) {
  std::string problem;
  control = controlOf(d.window, id, problem);
  if (!control) return fail(problem);
  if (!acceptsInput(d.window, problem)) return fail(problem);
  if (!IsWindowVisible(control)) return fail("control " + id + " " + quoted(control) + " is hidden");
  if (!IsWindowEnabled(control)) return fail("control " + id + " " + quoted(control) + " is disabled");
  return 0;
}

// For a command on one control: its arguments (the control id first, then
// arguments - 1 more) checked, the dialog found, then the control, usable.
int openControl(const Options &o, size_t arguments, const char *usage, Dialog &d, HWND &control) {
  if (o.args.size() != arguments + 1) return usageError(usage);
  if (int r = openDialog(o, d)) return r;
  return usableControl(d, o.args[1], control);
}

int post(const Options &o, const Dialog &d, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::string problem;
  if (!postToProgram(d.main, window, message, wParam, lParam, o.timeout, problem)) return fail(problem);
  return 0;
}

// The window rectangle is in screen coordinates, and the client rectangle starts at 0,0.
// client_origin is the client area's top-left corner on screen. The owner lines stay empty when
// the dialog has no owner.
int cmdDialog(const Options &o) {
  Dialog d;
  if (int r = openDialog(o, d)) return r;
  RECT w, client;
  GetWindowRect(d.window, &w);
  GetClientRect(d.window, &client);
  POINT origin = {0, 0};
  ClientToScreen(d.window, &origin);
  HWND owner = GetWindow(d.window, GW_OWNER);
  char text[300];
  snprintf(text, sizeof text, "enabled=%d\nwindow=%s\nclient=%s\nclient_origin=%ld,%ld\n",
           IsWindowEnabled(d.window) ? 1 : 0, rectText(w).c_str(), rectText(client).c_str(), (long)origin.x,
           (long)origin.y);
  out("caption=" + escapeLine(toUtf8(windowText(d.window))) + "\n" + text +
      "owner=" + (owner ? escapeLine(toUtf8(windowText(owner))) : "") + "\n" +
      "owner_class=" + (owner ? toUtf8(windowClass(owner)) : "") + "\n" +
      "owner_enabled=" + (owner ? (IsWindowEnabled(owner) ? "1" : "0") : "") + "\n");
  return 0;
}

// A name is required because, without one, findDialog matches any enabled dialog.
int cmdDialogGone(const Options &o) {
  if (!dialogGiven(o)) return usageError("dialog-gone needs --dialog or --dialog-prefix");
  if (waitUntil(o.timeout, [&] { return findDialog(o) == NULL; })) return 0;
  return fail(dialogName(o) + " is still open after " + seconds(o.timeout));
}

int cmdControls(const Options &o) {
  Dialog d;
  if (int r = openDialog(o, d)) return r;
  std::string lines;
  // args[0] chooses the form. dlg-controls lists every child window in order. dlg-control lists
  // only the given ids and stops at the first unknown one, before printing anything.
  if (o.args[0] == "dlg-controls") {
    for (HWND child = GetWindow(d.window, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      lines += controlLine(child, d.window);
  } else {
    if (o.args.size() < 2) return usageError("dlg-control needs ids");
    for (size_t i = 1; i < o.args.size(); i++) {
      std::string problem;
      HWND control = controlOf(d.window, o.args[i], problem);
      if (!control) return fail(problem);
      lines += controlLine(control, d.window);
    }
  }
  out(lines);
  return 0;
}

// A wait only reads: unlike the commands that act, it takes a dialog that a
// message box has disabled for the while.
int cmdWaitText(const Options &o) {
  // The expected text is unescaped and made wide, then compared exactly on each poll. now keeps
  // the last text read, for the failure message.
  if (o.args.size() != 3) return usageError("dlg-wait-text needs a control id and a text");
  Dialog d;
  if (int r = openDialog(o, d)) return r;
  std::string problem;
  HWND control = controlOf(d.window, o.args[1], problem);
  if (!control) return fail(problem);
  const std::wstring wanted = fromUtf8(unescape(o.args[2]));
  std::wstring now;
  if (waitUntil(o.timeout, [&] { return (now = windowText(control)) == wanted; })) return 0;
  return fail("control " + o.args[1] + " of " + dialogName(o) + " after " + seconds(o.timeout) + ": expected [" +
              escapeLine(toUtf8(wanted)) + "], got [" + escapeLine(toUtf8(now)) + "]");
}

// Whether control is a list box or a combo box (combo says which).
bool listKindOf(HWND control, bool &combo) {
  // ComboLBox is the drop-down list of a combo box. It is handled with the list box messages, so
  // combo stays false for it.
  combo = isClass(control, L"ComboBox");
  return combo || isClass(control, L"ListBox") || isClass(control, L"ComboLBox");
}

bool multiSelect(HWND list) { return (GetWindowLongW(list, GWL_STYLE) & (LBS_MULTIPLESEL | LBS_EXTENDEDSEL)) != 0; }

int cmdItems(const Options &o) {
  if (o.args.size() != 2) return usageError("dlg-items needs one control id");
  Dialog d;
  if (int r = openDialog(o, d)) return r;
  std::string problem;
  HWND control = controlOf(d.window, o.args[1], problem);
  if (!control) return fail(problem);
  bool combo;
  if (!listKindOf(control, combo)) return fail("control " + o.args[1] + " is no list box or combo box");
  int count = (int)askWindow(control, combo ? CB_GETCOUNT : LB_GETCOUNT);
  std::string selected;
  // A multi-select list reports every selected index joined by commas, for example 0,3. It reports
  // -1 when none is selected, as a single-selection list does.
  if (!combo && multiSelect(control)) {
    for (int i = 0; i < count; i++)
      if (askWindow(control, LB_GETSEL, i) > 0) selected += (selected.empty() ? "" : ",") + std::to_string(i);
    if (selected.empty()) selected = "-1";
  } else {
    selected = std::to_string((int)askWindow(control, combo ? CB_GETCURSEL : LB_GETCURSEL));
  }
  std::string lines = "count=" + std::to_string(count) + "\nselected=" + selected + "\n";
  for (int i = 0; i < count; i++) lines += "item=" + escapeLine(listItemText(control, combo, i)) + "\n";
  out(lines);
  return 0;
}

int cmdSetText(const Options &o) {
  Dialog d;
  HWND control;
  if (int r = openControl(o, 2, "dlg-set-text needs a control id and a text", d, control)) return r;
  std::wstring text = fromUtf8(unescape(o.args[2]));
  std::string problem;
  if (!sendToProgram(d.main, control, WM_SETTEXT, 0, (LPARAM)text.c_str(), o.timeout, problem)) return fail(problem);
  return 0;
}

// As the operator pastes over a field's whole text: the text put on the
// clipboard, the field's text selected, then WM_PASTE. The field's
// digits-only style does not apply (it stops keys only).
bool putOnClipboard(const std::wstring &text) {
  // The memory holds the text with its closing null. Once SetClipboardData accepts it, the
  // clipboard owns it, so it is freed here only when opening or setting fails.
  HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(wchar_t));
  if (!memory) return false;
  memcpy(GlobalLock(memory), text.c_str(), (text.size() + 1) * sizeof(wchar_t));
  GlobalUnlock(memory);
  if (!OpenClipboard(NULL)) {
    GlobalFree(memory);
    return false;
  }
  // EmptyClipboard also makes this call the clipboard's owner before the new text is put there.
  EmptyClipboard();
  const bool put = SetClipboardData(CF_UNICODETEXT, memory) != NULL;
  if (!put) GlobalFree(memory);
  CloseClipboard();
  return put;
}

int cmdPaste(const Options &o) {
  Dialog d;
  HWND control;
  if (int r = openControl(o, 2, "dlg-paste needs a control id and a text", d, control)) return r;
  if (!isClass(control, L"Edit")) return fail("control " + o.args[1] + " is no edit field");
  if (!putOnClipboard(fromUtf8(unescape(o.args[2])))) return fail("cannot put the text on the clipboard");
  std::string problem;
  // A selection from 0 to -1 covers the field's whole text, so the paste replaces it rather than
  // inserting into it.
  if (!sendToProgram(d.main, control, EM_SETSEL, 0, -1, o.timeout, problem)) return fail(problem);
  // Sent: a box the paste opens keeps the handler waiting, as for a typed key.
  if (!sendToProgram(d.main, control, WM_PASTE, 0, 0, o.timeout, problem)) return fail(problem);
  return 0;
}

// The text the next Ctrl+V, Shift+Insert or context menu Paste brings.
int cmdClipboard(const Options &o) {
  if (o.args.size() != 2) return usageError("clipboard needs one text");
  if (!putOnClipboard(fromUtf8(unescape(o.args[1])))) return fail("cannot put the text on the clipboard");
  return 0;
}

int cmdClick(const Options &o) {
  Dialog d;
  HWND control;
  if (int r = openControl(o, 1, "dlg-click needs one control id", d, control)) return r;
  // BM_CLICK is posted, so a box the click opens does not hold up the command.
  if (!isClass(control, L"Button")) return fail("control " + o.args[1] + " is no button");
  return post(o, d, control, BM_CLICK, 0, 0);
}

int cmdCheck(const Options &o) {
  const char *usage = "dlg-check needs a control id and the state 0, 1 or 2";
  int wanted = -1;
  // The state is checked before the dialog is searched for. A wrong count of arguments is reported
  // by openControl with the same usage text.
  if (o.args.size() == 3 && (!parseId(o.args[2], wanted) || wanted < 0 || wanted > 2)) return usageError(usage);
  Dialog d;
  HWND control;
  if (int r = openControl(o, 2, usage, d, control)) return r;
  if (!isClass(control, L"Button")) return fail("control " + o.args[1] + " is no button");
  LONG type = GetWindowLongW(control, GWL_STYLE) & BS_TYPEMASK;
  // A click on a checked radio button leaves it checked, so asking for 0 there fails at once.
  if (wanted == 0 && (type == BS_RADIOBUTTON || type == BS_AUTORADIOBUTTON) && askWindow(control, BM_GETCHECK) != 0)
    return fail("a radio button is unchecked by checking another one of its group, not by a click on it");
  // As the operator does: click until the box shows the state (a three-state
  // box takes up to two clicks).
  for (int clicks = 0; clicks < 3; clicks++) {
    if (askWindow(control, BM_GETCHECK) == wanted) return 0;
    if (int r = post(o, d, control, BM_CLICK, 0, 0)) return r;
  }
  if (askWindow(control, BM_GETCHECK) == wanted) return 0;
  return fail("clicking control " + o.args[1] + " " + quoted(control) + " does not give the state " + o.args[2]);
}

int cmdSelect(const Options &o) {
  // With --text, the control id is the only argument. Without it, the index must lie between 0 and
  // count - 1.
  bool byText = o.has("--text");
  Dialog d;
  HWND control;
  if (int r = openControl(o, byText ? 1 : 2, "dlg-select needs a control id and an index, or --text T", d, control))
    return r;
  bool combo;
  if (!listKindOf(control, combo)) return fail("control " + o.args[1] + " is no list box or combo box");
  int count = (int)askWindow(control, combo ? CB_GETCOUNT : LB_GETCOUNT), index = -1;
  if (byText) {
    std::string wanted = unescape(o.value("--text"));
    index = findListItem(control, combo, wanted);
    if (index < 0) return fail("control " + o.args[1] + " has no item \"" + escapeLine(wanted) + "\"");
  } else if (!parseId(o.args[2], index) || index < 0 || index >= count) {
    return fail("control " + o.args[1] + " has " + std::to_string(count) + " items, no item " + o.args[2]);
  }
  int id = GetDlgCtrlID(control);
  HWND parent = GetParent(control);
  // The selection is set, then the parent hears of it as from the operator's
  // keyboard: one CBN_SELCHANGE, or LBN_SELCHANGE (LBN_DBLCLK with --double)
  // from a list that notifies.
  if (combo) {
    askWindow(control, CB_SETCURSEL, index);
    return post(o, d, parent, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), (LPARAM)control);
  }
  if (multiSelect(control)) {
    // A -1 index clears every selection. Then only the wanted item is selected and the caret put
    // on it, so the list ends with a single selection.
    askWindow(control, LB_SETSEL, FALSE, -1);
    askWindow(control, LB_SETSEL, TRUE, index);
    askWindow(control, LB_SETCARETINDEX, index);
  } else {
    askWindow(control, LB_SETCURSEL, index);
  }
  // A list without LBS_NOTIFY sends its parent nothing, so nothing is posted for it.
  if (!(GetWindowLongW(control, GWL_STYLE) & LBS_NOTIFY)) return 0;
  if (int r = post(o, d, parent, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), (LPARAM)control)) return r;
  if (o.has("--double")) return post(o, d, parent, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), (LPARAM)control);
  return 0;
}

int cmdClose(const Options &o) {
  Dialog d;
  if (int r = openDialog(o, d)) return r;
  std::string problem;
  // The close box of a disabled or hidden dialog cannot be used, so such a dialog is refused.
  if (!acceptsInput(d.window, problem)) return fail(problem);
  // What the close box of the frame sends.
  return post(o, d, d.window, WM_SYSCOMMAND, SC_CLOSE, 0);
}
} // namespace

// dlg-controls and dlg-control share cmdControls, which tells them apart by args[0].
bool runDialogCommand(const Options &o, int *status) {
  static const DriverCommand COMMANDS[] = {
      {"dialog", cmdDialog},         {"dialog-gone", cmdDialogGone}, {"dlg-controls", cmdControls},
      {"dlg-control", cmdControls},  {"dlg-items", cmdItems},        {"dlg-set-text", cmdSetText},
      {"dlg-click", cmdClick},       {"dlg-check", cmdCheck},        {"dlg-select", cmdSelect},
      {"dlg-close", cmdClose},       {"dlg-wait-text", cmdWaitText}, {"dlg-paste", cmdPaste},
      {"clipboard", cmdClipboard},
  };
  return runListedCommand(COMMANDS, o, status);
}
