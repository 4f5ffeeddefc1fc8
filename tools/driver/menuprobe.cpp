// menuprobe.dll: loaded into the program's process by the driver's
// WH_GETMESSAGE hook. Menus and icon handles of another process cannot be
// read under Wine, so the reading happens here, on the program's own thread;
// so does the look at the thread's message queue the driver waits on.
#include <windows.h>
#include <stdio.h>
#include <string>
#include "probe_protocol.h"

static std::string toUtf8(const wchar_t *text) {
  int n = WideCharToMultiByte(CP_UTF8, 0, text, -1, NULL, 0, NULL, NULL);
  if (n <= 1) return std::string();
  std::string out(n - 1, '\0');
  WideCharToMultiByte(CP_UTF8, 0, text, -1, &out[0], n, NULL, NULL);
  return out;
}

// "WxHxBPP" of a menu item picture, or "none".
static std::string describeBitmap(HBITMAP bitmap) {
  if (!bitmap) return "none";
  DIBSECTION dib;
  ZeroMemory(&dib, sizeof dib);
  int got = GetObjectW(bitmap, sizeof dib, &dib);
  if (got == 0) return "invalid";
  // A DIB section keeps the depth of its resource; a plain bitmap has the screen's.
  int bits = got == (int)sizeof(DIBSECTION) ? dib.dsBmih.biBitCount : dib.dsBm.bmBitsPixel;
  char text[64];
  snprintf(text, sizeof text, "%ldx%ldx%d", (long)dib.dsBm.bmWidth, (long)dib.dsBm.bmHeight, bits);
  return text;
}

static std::string itemText(HMENU menu, UINT position) {
  wchar_t text[512] = L"";
  MENUITEMINFOW info;
  ZeroMemory(&info, sizeof info);
  info.cbSize = sizeof info;
  info.fMask = MIIM_STRING;
  info.dwTypeData = text;
  info.cch = 511;
  if (!GetMenuItemInfoW(menu, position, TRUE, &info)) return std::string();
  return toUtf8(text);
}

static void dumpMenu(HMENU menu, std::string &out) {
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; i++) {
    MENUITEMINFOW info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU | MIIM_CHECKMARKS;
    if (!GetMenuItemInfoW(menu, i, TRUE, &info)) {
      out += "unreadable\n";
      continue;
    }
    if (info.fType & MFT_SEPARATOR) {
      out += "separator\n";
      continue;
    }
    const char *state = (info.fState & MF_GRAYED) ? "grayed" : (info.fState & MF_DISABLED) ? "disabled" : "enabled";
    const char *check = (info.fState & MFS_CHECKED) ? "checked" : "unchecked";
    if (info.hSubMenu) {
      out += "submenu " + std::string(state) + " " + itemText(menu, i) + "\n";
      dumpMenu(info.hSubMenu, out);
      out += "end submenu\n";
      continue;
    }
    char head[128];
    snprintf(head, sizeof head, "item %u %s %s ", info.wID, state, check);
    out += head + describeBitmap(info.hbmpUnchecked) + " " + describeBitmap(info.hbmpChecked) + " " +
           itemText(menu, i) + "\n";
  }
}

static bool dumpMenuBar(HWND window, std::string &out) {
  HMENU bar = GetMenu(window);
  if (!bar) {
    out = "the window has no menu bar";
    return false;
  }
  int count = GetMenuItemCount(bar);
  for (int i = 0; i < count; i++) {
    HMENU popup = GetSubMenu(bar, i);
    if (!popup) {
      out += "baritem " + itemText(bar, i) + "\n";
      continue;
    }
    out += "menu " + itemText(bar, i) + "\n";
    dumpMenu(popup, out);
  }
  return true;
}

// Shared system icons are cached per process, so the handle the box shows can
// only be matched against LoadIcon inside the box's own process.
static bool nameIcon(HWND control, std::string &out) {
  HICON shown = (HICON)SendMessageW(control, STM_GETICON, 0, 0);
  if (!shown) {
    out = "none";
    return true;
  }
  struct { LPCWSTR id; const char *name; } known[] = {
      {IDI_HAND, "error"},
      {IDI_QUESTION, "question"},
      {IDI_EXCLAMATION, "warning"},
      {IDI_ASTERISK, "information"},
      {IDI_APPLICATION, "application"},
  };
  for (auto &k : known)
    if (LoadIconW(NULL, k.id) == shown) {
      out = k.name;
      return true;
    }
  out = "other";
  return true;
}

// The driver waits for this before it goes on: the program has taken the
// input and the messages sent to it (this request comes after them only
// once they are gone from the queue).
static bool queueState(std::string &out) {
  // Not QS_INPUT: MinGW's includes touch and pointer bits that Wine refuses.
  DWORD waiting = HIWORD(GetQueueStatus(QS_KEY | QS_MOUSEMOVE | QS_MOUSEBUTTON | QS_POSTMESSAGE | QS_PAINT));
  out = (waiting & ~QS_PAINT) ? "busy" : waiting ? "paint" : "idle";
  // Still inside the handler of a message the driver sent (a box or dialog
  // it opened is running its loop).
  if (InSendMessage()) out += " insend";
  return true;
}

