#include "input_commands.h"
#include "dialog_windows.h"
#include "probe_client.h"
#include "probe_protocol.h"
#include "program_idle.h"
#include "real_input.h"
#include "text_out.h"
#include <stdlib.h>

namespace {
struct Aim {
  HWND window = NULL; // the main window, a dialog, or a control of either (--control)
  HWND top = NULL;
};

bool parseCoordinate(const std::string &text, LONG &value) {
  char *end = NULL;
  long v = strtol(text.c_str(), &end, 10);
  if (text.empty() || *end) return false;
  value = v;
  return true;
}

// The window whose client coordinates the command's points are in.
int aimAt(const Options &o, Aim &aim) {
  std::string problem;
  HWND window = targetWindow(o, problem);
  if (!window) return fail(problem);
  if (o.has("--control")) {
    window = controlOf(window, o.value("--control"), problem);
    if (!window) return fail(problem);
  }
  aim.window = window;
  aim.top = GetAncestor(window, GA_ROOT);
  if (!acceptsInput(window, problem)) return fail(problem);
  // Keys go to the foreground window's focus; clicks need nothing on top.
  if (GetForegroundWindow() != aim.top) {
    SetForegroundWindow(aim.top);
    waitUntil(2, [&] { return GetForegroundWindow() == aim.top; });
  }
  return 0;
}

POINT toScreen(const Aim &aim, POINT client) {
  ClientToScreen(aim.window, &client);
  return client;
}

// A press must land on the aimed window (or one of its children), not on a
// window of the program or of the desktop that lies over it.
int checkReachable(const Aim &aim, POINT screen) {
  HWND hit = WindowFromPoint(screen);
  if (hit && GetAncestor(hit, GA_ROOT) == aim.top) return 0;
  char where[64];
  snprintf(where, sizeof where, "%ld,%ld", (long)screen.x, (long)screen.y);
  return fail(std::string("the screen point ") + where + " is not on \"" + escapeLine(toUtf8(windowText(aim.top))) +
              "\" but on " + (hit ? "\"" + escapeLine(toUtf8(windowText(GetAncestor(hit, GA_ROOT)))) + "\" (class " +
                                        toUtf8(windowClass(GetAncestor(hit, GA_ROOT))) + ")"
                                  : std::string("no window")));
}

// The program's thread has taken the input and handled it: the next command
// cannot overtake it (posted commands would otherwise go first).
int settle(const Options &o, const Aim &aim) {
  HWND main = mainWindow(o);
  std::string problem;
  if (!waitProgramIdle(main ? main : aim.top, o.timeout, problem)) return fail(problem);
  return 0;
}

int moveTo(const Options &o, const Aim &aim, POINT screen) {
  auto taken = [&] { settle(o, aim); };
  // A point off the screen is out of reach: the cursor stops at the edge.
  if (moveCursor(screen, taken) || moveCursor(screen, taken)) return 0;
  POINT now;
  GetCursorPos(&now);
  char text[120];
  snprintf(text, sizeof text, "the cursor went to %ld,%ld instead of %ld,%ld", (long)now.x, (long)now.y,
           (long)screen.x, (long)screen.y);
  return fail(text);
}

bool parseButton(const Options &o, MouseButton &button) {
  std::string name = o.value("--button", "left");
  if (name == "left") button = BUTTON_LEFT;
  else if (name == "right") button = BUTTON_RIGHT;
  else if (name == "middle") button = BUTTON_MIDDLE;
  else return false;
  return true;
}

// Modifier keys held during a mouse action (--ctrl, --shift), released once
// the program has handled the action, so that GetAsyncKeyState sees them too.
std::vector<WORD> holdModifiers(const Options &o) {
  std::vector<WORD> keys;
  if (o.has("--ctrl")) keys.push_back(VK_CONTROL);
  if (o.has("--shift")) keys.push_back(VK_SHIFT);
  if (!keys.empty()) holdKeys(keys);
  return keys;
}

int releaseModifiers(const Options &o, const Aim &aim, const std::vector<WORD> &keys) {
  int r = settle(o, aim);
  for (auto k = keys.rbegin(); k != keys.rend(); ++k) pressKey(*k, false);
  if (r == 0 && !keys.empty()) r = settle(o, aim);
  return r;
}
} // namespace

