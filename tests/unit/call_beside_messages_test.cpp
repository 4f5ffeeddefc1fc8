// A call made beside the calling thread's messages: it runs on another
// thread while the caller's timer goes on, and a quit asked meanwhile is
// left for the caller's own loop.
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
};

// Waits for the caller's timer to tick ten times, at most five seconds.
void waitForTicks(void* data)
{
    Waiting* w = (Waiting*)data;
    w->callThread = GetCurrentThreadId();
    const DWORD start = GetTickCount();
    while (ticks < 10 && GetTickCount() - start < 5000) Sleep(5);
    w->ticksSeen = ticks;
    PostThreadMessageA(w->callerThread, WM_QUIT, 3, 0);
}

TEST(CallBesideMessages, TheCallersTimerGoesOnAndAQuitWaitsForItsLoop)
{
    ticks = 0;
    const UINT_PTR timer = SetTimer(NULL, 0, 10, countTick);
    ASSERT_NE(0u, timer);
    Waiting w = {GetCurrentThreadId(), 0, 0};
    callBesideMessages(waitForTicks, &w);
    KillTimer(NULL, timer);
    EXPECT_NE(GetCurrentThreadId(), w.callThread);
    EXPECT_GE(w.ticksSeen, 10);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(3u, msg.wParam);
}

}  // namespace
