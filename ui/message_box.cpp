/*
 * Routes every message box through one replaceable handler. While the predicate set by
 * showBoxesBesideMessagesWhile holds on the thread that set it, the box is asked on a thread of
 * its own through callBesideMessages, with copies of its texts. Otherwise, and on any other
 * thread, the handler runs directly.
 */
#include "message_box.h"

#include <string>

#include "ui/call_beside_messages.h"

const UINT DIALOG_ERROR_ICON = BY_LANG(0, MB_ICONERROR, MB_ICONERROR);

namespace {

MessageBoxFn messageBoxHandler = MessageBoxA;
bool (*besideWhile)() = nullptr;
DWORD besideThread = 0;

// The box's own copies of its texts: the caller's buffers may be written
// again by what its thread handles meanwhile (the link report's text).
struct BoxCall {
    HWND owner;
    std::string text;
    std::string caption;
    bool hasCaption;
    UINT type;
    MessageBoxFn handler;
    int answer;
};

void askBox(void* data)
{
    BoxCall* box = (BoxCall*)data;
    box->answer = box->handler(box->owner, box->text.c_str(),
                               box->hasCaption ? box->caption.c_str() : nullptr, box->type);
}

}  // namespace

int showMessageBox(HWND owner, const char* text, const char* caption, UINT type)
{
    // All three conditions must hold; a box asked from any thread other than the one that called
    // showBoxesBesideMessagesWhile always runs directly.
    if (!besideWhile || GetCurrentThreadId() != besideThread || !besideWhile())
        return messageBoxHandler(owner, text, caption, type);
    // A null text becomes empty, while hasCaption keeps a null caption null, so the handler still
    // gets its default caption.
    BoxCall box = {owner,           text ? text : "", caption ? caption : "", caption != nullptr,
                   type,            messageBoxHandler, 0};
    callBesideMessages(askBox, &box);
    return box.answer;
}

void setMessageBoxHandler(MessageBoxFn handler)
{
    // Passing NULL restores MessageBoxA, so messageBoxHandler is never null.
    messageBoxHandler = handler ? handler : MessageBoxA;
}

void showBoxesBesideMessagesWhile(bool (*holds)())
{
    besideWhile = holds;
    besideThread = GetCurrentThreadId();
}

void showDialogError(HWND owner, TextId text, UINT icon)
{
    showMessageBox(owner, tx(text), tx(TXT_ERROR_CAPTION), MB_OK | icon);
}
