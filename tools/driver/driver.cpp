// driver.exe: drives the program under test from outside, for the end-to-end
// tests. One command per run (or a batch of them); exit 0 on success, 1 with a
// message on stderr when a check fails or a wait times out, 2 on a usage error.
#include <windows.h>
#include <fcntl.h>
#include <io.h>
#include <stdio.h>
#include <algorithm>
#include <stdlib.h>
#include <map>
#include <string>
#include <vector>
#include "driver_options.h"
#include "batch_words.h"
#include "common_dialogs.h"
#include "dialog_commands.h"
#include "input_commands.h"
#include "popup_menus.h"
#include "printer_setup.h"
#include "scroll_commands.h"
#include "window_shot.h"
#include "probe_client.h"
#include "probe_protocol.h"
#include "target_windows.h"
#include "text_out.h"

// Printed whole to stderr after every usage error, and to stdout by "driver help". Each option
// named here must also appear in one of parseOptions' two tables, or parseOptions rejects it as
// unknown.
static const char USAGE[] =
    "usage: driver COMMAND [ARGS] [OPTIONS]\n"
    "Texts are printed in UTF-8. In one-line fields \\, CR, LF and TAB are written \\\\ \\r \\n \\t.\n"
    "Main window: class classeF, or --class C and/or --title T.\n"
    "\n"
    "  wait-window [--visible]      wait for the main window, print its handle\n"
    "  window-state                 title, visible, zoomed, iconic, window and client rectangles, screen size,\n"
    "                               foreground (1: the main window is the foreground window)\n"
    "  command ID                   post WM_COMMAND ID to the main window\n"
    "  send-command ID              send WM_COMMAND ID, return once handled\n"
    "  click ID                     post BM_CLICK to the main window's control ID\n"
    "  control ID...                one line per control: id class rect (parent client coordinates),\n"
    "                               visible, enabled, style, check state, text\n"
    "  controls                     the same for every child window of the main window\n"
    "  msgbox [--raw-text]          wait for a message box of the program; print caption, text, icon\n"
    "                               (none/error/warning/question/information/other), buttons;\n"
    "                               --raw-text prints the text alone, unescaped\n"
    "  answer BUTTON [checks]       wait for a message box, check it, press BUTTON\n"
    "                               (ok/cancel/yes/no/abort/retry/ignore/close/tryagain/continue)\n"
    "      --expect-text S          exact text, with \\n \\r \\t \\\\ escapes\n"
    "      --expect-text-file F     exact text, the bytes of file F (UTF-8)\n"
    "      --expect-caption S       exact caption\n"
    "      --expect-icon K          icon kind\n"
    "      --expect-buttons LIST    buttons left to right, e.g. yes,no,cancel\n"
    "      --expect-topmost         the box stays above every window that is not topmost\n"
    "                               A box that differs is left open; the differences go to stderr.\n"
    "  no-msgbox [--for S]          fail if a message box of the program shows within S seconds (default 2)\n"
    "  file-dialog PATH             wait for the file chooser, type PATH in its name field, press OK\n"
    "  file-dialog-cancel           wait for the file chooser, press Cancel\n"
    "  menus                        dump the main window's menu bar, read inside the program's process:\n"
    "                               'menu CAPTION', 'separator', 'submenu STATE CAPTION' .. 'end submenu',\n"
    "                               'item ID STATE CHECK UNCHECKED_PICTURE CHECKED_PICTURE TEXT'\n"
    "                               (pictures WxHxBPP or none; plain bitmaps report the screen depth)\n"
    "  resources EXE                list the bitmap resources of EXE: 'bitmap ID WxHxBPP'\n"
    "  close                        post WM_CLOSE to the main window\n"
    "  wait-exit                    wait until the main window is gone\n"
    "\n"
    "Dialogs of the program (\"#32770\" windows of its process): --dialog CAPTION (exact) or\n"
    "--dialog-prefix TEXT; without either, its foremost enabled dialog. Each command waits for it.\n"
    "  dialog                       caption, enabled, window and client rectangles, client_origin,\n"
    "                               owner (caption), owner_class, owner_enabled\n"
    "  dialog-gone                  wait until the dialog named by --dialog or --dialog-prefix is closed\n"
    "  dlg-controls                 one line per control of the dialog, as controls\n"
    "  dlg-control ID...            the same for the controls ID\n"
    "  dlg-items ID                 list or combo box: count=N, selected=I (several: I,J; none: -1),\n"
    "                               then item=TEXT for each item\n"
    "  dlg-set-text ID TEXT         set the control's text (an edit reports EN_CHANGE); escapes as --expect-text\n"
    "  dlg-paste ID TEXT            paste TEXT over the whole text of edit field ID through the clipboard\n"
    "                               (WM_PASTE; its digits-only style does not apply); escapes as\n"
    "                               --expect-text\n"
    "  clipboard TEXT               put TEXT on the clipboard (for key ctrl+v, shift+insert, or a context\n"
    "                               menu's Paste); escapes as --expect-text\n"
    "  dlg-wait-text ID TEXT        wait until the control's text is TEXT; escapes as --expect-text\n"
    "  dlg-click ID                 press button ID; refused when it is hidden or disabled\n"
    "  dlg-check ID STATE           click check box or radio button ID until its state is STATE (0, 1, 2)\n"
    "  dlg-select ID INDEX          select an item of list or combo box ID and tell the dialog as the keyboard\n"
    "  dlg-select ID --text T       does: CBN_SELCHANGE, or LBN_SELCHANGE from a list with LBS_NOTIFY;\n"
    "                               --double then sends LBN_DBLCLK\n"
    "  dlg-close                    close the dialog by its frame's close box\n"
    "\n"
    "Real input (SendInput: the program sees the key state, MK_ flags and mouse capture as from the\n"
    "operator) on the main window or, with --dialog / --dialog-prefix, on a dialog. X Y are client\n"
    "coordinates of that window, or with --control ID of that control. Input commands return once the\n"
    "program has handled the input (or waits in a box, dialog or menu it opened).\n"
    "  mouse ACTION X Y             ACTION click, double, down, up or move; --button left|right|middle;\n"
    "                               --ctrl, --shift: keys held until the program has handled the action;\n"
    "                               with --control ID, X Y may be left out: the control's centre\n"
    "  drag X1 Y1 X2 Y2             press at X1 Y1, move in --steps N (default 10) to X2 Y2 and release\n"
    "                               there, inside the window or not; --button, --ctrl, --shift as mouse\n"
    "  key KEY...                   press keys: escape enter tab space backspace delete insert up down left\n"
    "                               right home end pageup pagedown f1..f12 a..z 0..9, with ctrl+ shift+ alt+\n"
    "  type TEXT                    type the characters of TEXT\n"
    "                               key and type go to the focus; --control ID first gives it to that\n"
    "                               control of the dialog, as Tab does\n"
    "  vscroll REQUEST [POS]        WM_VSCROLL (hscroll: WM_HSCROLL) from a scroll bar control of the window\n"
    "  hscroll REQUEST [POS]        (--bar ID, default the first of that direction): lineup linedown pageup\n"
    "                               pagedown thumbposition thumbtrack top bottom endscroll or a number; POS\n"
    "                               is the thumb position\n"
    "  cursor                       the cursor the program last set (shown over its windows): arrow,\n"
    "                               sizeall, sizewe, sizens, sizenwse, sizenesw, ibeam, wait, appstarting,\n"
    "                               hand, cross, no, uparrow, other or none\n"
    "  pointer                      where the mouse pointer is: X Y, client coordinates of that window\n"
    "  scroll-info                  min, max, page, pos, track, visible, enabled of that scroll bar\n"
    "                               (--bar ID, or the first vertical one; --horizontal)\n"
    "  window-shot                  once the window is painted, its screen rectangles: window=WxH+X+Y,\n"
    "                               client=WxH+X+Y (the X screen shows the Wine desktop at its origin)\n"
    "\n"
    "Pop-up menus the program opens (TrackPopupMenu):\n"
    "  popup                        wait for one and list its items, as menus\n"
    "  popup-choose ID              click item ID with the mouse, opening the submenus on its way;\n"
    "                               refused for a grayed item (the menu stays open)\n"
    "  popup-cancel                 close the menu with Escape\n"
    "  popup-rect                   rect=L,T,R,B of the menu and cursor=X,Y, in screen coordinates\n"
    "\n"
    "Common dialogs: print what the dialog shows, apply the options, then press ACTION: ok, cancel,\n"
    "or none (leave it open).\n"
    "  color-dialog ACTION          rgb=R,G,B; --rgb R,G,B sets the colour, --add-custom adds it to the\n"
    "                               custom colours\n"
    "  font-dialog ACTION           face, style, size, strikeout, underline, color=R,G,B; --face F,\n"
    "                               --style S, --size N, --strikeout 0|1, --underline 0|1, --color R,G,B\n"
    "                               (a colour of its list); a size it refuses: exit 1, its box left open\n"
    "  print-dialog ACTION          printer, copies; --printer NAME, --copies N\n"
    "  add-printer NAME PATH        add a PostScript printer that prints to the Unix file PATH and make it\n"
    "                               the default printer of the Wine prefix (the program need not run)\n"
    "\n"
    "  batch                        run the commands of standard input, one per line, in one driver\n"
    "                               process: words split as by the shell ('...', \"...\", \\), blank\n"
    "                               lines and # comments skipped; options given to batch apply to every\n"
    "                               line; stops at the first command that fails, with its exit status\n"
    "  serve                        run the commands of standard input as they come, one per line (words\n"
    "                               as in batch); after each, its standard output, then its standard\n"
    "                               error with each line behind \\x1f, then a line \\x1e and its exit\n"
    "                               status; ends when standard input closes\n"
    "  hold-file PATH               open PATH sharing nothing (--share-read: letting others read it), as\n"
    "                               another program holding it does, print 'held' and keep it open until\n"
    "                               standard input closes (a process of its own: not through serve or batch)\n"
    "\n"
    "Every wait gives up after --timeout S seconds (default 20).\n"
    "Unix paths (/...) are taken as Z:\\... .\n";

