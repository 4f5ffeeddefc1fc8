/*
 * Turns a dialog message into a call of one of the three handlers, and gives the dialog manager
 * the result each kind of message needs.
 */
#include "setup/simple_dialog.h"

INT_PTR simpleDialogMessage(const SimpleDialog& handlers, HWND dialog, UINT message,
                            WPARAM wParam)
{
    switch (message) {
    case WM_INITDIALOG:
        handlers.open(dialog);
        return FALSE;
    case WM_COMMAND:
        handlers.command(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        handlers.close(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}
