/*
 * Drives the program's colour chooser, font chooser and print dialog from outside. Each command
 * first finds its dialog with find. It then prints what the dialog shows before any change,
 * applies the options by sent or posted messages or typed characters, and ends in finish. A
 * Chooser holds the dialog's name for messages and its kind for findBox, plus the dialog and main
 * windows that find fills in; every later step needs those handles. Each step returns 0 when it
 * succeeds, and the first nonzero status ends the command.
 */
#include "common_dialogs.h"
#include "dialog_windows.h"
#include "program_idle.h"
#include "real_input.h"
#include "text_out.h"
#include <colordlg.h>
#include <dlgs.h>
#include <stdio.h>
#include <stdlib.h>

namespace {
struct Chooser {
  const char *name;
  BoxKind kind;
  HWND window = NULL;
  HWND main = NULL;
};

// args[0] is the command word, so exactly one more word is allowed. The chooser is searched for in
// the program's process until the timeout. The main window is looked up only once the chooser is
// there.
int find(const Options &o, Chooser &c) {
  if (o.args.size() != 2 || (o.args[1] != "ok" && o.args[1] != "cancel" && o.args[1] != "none"))
    return usageError(std::string(c.name) + " needs ok, cancel or none");
  if (!waitUntil(o.timeout, [&] { return (c.window = findBox(programProcess(o), c.kind)) != NULL; }))
    return fail(std::string("no ") + c.name + " within " + seconds(o.timeout));
  c.main = mainWindow(o);
  return 0;
}

// Turns a false from postToProgram into the command's failure status, with the reason it gave.
int post(const Options &o, const Chooser &c, HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  std::string problem;
  if (!postToProgram(c.main, window, message, wParam, lParam, o.timeout, problem)) return fail(problem);
  return 0;
}

// The UTF-8 argument is made wide first, because the WM_SETTEXT here passes a wchar_t pointer. The
// string must outlive the send.
int setText(const Options &o, const Chooser &c, HWND control, const std::string &text) {
  std::wstring wide = fromUtf8(text);
  std::string problem;
  if (!sendToProgram(c.main, control, WM_SETTEXT, 0, (LPARAM)wide.c_str(), o.timeout, problem)) return fail(problem);
  return 0;
}

// A button that is missing or disabled is refused before any message is sent, since the operator
// could not press it either.
int click(const Options &o, const Chooser &c, int id) {
  HWND button = GetDlgItem(c.window, id);
  if (!button || !IsWindowEnabled(button))
    return fail(std::string(c.name) + ": button " + std::to_string(id) + " cannot be pressed");
  return post(o, c, button, BM_CLICK, 0, 0);
}

// The button of the action; the chooser must then close. A box it opens
// instead (a refused font size) is left for the test to read and answer.
int finish(const Options &o, const Chooser &c) {
  // With none, the chooser stays open with the options applied, so later commands can still work
  // on it.
  if (o.args[1] == "none") return 0;
  if (int r = click(o, c, o.args[1] == "ok" ? IDOK : IDCANCEL)) return r;
  // The wait also ends as soon as a message box shows in the chooser's process, so a refusal is
  // caught without waiting out the whole timeout.
  bool gone = waitUntil(o.timeout, [&] {
    return !IsWindow(c.window) || !IsWindowVisible(c.window) || findBox(processOf(c.window), BOX_MESSAGE);
  });
  // gone is tested again because the wait may have ended on a box while the chooser stayed up.
  if (gone && (!IsWindow(c.window) || !IsWindowVisible(c.window))) return 0;
  HWND box = findBox(processOf(c.window), BOX_MESSAGE);
  if (box)
    return fail(std::string(c.name) + " refused " + o.args[1] + " with a box (left open): " +
                escapeLine(toUtf8(windowText(GetDlgItem(box, 0xFFFF)))));
  return fail(std::string(c.name) + " still open after pressing " + o.args[1]);
}

// %c catches anything after the third number. For example, "1,2,3x" fills four fields and is
// refused, while "10,20,30" fills three and gives RGB(10,20,30). A value below 0 or above 255 is
// refused too.
bool parseRgb(const std::string &text, COLORREF &color) {
  int r, g, b;
  char extra;
  if (sscanf(text.c_str(), "%d,%d,%d%c", &r, &g, &b, &extra) != 3 || r < 0 || g < 0 || b < 0 || r > 255 ||
      g > 255 || b > 255)
    return false;
  color = RGB(r, g, b);
  return true;
}

// Uses the same R,G,B form that --rgb and --color take, so a printed colour can be given back
// unchanged.
std::string rgbText(COLORREF color) {
  char text[32];
  snprintf(text, sizeof text, "%d,%d,%d", GetRValue(color), GetGValue(color), GetBValue(color));
  return text;
}

std::string controlText(const Chooser &c, int id) { return escapeLine(toUtf8(windowText(GetDlgItem(c.window, id)))); }

// --rgb is checked before the search, so a bad value fails at once instead of after waiting for
// the chooser.
int colorDialog(const Options &o) {
  Chooser c = {"colour chooser", BOX_COLOR_CHOOSER};
  COLORREF wanted = 0;
  if (o.has("--rgb") && !parseRgb(o.value("--rgb"), wanted)) return usageError("--rgb takes R,G,B (0..255)");
  if (int r = find(o, c)) return r;
  // The red, green and blue fields are only filled in the opened-out chooser.
  if (!IsWindowVisible(GetDlgItem(c.window, COLOR_RAINBOW)))
    if (int r = click(o, c, COLOR_MIX)) return r;
  // The printed values are the chooser's own, taken before any option changes them.
  out("rgb=" + controlText(c, COLOR_RED) + "," + controlText(c, COLOR_GREEN) + "," + controlText(c, COLOR_BLUE) + "\n");
  if (o.has("--rgb")) {
    const int fields[3] = {COLOR_RED, COLOR_GREEN, COLOR_BLUE};
    const int values[3] = {GetRValue(wanted), GetGValue(wanted), GetBValue(wanted)};
    for (int i = 0; i < 3; i++)
      if (int r = setText(o, c, GetDlgItem(c.window, fields[i]), std::to_string(values[i]))) return r;
  }
  // Done after the fields are set, so the colour it adds is the one just typed.
  if (o.has("--add-custom"))
    if (int r = click(o, c, COLOR_ADD)) return r;
  return finish(o, c);
}

// The font chooser's boxes take their text typed into their field (the
// field of a combo box reports no change for WM_SETTEXT): the box then
// selects the matching item and tells the chooser.
int typeInBox(const Options &o, const Chooser &c, int box, const std::string &text, bool mustMatch) {
  // With mustMatch, a text the list lacks fails before anything is typed. Focus is moved to the
  // box through the dialog, and the characters are typed as keys. The wait for idle lets the
  // chooser handle every key before the next step reads or sets anything.
  HWND combo = GetDlgItem(c.window, box);
  if (mustMatch && findListItem(combo, true, text) < 0)
    return fail(std::string(c.name) + " offers no \"" + escapeLine(text) + "\"");
  std::string problem;
  if (!focusDialogControl(c.main, c.window, combo, o.timeout, problem)) return fail(problem);
  typeCharacters(fromUtf8(text));
  if (!waitProgramIdle(c.main ? c.main : c.window, o.timeout, problem)) return fail(problem);
  return 0;
}

// When no item is selected (index -1, which is also what a failed ask returns), the box's field
// text is given instead.
std::string selectedText(const Chooser &c, int box) {
  HWND combo = GetDlgItem(c.window, box);
  int index = (int)askWindow(combo, CB_GETCURSEL);
  return index < 0 ? escapeLine(toUtf8(windowText(combo))) : escapeLine(listItemText(combo, true, index));
}

// An absent option means no change. A box already in the wanted state is not clicked, since a
// click would turn it over.
int setCheck(const Options &o, const Chooser &c, const char *option, int id) {
  if (!o.has(option)) return 0;
  std::string v = o.value(option);
  if (v != "0" && v != "1") return usageError(std::string(option) + " takes 0 or 1");
  if (askWindow(GetDlgItem(c.window, id), BM_GETCHECK) == atoi(v.c_str())) return 0;
  return click(o, c, id);
}

// The colour box's item data hold COLORREF values. The printed color is the selected item's
// colour, or empty when none is selected.
int fontDialog(const Options &o) {
  Chooser c = {"font chooser", BOX_FONT_CHOOSER};
  COLORREF wanted = 0;
  if (o.has("--color") && !parseRgb(o.value("--color"), wanted)) return usageError("--color takes R,G,B (0..255)");
  if (int r = find(o, c)) return r;
  HWND colors = GetDlgItem(c.window, cmb4);
  int colorIndex = (int)askWindow(colors, CB_GETCURSEL);
  out("face=" + selectedText(c, cmb1) + "\nstyle=" + selectedText(c, cmb2) + "\nsize=" + controlText(c, cmb3) +
      "\nstrikeout=" + std::to_string((int)askWindow(GetDlgItem(c.window, chx1), BM_GETCHECK)) +
      "\nunderline=" + std::to_string((int)askWindow(GetDlgItem(c.window, chx2), BM_GETCHECK)) +
      "\ncolor=" + (colorIndex < 0 ? "" : rgbText((COLORREF)askWindow(colors, CB_GETITEMDATA, colorIndex))) + "\n");
  // The face first: choosing it refills the styles and sizes.
  if (o.has("--face"))
    if (int r = typeInBox(o, c, cmb1, o.value("--face"), true)) return r;
  // The style is set after the face, whose choice refills this list.
  if (o.has("--style"))
    if (int r = typeInBox(o, c, cmb2, o.value("--style"), true)) return r;
  // Any size can be typed; the chooser checks it against its limits on OK.
  if (o.has("--size"))
    if (int r = typeInBox(o, c, cmb3, o.value("--size"), false)) return r;
  if (int r = setCheck(o, c, "--strikeout", chx1)) return r;
  if (int r = setCheck(o, c, "--underline", chx2)) return r;
  // The match is on item data, not on text. For example, --color 255,0,0 finds the item whose data
  // is RGB(255,0,0). CB_SETCURSEL changes the box silently, so CBN_SELCHANGE is posted for the
  // chooser to take the new colour.
  if (o.has("--color")) {
    int count = (int)askWindow(colors, CB_GETCOUNT), index = -1;
    for (int i = 0; i < count && index < 0; i++)
      if ((COLORREF)askWindow(colors, CB_GETITEMDATA, i) == wanted) index = i;
    if (index < 0) return fail("the font chooser offers no colour " + o.value("--color"));
    askWindow(colors, CB_SETCURSEL, index);
    if (int r = post(o, c, c.window, WM_COMMAND, MAKEWPARAM(cmb4, CBN_SELCHANGE), (LPARAM)colors)) return r;
  }
  return finish(o, c);
}

// The printer is matched by its exact list text, and the change is told to the dialog by a posted
// CBN_SELCHANGE.
int printDialog(const Options &o) {
  Chooser c = {"print dialog", BOX_PRINT_DIALOG};
  if (int r = find(o, c)) return r;
  out("printer=" + selectedText(c, cmb4) + "\ncopies=" + controlText(c, edt3) + "\n");
  if (o.has("--printer")) {
    HWND printers = GetDlgItem(c.window, cmb4);
    int index = findListItem(printers, true, o.value("--printer"));
    if (index < 0) return fail("the print dialog offers no printer \"" + o.value("--printer") + "\"");
    askWindow(printers, CB_SETCURSEL, index);
    if (int r = post(o, c, c.window, WM_COMMAND, MAKEWPARAM(cmb4, CBN_SELCHANGE), (LPARAM)printers)) return r;
  }
  if (o.has("--copies"))
    if (int r = setText(o, c, GetDlgItem(c.window, edt3), o.value("--copies"))) return r;
  return finish(o, c);
}
} // namespace

// The command word is looked up in COMMANDS by runListedCommand. A false return means the word is
// none of these three.
bool runCommonDialogCommand(const Options &o, int *status) {
  static const DriverCommand COMMANDS[] = {
      {"color-dialog", colorDialog}, {"font-dialog", fontDialog}, {"print-dialog", printDialog}};
  return runListedCommand(COMMANDS, o, status);
}
