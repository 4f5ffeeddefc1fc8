// fixture.exe LOGFILE: main window of the driver's test fixture (see
// fixture.h). ANSI and Windows-1252 texts, as in the race-timing program.
#include "fixture.h"
#include <windowsx.h>
#include <stdarg.h>
#include <stdio.h>

// Opened by WinMain from its first argument; while it is null, fixtureLog writes nothing.
static FILE *logFile;
// The main window's only child, created in WinMain; onVScroll moves its position and compares each
// message's sender against it.
static HWND scrollBar;
static HMENU popupMenu;

// The newline is added here, so callers' formats carry none.
void fixtureLog(const char *format, ...) {
  if (!logFile) return;
  va_list args;
  va_start(args, format);
  vfprintf(logFile, format, args);
  va_end(args);
  fputc('\n', logFile);
  fflush(logFile);
}

// Both ways a program can ask for the Ctrl key, and the flag of the message.
static void logMouse(const char *window, const char *event, WPARAM wParam, LPARAM lParam) {
  // Coordinates are client pixels, kept signed so points outside the client area during a capture
  // log negative; each flag is 1 or 0, e.g. "main lbuttondown 40 30 mkctrl=1 ctrl=1 asyncctrl=0".
  fixtureLog("%s %s %d %d mkctrl=%d ctrl=%d asyncctrl=%d", window, event, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam),
             (wParam & MK_CONTROL) ? 1 : 0, GetKeyState(VK_CONTROL) < 0 ? 1 : 0,
             GetAsyncKeyState(VK_CONTROL) < 0 ? 1 : 0);
}

// The submenu is built first because MF_POPUP takes its handle as the item's id; the result is a
// command, a separator, the submenu with one enabled and one grayed entry, and a checked command.
static void makePopupMenu() {
  HMENU editing = CreatePopupMenu();
  AppendMenuA(editing, MF_STRING, FIX_POPUP_ON, "Activer");
  AppendMenuA(editing, MF_STRING | MF_GRAYED, FIX_POPUP_OFF, "Désactiver");
  popupMenu = CreatePopupMenu();
  AppendMenuA(popupMenu, MF_STRING, FIX_POPUP_FIRST, "Rapport clôture");
  AppendMenuA(popupMenu, MF_SEPARATOR, 0, NULL);
  AppendMenuA(popupMenu, MF_POPUP, (UINT_PTR)editing, "Modifier résultats");
  AppendMenuA(popupMenu, MF_STRING | MF_CHECKED, FIX_POPUP_LAST, "Exporter");
}

// Line steps move the bar by one and a thumb release sets it to the message's position; other
// codes, such as page steps, leave it where it is but are still logged, with the raw position word
// and bar=1 when scrollBar sent the message.
static void onVScroll(WPARAM wParam, LPARAM lParam) {
  int code = LOWORD(wParam);
  int pos = GetScrollPos(scrollBar, SB_CTL);
  if (code == SB_LINEDOWN) pos++;
  if (code == SB_LINEUP) pos--;
  if (code == SB_THUMBPOSITION) pos = (short)HIWORD(wParam);
  SetScrollPos(scrollBar, SB_CTL, pos, TRUE);
  fixtureLog("main vscroll code=%d pos=%d bar=%d", code, (short)HIWORD(wParam), (HWND)lParam == scrollBar ? 1 : 0);
}

