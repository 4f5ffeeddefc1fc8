// Program entry: menus, window class, main window, timer and message loop.
#include <windows.h>

#include "command_ids.h"
#include "main_menus.h"
#include "main_window.h"
#include "main_window_state.h"
#include "race/decoder_link.h"
#include "resources/resource_ids.h"
#include "resources/texts.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // The menus are built before the window is created so that their bar can be handed to
    // CreateWindowExA below.
    app.instance = instance;
    buildMainMenus(instance, app.menus);

    WNDCLASSEXA windowClass;
    // Zeroing the class first leaves every field not set here, such as style, menu name and small
    // icon, at zero.
    ZeroMemory(&windowClass, sizeof windowClass);
    windowClass.cbSize = sizeof windowClass;
    windowClass.lpfnWndProc = mainWindowProc;
    windowClass.hInstance = instance;
    windowClass.hIcon = LoadIconA(instance, MAKEINTRESOURCEA(IDI_PROGRAM));
    windowClass.hCursor = LoadCursorA(NULL, IDC_ARROW);
    windowClass.hbrBackground = CreateSolidBrush(RGB(200, 200, 200));
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    // A failed registration or window creation ends the program with exit code 0, before any timer
    // or message loop exists.
    if (!RegisterClassExA(&windowClass)) return 0;

    HWND window = CreateWindowExA(0, MAIN_WINDOW_CLASS, MAIN_WINDOW_TITLE, WS_OVERLAPPEDWINDOW,
                                  CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                                  NULL, app.menus.bar, instance, NULL);
    if (!window) return 0;

    ShowWindow(window, SW_SHOWMAXIMIZED);
    UpdateWindow(window);

    // The data folder and the decoder are set up only once the window exists, since detectDecoder
    // takes its handle.
    enterDataFolder();
    detectDecoder(window);

    // With a NULL callback, the IDT_RACE timer posts WM_TIMER to the window procedure about every
    // 10 ms.
    SetTimer(window, IDT_RACE, 10, NULL);

    // The warning box is modal and runs its own message loop, so timer messages are already
    // dispatched while it is open.
    MessageBoxA(window, tx(TXT_PRINTING_WARNING), tx(TXT_IMPORTANT_CAPTION), MB_ICONWARNING);

    MSG message;
    message.wParam = 0;
    while (GetMessageA(&message, NULL, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    // GetMessageA returns 0 on WM_QUIT, whose wParam becomes the exit code.
    return (int)message.wParam;
}
