/*
 * Prints the screen rectangles of a window and its client area once the program is idle, as two
 * lines in the geometry form.
 */
#include "window_shot.h"
#include "dialog_windows.h"
#include "program_idle.h"
#include "text_out.h"

// Width x height + left + top: a 640x480 window at (10, 20) gives "640x480+10+20".
static std::string geometry(const RECT &r) {
  char text[80];
  snprintf(text, sizeof text, "%ldx%ld+%ld+%ld", (long)(r.right - r.left), (long)(r.bottom - r.top), (long)r.left,
           (long)r.top);
  return text;
}

int cmdWindowShot(const Options &o) {
  std::string problem;
  HWND window = targetWindow(o, problem);
  if (!window) return fail(problem);
  if (!IsWindowVisible(window)) return fail("\"" + escapeLine(toUtf8(windowText(window))) + "\" is hidden");
  HWND main = mainWindow(o);
  // Waits on the main window when there is one, otherwise on the target itself.
  if (!waitProgramIdle(main ? main : window, o.timeout, problem, true)) return fail(problem);
  // Wine copies what the program painted to the X display a moment later.
  Sleep(200);
  RECT w, client;
  GetWindowRect(window, &w);
  GetClientRect(window, &client);
  // Turns the client rectangle's two corners into screen coordinates, so both lines share one
  // origin.
  MapWindowPoints(window, NULL, (POINT *)&client, 2);
  out("window=" + geometry(w) + "\nclient=" + geometry(client) + "\n");
  return 0;
}