static LRESULT CALLBACK mainProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
  case WM_LBUTTONDOWN: {
    logMouse("main", "lbuttondown", wParam, lParam);
    // A slow handler: the driver must not return before it is done.
    if (wParam & MK_SHIFT) {
      // Sleeping here holds the thread, so later input waits 700 ms behind it and the "slow click
      // done" line comes before any of it is logged.
      Sleep(700);
      fixtureLog("main slow click done");
    }
    // Presses in the upper half capture the mouse, those in the lower half do not.
    RECT client;
    GetClientRect(window, &client);
    // For a client height of 441, presses at y 0 to 219 capture.
    if (GET_Y_LPARAM(lParam) < client.bottom / 2) {
      SetCapture(window);
      fixtureLog("main capture on");
    }
    return 0;
  }
  case WM_LBUTTONUP:
    logMouse("main", "lbuttonup", wParam, lParam);
    // Only the window's own capture is released; ReleaseCapture then sends WM_CAPTURECHANGED, so
    // "capture lost" follows "lbuttonup".
    if (GetCapture() == window) ReleaseCapture();
    return 0;
  case WM_CAPTURECHANGED: fixtureLog("main capture lost"); return 0;
  case WM_MOUSEMOVE: logMouse("main", "mousemove", wParam, lParam); return 0;
  // Arrives only because the class has CS_DBLCLKS: the second press of a double-click comes as
  // this instead of a second WM_LBUTTONDOWN.
  case WM_LBUTTONDBLCLK: logMouse("main", "lbuttondblclk", wParam, lParam); return 0;
  case WM_RBUTTONDOWN: logMouse("main", "rbuttondown", wParam, lParam); return 0;
  case WM_RBUTTONUP: {
    logMouse("main", "rbuttonup", wParam, lParam);
    POINT at;
    GetCursorPos(&at);
    fixtureLog("main popup open");
    // TrackPopupMenuEx runs its own loop until the menu closes, so the two lines bracket the time
    // it is shown; a chosen item is then posted as WM_COMMAND and logged as "main command N" after
    // "popup closed".
    TrackPopupMenuEx(popupMenu, 0, at.x, at.y, window, NULL);
    fixtureLog("main popup closed");
    return 0;
  }
  case WM_KEYDOWN:
    fixtureLog("main keydown vk=%d ctrl=%d shift=%d", (int)wParam, GetKeyState(VK_CONTROL) < 0 ? 1 : 0,
               GetKeyState(VK_SHIFT) < 0 ? 1 : 0);
    return 0;
  // Produced by TranslateMessage in the loop, so a typed letter logs a keydown and then its ANSI
  // character code.
  case WM_CHAR: fixtureLog("main char %d", (int)wParam); return 0;
  case WM_VSCROLL: onVScroll(wParam, lParam); return 0;
  case WM_SETCURSOR: {
    // The size cursor over the right quarter, as over the board's column separators.
    POINT at;
    RECT client;
    GetCursorPos(&at);
    ScreenToClient(window, &at);
    GetClientRect(window, &client);
    // For a client width of 624, x above 468 shows IDC_SIZEALL; returning TRUE keeps DefWindowProc
    // from putting the class arrow back.
    SetCursor(LoadCursor(NULL, at.x > client.right * 3 / 4 ? IDC_SIZEALL : IDC_ARROW));
    return TRUE;
  }
  case WM_COMMAND:
    fixtureLog("main command %d", LOWORD(wParam));
    if (LOWORD(wParam) == FIX_CMD_OPEN_DIALOG) {
      // Modal: returns only when the dialog calls EndDialog, with 1 for OK, 2 for Cancel and 3 for
      // a close.
      INT_PTR result = DialogBoxParamA(GetModuleHandleA(NULL), MAKEINTRESOURCEA(FIX_DIALOG), window,
                                       fixtureDialogProc, 0);
      fixtureLog("dialog result %d", (int)result);
    }
    return 0;
  // Ends the loop in WinMain, which then logs "main exit" and closes the log.
  case WM_DESTROY: PostQuitMessage(0); return 0;
  }
  return DefWindowProcA(window, message, wParam, lParam);
}

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int show) {
  if (__argc < 2) {
    MessageBoxA(NULL, "usage: fixture LOGFILE", "fixture", MB_OK);
    return 2;
  }
  // Binary mode: each line ends with a bare newline, and an older log of the same name is emptied.
  logFile = fopen(__argv[1], "wb");
  if (!logFile) return 1;
  makePopupMenu();
  WNDCLASSA wc = {};
  wc.style = CS_DBLCLKS;
  wc.lpfnWndProc = mainProc;
  wc.hInstance = instance;
  wc.hCursor = LoadCursor(NULL, IDC_ARROW);
  wc.hbrBackground = (HBRUSH)(COLOR_WINDOW + 1);
  wc.lpszClassName = "DriverFixture";
  RegisterClassA(&wc);
  // Not maximised: the tests release drags outside it.
  HWND window = CreateWindowExA(0, "DriverFixture", "Fixture principale", WS_OVERLAPPEDWINDOW, 100, 100, 640, 480,
                                NULL, NULL, instance, NULL);
  scrollBar = CreateWindowExA(0, "SCROLLBAR", "", WS_CHILD | WS_VISIBLE | SBS_VERT, 10, 260, 16, 150, window,
                              (HMENU)FIX_MAIN_SCROLL, instance, NULL);
  // Range 0 to 10 from position 3, so one line down gives 4.
  SetScrollRange(scrollBar, SB_CTL, 0, 10, FALSE);
  SetScrollPos(scrollBar, SB_CTL, 3, TRUE);
  // Logged first: a test that sees the window shown finds it in the log.
  fixtureLog("main ready");
  ShowWindow(window, show);
  UpdateWindow(window);
  MSG msg;
  // GetMessageA returns 0 on WM_QUIT and -1 on failure; either ends the loop.
  while (GetMessageA(&msg, NULL, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
  fixtureLog("main exit");
  fclose(logFile);
  return 0;
}
