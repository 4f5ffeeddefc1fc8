#include "race/race_timer.h"

#include <cstring>

#include "files/race_file.h"
#include "decoder/decoder_link.h"
#include "app/main_window_state.h"
#include "race/passings.h"
#include "race/race_clock.h"
#include "race/race_start_stop.h"
#include "app/race_window_context.h"

namespace {

// The race's reader of the decoder. It always asks for the rest of the read:
// after a first-bike start the passings behind the first bike's are race
// passings.
int takeDecoderPassing(const DecoderPassing* passing, void* window)
{
    const RaceContext context = mainRaceContext((HWND)window);
    takeRacePassing(&app.heat, &context, passing->transponder, passing->rawTimeMs);
    return 1;
}

void readRacePassings(HWND window)
{
    ensureDecoderConsumer(&app.decoderLink, DECODER_CONSUMER_RACE, takeDecoderPassing, window);
    readDecoderInput(&app.decoderLink, DECODER_CONSUMER_RACE, &app.interfaceSettings,
                     &app.heat.race);
}

bool startRuleIs(const char* rule)
{
    return std::strcmp(app.heat.options.startRule, rule) == 0;
}

// The countdown is over: the decoder's clock is reset (retried at every tick
// until it answers), then the race starts on the signal or waits for its first
// bike. Under an unknown start rule the heat stays armed until Stop.
void raceStartStep(HWND window, const RaceContext* context)
{
    RaceState& race = app.heat.race;
    if (race.decoderSynced != 1) resetDecoderClock(&race, &app.interfaceSettings);
    if (race.decoderSynced != 1) return;
    if (startRuleIs(START_ON_SIGNAL) || startRuleIs(START_ON_SIGNAL_FIRST_PASSING_FREE) ||
        startRuleIs(START_STAGGERED)) {
        startRace(&app.heat, context);
    } else if (startRuleIs(START_ON_FIRST_BIKE) && race.startTaken == 0) {
        readRacePassings(window);
    }
}

}  // namespace

void raceTimerSteps(HWND window)
{
    RaceState& race = app.heat.race;
    if (race.raceArmed != 1 && race.raceRunning != 1) return;
    const RaceContext context = mainRaceContext(window);
    if (race.raceArmed == 1) {
        if (race.countdownRemainingSeconds > 0) {
            countdownStep(&app.heat, &context);
            // Passings during the countdown do not count.
            discardDecoderInput(&app.decoderLink, 1);
        } else {
            raceStartStep(window, &context);
        }
    }
    if (race.raceRunning == 1) {
        raceClockStep(&app.heat, &context);
        readRacePassings(window);
        raceEndChecks(&app.heat, &context);
    }
}
