#include "race/passings.h"

#include <cstring>

#include "files/race_file.h"
#include "race/lap_rules.h"
#include "race/race_start_stop.h"
#include "race/sound_events.h"

namespace {

void playEvent(const RaceContext* context, SoundEvent event, int32_t detail)
{
    playSoundEvent(context->soundOptions, context->customSounds, event, detail);
}

bool bellIsDue(const Heat* heat)
{
    return std::strcmp(heat->durations.raceMode, RACE_MODE_BY_TIME) == 0 &&
           std::strcmp(heat->options.endRuleTime, END_TIME_TWO_MORE_LAPS) == 0 &&
           heat->race.extraLapsTarget >= 1 && heat->race.bellRung == 0;
}

// At most one of bell, personal best and beep, then the finish voice, which,
// played last, is the one heard.
void playPassingSounds(Heat* heat, const RaceContext* context, const RiderRecord& r,
                       bool stoppedAtLapTarget)
{
    const SoundOptions* options = context->soundOptions;
    if (bellIsDue(heat)) {
        playEvent(context, SOUND_FINISH_IN_TWO_LAPS, 0);
        heat->race.bellRung = 1;
    } else if (soundSwitchOn(options, SOUND_BEST_LAP) && r.newPersonalBest == 1 &&
               r.finished == 0) {
        playEvent(context, SOUND_BEST_LAP, 0);
    } else if (soundSwitchOn(options, SOUND_PASSING) && r.finished == 0) {
        playEvent(context, SOUND_PASSING, 0);
    }
    if (r.finished == 1 && r.passingCount != LAST_PASSING_INDEX && !stoppedAtLapTarget)
        playEvent(context, SOUND_BIKE_FINISHED, r.slot);
}

void clickStopWhileRunning(Heat* heat, const RaceContext* context)
{
    // Once stopped, a second click would only rewrite the same results.
    if (heat->race.raceRunning == 1) context->hooks.clickStop(context->hooks.owner);
}

// Lap protection: false (and at most one buzz a second) for a lap no longer
// than the protection time, once the rider has passed the line before.
bool lapIsLongEnough(Heat* heat, const RaceContext* context, RiderRecord& r)
{
    const bool passedBefore = r.passingCount != 0 || r.ownStartMs != 0 || r.lapTimes[0] != 0;
    // In 64 bits: a protection read from a race file may be any 32-bit number.
    const int64_t protectionMs = (int64_t)heat->options.minLapSeconds * 1000;
    if (!passedBefore || r.currentLapMs > protectionMs) return true;
    if (soundSwitchOn(context->soundOptions, SOUND_REJECTED_LAP) && r.sinceRejectMs > 1000 &&
        r.currentLapMs > 2000) {
        playEvent(context, SOUND_REJECTED_LAP, 0);
        r.lastRejectMs = (int32_t)(r.passingTimeMs - r.ownStartMs);
    }
    return false;
}

}  // namespace

void countPassing(Heat* heat, const RaceContext* context, int32_t index, int32_t fromDecoder)
{
    RiderRecord& r = heat->riderRecords[index];
    recordPassing(heat->riderRecords, index, heat->options.startRule);
    updateRaceBestLap(&heat->race.raceBestLapMs, heat->riderRecords, index);
    applyFinishRules(heat, index);

    refreshClassification(heat->riderRecords, heat->classificationRows, heat->boardRows,
                          heat->race.entrantCount, heat->options.ranking);
    setExtraLapsTarget(heat);

    if (r.passingCount == LAST_PASSING_INDEX) clickStopWhileRunning(heat, context);
    const bool stoppedAtLapTarget = lapTargetEndsRace(heat, &r) == 1;
    if (stoppedAtLapTarget) clickStopWhileRunning(heat, context);

    playPassingSounds(heat, context, r, stoppedAtLapTarget);

    // The rows carry passInProgress: this rider's bike number shows highlighted.
    context->hooks.redraw(context->hooks.owner, AREA_BOARD_FRAME, fromDecoder);
    if (fromDecoder == 1 && r.finished == 1) context->hooks.publishLiveResults(context->hooks.owner, 0);
    r.passInProgress = 0;
}

void processPassing(Heat* heat, const RaceContext* context, const char* transponder,
                    int64_t rawTimeMs)
{
    for (int32_t index = 0; index < GRID_SLOTS; ++index) {
        RiderRecord& r = heat->riderRecords[index];
        // Retired riders keep counting; only finished ones are skipped.
        if (std::strcmp(r.transponder, transponder) != 0 || r.finished != 0) continue;

        r.passingTimeMs = rawTimeMs - heat->race.raceOffsetMs;
        r.currentLapMs = (int32_t)(r.passingTimeMs - r.ownStartMs - r.totalMs);
        r.sinceRejectMs = (int32_t)(r.passingTimeMs - r.ownStartMs - r.lastRejectMs);

        if (!lapIsLongEnough(heat, context, r)) continue;
        countPassing(heat, context, index, 1);
    }
}

void takeRacePassing(Heat* heat, const RaceContext* context, const char* transponder,
                     int64_t rawTimeMs)
{
    const RaceState& race = heat->race;
    if (race.raceRunning == 1) {
        processPassing(heat, context, transponder, rawTimeMs);
        return;
    }
    const bool waitingForFirstBike =
        race.raceArmed == 1 && race.decoderSynced == 1 && race.startTaken == 0 &&
        std::strcmp(heat->options.startRule, START_ON_FIRST_BIKE) == 0;
    if (!waitingForFirstBike) return;
    const int32_t slot = firstBikeSlot(heat, transponder);
    if (slot != 0) startOnFirstBike(heat, context, slot, rawTimeMs);
}
