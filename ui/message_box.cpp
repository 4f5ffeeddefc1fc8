#include "message_box.h"

const UINT DIALOG_ERROR_ICON = BY_LANG(0, MB_ICONERROR, MB_ICONERROR);

static MessageBoxFn messageBoxHandler = MessageBoxA;

int showMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    return messageBoxHandler(owner, text, caption, type);
}

void setMessageBoxHandler(MessageBoxFn handler)
{
    messageBoxHandler = handler ? handler : MessageBoxA;
}

void showDialogError(HWND owner, TextId text, UINT icon)
{
    showMessageBox(owner, tx(text), tx(TXT_ERROR_CAPTION), MB_OK | icon);
}