// Exit status 2 marks a usage error. The full usage text follows the message on stderr, so under
// serve every usage line comes back behind \x1f.
int usageError(const std::string &message) {
  err("driver: " + message + "\n" + USAGE);
  return 2;
}

// Exit status 1 marks a failed check or a timed-out wait. Only the message goes to stderr, not the
// usage text.
int fail(const std::string &message) {
  err("driver: " + message + "\n");
  return 1;
}

// Splits words into positional arguments (o.args, the command first) and options, which may stand
// anywhere among them. A repeated option keeps its last value, because values and flags are maps;
// batch and serve rely on this so that a line's own options win. On an unknown option or a missing
// value it sets problem and returns false, leaving o partly filled.
static bool parseOptions(const std::vector<std::string> &words, Options &o, std::string &problem) {
  // Options that consume the following word as their value; a value may itself start with "--".
  static const char *withValue[] = {"--class", "--title", "--timeout", "--for", "--expect-text",
                                    "--expect-text-file", "--expect-caption", "--expect-icon",
                                    "--expect-buttons", "--dialog", "--dialog-prefix", "--control", "--button",
                                    "--steps", "--text", "--bar", "--rgb", "--face", "--style", "--size",
                                    "--underline", "--strikeout", "--color", "--copies", "--printer"};
  // Options that stand alone; each present one is recorded as true in o.flags.
  static const char *flags[] = {"--visible", "--raw-text", "--ctrl", "--shift", "--double", "--add-custom",
                                "--horizontal", "--share-read", "--expect-topmost"};
  for (size_t i = 0; i < words.size(); i++) {
    const std::string &a = words[i];
    // Any word not starting with "--" is positional, including negative numbers such as "-1".
    if (a.compare(0, 2, "--") != 0) {
      o.args.push_back(a);
      continue;
    }
    bool known = false;
    // A name is looked up in both tables; one found in neither is refused below.
    for (const char *f : flags)
      if (a == f) o.flags[a] = known = true;
    for (const char *v : withValue)
      if (a == v) {
        // A value option as the last word has nothing to consume, so this is a usage error rather
        // than an empty value.
        if (i + 1 >= words.size()) {
          problem = a + " needs a value";
          return false;
        }
        o.values[a] = words[++i];
        known = true;
      }
    if (!known) {
      problem = "unknown option " + a;
      return false;
    }
  }
  // The target fields are derived only after the loop, so a later --class or --title wins.
  // classGiven records that the class was asked for explicitly; describeTarget uses it.
  if (o.values.count("--class")) {
    o.target.className = fromUtf8(o.values["--class"]);
    o.target.classGiven = true;
  }
  if (o.values.count("--title")) o.target.title = fromUtf8(o.values["--title"]);
  // atof gives 0 for text that is not a number, so "--timeout x" leaves no time to wait.
  if (o.values.count("--timeout")) o.timeout = atof(o.values["--timeout"].c_str());
  return true;
}

