// Every tick of IDT_RACE, whatever the timer id, in this order: the decoder
// link (settings read, keep-alive and link loss, reconnection), then the
// heat's pieces, then the idle drain. A box opened by a step runs its own
// message loop, so later ticks run nested behind it.
#include "app/main_timer.h"

#include "app/main_window_state.h"
#include "app/race_window_context.h"
#include "app/transponder_scan_window.h"
#include "decoder/decoder_link.h"
#include "race/race_timer.h"

static void superviseDecoderLink(HWND window)
{
    readInterfaceSettingsStep(window, &app.decoderLink, &app.interfaceSettings);
    keepAliveStep(window, &app.decoderLink, &app.interfaceSettings, &app.heat.race);
    reconnectionStep(window, &app.decoderLink, &app.interfaceSettings, &app.heat.race);
}

// Bytes that nobody waits for are read and thrown away, so that passings
// outside a race or a test never reach a later one.
static void drainIdleInput()
{
    const RaceState& race = app.heat.race;
    if (race.raceArmed == 0 && race.raceRunning == 0 && race.scanMode == 0)
        idleDrainStep(&app.decoderLink);
}

LRESULT onTimer(HWND window)
{
    superviseDecoderLink(window);
    // The heat's pieces, each a step of its own in this order: while
    // raceArmed the countdown and start, while raceRunning the race clock and
    // passings, while scanMode the transponder test. They read their
    // passings with readDecoderInput (decoder/decoder_link.h).
    const RaceContext context = mainRaceContext(window);
    const RaceDecoder decoder = {&app.decoderLink, &app.interfaceSettings};
    raceTimerSteps(&app.heat, &context, &decoder);
    transponderTestTimerStep(window);
    drainIdleInput();
    return 0;
}
