#include "dialog_commands.h"
#include <stdlib.h>
#include "target_windows.h"
#include "text_out.h"

const char DIALOG_USAGE[] =
    "  dialog-wait TITLE            wait for the program's dialog captioned TITLE, print its handle and\n"
    "                               window rectangle: handle=0x.. rect=left,top,right,bottom\n"
    "  dialog-gone TITLE            wait until that dialog is closed\n"
    "  dialog-get TITLE ID...       one line per control: id class visible enabled readonly check text\n"
    "  dialog-set TITLE ID TEXT [ID TEXT]...   set controls' texts (an edit sends EN_CHANGE)\n"
    "  dialog-wait-text TITLE ID TEXT   wait until the control's text (escaped as dialog-get prints it) is TEXT\n"
    "  dialog-select TITLE ID TEXT  select TEXT in a combo box and tell the dialog (CBN_SELCHANGE)\n"
    "  dialog-click TITLE ID        post BM_CLICK to a button of the dialog\n";

namespace {

const UINT SEND_TIMEOUT_MS = 5000;

struct DialogSearch {
  DWORD processId;
  std::wstring title;
  HWND found;
};

BOOL CALLBACK visitWindow(HWND window, LPARAM param) {
  DialogSearch *search = (DialogSearch *)param;
  if (!IsWindowVisible(window) || windowClass(window) != L"#32770") return TRUE;
  if (search->processId && processOf(window) != search->processId) return TRUE;
  if (windowText(window) != search->title) return TRUE;
  search->found = window;
  return FALSE;
}

HWND findDialog(DWORD processId, const std::string &title) {
  DialogSearch search = {processId, fromUtf8(title), NULL};
  EnumWindows(visitWindow, (LPARAM)&search);
  return search.found;
}

int fail(const std::string &message) {
  err("driver: " + message + "\n");
  return 1;
}

bool parseId(const std::string &text, int &id) {
  char *end = NULL;
  long v = strtol(text.c_str(), &end, 0);
  if (text.empty() || *end) return false;
  id = (int)v;
  return true;
}

std::string controlLine(HWND control) {
  const std::wstring cls = windowClass(control);
  const LONG style = GetWindowLongW(control, GWL_STYLE);
  std::string check = "-";
  if (_wcsicmp(cls.c_str(), L"Button") == 0) {
    DWORD_PTR state = 0;
    if (SendMessageTimeoutW(control, BM_GETCHECK, 0, 0, SMTO_ABORTIFHUNG, SEND_TIMEOUT_MS, &state))
      check = std::to_string((int)state);
  }
  const bool edit = _wcsicmp(cls.c_str(), L"Edit") == 0;
  return "id=" + std::to_string(GetDlgCtrlID(control)) + " class=" + toUtf8(cls) +
         " visible=" + (IsWindowVisible(control) ? "1" : "0") + " enabled=" + (IsWindowEnabled(control) ? "1" : "0") +
         " readonly=" + (edit && (style & ES_READONLY) ? "1" : "0") + " check=" + check +
         " text=" + escapeLine(toUtf8(windowText(control))) + "\n";
}

} // namespace

int runDialogCommand(const std::vector<std::string> &args, double timeout, DWORD processId) {
  const std::string &c = args[0];
  if (args.size() < 2) return fail(c + " needs the dialog's caption");
  const std::string &title = args[1];
  HWND dialog = NULL;
  if (c == "dialog-gone") {
    if (!waitUntil(timeout, [&] { return findDialog(processId, title) == NULL; }))
      return fail("the dialog \"" + title + "\" is still open");
    return 0;
  }
  if (!waitUntil(timeout, [&] { return (dialog = findDialog(processId, title)) != NULL; }))
    return fail("no dialog \"" + title + "\" within " + std::to_string((int)timeout) + " s");
  if (c == "dialog-wait") {
    RECT r;
    GetWindowRect(dialog, &r);
    char text[120];
    snprintf(text, sizeof text, "handle=0x%llx rect=%ld,%ld,%ld,%ld\n", (unsigned long long)(uintptr_t)dialog,
             (long)r.left, (long)r.top, (long)r.right, (long)r.bottom);
    out(text);
    return 0;
  }

  auto controlOf = [&](const std::string &text, HWND &control) {
    int id;
    control = parseId(text, id) ? GetDlgItem(dialog, id) : NULL;
    if (!control) fail("the dialog \"" + title + "\" has no control " + text);
    return control != NULL;
  };
  if (args.size() < 3) return fail(c + " needs a control id");
  HWND control;
  if (!controlOf(args[2], control)) return 1;
  DWORD_PTR result = 0;

  if (c == "dialog-get") {
    std::string lines;
    for (size_t i = 2; i < args.size(); i++) {
      if (!controlOf(args[i], control)) return 1;
      lines += controlLine(control);
    }
    out(lines);
    return 0;
  }
  if (c == "dialog-click") {
    PostMessageW(control, BM_CLICK, 0, 0);
    return 0;
  }
  if (c == "dialog-set") {
    if (args.size() % 2 != 0) return fail("dialog-set needs pairs of control id and text");
    for (size_t i = 2; i + 1 < args.size(); i += 2) {
      if (!controlOf(args[i], control)) return 1;
      const std::wstring text = fromUtf8(args[i + 1]);
      if (!SendMessageTimeoutW(control, WM_SETTEXT, 0, (LPARAM)text.c_str(), SMTO_ABORTIFHUNG,
                               SEND_TIMEOUT_MS, &result) || !result)
        return fail("cannot set the text of control " + args[i]);
    }
    return 0;
  }
  if (args.size() != 4) return fail(c + " needs a control id and a text");
  if (c == "dialog-wait-text") {
    std::string now;
    if (waitUntil(timeout, [&] { return (now = escapeLine(toUtf8(windowText(control)))) == args[3]; }))
      return 0;
    return fail("control " + args[2] + " of \"" + title + "\": expected [" + args[3] + "], got [" + now + "]");
  }
  const std::wstring text = fromUtf8(args[3]);
  if (c == "dialog-select") {
    if (!SendMessageTimeoutW(control, CB_SELECTSTRING, (WPARAM)-1, (LPARAM)text.c_str(), SMTO_ABORTIFHUNG,
                             SEND_TIMEOUT_MS, &result) || (LRESULT)result == CB_ERR)
      return fail("the combo box " + args[2] + " has no item \"" + args[3] + "\"");
    PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(control), CBN_SELCHANGE), (LPARAM)control);
    return 0;
  }
  return fail("unknown command " + c);
}