// Maps a Unix path onto Wine's Z: drive, for example "/tmp/a b.txt" becomes "Z:\tmp\a b.txt". A
// path not starting with '/' (relative, or "C:/x") is returned unchanged, slashes included.
std::wstring windowsPath(const std::string &path) {
  std::wstring w = fromUtf8(path);
  if (w.empty() || w[0] != L'/') return w;
  for (auto &c : w)
    if (c == L'/') c = L'\\';
  return L"Z:" + w;
}

// Lower-case hexadecimal with a 0x prefix, for example 0x1a2b; used for printed window handles.
std::string hex(uint64_t value) {
  char text[32];
  snprintf(text, sizeof text, "0x%llx", (unsigned long long)value);
  return text;
}

// "left,top,right,bottom", the order used by every rect= field of the output.
std::string rectText(const RECT &r) {
  char text[80];
  snprintf(text, sizeof text, "%ld,%ld,%ld,%ld", (long)r.left, (long)r.top, (long)r.right, (long)r.bottom);
  return text;
}

// "%g" drops trailing zeros: 20 gives "20 s" and 2.5 gives "2.5 s".
std::string seconds(double s) {
  char text[32];
  snprintf(text, sizeof text, "%g s", s);
  return text;
}

// Base 0 lets strtol read decimal, "0x" hexadecimal and leading-zero octal: "0x47c" gives 1148 and
// "010" gives 8. Leading blanks are accepted; any trailing character makes the text invalid.
bool parseId(const std::string &text, int &id) {
  char *end = NULL;
  long v = strtol(text.c_str(), &end, 0);
  // strtol stops at once on an empty string, leaving *end at the terminator, so empty text needs
  // its own check or it would parse as 0.
  if (text.empty() || *end) return false;
  id = (int)v;
  return true;
}

// Looked up again on each call rather than cached, so waits see a window that appears, or is
// recreated, meanwhile.
HWND mainWindow(const Options &o) { return findMainWindow(o.target); }

// The failure message for a missing main window. The class is named when it was given explicitly
// or when no title narrows the search: "--title Foo" alone gives "no main window titled Foo".
std::string describeTarget(const Options &o) {
  std::string d = "no main window";
  if (o.target.classGiven || o.target.title.empty()) d += " of class " + toUtf8(o.target.className);
  if (!o.target.title.empty()) d += " titled " + toUtf8(o.target.title);
  return d;
}

