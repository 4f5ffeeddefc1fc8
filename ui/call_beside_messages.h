// A call that may wait long (on the network, or on the window system while
// a window closes) made on a thread of its own, while the calling thread goes
// on handling its messages: a dialog's wait then holds up neither the main
// window's timer nor its paints.
#pragma once
#include <windows.h>

typedef void (*BesideCall)(void* data);

// Runs call(data) on a new thread and returns once it has ended; meanwhile
// the messages of the calling thread are dispatched, as a modal box does.
// When no thread can be started, runs the call on the calling thread.
void callBesideMessages(BesideCall call, void* data);

// DialogBoxParamA made beside the calling thread's messages: the dialog and
// the boxes it opens belong to a thread of their own, owned by owner all the
// same, so that nothing the window system does for them (closing one can
// take seconds) holds up the caller's timer. Its result.
INT_PTR dialogBoxBesideMessages(HINSTANCE instance, const char* resource, HWND owner,
                                DLGPROC procedure, LPARAM param);
