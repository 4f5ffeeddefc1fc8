// What the race engine needs around the heat: the sound settings, the board's
// clock texts, the clocks it reads, and the few things it asks of the main
// window (click Stop, repaint part of the board, publish the live results).
// The main window fills one from its state (race_window_context.h); a unit
// test fills one with a fake clock and recorders, so the lap rules, the
// clocks and the finish rules run without a window.
#pragma once
#include <cstdint>

#include "files/sound_settings.h"
#include "race/race_clock_text.h"

// The parts of the board the engine asks to repaint.
enum BoardArea {
    AREA_BOARD_FRAME,
    AREA_TITLE_BOX,
    AREA_CLOCK_BOX,
    AREA_COUNTDOWN_BOX,
};

struct RaceTimeSource {
    uint32_t (*tickCount)();     // ms, as GetTickCount
    int64_t (*perfCounter)();    // as QueryPerformanceCounter
    int64_t (*perfFrequency)();  // as QueryPerformanceFrequency
};

struct RaceHooks {
    void* owner;  // handed back to every hook
    // BM_CLICK on the Stop button: the Stop command runs before this returns.
    void (*clickStop)(void* owner);
    // updateNow 1: painted before the call returns (a counted passing);
    // 0: erased at once and painted when the queue gets to it.
    void (*redraw)(void* owner, BoardArea area, int32_t updateNow);
    // Writes the live results and hands them to the uploads when live
    // publishing is on; finalBoard 1 at Stop.
    void (*publishLiveResults)(void* owner, int32_t finalBoard);
};

struct RaceContext {
    const SoundOptions* soundOptions;
    const CustomSoundTable* customSounds;
    RaceClockText* clockText;
    char* countdownText;  // COUNTDOWN_TEXT_WIDTH bytes
    RaceTimeSource time;
    RaceHooks hooks;
};