// Message boxes and choosers are looked for in the main window's process;
// before that window exists, in any process but the driver's and the desktop's.
DWORD programProcess(const Options &o) {
  // 0 when the main window does not exist yet.
  HWND main = mainWindow(o);
  return main ? processOf(main) : 0;
}

// One "id=... class=... rect=... visible= enabled= style= check= text=" line, shared by the
// control and controls commands.
std::string controlLine(HWND control, HWND parent) {
  RECT r;
  GetWindowRect(control, &r);
  // Maps both corners of the screen rectangle (two POINTs) into parent's client coordinates.
  MapWindowPoints(NULL, parent, (POINT *)&r, 2);
  std::wstring cls = windowClass(control);
  std::string check = "-";
  // Only Button-class windows are asked for a check state, compared without regard to case; every
  // other class prints "-".
  if (_wcsicmp(cls.c_str(), L"Button") == 0) {
    DWORD_PTR state = 0;
    // A hung program is not waited on: after 5000 ms, or at once when it is judged hung, check
    // stays "-".
    if (SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, 5000, &state))
      check = std::to_string((int)state);
  }
  char head[200];
  snprintf(head, sizeof head, "id=%d class=%s rect=%s visible=%d enabled=%d style=0x%08lx check=%s text=",
           (int)GetDlgCtrlID(control), toUtf8(cls).c_str(), rectText(r).c_str(), IsWindowVisible(control) ? 1 : 0,
           IsWindowEnabled(control) ? 1 : 0, (unsigned long)GetWindowLongW(control, GWL_STYLE), check.c_str());
  // The text goes through escapeLine, so one control always makes exactly one output line.
  return head + escapeLine(toUtf8(windowText(control))) + "\n";
}

// What readBox gathered from a message box. iconProblem holds the probe's message when the icon
// could not be read, and stays empty otherwise.
struct BoxInfo {
  std::string caption, text, icon, buttons, iconProblem;
};

// Reads the caption, then the text of child 0xFFFF (empty when that child is missing), then the
// icon and the buttons. The icon is "none" when child 0x440 is missing or hidden; otherwise a
// probe run inside the program names it, and if the probe fails the icon becomes "unknown".
static BoxInfo readBox(HWND box, double timeout) {
  BoxInfo info;
  info.caption = toUtf8(windowText(box));
  HWND textControl = GetDlgItem(box, 0xFFFF);
  info.text = textControl ? toUtf8(windowText(textControl)) : "";
  HWND iconControl = GetDlgItem(box, 0x440);
  if (!iconControl || !IsWindowVisible(iconControl)) {
    info.icon = "none";
  } else {
    std::string answer;
    if (runProbe(iconControl, PROBE_ICON, timeout, answer)) {
      info.icon = answer;
    } else {
      info.icon = "unknown";
      info.iconProblem = answer;
    }
  }
  // Left to right, in the same comma-separated form that --expect-buttons is compared with.
  info.buttons = boxButtons(box);
  return info;
}

// The block printed by msgbox and by failures; multi-line caption and text are escaped so each
// field stays on one line.
static std::string boxDescription(const BoxInfo &b) {
  return "caption=" + escapeLine(b.caption) + "\ntext=" + escapeLine(b.text) + "\nicon=" + b.icon +
         "\nbuttons=" + b.buttons + "\n";
}

// Each poll asks for the program's process again, so a box from a main window that appears during
// the wait is still found. box holds the last lookup's result.
static HWND waitBox(const Options &o, BoxKind kind, double seconds) {
  HWND box = NULL;
  waitUntil(seconds, [&] { return (box = findBox(programProcess(o), kind)) != NULL; });
  return box;
}

// Reads the whole file in 64 KiB chunks. An empty file gives empty bytes and true; false only when
// the file cannot be opened.
static bool readFile(const std::string &path, std::string &bytes) {
  HANDLE f = CreateFileW(windowsPath(path).c_str(), GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING, 0, NULL);
  if (f == INVALID_HANDLE_VALUE) return false;
  char buffer[65536];
  DWORD got = 0;
  bytes.clear();
  while (ReadFile(f, buffer, sizeof buffer, &got, NULL) && got > 0) bytes.append(buffer, got);
  CloseHandle(f);
  return true;
}

// Shared by answer and the file chooser; returns an exit status (0 or 1) rather than a bool.
static int pressAndWaitGone(HWND dialog, int button, double seconds, const std::string &what) {
  HWND control = GetDlgItem(dialog, button);
  if (!control) return fail(what + ": no button " + std::to_string(button));
  // Posted, not sent: the driver does not block while the button's handler runs, even if that
  // handler opens another box.
  PostMessageW(control, BM_CLICK, 0, 0);
  // Closed counts as destroyed or merely hidden, since a hidden dialog takes no further input.
  if (!waitUntil(seconds, [&] { return !IsWindow(dialog) || !IsWindowVisible(dialog); }))
    return fail(what + ": still open after pressing the button");
  return 0;
}