int cmdMouse(const Options &o) {
  bool centre = o.args.size() == 2 && o.has("--control");
  if (o.args.size() != 4 && !centre) return usageError("mouse needs an action and client coordinates X Y");
  const std::string &action = o.args[1];
  POINT client = {0, 0};
  if (!centre && (!parseCoordinate(o.args[2], client.x) || !parseCoordinate(o.args[3], client.y)))
    return usageError("bad coordinates " + o.args[2] + " " + o.args[3]);
  MouseButton button;
  if (!parseButton(o, button)) return usageError("--button is left, right or middle");
  if (action != "click" && action != "double" && action != "down" && action != "up" && action != "move")
    return usageError("mouse action is click, double, down, up or move");
  Aim aim;
  if (int r = aimAt(o, aim)) return r;
  if (centre) {
    RECT r;
    GetClientRect(aim.window, &r);
    client = {r.right / 2, r.bottom / 2};
  }
  POINT screen = toScreen(aim, client);
  if (action != "up" && action != "move")
    if (int r = checkReachable(aim, screen)) return r;
  if (int r = moveTo(o, aim, screen)) return r;
  std::vector<WORD> held = holdModifiers(o);
  int presses = action == "click" ? 1 : action == "double" ? 2 : 0;
  for (int i = 0; i < presses; i++) {
    pressButton(button, true);
    pressButton(button, false);
  }
  if (action == "down") pressButton(button, true);
  if (action == "up") pressButton(button, false);
  return releaseModifiers(o, aim, held);
}

int cmdDrag(const Options &o) {
  if (o.args.size() != 5) return usageError("drag needs client coordinates X1 Y1 X2 Y2");
  POINT from, to;
  if (!parseCoordinate(o.args[1], from.x) || !parseCoordinate(o.args[2], from.y) ||
      !parseCoordinate(o.args[3], to.x) || !parseCoordinate(o.args[4], to.y))
    return usageError("bad coordinates");
  MouseButton button;
  if (!parseButton(o, button)) return usageError("--button is left, right or middle");
  int steps = atoi(o.value("--steps", "10").c_str());
  if (steps < 1) return usageError("--steps must be 1 or more");
  Aim aim;
  if (int r = aimAt(o, aim)) return r;
  POINT start = toScreen(aim, from);
  if (int r = checkReachable(aim, start)) return r;
  if (int r = moveTo(o, aim, start)) return r;
  std::vector<WORD> held = holdModifiers(o);
  pressButton(button, true);
  for (int i = 1; i <= steps; i++) {
    POINT step = {from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps};
    // Each step is handled before the next: moves still queued would merge.
    int r = moveTo(o, aim, toScreen(aim, step));
    if (r == 0) r = settle(o, aim);
    if (r) {
      pressButton(button, false);
      releaseModifiers(o, aim, held);
      return r;
    }
  }
  // The moves have let Wine release the held keys.
  if (!held.empty()) holdKeys(held);
  pressButton(button, false);
  return releaseModifiers(o, aim, held);
}

// --control ID: the dialog's control takes the focus, as by Tab (an edit
// then has its text selected).
int focusControl(const Options &o, const Aim &aim) {
  if (!o.has("--control")) return 0;
  if (!dialogGiven(o)) return usageError("--control with key and type names a control of a dialog (--dialog)");
  std::string problem;
  if (!focusDialogControl(mainWindow(o), aim.top, aim.window, o.timeout, problem)) return fail(problem);
  return 0;
}

int cmdKey(const Options &o) {
  if (o.args.size() < 2) return usageError("key needs key names (" + knownKeyNames() + ")");
  std::vector<std::pair<std::vector<WORD>, WORD>> chords;
  for (size_t i = 1; i < o.args.size(); i++) {
    std::vector<WORD> modifiers;
    WORD key;
    if (!parseKeyChord(o.args[i], modifiers, key))
      return usageError("unknown key " + o.args[i] + " (known: " + knownKeyNames() + ")");
    chords.push_back({modifiers, key});
  }
  Aim aim;
  if (int r = aimAt(o, aim)) return r;
  if (int r = focusControl(o, aim)) return r;
  // One key after the other has been handled, as typed: a key that opens a
  // dialog has the next one go to that dialog.
  for (auto &chord : chords) {
    if (!chord.first.empty()) holdKeys(chord.first);
    pressKey(chord.second, true);
    pressKey(chord.second, false);
    for (auto m = chord.first.rbegin(); m != chord.first.rend(); ++m) pressKey(*m, false);
    if (int r = settle(o, aim)) return r;
  }
  return 0;
}

int cmdCursor(const Options &o) {
  std::string problem;
  HWND window = targetWindow(o, problem);
  if (!window) return fail(problem);
  std::string answer;
  if (!runProbe(window, PROBE_CURSOR, o.timeout, answer)) return fail("cursor: " + answer);
  out(answer + "\n");
  return 0;
}

int cmdPointer(const Options &o) {
  std::string problem;
  HWND window = targetWindow(o, problem);
  if (!window) return fail(problem);
  POINT at;
  if (!GetCursorPos(&at) || !ScreenToClient(window, &at)) return fail("cannot read where the pointer is");
  out(std::to_string(at.x) + " " + std::to_string(at.y) + "\n");
  return 0;
}

int cmdType(const Options &o) {
  if (o.args.size() != 2) return usageError("type needs one text");
  Aim aim;
  if (int r = aimAt(o, aim)) return r;
  if (int r = focusControl(o, aim)) return r;
  typeCharacters(fromUtf8(o.args[1]));
  return settle(o, aim);
}
