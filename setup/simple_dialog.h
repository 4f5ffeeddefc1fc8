// The procedure of a dialog that handles only its opening, its commands and
// its close box: the handlers are named once, the dispatch is here.
#pragma once
#include <windows.h>

struct SimpleDialog {
    void (*open)(HWND dialog);
    void (*command)(HWND dialog, WORD id, WORD notification);
    void (*close)(HWND dialog);
};

// WM_INITDIALOG gives FALSE (no focus set), WM_COMMAND and WM_CLOSE TRUE,
// anything else FALSE for the dialog manager.
INT_PTR simpleDialogMessage(const SimpleDialog& handlers, HWND dialog, UINT message,
                            WPARAM wParam);