// Checks every expectation before touching the box. A mismatch leaves the box open and fails with
// all the differences at once; only a matching box gets its button pressed.
static int cmdAnswer(const Options &o) {
  if (o.args.size() != 2) return usageError("answer needs one button name");
  // buttonId gives 0 for a name it does not know; that is a usage error, found before any waiting.
  int id = buttonId(o.args[1]);
  if (!id) return usageError("unknown button " + o.args[1]);
  HWND box = waitBox(o, BOX_MESSAGE, o.timeout);
  // The cast truncates: a timeout of 2.5 is reported as "2 s".
  if (!box) return fail("no message box within " + std::to_string((int)o.timeout) + " s");
  BoxInfo b = readBox(box, o.timeout);
  std::string differences;
  // Collects instead of returning, so one run reports every field that differs.
  auto expect = [&](const char *what, const std::string &expected, const std::string &actual) {
    if (expected != actual)
      differences += std::string(what) + " differs:\n  expected: " + escapeLine(expected) + "\n  actual:   " +
                     escapeLine(actual) + "\n";
  };
  // A copy of the map, so that operator[] can be used although o is const.
  auto v = o.values;
  if (v.count("--expect-text")) expect("text", unescape(v["--expect-text"]), b.text);
  // The file's bytes are compared as they are, with no unescaping, unlike --expect-text.
  if (v.count("--expect-text-file")) {
    std::string bytes;
    if (!readFile(v["--expect-text-file"], bytes)) return fail("cannot read " + v["--expect-text-file"]);
    expect("text", bytes, b.text);
  }
  if (v.count("--expect-caption")) expect("caption", unescape(v["--expect-caption"]), b.caption);
  if (v.count("--expect-icon")) expect("icon", v["--expect-icon"], b.icon);
  if (v.count("--expect-buttons")) expect("buttons", v["--expect-buttons"], b.buttons);
  // Compared as the strings "1" and "0" so that it shares expect's formatting.
  if (o.flags.count("--expect-topmost"))
    expect("topmost", "1", (GetWindowLongW(box, GWL_EXSTYLE) & WS_EX_TOPMOST) ? "1" : "0");
  if (!differences.empty()) {
    // The probe's reason is shown only next to real differences, where it may explain an icon of
    // "unknown".
    if (!b.iconProblem.empty()) differences += "icon probe: " + b.iconProblem + "\n";
    return fail("the message box is not the expected one (left open):\n" + differences + "the box:\n" +
                boxDescription(b));
  }
  // A matching box may still lack the requested button, or have it hidden; the reply then lists
  // the buttons it does have.
  HWND button = GetDlgItem(box, id);
  if (!button || !IsWindowVisible(button))
    return fail("the message box has no " + o.args[1] + " button (it has " + b.buttons + ")");
  // The caption is escaped, so a multi-line caption cannot break the one-line message.
  return pressAndWaitGone(box, id, o.timeout, "message box \"" + escapeLine(b.caption) + "\"");
}

// Needs no running program. Lists the bitmaps of an executable loaded as a data file, so none of
// its code runs. Zero bitmaps prints nothing and exits 0.
static int cmdResources(const Options &o) {
  if (o.args.size() != 2) return usageError("resources needs the path of an executable");
  HMODULE module = LoadLibraryExW(windowsPath(o.args[1]).c_str(), NULL, LOAD_LIBRARY_AS_DATAFILE);
  if (!module) return fail("cannot open " + o.args[1]);
  // The state handed to the callback through its LONG_PTR parameter, since a captureless lambda
  // (needed for conversion to a function pointer) cannot reach locals.
  struct Walk {
    HMODULE module;
    std::string lines;
  } walk = {module, ""};
  EnumResourceNamesW(
      module, (LPCWSTR)RT_BITMAP,
      [](HMODULE m, LPCWSTR, LPWSTR name, LONG_PTR param) -> BOOL {
        Walk *w = (Walk *)param;
        HRSRC found = FindResourceW(m, name, (LPCWSTR)RT_BITMAP);
        // A NULL header covers both a resource that cannot be found and one that cannot be loaded;
        // both print "unreadable".
        const BITMAPINFOHEADER *h = found ? (const BITMAPINFOHEADER *)LockResource(LoadResource(m, found)) : NULL;
        // A numeric resource ID prints as its number, a named one as its name in UTF-8.
        std::string id = IS_INTRESOURCE(name) ? std::to_string((int)(uintptr_t)name) : toUtf8(name);
        char text[120];
        if (!h)
          snprintf(text, sizeof text, "bitmap %s unreadable\n", id.c_str());
        else if (h->biSize == sizeof(BITMAPCOREHEADER)) {
          const BITMAPCOREHEADER *c = (const BITMAPCOREHEADER *)h;
          snprintf(text, sizeof text, "bitmap %s %dx%dx%d\n", id.c_str(), c->bcWidth, c->bcHeight, c->bcBitCount);
        } else
          snprintf(text, sizeof text, "bitmap %s %ldx%ldx%d\n", id.c_str(), (long)h->biWidth, labs(h->biHeight),
                   h->biBitCount);
        w->lines += text;
        // TRUE keeps the enumeration going, so every bitmap is listed.
        return TRUE;
      },
      (LONG_PTR)&walk);
  // Printed in one piece after the enumeration has finished.
  out(walk.lines);
  return 0;
}

