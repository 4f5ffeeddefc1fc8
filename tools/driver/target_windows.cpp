/*
 * Finds and reads the windows of the program under test from the driver's process. findMainWindow
 * locates the main window by class and title, and windowText and windowClass read any window,
 * including those of other processes. shownTopWindows and findBox enumerate top-level windows, and
 * findBox tells dialogs apart by the control IDs their templates hold. boxButtons and buttonId
 * translate between a message box's standard button IDs and the names a script uses, both through
 * the BUTTONS table.
 */
#include "target_windows.h"
#include "text_out.h"
#include <algorithm>
#include <vector>

// Bound on each of the two text requests in windowText, so a hung target cannot block the driver.
const UINT TEXT_TIMEOUT_MS = 5000;

HWND findMainWindow(const WindowTarget &target) {
  // With only a title given, the class is NULL and any class matches: title "Foo" and classGiven
  // false give FindWindowW(NULL, L"Foo"). With no title, the class alone is searched.
  const wchar_t *cls = (target.classGiven || target.title.empty()) ? target.className.c_str() : NULL;
  const wchar_t *title = target.title.empty() ? NULL : target.title.c_str();
  return FindWindowW(cls, title);
}

DWORD processOf(HWND window) {
  DWORD pid = 0;
  GetWindowThreadProcessId(window, &pid);
  return pid;
}

std::wstring windowText(HWND window) {
  // Controls of another process keep their text to themselves: ask them.
  DWORD_PTR length = 0;
  if (SendMessageTimeoutW(window, WM_GETTEXTLENGTH, 0, 0, SMTO_ABORTIFHUNG, TEXT_TIMEOUT_MS, &length)) {
    // Two spare characters past the reported length leave room for the terminator WM_GETTEXT
    // writes; got is the count actually copied.
    std::vector<wchar_t> text(length + 2, L'\0');
    DWORD_PTR got = 0;
    if (SendMessageTimeoutW(window, WM_GETTEXT, text.size(), (LPARAM)text.data(), SMTO_ABORTIFHUNG,
                            TEXT_TIMEOUT_MS, &got))
      return std::wstring(text.data(), got);
  }
  // Reached when either request fails or times out; GetWindowTextW fills at most 4095 characters
  // here.
  wchar_t text[4096] = L"";
  int n = GetWindowTextW(window, text, 4096);
  return std::wstring(text, n > 0 ? n : 0);
}

std::wstring windowClass(HWND window) {
  wchar_t name[256] = L"";
  int n = GetClassNameW(window, name, 256);
  return std::wstring(name, n > 0 ? n : 0);
}

// found() is called once before the deadline is tested, so a limit of 0 seconds still checks once.
bool waitUntil(double seconds, const std::function<bool()> &found) {
  DWORD start = GetTickCount();
  for (;;) {
    if (found()) return true;
    // The unsigned subtraction stays correct across the wrap of GetTickCount.
    if ((GetTickCount() - start) / 1000.0 >= seconds) return false;
    Sleep(50);
  }
}

// Class names are compared exactly, case included, and EnumWindows yields the windows from the top
// of the z-order down.
std::vector<HWND> shownTopWindows(DWORD processId, const wchar_t *className) {
  struct Search {
    DWORD processId;
    const wchar_t *className;
    std::vector<HWND> found;
  } search = {processId, className, {}};
  EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        Search *s = (Search *)param;
        if (IsWindowVisible(window) && processOf(window) == s->processId && windowClass(window) == s->className)
          s->found.push_back(window);
        return TRUE;
      },
      (LPARAM)&search);
  return search.found;
}

