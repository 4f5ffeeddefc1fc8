/*
 * Carries out the driver's scroll bar commands. vscroll and hscroll post the message a scroll bar
 * control sends to its parent, and scroll-info prints the bar's SCROLLINFO with its visibility and
 * enablement. Both commands first resolve the target window, then let findBar pick the bar, either
 * the --bar control or the first direct child bar of the wanted direction. runScrollCommand maps
 * the command names to these handlers through runListedCommand.
 */
#include "scroll_commands.h"
#include "dialog_windows.h"
#include "program_idle.h"
#include "text_out.h"

namespace {
// Request names accepted on the command line, each with its SB_ code; the LEFT/RIGHT names share
// the numbers of UP/DOWN.
const struct {
  const char *name;
  int code;
} CODES[] = {
    {"lineup", SB_LINEUP},       {"lineleft", SB_LINELEFT},   {"linedown", SB_LINEDOWN},
    {"lineright", SB_LINERIGHT}, {"pageup", SB_PAGEUP},       {"pageleft", SB_PAGELEFT},
    {"pagedown", SB_PAGEDOWN},   {"pageright", SB_PAGERIGHT}, {"thumbposition", SB_THUMBPOSITION},
    {"thumbtrack", SB_THUMBTRACK}, {"top", SB_TOP},           {"left", SB_LEFT},
    {"bottom", SB_BOTTOM},       {"right", SB_RIGHT},         {"endscroll", SB_ENDSCROLL},
};

// Tries the names first, then hands anything else to parseId, so "thumbtrack" gives SB_THUMBTRACK
// while a plain number is taken as the code itself.
bool parseCode(const std::string &text, int &code) {
  for (auto &c : CODES)
    if (text == c.name) {
      code = c.code;
      return true;
    }
  return parseId(text, code);
}

// --bar ID, or the window's first scroll bar control of that direction.
int findBar(const Options &o, HWND window, bool vertical, HWND &bar) {
  if (o.has("--bar")) {
    std::string problem;
    bar = controlOf(window, o.value("--bar"), problem);
    if (!bar) return fail(problem);
    if (_wcsicmp(windowClass(bar).c_str(), L"ScrollBar") != 0)
      return fail("control " + o.value("--bar") + " is no scroll bar");
    return 0;
  }
  // Walks only the window's direct children in z-order, and the SBS_VERT style bit decides the
  // direction, so a bar nested inside another child is never found here.
  for (bar = GetWindow(window, GW_CHILD); bar; bar = GetWindow(bar, GW_HWNDNEXT))
    if (_wcsicmp(windowClass(bar).c_str(), L"ScrollBar") == 0 &&
        ((GetWindowLongW(bar, GWL_STYLE) & SBS_VERT) != 0) == vertical)
      return 0;
  return fail(std::string("\"") + escapeLine(toUtf8(windowText(window))) + "\" has no " +
              (vertical ? "vertical" : "horizontal") + " scroll bar control");
}

int cmdScroll(const Options &o, bool vertical) {
  int code, position = 0;
  // args[0] is the command's own name, args[1] the request and the optional args[2] the thumb
  // position, which stays 0 when it is not given.
  if (o.args.size() < 2 || o.args.size() > 3 || !parseCode(o.args[1], code) ||
      (o.args.size() == 3 && !parseId(o.args[2], position)))
    return usageError(o.args[0] + " needs a request (lineup, linedown, pageup, pagedown, thumbposition, thumbtrack, "
                                  "top, bottom, endscroll or a number) and, for the thumb, a position");
  std::string problem;
  HWND window = targetWindow(o, problem);
  if (!window) return fail(problem);
  HWND bar;
  // A nonzero result from findBar has already been reported through fail and is passed straight
  // back.
  if (int r = findBar(o, window, vertical, bar)) return r;
  // From the bar to its parent, as the bar sends it.
  if (!postToProgram(mainWindow(o), GetParent(bar), vertical ? WM_VSCROLL : WM_HSCROLL, MAKEWPARAM(code, position),
                     (LPARAM)bar, o.timeout, problem))
    return fail(problem);
  return 0;
}

int cmdScrollInfo(const Options &o) {
  std::string problem;
  HWND window = targetWindow(o, problem);
  if (!window) return fail(problem);
  HWND bar;
  // Reads the vertical bar unless --horizontal is given.
  if (int r = findBar(o, window, !o.has("--horizontal"), bar)) return r;
  SCROLLINFO info = {};
  info.cbSize = sizeof info;
  info.fMask = SIF_ALL;
  // A reply of zero or less from the bar counts as failure, and nothing is printed then.
  if (askWindow(bar, SBM_GETSCROLLINFO, 0, (LPARAM)&info) <= 0) return fail("cannot read the scroll bar");
  char text[200];
  // Prints one key=value line per field; visible and enabled are 1 or 0.
  snprintf(text, sizeof text, "min=%d\nmax=%d\npage=%u\npos=%d\ntrack=%d\nvisible=%d\nenabled=%d\n", info.nMin,
           info.nMax, info.nPage, info.nPos, info.nTrackPos, IsWindowVisible(bar) ? 1 : 0,
           IsWindowEnabled(bar) ? 1 : 0);
  out(text);
  return 0;
}
} // namespace

bool runScrollCommand(const Options &o, int *status) {
  static const DriverCommand COMMANDS[] = {
      {"vscroll", [](const Options &o) { return cmdScroll(o, true); }},
      {"hscroll", [](const Options &o) { return cmdScroll(o, false); }},
      {"scroll-info", cmdScrollInfo},
  };
  return runListedCommand(COMMANDS, o, status);
}