// Dispatches one parsed command and returns its exit status. Commands that need no program come
// first, then the waiting ones, then the delegates. A command handled by none of them falls
// through to those that need an existing main window. The order matters: the waits would fail if
// the main window were required first.
static int run(const Options &o) {
  const std::string &c = o.args[0];
  if (c == "resources") return cmdResources(o);
  if (c == "add-printer") return cmdAddPrinter(o);

  if (c == "wait-window") {
    HWND found = NULL;
    bool visible = o.flags.count("--visible") > 0;
    // With --visible, a window that exists but is still hidden keeps the wait going.
    if (!waitUntil(o.timeout, [&] { return (found = mainWindow(o)) && (!visible || IsWindowVisible(found)); }))
      return fail(describeTarget(o) + (visible ? " visible" : "") + " within " + std::to_string((int)o.timeout) + " s");
    out(hex((uintptr_t)found) + "\n");
    return 0;
  }
  if (c == "wait-exit") {
    HWND main = mainWindow(o);
    // No main window at the start counts as already gone: exit 0 without waiting.
    if (main && !waitUntil(o.timeout, [&] { return !IsWindow(main); }))
      return fail("the main window is still there after " + std::to_string((int)o.timeout) + " s");
    return 0;
  }
  if (c == "msgbox" || c == "no-msgbox") {
    // no-msgbox waits --for seconds (default 2) and succeeds when that time passes with no box;
    // msgbox waits the full --timeout for one to appear.
    double seconds = c == "no-msgbox" ? (o.values.count("--for") ? atof(o.values.at("--for").c_str()) : 2) : o.timeout;
    HWND box = waitBox(o, BOX_MESSAGE, seconds);
    if (c == "no-msgbox") {
      // The unexpected box is described but left open.
      if (box) return fail("a message box showed:\n" + boxDescription(readBox(box, o.timeout)));
      return 0;
    }
    if (!box) return fail("no message box within " + std::to_string((int)seconds) + " s");
    BoxInfo b = readBox(box, o.timeout);
    // Only a warning on stderr; msgbox still exits 0.
    if (!b.iconProblem.empty()) err("driver: icon probe: " + b.iconProblem + "\n");
    // --raw-text prints the text alone, unescaped, without a trailing newline added.
    out(o.flags.count("--raw-text") ? b.text : boxDescription(b));
    return 0;
  }
  if (c == "answer") return cmdAnswer(o);
  if (c == "mouse") return cmdMouse(o);
  if (c == "drag") return cmdDrag(o);
  if (c == "key") return cmdKey(o);
  if (c == "type") return cmdType(o);
  if (c == "cursor") return cmdCursor(o);
  if (c == "pointer") return cmdPointer(o);
  if (c == "window-shot") return cmdWindowShot(o);
  // Each delegate returns true when it recognized the command, and then status holds its exit
  // status; otherwise dispatch continues below.
  int status;
  if (runDialogCommand(o, &status) || runScrollCommand(o, &status) || runPopupCommand(o, &status) ||
      runCommonDialogCommand(o, &status))
    return status;
  // The chooser is found by waiting, like a message box, so no main window is needed.
  if (c == "file-dialog" || c == "file-dialog-cancel") {
    if (c == "file-dialog" && o.args.size() != 2) return usageError("file-dialog needs a path");
    HWND chooser = waitBox(o, BOX_FILE_CHOOSER, o.timeout);
    if (!chooser) return fail("no file chooser within " + std::to_string((int)o.timeout) + " s");
    if (c == "file-dialog-cancel") return pressAndWaitGone(chooser, IDCANCEL, o.timeout, "file chooser");
    std::wstring path = windowsPath(o.args[1]);
    DWORD_PTR ignored;
    // The path is set into chooser child 0x47c with WM_SETTEXT. A missing child or an unanswered
    // message within 5000 ms is a failure; nothing is typed key by key.
    if (!SendMessageTimeoutW(GetDlgItem(chooser, 0x47c), WM_SETTEXT, 0, (LPARAM)path.c_str(), SMTO_ABORTIFHUNG,
                             5000, &ignored))
      return fail("cannot type the file name into the chooser");
    return pressAndWaitGone(chooser, IDOK, o.timeout, "file chooser");
  }

  // Every command from here on acts on an existing main window and does not wait for one.
  HWND main = mainWindow(o);
  if (!main) return fail(describeTarget(o));
  if (c == "window-state") {
    RECT w, client;
    GetWindowRect(main, &w);
    GetClientRect(main, &client);
    POINT origin = {0, 0};
    // Converting client (0,0) to screen coordinates gives client_origin, where the client area
    // starts on the screen.
    ClientToScreen(main, &origin);
    char text[400];
    snprintf(text, sizeof text,
             "visible=%d\nzoomed=%d\niconic=%d\nwindow=%s\nclient=%s\nclient_origin=%ld,%ld\nscreen=%dx%d\n"
             "foreground=%d\n",
             IsWindowVisible(main) ? 1 : 0, IsZoomed(main) ? 1 : 0, IsIconic(main) ? 1 : 0, rectText(w).c_str(),
             rectText(client).c_str(), (long)origin.x, (long)origin.y, GetSystemMetrics(SM_CXSCREEN),
             GetSystemMetrics(SM_CYSCREEN), GetForegroundWindow() == main ? 1 : 0);
    out("title=" + escapeLine(toUtf8(windowText(main))) + "\n" + text);
    return 0;
  }
  if (c == "command" || c == "send-command" || c == "click") {
    int id;
    if (o.args.size() != 2 || !parseId(o.args[1], id)) return usageError(c + " needs one numeric id");
    // The high word 0 of wParam is the notification code, so the command arrives as a menu command
    // would.
    if (c == "command") {
      // Posted: returns at once, whether or not the program has handled it yet.
      PostMessageW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0);
    } else if (c == "send-command") {
      DWORD_PTR result;
      // Waits for the handler to return, up to the timeout in milliseconds (2.5 s gives 2500).
      if (!SendMessageTimeoutW(main, WM_COMMAND, MAKEWPARAM(id, 0), 0, SMTO_NORMAL, (UINT)(o.timeout * 1000), &result))
        return fail("command " + o.args[1] + " not handled within " + std::to_string((int)o.timeout) + " s");
    } else {
      // Only direct children of the main window are found by ID.
      HWND control = GetDlgItem(main, id);
      if (!control) return fail("the main window has no control " + o.args[1]);
      PostMessageW(control, BM_CLICK, 0, 0);
    }
    return 0;
  }
  // All IDs are checked before anything is printed, so a bad or missing ID fails with no partial
  // output.
  if (c == "control") {
    if (o.args.size() < 2) return usageError("control needs ids");
    std::string lines;
    for (size_t i = 1; i < o.args.size(); i++) {
      int id;
      // IDs accept the same forms as parseId, so "0x10" and "16" name the same control.
      if (!parseId(o.args[i], id)) return usageError("bad id " + o.args[i]);
      HWND control = GetDlgItem(main, id);
      if (!control) return fail("the main window has no control " + o.args[i]);
      lines += controlLine(control, main);
    }
    out(lines);
    return 0;
  }
  if (c == "controls") {
    std::string lines;
    // Walks only direct children in z-order, top first; controls nested in other children are not
    // listed.
    for (HWND child = GetWindow(main, GW_CHILD); child; child = GetWindow(child, GW_HWNDNEXT))
      lines += controlLine(child, main);
    out(lines);
    return 0;
  }
  // The menu is read by a probe inside the program's process; on failure the answer holds the
  // reason.
  if (c == "menus") {
    std::string answer;
    if (!runProbe(main, PROBE_MENUS, o.timeout, answer)) return fail("menus: " + answer);
    out(answer);
    return 0;
  }
  // Posted, so this returns before the program reacts; use wait-exit to wait for the window to
  // close.
  if (c == "close") {
    PostMessageW(main, WM_CLOSE, 0, 0);
    return 0;
  }
  // Also reached by commands named in the usage text that no branch above or delegate recognized.
  return usageError("unknown command " + c);
}

