#include "race/race_timer.h"

#include <cstring>

#include "files/race_file.h"
#include "race/passings.h"
#include "race/race_clock.h"
#include "race/race_start_stop.h"

namespace {

// Where the race's reader of the decoder hands its passings: the heat and
// the context of the tick that reads. One place for the whole run, so that
// the link keeps the reader registered, and with it the tail it keeps.
struct RacePassingTarget {
    Heat* heat;
    RaceContext context;
};
RacePassingTarget passingTarget;

// It always asks for the rest of the read: after a first-bike start the
// passings behind the first bike's are race passings.
int takeDecoderPassing(const DecoderPassing* passing, void* target)
{
    RacePassingTarget* to = (RacePassingTarget*)target;
    takeRacePassing(to->heat, &to->context, passing->transponder, passing->rawTimeMs);
    return 1;
}

void readRacePassings(Heat* heat, const RaceContext* context, const RaceDecoder* decoder)
{
    passingTarget.heat = heat;
    passingTarget.context = *context;
    ensureDecoderConsumer(decoder->link, DECODER_CONSUMER_RACE, takeDecoderPassing,
                          &passingTarget);
    readDecoderInput(decoder->link, DECODER_CONSUMER_RACE, decoder->settings, &heat->race);
}

bool startRuleIs(const Heat* heat, const char* rule)
{
    return std::strcmp(heat->options.startRule, rule) == 0;
}

// The countdown is over: the decoder's clock is reset (retried at every tick
// until it answers), then the race starts on the signal or waits for its first
// bike. Under an unknown start rule the heat stays armed until Stop.
void raceStartStep(Heat* heat, const RaceContext* context, const RaceDecoder* decoder)
{
    RaceState& race = heat->race;
    if (race.decoderSynced != 1) resetDecoderClock(&race, decoder->settings);
    if (race.decoderSynced != 1) return;
    if (startRuleIs(heat, START_ON_SIGNAL) || startRuleIs(heat, START_ON_SIGNAL_FIRST_PASSING_FREE) ||
        startRuleIs(heat, START_STAGGERED)) {
        startRace(heat, context);
    } else if (startRuleIs(heat, START_ON_FIRST_BIKE) && race.startTaken == 0) {
        readRacePassings(heat, context, decoder);
    }
}

}  // namespace

void raceTimerSteps(Heat* heat, const RaceContext* context, const RaceDecoder* decoder)
{
    RaceState& race = heat->race;
    if (race.raceArmed != 1 && race.raceRunning != 1) return;
    if (race.raceArmed == 1) {
        if (race.countdownRemainingSeconds > 0) {
            countdownStep(heat, context);
            // Passings during the countdown do not count.
            discardDecoderInput(decoder->link, 1);
        } else {
            raceStartStep(heat, context, decoder);
        }
    }
    if (race.raceRunning == 1) {
        raceClockStep(heat, context);
        readRacePassings(heat, context, decoder);
        raceEndChecks(heat, context);
    }
}
