#include "real_input.h"
#include <ctype.h>
#include <stdlib.h>

static void send(INPUT &input) { SendInput(1, &input, sizeof input); }

static bool cursorAt(POINT point) {
  POINT now;
  return GetCursorPos(&now) && now.x == point.x && now.y == point.y;
}

static void sendMove(POINT screen) {
  // Wine maps absolute coordinates as (d * width) >> 16: round d up so that
  // the pixel comes out exact.
  int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dx = (LONG)(((long long)screen.x * 65536 + width - 1) / width);
  input.mi.dy = (LONG)(((long long)screen.y * 65536 + height - 1) / height);
  input.mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  send(input);
}

static DWORD lastInputTime() {
  LASTINPUTINFO info = {sizeof info, 0};
  GetLastInputInfo(&info);
  return info.dwTime;
}

// Wine follows each move with the X pointer, warped under a pointer grab.
// When the X pointer was over a window, the grab reports it where it was,
// and Wine turns that report into one more move, to there, some milliseconds
// later (another hardware input). This waits for that report, up to 400 ms.
static void sendMoveAndReport(POINT screen, bool reported) {
  sendMove(screen);
  DWORD sent = lastInputTime(), start = GetTickCount();
  while (reported && lastInputTime() == sent && cursorAt(screen) && GetTickCount() - start < 400) Sleep(2);
}

// A menu being tracked holds the X pointer grabbed: Wine then moves the
// Windows cursor alone and reports nothing. (The X pointer stays behind, and
// GetCursorPos returns it again 100 ms after the last move.)
static bool menuHoldsPointer() {
  GUITHREADINFO info = {};
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(0, &info) && (info.flags & (GUI_INMENUMODE | GUI_POPUPMENUMODE | GUI_INMOVESIZE));
}

bool moveCursor(POINT screen, const std::function<void()> &settle) {
  POINT before;
  GetCursorPos(&before);
  if ((before.x == screen.x && before.y == screen.y) || menuHoldsPointer()) {
    sendMove(screen);
    return cursorAt(screen);
  }
  // The report of the first move puts the cursor back where it was: move
  // again. The X pointer is in place by then, so the second report is the
  // new position itself; it is waited for all the same, so that it cannot
  // come after the next move. In between the program takes the move back:
  // Wine would merge the move again into it while the program reads it,
  // and the program would not see it.
  sendMoveAndReport(screen, WindowFromPoint(before) != GetDesktopWindow());
  if (settle) settle();
  sendMoveAndReport(screen, WindowFromPoint(screen) != GetDesktopWindow());
  return cursorAt(screen);
}

void pressButton(MouseButton button, bool down) {
  static const DWORD flags[3][2] = {{MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN},
                                    {MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_RIGHTDOWN},
                                    {MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_MIDDLEDOWN}};
  INPUT input = {};
  input.type = INPUT_MOUSE;
  input.mi.dwFlags = flags[button][down ? 1 : 0];
  send(input);
}

void pressKey(WORD virtualKey, bool down) {
  INPUT input = {};
  input.type = INPUT_KEYBOARD;
  input.ki.wVk = virtualKey;
  input.ki.wScan = (WORD)MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
  input.ki.dwFlags = down ? 0 : KEYEVENTF_KEYUP;
  switch (virtualKey) {
  case VK_LEFT: case VK_RIGHT: case VK_UP: case VK_DOWN: case VK_HOME: case VK_END:
  case VK_PRIOR: case VK_NEXT: case VK_INSERT: case VK_DELETE:
    input.ki.dwFlags |= KEYEVENTF_EXTENDEDKEY;
  }
  send(input);
}

void holdKeys(const std::vector<WORD> &keys) {
  for (WORD k : keys) pressKey(k, true);
  DWORD start = GetTickCount(), steadySince = start;
  while (GetTickCount() - start < 3000) {
    for (WORD k : keys)
      if (!(GetAsyncKeyState(k) & 0x8000)) {
        pressKey(k, true);
        steadySince = GetTickCount();
      }
    if (GetTickCount() - steadySince >= 250) return;
    Sleep(5);
  }
}

void typeCharacters(const std::wstring &text) {
  for (wchar_t c : text) {
    INPUT input = {};
    input.type = INPUT_KEYBOARD;
    input.ki.wScan = c;
    input.ki.dwFlags = KEYEVENTF_UNICODE;
    send(input);
    input.ki.dwFlags = KEYEVENTF_UNICODE | KEYEVENTF_KEYUP;
    send(input);
  }
}

static const struct {
  const char *name;
  WORD key;
} NAMED_KEYS[] = {
    {"escape", VK_ESCAPE}, {"enter", VK_RETURN},  {"tab", VK_TAB},       {"space", VK_SPACE},
    {"backspace", VK_BACK}, {"delete", VK_DELETE}, {"insert", VK_INSERT}, {"up", VK_UP},
    {"down", VK_DOWN},     {"left", VK_LEFT},     {"right", VK_RIGHT},   {"home", VK_HOME},
    {"end", VK_END},       {"pageup", VK_PRIOR},  {"pagedown", VK_NEXT}, {"ctrl", VK_CONTROL},
    {"shift", VK_SHIFT},   {"alt", VK_MENU},
};

static bool keyOf(const std::string &name, WORD &key) {
  for (auto &k : NAMED_KEYS)
    if (name == k.name) {
      key = k.key;
      return true;
    }
  if (name.size() == 1 && isalnum((unsigned char)name[0])) {
    key = (WORD)toupper((unsigned char)name[0]);
    return true;
  }
  if (name.size() >= 2 && name[0] == 'f') {
    int n = atoi(name.c_str() + 1);
    if (n >= 1 && n <= 12 && name.find_first_not_of("0123456789", 1) == std::string::npos) {
      key = (WORD)(VK_F1 + n - 1);
      return true;
    }
  }
  return false;
}

bool parseKeyChord(const std::string &chord, std::vector<WORD> &modifiers, WORD &key) {
  std::string lower;
  for (char c : chord) lower += (char)tolower((unsigned char)c);
  modifiers.clear();
  size_t start = 0, plus;
  while ((plus = lower.find('+', start)) != std::string::npos) {
    std::string part = lower.substr(start, plus - start);
    WORD modifier;
    if ((part != "ctrl" && part != "shift" && part != "alt") || !keyOf(part, modifier)) return false;
    modifiers.push_back(modifier);
    start = plus + 1;
  }
  return keyOf(lower.substr(start), key);
}

std::string knownKeyNames() {
  std::string names;
  for (auto &k : NAMED_KEYS) names += std::string(names.empty() ? "" : ", ") + k.name;
  return names + ", f1..f12, a..z, 0..9";
}
