/*
 * Opens the main window: it keeps the instance, builds the menus so that the bar can be handed to
 * CreateWindowExA, registers the class with mainWindowProc, then creates the window and shows it
 * maximised.
 */
#include "app/main_window_open.h"

#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/main_window_state.h"
#include "resources/resource_ids.h"

HWND openMainWindow(HINSTANCE instance)
{
    // This is set before the window exists because onCreate, which runs inside CreateWindowExA,
    // loads its button bitmaps through app.instance.
    app.instance = instance;
    buildMainMenus(instance, app.menus);

    WNDCLASSEXA windowClass;
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_PROGRAM));
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(200, 200, 200));
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    if (!RegisterClassExA(&windowClass)) return NULL;

    HWND window = CreateWindowExA(0, MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  NULL, app.menus.bar, instance, NULL);
    if (!window) return NULL;

    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);
    return window;
}
