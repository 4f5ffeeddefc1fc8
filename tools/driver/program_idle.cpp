#include "program_idle.h"
#include "probe_client.h"
#include "probe_protocol.h"
#include "target_windows.h"

bool waitProgramIdle(HWND window, double seconds, std::string &problem, bool painted) {
  DWORD start = GetTickCount();
  for (;;) {
    if (!IsWindow(window)) return true;
    double left = seconds - (GetTickCount() - start) / 1000.0;
    std::string answer;
    if (left <= 0 || !runProbe(window, PROBE_IDLE, left, answer)) {
      if (!IsWindow(window)) return true;
      problem = "the program did not come back to its message loop: " + (answer.empty() ? "time out" : answer);
      return false;
    }
    std::string state = answer.substr(0, answer.find(' '));
    if (state == "idle" || (state == "paint" && !painted)) return true;
    Sleep(20);
  }
}

bool postToProgram(HWND main, HWND window, UINT message, WPARAM wParam, LPARAM lParam, double seconds,
                   std::string &problem) {
  if (!PostMessageW(window, message, wParam, lParam)) {
    problem = "cannot post to the window";
    return false;
  }
  return waitProgramIdle(main ? main : window, seconds, problem);
}

namespace {
struct PendingSend {
  HWND window;
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
  UINT milliseconds;
  BOOL sent;
};

DWORD WINAPI sendOnHelperThread(void *param) {
  PendingSend *p = (PendingSend *)param;
  DWORD_PTR ignored;
  p->sent =
      SendMessageTimeoutW(p->window, p->message, p->wParam, p->lParam, SMTO_NORMAL, p->milliseconds, &ignored) != 0;
  return 0;
}
} // namespace

bool sendToProgram(HWND main, HWND window, UINT message, WPARAM wParam, LPARAM lParam, double seconds,
                   std::string &problem) {
  // Left to the process's end when a box keeps the handler waiting.
  PendingSend *pending = new PendingSend{window, message, wParam, lParam, (UINT)(seconds * 1000), FALSE};
  HANDLE helper = CreateThread(NULL, 0, sendOnHelperThread, pending, 0, NULL);
  if (!helper) {
    problem = "cannot start a thread";
    return false;
  }
  DWORD start = GetTickCount();
  for (;;) {
    if (WaitForSingleObject(helper, 100) == WAIT_OBJECT_0) {
      CloseHandle(helper);
      bool sent = pending->sent;
      delete pending;
      if (!sent) {
        problem = "the message was not handled in time";
        return false;
      }
      return waitProgramIdle(main ? main : window, seconds - (GetTickCount() - start) / 1000.0, problem);
    }
    // Still in the handler: it may have opened a dialog or a box, whose loop
    // answers the probe from inside the handler. (An answer from outside
    // means the message has not even arrived: the helper is slow to start.)
    std::string answer;
    if (runProbe(main ? main : window, PROBE_IDLE, 1, answer) && answer.compare(0, 4, "busy") != 0 &&
        answer.find(" insend") != std::string::npos)
      return true;
    if ((GetTickCount() - start) / 1000.0 >= seconds) {
      problem = "the message was not handled in time";
      return false;
    }
  }
}
