#include "ui/call_beside_messages.h"

namespace {

struct Call {
    BesideCall call;
    void* data;
};

struct DialogCall {
    HINSTANCE instance;
    const char* resource;
    HWND owner;
    DLGPROC procedure;
    LPARAM param;
    INT_PTR result;
};

void runDialog(void* data)
{
    DialogCall* d = (DialogCall*)data;
    d->result = DialogBoxParamA(d->instance, d->resource, d->owner, d->procedure, d->param);
}

DWORD WINAPI runCall(void* param)
{
    const Call* c = (const Call*)param;
    c->call(c->data);
    return 0;
}

// How long a call is given to end once the program quits: a box or dialog
// ends at once when its thread gets the quit, as it would on the caller's.
const DWORD QUIT_GRACE_MS = 5000;

}  // namespace

void callBesideMessages(BesideCall call, void* data)
{
    Call c = {call, data};
    DWORD threadId = 0;
    HANDLE thread = CreateThread(NULL, 0, runCall, &c, 0, &threadId);
    if (!thread) {
        call(data);
        return;
    }
    bool quit = false;
    int quitCode = 0;
    while (!quit &&
           MsgWaitForMultipleObjects(1, &thread, FALSE, INFINITE, QS_ALLINPUT) == WAIT_OBJECT_0 + 1) {
        MSG msg;
        while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
            if (msg.message == WM_QUIT) {
                // Left for the loop that ends the program, once the call is over.
                quit = true;
                quitCode = (int)msg.wParam;
                break;
            }
            TranslateMessage(&msg);
            DispatchMessageA(&msg);
        }
    }
    if (quit) {
        // The window that owned the call is gone: its box or dialog is ended
        // by the quit, as a modal one on this thread would be, instead of
        // being waited for without an owner. One that does not end in time
        // would write its answer into this frame after we left it, so the
        // program, whose closing is already done, ends here.
        PostThreadMessageA(threadId, WM_QUIT, (WPARAM)quitCode, 0);
        if (WaitForSingleObject(thread, QUIT_GRACE_MS) != WAIT_OBJECT_0) ExitProcess((UINT)quitCode);
    } else {
        WaitForSingleObject(thread, INFINITE);
    }
    CloseHandle(thread);
    if (quit) PostQuitMessage(quitCode);
}

INT_PTR dialogBoxBesideMessages(HINSTANCE instance, const char* resource, HWND owner,
                                DLGPROC procedure, LPARAM param)
{
    DialogCall d = {instance, resource, owner, procedure, param, -1};
    callBesideMessages(runDialog, &d);
    return d.result;
}
