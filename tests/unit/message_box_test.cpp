// Boxes asked for while the race's timer has a heat in hand: the box is
// answered on a thread of its own while the caller's timer goes on, and it
// shows the text it was given even when the caller's buffer is written
// again meanwhile (the link report's text is). Otherwise the box belongs to
// the caller's thread, as before.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "ui/message_box.h"

namespace {

volatile LONG ticks = 0;
char reportText[32];
bool heatInHand = false;

bool heatRuns() { return heatInHand; }

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD)
{
    InterlockedIncrement(&ticks);
    std::strcpy(reportText, "written again");
}

struct BoxSeen {
    DWORD thread;
    LONG ticksWhileOpen;
    char text[32];
    char caption[32];
} seen;
DWORD waitMs = 0;

// Open until the caller's timer has ticked ten times, at most waitMs.
int WINAPI slowBox(HWND, LPCSTR text, LPCSTR caption, UINT)
{
    seen.thread = GetCurrentThreadId();
    const LONG before = ticks;
    const DWORD start = GetTickCount();
    while (ticks - before < 10 && GetTickCount() - start < waitMs) Sleep(5);
    seen.ticksWhileOpen = ticks - before;
    std::snprintf(seen.text, sizeof seen.text, "%s", text);
    std::snprintf(seen.caption, sizeof seen.caption, "%s", caption);
    return IDNO;
}

TEST(MessageBoxBeside, ADuringAHeatBoxLeavesTheCallersTimerGoingAndKeepsItsText)
{
    const struct {
        bool heatInHand;
        DWORD waitMs;
        bool beside;
    } cases[] = {{true, 5000, true}, {false, 200, false}};
    setMessageBoxHandler(slowBox);
    showBoxesBesideMessagesWhile(heatRuns);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.heatInHand ? "heat in hand" : "no heat");
        heatInHand = c.heatInHand;
        waitMs = c.waitMs;
        seen = BoxSeen{};
        std::strcpy(reportText, "link lost at 0:12");
        const UINT_PTR timer = SetTimer(NULL, 0, 10, tick);
        ASSERT_NE(0u, timer);
        const int answer = showMessageBox(NULL, reportText, "Kestrune", MB_OK);
        KillTimer(NULL, timer);
        EXPECT_EQ(IDNO, answer);
        EXPECT_STREQ("link lost at 0:12", seen.text);
        EXPECT_STREQ("Kestrune", seen.caption);
        if (c.beside) {
            EXPECT_NE(GetCurrentThreadId(), seen.thread);
            EXPECT_GE(seen.ticksWhileOpen, 10);
        } else {
            EXPECT_EQ(GetCurrentThreadId(), seen.thread);
            EXPECT_EQ(0, seen.ticksWhileOpen);
        }
        MSG msg;
        while (PeekMessageA(&msg, NULL, WM_TIMER, WM_TIMER, PM_REMOVE)) {
        }
    }
    showBoxesBesideMessagesWhile(nullptr);
    setMessageBoxHandler(nullptr);
}

// A box as the window system runs it: it ends when its thread gets the quit
// (at most waitMs), answering 0.
bool boxSawQuit = false;
DWORD programThread = 0;
int WINAPI boxEndedByQuit(HWND, LPCSTR, LPCSTR, UINT)
{
    // The window closes while the box is open: its quit reaches the program's thread.
    PostThreadMessageA(programThread, WM_QUIT, 7, 0);
    const DWORD start = GetTickCount();
    MSG msg;
    while (GetTickCount() - start < waitMs) {
        if (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE) && msg.message == WM_QUIT) {
            boxSawQuit = true;
            return 0;
        }
        Sleep(5);
    }
    return IDOK;
}

TEST(MessageBoxBeside, TheQuitOfTheProgramEndsTheBoxBesideAndIsLeftForTheMainLoop)
{
    setMessageBoxHandler(boxEndedByQuit);
    showBoxesBesideMessagesWhile(heatRuns);
    heatInHand = true;
    boxSawQuit = false;
    waitMs = 10000;
    programThread = GetCurrentThreadId();
    const DWORD start = GetTickCount();
    const int answer = showMessageBox(NULL, "link lost", "Kestrune", MB_OK);
    const DWORD took = GetTickCount() - start;
    EXPECT_TRUE(boxSawQuit);
    EXPECT_EQ(0, answer);
    EXPECT_LT(took, 5000u);
    MSG msg;
    ASSERT_TRUE(PeekMessageA(&msg, NULL, WM_QUIT, WM_QUIT, PM_REMOVE));
    EXPECT_EQ(7u, msg.wParam);
    heatInHand = false;
    showBoxesBesideMessagesWhile(nullptr);
    setMessageBoxHandler(nullptr);
}

}  // namespace