static HMENU shownMenu(HWND popupWindow, std::string &out) {
  HMENU menu = (HMENU)SendMessageW(popupWindow, MN_GETHMENU, 0, 0);
  if (!menu) out = "the window shows no menu";
  return menu;
}

static bool dumpPopup(HWND popupWindow, std::string &out) {
  HMENU menu = shownMenu(popupWindow, out);
  if (menu) dumpMenu(menu, out);
  return menu != NULL;
}

static bool popupLayout(HWND popupWindow, std::string &out) {
  HMENU menu = shownMenu(popupWindow, out);
  if (!menu) return false;
  int count = GetMenuItemCount(menu);
  for (int i = 0; i < count; i++) {
    MENUITEMINFOW info;
    ZeroMemory(&info, sizeof info);
    info.cbSize = sizeof info;
    info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_STATE | MIIM_SUBMENU;
    RECT r = {0, 0, 0, 0};
    if (!GetMenuItemInfoW(menu, i, TRUE, &info) || !GetMenuItemRect(NULL, menu, i, &r)) continue;
    const char *kind = (info.fType & MFT_SEPARATOR) ? "separator"
                       : (info.fState & (MF_GRAYED | MF_DISABLED)) ? "grayed"
                       : info.hSubMenu ? "submenu" : "item";
    char line[160];
    snprintf(line, sizeof line, "%d %u %s %ld %ld %ld %ld\n", i, info.wID, kind, (long)r.left, (long)r.top,
             (long)r.right, (long)r.bottom);
    out += line;
  }
  return true;
}

// Shared cursors, like shared icons, can only be matched inside the process.
static bool nameCursor(std::string &out) {
  HCURSOR shown = GetCursor();
  struct { LPCWSTR id; const char *name; } known[] = {
      {IDC_ARROW, "arrow"},     {IDC_SIZEALL, "sizeall"},   {IDC_SIZEWE, "sizewe"},     {IDC_SIZENS, "sizens"},
      {IDC_SIZENWSE, "sizenwse"}, {IDC_SIZENESW, "sizenesw"}, {IDC_IBEAM, "ibeam"},      {IDC_WAIT, "wait"},
      {IDC_APPSTARTING, "appstarting"}, {IDC_HAND, "hand"}, {IDC_CROSS, "cross"},       {IDC_NO, "no"},
      {IDC_UPARROW, "uparrow"},
  };
  out = shown ? "other" : "none";
  for (auto &k : known)
    if (shown && LoadCursorW(NULL, k.id) == shown) out = k.name;
  return true;
}

static void serve(DWORD driverProcessId, uint32_t request) {
  wchar_t name[96];
  swprintf(name, 96, PROBE_BLOCK_FORMAT, driverProcessId);
  HANDLE mapping = OpenFileMappingW(FILE_MAP_ALL_ACCESS, FALSE, name);
  if (!mapping) return;
  ProbeBlock *block = (ProbeBlock *)MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ProbeBlock));
  bool current = block && block->request == request;
  if (current && block->status == PROBE_PENDING) {
    HWND target = (HWND)(uintptr_t)block->target;
    std::string answer;
    bool ok = false;
    if (block->kind == PROBE_MENUS)
      ok = dumpMenuBar(target, answer);
    else if (block->kind == PROBE_ICON)
      ok = nameIcon(target, answer);
    else if (block->kind == PROBE_IDLE)
      ok = queueState(answer);
    else if (block->kind == PROBE_POPUP)
      ok = dumpPopup(target, answer);
    else if (block->kind == PROBE_POPUP_LAYOUT)
      ok = popupLayout(target, answer);
    else if (block->kind == PROBE_CURSOR)
      ok = nameCursor(answer);
    else
      answer = "unknown request";
    if (answer.size() >= PROBE_TEXT_MAX) answer.resize(PROBE_TEXT_MAX - 1);
    memcpy(block->text, answer.data(), answer.size());
    block->length = (uint32_t)answer.size();
    block->answerProcessId = GetCurrentProcessId();
    block->status = ok ? PROBE_DONE : PROBE_FAILED;
  }
  if (block) UnmapViewOfFile(block);
  CloseHandle(mapping);
  if (!current) return;
  swprintf(name, 96, PROBE_EVENT_FORMAT, driverProcessId);
  HANDLE done = OpenEventW(EVENT_MODIFY_STATE, FALSE, name);
  if (done) {
    SetEvent(done);
    CloseHandle(done);
  }
}

extern "C" __declspec(dllexport) LRESULT CALLBACK probeGetMessageHook(int code, WPARAM removal, LPARAM message) {
  static UINT requestMessage = RegisterWindowMessageW(PROBE_MESSAGE_NAME);
  if (code == HC_ACTION && removal == PM_REMOVE) {
    MSG *msg = (MSG *)message;
    if (msg->message == requestMessage) {
      serve((DWORD)msg->wParam, (uint32_t)msg->lParam);
      msg->message = WM_NULL; // the program never sees the request
    }
  }
  return CallNextHookEx(NULL, code, removal, message);
}
