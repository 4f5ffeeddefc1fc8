// The first steps of the program's entry: the menus, the window class and the
// main window, created (its start-up loading runs inside) and shown maximised.
#pragma once
#include <windows.h>

// NULL when the class cannot be registered or the window not created.
HWND openMainWindow(HINSTANCE instance);
