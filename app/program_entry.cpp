// Program entry: menus, window class, main window, timer and message loop.
#include <windows.h>

#include "command_ids.h"
#include "main_window.h"
#include "decoder/decoder_link.h"
#include "app/main_window_open.h"
#include "app/main_window_state.h"
#include "app/single_program.h"
#include "resources/texts.h"

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    // Before any file or the COM port is touched: a program already working
    // in this data folder is brought forward instead, and a start that
    // cannot tell whether one is says so and goes no further, in a box kept
    // above the maximised board of a program that is still starting (Wine
    // makes a box topmost only when it is also system-modal).
    enterDataFolder();
    const DataFolderLock lock = claimDataFolder(app.dataFolder);
    if (lock == DATA_FOLDER_HELD && !bringDataFolderHolderForward(app.dataFolder))
        MessageBoxA(NULL, tx(TXT_DATA_FOLDER_IN_USE), tx(TXT_ATTENTION_CAPTION),
                    MB_ICONWARNING | MB_SETFOREGROUND | MB_TOPMOST | MB_SYSTEMMODAL);
    if (lock == DATA_FOLDER_UNKNOWN)
        MessageBoxA(NULL, tx(TXT_ERR_DATA_FOLDER_LOCK), tx(TXT_ERROR_CAPTION),
                    MB_ICONERROR | MB_SETFOREGROUND | MB_TOPMOST | MB_SYSTEMMODAL);
    if (lock != DATA_FOLDER_FREE) return 0;

    HWND window = openMainWindow(instance);
    if (!window) return 0;

    enterDataFolder();
    detectDecoder(window);

    SetTimer(window, IDT_RACE, 10, NULL);

    MessageBoxA(window, tx(TXT_PRINTING_WARNING), tx(TXT_IMPORTANT_CAPTION), MB_ICONWARNING);

    MSG message;
    message.wParam = 0;
    while (GetMessageA(&message, NULL, 0, 0)) {
        TranslateMessage(&message);
        DispatchMessageA(&message);
    }
    return (int)message.wParam;
}