// One driver process for many commands: Wine takes a while to start one.
static int runBatch(const std::vector<std::string> &batchOptions) {
  // Binary mode keeps CR bytes, so a CRLF line reaches splitWords with its CR.
  _setmode(_fileno(stdin), _O_BINARY);
  std::string input;
  char buffer[4096];
  size_t got;
  while ((got = fread(buffer, 1, sizeof buffer, stdin)) > 0) input.append(buffer, got);
  size_t start = 0;
  // number counts lines from 1, blank and comment lines included, for the messages.
  for (int number = 1; start < input.size(); number++) {
    size_t end = input.find('\n', start);
    if (end == std::string::npos) end = input.size();
    std::string line = input.substr(start, end - start);
    // One past the newline; after a last line with no newline, start passes the end and the loop
    // stops.
    start = end + 1;
    std::vector<std::string> words;
    std::string problem;
    // A line that splitWords cannot split, such as one with an unclosed quote, stops the batch
    // with status 2.
    if (!splitWords(line, words, problem)) return usageError("batch line " + std::to_string(number) + ": " + problem);
    // A comment is a line whose first word starts with '#'.
    if (words.empty() || words[0][0] == '#') continue;
    // The options of the batch first: the line's own come later and win.
    words.insert(words.begin() + 1, batchOptions.begin(), batchOptions.end());
    Options o;
    if (!parseOptions(words, o, problem)) return usageError("batch line " + std::to_string(number) + ": " + problem);
    // Each line gets fresh Options, so no option carries over from an earlier line.
    int status = run(o);
    if (status != 0) {
      err("driver: batch line " + std::to_string(number) + " failed: " + line + "\n");
      return status;
    }
  }
  return 0;
}

