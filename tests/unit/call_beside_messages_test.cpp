// A call made beside the calling thread's messages: it runs on another
// thread while the caller's timer goes on and its windows answer, and a quit
// asked meanwhile is left for the caller's own loop.
#include <gtest/gtest.h>
#include <windows.h>

#include "ui/call_beside_messages.h"

namespace {

volatile LONG ticks = 0;

void CALLBACK countTick(HWND, UINT, UINT_PTR, DWORD)
{
    InterlockedIncrement(&ticks);
}

struct Waiting {
    DWORD callerThread;
    DWORD callThread;
    LONG ticksSeen;
    HWND callersWindow;
    char text[32];
    BOOL answered;
};

// Waits for the caller's timer to tick ten times, at most five seconds.
void waitForTicks(void* data)
{
    Waiting* w = (Waiting*)data;
    w->callThread = GetCurrentThreadId();
    const DWORD start = GetTickCount();
    while (ticks < 10 && GetTickCount() - start < 5000) Sleep(5);
    w->ticksSeen = ticks;
    // A message sent to the caller's window, as another program reading it.
    DWORD_PTR copied = 0;
    w->answered = SendMessageTimeoutA(w->callersWindow, WM_GETTEXT, sizeof w->text, (LPARAM)w->text,
                                      SMTO_NORMAL, 2000, &copied) != 0;
    PostThreadMessageA(w->callerThread, WM_QUIT, 3, 0);
}

TEST(CallBesideMessages, TheCallersTimerAndWindowsGoOnAndAQuitWaitsForItsLoop)
{
    ticks = 0;
    const UINT_PTR timer = SetTimer(NULL, 0, 10, countTick);
    ASSERT_NE(0u, timer);
    Waiting w = {GetCurrentThreadId(), 0, 0, NULL, "", FALSE};
    w.callersWindow = CreateWindowExA(0, "STATIC", "still here", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL,
                                      NULL, NULL);
    callBesideMessages(waitForTicks, &w);
    KillTimer(NULL, timer);
    DestroyWindow(w.callersWindow);
    EXPECT_TRUE(w.answered);
    EXPECT_STREQ("still here", w.text);
    EXPECT_NE(GetCurrentThreadId(), w.callThread);
    EXPECT_GE(w.ticksSeen, 10);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}

}  // namespace
