#include "probe_client.h"
#include "probe_protocol.h"
#include "target_windows.h"
#include <stdio.h>

static std::wstring probeDllPath() {
  wchar_t path[MAX_PATH];
  DWORD n = GetModuleFileNameW(NULL, path, MAX_PATH);
  std::wstring dir(path, n);
  size_t slash = dir.find_last_of(L"\\/");
  return dir.substr(0, slash + 1) + L"menuprobe.dll";
}

bool runProbe(HWND target, uint32_t kind, double seconds, std::string &answer) {
  HMODULE dll = LoadLibraryW(probeDllPath().c_str());
  HOOKPROC hook = dll ? (HOOKPROC)(void *)GetProcAddress(dll, PROBE_HOOK_EXPORT) : NULL;
  if (!hook) {
    answer = "cannot load menuprobe.dll beside driver.exe";
    return false;
  }
  wchar_t name[96];
  DWORD self = GetCurrentProcessId();
  swprintf(name, 96, PROBE_BLOCK_FORMAT, self);
  HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, NULL, PAGE_READWRITE, 0, sizeof(ProbeBlock), name);
  ProbeBlock *block = mapping ? (ProbeBlock *)MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(ProbeBlock)) : NULL;
  swprintf(name, 96, PROBE_EVENT_FORMAT, self);
  HANDLE done = CreateEventW(NULL, TRUE, FALSE, name);
  if (!block || !done) {
    answer = "cannot create the shared block of the probe";
    return false;
  }
  // One driver run may ask several times: the event of the last answer is
  // still set.
  ResetEvent(done);
  // A request left unanswered by an earlier call may still wait in the
  // program's queue: the hook answers only the request of this number.
  static uint32_t requests = 0;
  block->request = ++requests;
  block->kind = kind;
  block->status = PROBE_PENDING;
  block->target = (uint64_t)(uintptr_t)target;
  block->length = 0;

  DWORD targetProcess = 0;
  DWORD thread = GetWindowThreadProcessId(target, &targetProcess);
  HHOOK installed = SetWindowsHookExW(WH_GETMESSAGE, hook, dll, thread);
  if (!installed) {
    answer = "SetWindowsHookEx failed";
    return false;
  }
  PostMessageW(target, RegisterWindowMessageW(PROBE_MESSAGE_NAME), self, block->request);
  // Pump while waiting: should Wine ever run the hook out of context, it
  // would do so through this thread's queue.
  DWORD start = GetTickCount();
  bool signalled = false;
  while (!signalled && (GetTickCount() - start) / 1000.0 < seconds) {
    // A window destroyed meanwhile never answers; the hook left on its
    // thread would hold the program's exit until the time-out.
    if (!IsWindow(target)) break;
    DWORD r = MsgWaitForMultipleObjects(1, &done, FALSE, 50, QS_ALLINPUT);
    if (r == WAIT_OBJECT_0) signalled = true;
    MSG msg;
    while (PeekMessageW(&msg, NULL, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
  }
  UnhookWindowsHookEx(installed);
  bool answered = false;
  if (!signalled) {
    answer = "the probe did not answer (is the program's thread busy, or was menuprobe.dll not loaded?)";
  } else if (block->answerProcessId != targetProcess) {
    char text[160];
    snprintf(text, sizeof text, "the probe ran in process %lu, not in the target process %lu",
             (unsigned long)block->answerProcessId, (unsigned long)targetProcess);
    answer = text;
  } else {
    answer.assign(block->text, block->length);
    answered = block->status == PROBE_DONE;
  }
  UnmapViewOfFile(block);
  CloseHandle(mapping);
  CloseHandle(done);
  return answered;
}