// One driver process for a whole test: each command is answered as it comes,
// so a test pays Wine's start-up once.
static int runServe(const std::vector<std::string> &serveOptions) {
  // Answers each command before reading the next, so a test can send a line, read its reply, and
  // decide what to send next.
  _setmode(_fileno(stdin), _O_BINARY);
  std::string line;
  int c;
  for (;;) {
    line.clear();
    while ((c = fgetc(stdin)) != EOF && c != '\n') line += (char)c;
    // End of input right after a newline ends quietly; a last line with no newline is still run
    // and answered below.
    if (c == EOF && line.empty()) return 0;
    std::string output, errors, problem;
    std::vector<std::string> words;
    Options o;
    int status;
    // From here until it is switched off, out and err fill output and errors instead of writing to
    // the streams.
    captureOutput(&output, &errors);
    // A blank line is answered with status 2 ("an empty command") and serving goes on.
    if (!splitWords(line, words, problem) || words.empty()) {
      status = usageError(words.empty() && problem.empty() ? "an empty command" : problem);
    } else {
      // serveOptions go right after the command word, so the line's own options, parsed later,
      // win.
      words.insert(words.begin() + 1, serveOptions.begin(), serveOptions.end());
      // batch and serve are refused inside serve; a nested loop would read the same standard
      // input.
      if (!parseOptions(words, o, problem)) status = usageError(problem);
      else if (o.args.empty() || o.args[0] == "batch" || o.args[0] == "serve")
        status = usageError("serve runs single commands");
      else status = run(o);
    }
    // Switched off before the reply is written, so the reply itself goes to the real stdout.
    captureOutput(nullptr, nullptr);
    // The output is made to end with a newline, so the \x1f and \x1e lines start lines of their
    // own.
    if (!output.empty() && output.back() != '\n') output += '\n';
    std::string reply = output;
    size_t start = 0;
    // Each stderr line is put behind \x1f. A final newline adds no empty line: "driver: x\n"
    // becomes "\x1fdriver: x\n".
    while (start < errors.size()) {
      size_t end = errors.find('\n', start);
      if (end == std::string::npos) end = errors.size();
      reply += '\x1f' + errors.substr(start, end - start) + '\n';
      start = end + 1;
    }
    // For example a failing command ends its reply with "\x1e1\n", a successful one with
    // "\x1e0\n".
    reply += '\x1e' + std::to_string(status) + '\n';
    fwrite(reply.data(), 1, reply.size(), stdout);
    // Flushed at once: the test blocks reading this reply before it sends the next command.
    fflush(stdout);
    // c is EOF only when the last line had no newline; that line has just been answered.
    if (c == EOF) return 0;
  }
}

// A file held open: no other program can write, replace or delete it (nor
// read it, unless shareRead) until this one lets it go.
static int holdFile(const std::string &path, bool shareRead) {
  // Share mode 0 refuses every other open for the lifetime of the handle; --share-read lets reads
  // through.
  HANDLE file = CreateFileW(windowsPath(path).c_str(), GENERIC_READ, shareRead ? FILE_SHARE_READ : 0, NULL,
                            OPEN_EXISTING, 0, NULL);
  if (file == INVALID_HANDLE_VALUE) return fail("cannot open " + path + " (error " + std::to_string(GetLastError()) + ")");
  // Flushed so the test knows the hold is in force before it goes on.
  out("held\n");
  fflush(stdout);
  char rest[256];
  // Standard input is only drained; its end, when the test closes the pipe, is the signal to
  // release the file.
  while (fread(rest, 1, sizeof rest, stdin) > 0) {
  }
  // Closing the handle is what lets other programs at the file again.
  CloseHandle(file);
  return 0;
}

int wmain(int argc, wchar_t **argv) {
  // Set before anything is printed, so the UTF-8 output reaches stdout without translation.
  setBinaryOutput();
  std::vector<std::string> words;
  // Wide arguments become UTF-8, the form every string in the driver uses.
  for (int i = 1; i < argc; i++) words.push_back(toUtf8(argv[i]));
  Options o;
  std::string problem;
  // Options are parsed for every command, including batch and serve, so their options are checked
  // once here.
  if (!parseOptions(words, o, problem)) return usageError(problem);
  if (o.args.empty()) return usageError("no command");
  // help prints the usage to stdout with status 0; a usage error prints it to stderr with status
  // 2.
  if (o.args[0] == "help") {
    out(USAGE);
    return 0;
  }
  if (o.args[0] == "batch") {
    if (o.args.size() != 1) return usageError("batch takes its commands from standard input");
    // Only the first "batch" word is removed; the remaining words are options, and runBatch puts
    // them behind the command word of every line.
    words.erase(std::find(words.begin(), words.end(), "batch"));
    return runBatch(words);
  }
  if (o.args[0] == "hold-file") {
    if (o.args.size() != 2) return usageError("hold-file needs a path");
    // A process of its own, because it only lets go when standard input closes.
    return holdFile(o.args[1], o.flags.count("--share-read") != 0);
  }
  if (o.args[0] == "serve") {
    if (o.args.size() != 1) return usageError("serve takes its commands from standard input");
    // As for batch: the remaining words are options applied to every served command.
    words.erase(std::find(words.begin(), words.end(), "serve"));
    return runServe(words);
  }
  // A single command: its status becomes the process's exit status.
  return run(o);
}
