// Waiting until the program has dealt with what the driver sent it.
#pragma once
#include <windows.h>
#include <string>

// Returns once the thread of window has no input and no posted message left
// in its queue and has come back to its message loop (or to the loop of a
// dialog, box or menu it opened meanwhile). True at once when the window is
// gone; false with the reason when the thread does not come back in time.
// With painted, also until no window of the thread waits to be painted.
bool waitProgramIdle(HWND window, double seconds, std::string &problem, bool painted = false);

// Posts a message to the program and waits until it has been handled (or a
// dialog, box or menu opened by its handler is waiting for the operator).
bool postToProgram(HWND main, HWND window, UINT message, WPARAM wParam, LPARAM lParam, double seconds,
                   std::string &problem);
// The same for a message that carries a pointer and must be sent (WM_SETTEXT):
// the send runs on a helper thread, so a box that the handler opens does not
// block the driver.
bool sendToProgram(HWND main, HWND window, UINT message, WPARAM wParam, LPARAM lParam, double seconds,
                   std::string &problem);
