// What the driver and menuprobe.dll agree on. The driver hooks the target
// thread with menuprobe.dll, fills a named shared block with a request and
// posts the registered message to a window of that thread; the hook, running
// inside the program's process, answers in the same block and sets the event.
#pragma once
#include <stdint.h>

#define PROBE_MESSAGE_NAME L"BrenvikDriverProbeRequest"
#define PROBE_BLOCK_FORMAT L"BrenvikDriverProbeBlock-%lu"
#define PROBE_EVENT_FORMAT L"BrenvikDriverProbeDone-%lu"
#define PROBE_HOOK_EXPORT "probeGetMessageHook"

enum ProbeKind : uint32_t {
  PROBE_MENUS = 1,      // target: a window; answer: dump of its menu bar
  PROBE_ICON = 2,       // target: a static icon control; answer: system icon name
  PROBE_IDLE = 3,       // target: any window of the thread; answer: "busy" while input or posted
                        // messages wait in the thread's queue, else "paint" while a window waits
                        // to be painted, else "idle"; then " insend" while the thread is inside
                        // the handler of a message sent by another thread
  PROBE_POPUP = 4,      // target: a shown pop-up menu window ("#32768"); answer: its items, as PROBE_MENUS
  PROBE_POPUP_LAYOUT = 5, // the same target; answer: one line per item:
                        // "POSITION ID KIND LEFT TOP RIGHT BOTTOM" (screen), KIND item/submenu/separator/grayed
  PROBE_CURSOR = 6,     // target: any window of the thread; answer: the system cursor it shows
                        // ("arrow", "sizeall", ...), "none" or "other"
};

enum ProbeStatus : uint32_t {
  PROBE_PENDING = 0,
  PROBE_DONE = 1,
  PROBE_FAILED = 2,
};

const uint32_t PROBE_TEXT_MAX = 256 * 1024;

struct ProbeBlock {
  uint32_t request;         // number of the request, also the posted message's lParam
  uint32_t kind;
  uint32_t status;
  uint64_t target;          // window handle value; handles are system-wide
  uint32_t answerProcessId; // process the hook ran in, to prove it ran in-process
  uint32_t length;          // bytes of text, UTF-8, no terminator counted
  char text[PROBE_TEXT_MAX];
};
