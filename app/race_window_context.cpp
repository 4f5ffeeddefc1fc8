/*
 * Builds the RaceContext the race engine runs with. It points the context at the main window's
 * sound settings and clock texts in the global app, and at the system clocks. Its hooks receive
 * the window as an opaque owner pointer and cast it back to HWND. The hooks click the stop button,
 * repaint one board area, and publish live results from app's heat and web settings.
 */
#include "app/race_window_context.h"

#include "app/command_ids.h"
#include "app/main_window_state.h"
#include "results/live_publish.h"

namespace {

uint32_t systemTickCount()
{
    return GetTickCount();
}

int64_t systemPerfCounter()
{
    LARGE_INTEGER counter;
    QueryPerformanceCounter(&counter);
    return counter.QuadPart;
}

int64_t systemPerfFrequency()
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    return frequency.QuadPart;
}

void clickStopButton(void* owner)
{
    // BM_CLICK makes the button notify its parent window as if it had been pressed, so stopping
    // goes through the window's ordinary command handling.
    SendMessageA(GetDlgItem((HWND)owner, CMD_STOP_RACE), BM_CLICK, 0, 0);
}

// AREA_BOARD_FRAME, and any value outside the enum, falls through to the board frame.
const RECT* areaRect(BoardArea area)
{
    switch (area) {
    case AREA_TITLE_BOX: return &app.layout.titleBox;
    case AREA_CLOCK_BOX: return &app.layout.clockBox;
    case AREA_COUNTDOWN_BOX: return &app.layout.countdownBox;
    case AREA_BOARD_FRAME: break;
    }
    return &app.layout.boardFrame;
}

void redrawArea(void* owner, BoardArea area, int32_t updateNow)
{
    // Only a counted passing paints at once, so every passing shows.
    const UINT now = updateNow ? RDW_UPDATENOW : RDW_ERASENOW;
    // RDW_NOCHILDREN keeps child controls out of the repaint. Without RDW_UPDATENOW, only the
    // erase happens at once and painting waits for WM_PAINT.
    RedrawWindow((HWND)owner, areaRect(area), NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | now);
}

void publishLive(void* owner, int32_t finalBoard)
{
    publishLiveResults((HWND)owner, &app.heat, &app.clockText, &app.web, app.dataFolder,
                       finalBoard);
}

}  // namespace

RaceContext mainRaceContext(HWND window)
{
    RaceContext context;
    context.soundOptions = &app.soundOptions;
    context.customSounds = &app.customSounds;
    context.clockText = &app.clockText;
    context.countdownText = app.countdownText;
    context.time = systemTimeSource();
    context.hooks.owner = window;
    context.hooks.clickStop = clickStopButton;
    context.hooks.redraw = redrawArea;
    context.hooks.publishLiveResults = publishLive;
    return context;
}

RaceTimeSource systemTimeSource()
{
    // The functions are listed in the order of RaceTimeSource's fields: tick count, counter,
    // frequency.
    return {systemTickCount, systemPerfCounter, systemPerfFrequency};
}
