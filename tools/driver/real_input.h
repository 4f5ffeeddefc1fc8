// Input as the operator makes it: SendInput goes through Wine's hardware
// input path, so the program sees real mouse and key messages, the key state
// (GetKeyState, GetAsyncKeyState, MK_CONTROL) and mouse capture as on a desk.
// Posted messages reach the window but leave the key state and capture alone.
#pragma once
#include <windows.h>
#include <functional>
#include <string>
#include <vector>

enum MouseButton { BUTTON_LEFT, BUTTON_RIGHT, BUTTON_MIDDLE };

// Moves the cursor to a screen point; false when it did not get there.
// settle, when given, waits until the program has taken its input.
bool moveCursor(POINT screen, const std::function<void()> &settle = nullptr);
void pressButton(MouseButton button, bool down);
void pressKey(WORD virtualKey, bool down);
// Presses keys (modifiers) and keeps them down. Wine resets its key state to
// the X server's whenever the X pointer crosses a window (KeymapNotify after
// every cursor move of the driver): keys held by SendInput alone come up
// again then, without a key message. They are pressed again until they have
// stayed down for a quarter of a second.
void holdKeys(const std::vector<WORD> &keys);
// Each character as a typed key (a WM_CHAR for the focused window).
void typeCharacters(const std::wstring &text);

// "escape", "enter", "down", "f4", "a", "ctrl+a", "shift+tab", "alt+f4"...:
// the modifiers then the key; false for an unknown name.
bool parseKeyChord(const std::string &name, std::vector<WORD> &modifiers, WORD &key);
std::string knownKeyNames();