namespace {
struct BoxSearch {
  DWORD processId;
  DWORD desktopProcessId;
  BoxKind kind;
  HWND found;
};

BOOL CALLBACK visitTopWindow(HWND window, LPARAM param) {
  BoxSearch *search = (BoxSearch *)param;
  // Only visible windows of the standard dialog class #32770 are considered; everything else
  // continues the enumeration.
  if (!IsWindowVisible(window) || windowClass(window) != L"#32770") return TRUE;
  DWORD pid = processOf(window);
  // With a process given, only that process counts; with 0, the driver's own windows and the
  // desktop's are skipped.
  if (search->processId ? pid != search->processId
                        : (pid == GetCurrentProcessId() || pid == search->desktopProcessId))
    return TRUE;
  // Control 0x47c marks a file chooser, and a window that has it is never taken for a message box.
  bool chooser = GetDlgItem(window, 0x47c) != NULL;
  // A message box has its text in static 0xFFFF and its icon in static 0x440
  // (hidden when it shows none); 0xFFFF alone is any dialog's unnamed label.
  bool message = !chooser && GetDlgItem(window, 0xFFFF) != NULL && GetDlgItem(window, 0x440) != NULL;
  // The common dialogs by the controls of their templates: the colour
  // chooser's spectrum (710) and "add" button (712); the font chooser's face,
  // style and size boxes (0x470..0x472); the print dialog's printer box
  // (0x473) and copies field (0x482).
  bool color = GetDlgItem(window, 710) && GetDlgItem(window, 712);
  bool font = GetDlgItem(window, 0x470) && GetDlgItem(window, 0x471) && GetDlgItem(window, 0x472);
  bool print = GetDlgItem(window, 0x473) && GetDlgItem(window, 0x482);
  // Only the requested kind decides. The first match stops EnumWindows by returning FALSE, which
  // makes it the topmost one.
  if ((search->kind == BOX_FILE_CHOOSER && chooser) || (search->kind == BOX_MESSAGE && message) ||
      (search->kind == BOX_COLOR_CHOOSER && color) || (search->kind == BOX_FONT_CHOOSER && font) ||
      (search->kind == BOX_PRINT_DIALOG && print)) {
    search->found = window;
    return FALSE;
  }
  return TRUE;
}
} // namespace

HWND findBox(DWORD processId, BoxKind kind) {
  // The desktop's process is looked up once here, not for each window visited.
  BoxSearch search = {processId, processOf(GetDesktopWindow()), kind, NULL};
  EnumWindows(visitTopWindow, (LPARAM)&search);
  return search.found;
}

static const struct {
  int id;
  const char *name;
} BUTTONS[] = {
    {IDOK, "ok"},          {IDCANCEL, "cancel"}, {IDABORT, "abort"}, {IDRETRY, "retry"},
    {IDIGNORE, "ignore"},  {IDYES, "yes"},       {IDNO, "no"},       {IDCLOSE, "close"},
    {IDHELP, "help"},      {IDTRYAGAIN, "tryagain"}, {IDCONTINUE, "continue"},
};

// Only IDs in BUTTONS that exist and are visible are listed, ordered by their left screen edge:
// yes at x=100, no at 180 and cancel at 260 give "yes,no,cancel". With no such button the result
// is empty.
std::string boxButtons(HWND box) {
  // Listed left to right, as the operator sees them.
  std::vector<std::pair<LONG, const char *>> shown;
  for (auto &b : BUTTONS) {
    HWND button = GetDlgItem(box, b.id);
    if (!button || !IsWindowVisible(button)) continue;
    RECT r;
    GetWindowRect(button, &r);
    shown.push_back({r.left, b.name});
  }
  std::sort(shown.begin(), shown.end(),
            [](const std::pair<LONG, const char *> &a, const std::pair<LONG, const char *> &b) { return a.first < b.first; });
  std::string names;
  for (auto &s : shown) {
    if (!names.empty()) names += ",";
    names += s.second;
  }
  return names;
}

// Linear search of BUTTONS. Unknown names give 0, which none of the listed IDs uses.
int buttonId(const std::string &name) {
  for (auto &b : BUTTONS)
    if (name == b.name) return b.id;
  return 0;
}
