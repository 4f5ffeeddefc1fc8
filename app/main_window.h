// The main window: its class, its procedure and the handlers it dispatches to.
#pragma once
#include <windows.h>

extern const char MAIN_WINDOW_CLASS[];
extern const char MAIN_WINDOW_TITLE[];

LRESULT CALLBACK mainWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

// Handlers of the window's life (main_window_life.cpp).
LRESULT onCreate(HWND window);
LRESULT onClose(HWND window);
LRESULT onDestroy(HWND window);
LRESULT onPaint(HWND window);
LRESULT onEraseBackground(HWND window, HDC dc);

// Makes the data folder (program files + "\\Brenvik Dezozazuv") the current
// directory and keeps its name; when it is missing, the start directory stays.
void enterDataFolder();

// Redraws one board rectangle the way every command does.
void redrawRect(HWND window, const RECT& rect);
