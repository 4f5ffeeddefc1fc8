/*
 * Drives the countdown and the race clock from a millisecond tick count read through the context.
 * The two update functions turn the gap since a start tick into elapsed and remaining parts. The
 * step functions store those parts in the heat's race state, rewrite the board texts about once a
 * second and trigger the voice calls. countdownStep runs while the race is armed and raceClockStep
 * first in each running tick, after setClockDuration has set clockHours and clockMinutes.
 * raceEndChecks follows the tick's passings, and resetClockTexts restores a heat that has not run.
 */
#include "race/race_clock.h"

#include <cstdio>
#include <cstring>

#include "files/race_file.h"
#include "race/sound_events.h"
#include "resources/texts.h"

namespace {

// The clock counts in 64 bits: a duration of 597 hours or a countdown of
// 2 147 484 seconds is already more milliseconds than 32 bits hold.
const int64_t HOUR_MS = 3600000;
const int64_t MINUTE_MS = 60000;

bool modeIs(const Heat* heat, const char* mode)
{
    return std::strcmp(heat->durations.raceMode, mode) == 0;
}

// A text changes once a second: at the first tick of a second that comes
// within its first 99 ms, and not twice within 200 ms.
bool textIsDue(int32_t elapsedMillis, int32_t msSinceRedraw)
{
    // Example: a tick at 1 004 ms elapsed, 1 010 ms after the last redraw, is due; a tick at
    // exactly 1 000 ms (millis 0) is not, nor is one 150 ms after a redraw.
    return elapsedMillis >= 1 && elapsedMillis <= 99 && msSinceRedraw > 200;
}

// The race's calls need a race long enough to make them meaningful.
bool durationAtLeast(const RaceDurations& d, int32_t minutes)
{
    // Example: a race of 0 h 12 min fails for 13 minutes but passes for 3; any race of one hour or
    // more passes.
    return d.durationHours >= 1 || (d.durationHours == 0 && d.durationMinutes >= minutes);
}

void playEvent(const RaceContext* context, SoundEvent event, int32_t detail)
{
    playSoundEvent(context->soundOptions, context->customSounds, event, detail);
}

void writeRunningClockTexts(const Heat* heat, RaceClockText* text)
{
    const RaceState& race = heat->race;
    // A mode that is neither by time nor by laps leaves the duration and remaining texts as they
    // were and only rewrites the elapsed text.
    if (modeIs(heat, RACE_MODE_BY_TIME)) {
        std::snprintf(text->durationText, sizeof text->durationText, "%d:%02d:00",
                      (int)race.clockHours, (int)race.clockMinutes);
        std::snprintf(text->remainingText, sizeof text->remainingText, "%d:%02d:%02d",
                      (int)race.remainingHours, (int)race.remainingMinutes,
                      (int)race.remainingSeconds);
    } else if (modeIs(heat, RACE_MODE_BY_LAPS)) {
        std::snprintf(text->durationText, sizeof text->durationText, tx(TXT_LAPS_FORMAT),
                      (int)heat->durations.laps);
        text->remainingText[0] = 0;
    }
    std::snprintf(text->elapsedText, sizeof text->elapsedText, "%d:%02d:%02d",
                  (int)race.elapsedHours, (int)race.elapsedMinutes, (int)race.elapsedSeconds);
}

void announceRaceClock(Heat* heat, const RaceContext* context)
{
    // The half-race switch gates all three calls: when it is off, the five- and one-minute calls
    // are skipped too.
    if (!soundSwitchOn(context->soundOptions, SOUND_HALF_RACE)) return;
    RaceState& race = heat->race;
    const RaceDurations& d = heat->durations;
    // Remaining carries one extra second, so in a 10-minute race the parts match only between
    // 300.001 s and 300.999 s elapsed, where both read 0:05:00.
    if (race.halfRaceSaid == 0 && race.elapsedHours == race.remainingHours &&
        race.elapsedMinutes == race.remainingMinutes &&
        race.elapsedSeconds == race.remainingSeconds) {
        playEvent(context, SOUND_HALF_RACE, 0);
        race.halfRaceSaid = 1;
    }
    // remainingMinutes 4 is first reached when the board's remaining text leaves 0:05:00 for
    // 0:04:59. The one-minute call below comes the same way, at 0:00:59.
    if (race.fiveMinutesSaid == 0 && race.remainingHours == 0 && race.remainingMinutes == 4 &&
        durationAtLeast(d, 13)) {
        playEvent(context, SOUND_FIVE_MINUTES_LEFT, 0);
        race.fiveMinutesSaid = 1;
    }
    if (race.oneMinuteSaid == 0 && race.remainingHours == 0 && race.remainingMinutes == 0 &&
        durationAtLeast(d, 3)) {
        playEvent(context, SOUND_ONE_MINUTE_LEFT, 0);
        race.oneMinuteSaid = 1;
    }
}

bool timeHasRunOut(const RaceState& race)
{
    // remainingSeconds can go below zero because C++ division truncates toward zero: a tick
    // landing 1.5 s past the end gives r = -1 500 ms, read as 0 h, 0 min, -1 s.
    return race.remainingHours == 0 && race.remainingMinutes == 0 && race.remainingSeconds <= 0;
}

bool everyRecordDone(const RiderRecord records[GRID_SLOTS])
{
    // Empty slots count as finished.
    for (int i = 0; i < GRID_SLOTS; ++i)
        if (records[i].finished != 1 && records[i].retired != 1) return false;
    return true;
}

}  // namespace

void updateCountdownClock(uint32_t now, uint32_t startTick, int32_t countdownSeconds,
                          int32_t* elapsedSeconds, int32_t* elapsedMillis,
                          int32_t* remainingSeconds, int32_t* msSinceRedraw,
                          uint32_t lastRedrawTick)
{
    *msSinceRedraw = (int32_t)(now - lastRedrawTick);
    // The unsigned subtraction gives the right gap even across a wrap of the 32-bit tick count.
    const int64_t e = (int32_t)(now - startTick);
    *elapsedSeconds = (int32_t)(e / 1000);
    *elapsedMillis = (int32_t)(e % 1000);
    *remainingSeconds = (int32_t)(((int64_t)countdownSeconds * 1000 - e + 1000) / 1000);
}

void updateRaceClock(uint32_t now, uint32_t startTick, int32_t hours, int32_t minutes,
                     int32_t* elapsedHours, int32_t* elapsedMinutes, int32_t* elapsedSeconds,
                     int32_t* elapsedMillis, int32_t* remainingHours, int32_t* remainingMinutes,
                     int32_t* remainingSeconds, int32_t* msSinceRedraw, uint32_t lastRedrawTick)
{
    *msSinceRedraw = (int32_t)(now - lastRedrawTick);
    const int64_t e = (int32_t)(now - startTick);
    *elapsedHours = (int32_t)(e / HOUR_MS);
    *elapsedMinutes = (int32_t)(e % HOUR_MS / MINUTE_MS);
    *elapsedSeconds = (int32_t)(e % MINUTE_MS / 1000);
    *elapsedMillis = (int32_t)(e % 1000);

    // hours is promoted to 64 bits by HOUR_MS. Example for 1 h 30 min at e = 61 000: elapsed reads
    // 0:01:01, and r = 5 340 000 reads 1:29:00 while 1:28:59 actually remains.
    const int64_t r = hours * HOUR_MS + minutes * MINUTE_MS - e + 1000;
    *remainingHours = (int32_t)(r / HOUR_MS);
    *remainingMinutes = (int32_t)(r % HOUR_MS / MINUTE_MS);
    *remainingSeconds = (int32_t)(r % MINUTE_MS / 1000);
}

void countdownStep(Heat* heat, const RaceContext* context)
{
    RaceState& race = heat->race;
    const uint32_t now = context->time.tickCount();
    // The countdown keeps its own start and redraw ticks, separate from the race clock's.
    updateCountdownClock(now, (uint32_t)race.countdownStartTick, heat->durations.countdownSeconds,
                         &race.countdownElapsedSeconds, &race.countdownElapsedMillis,
                         &race.countdownRemainingSeconds, &race.msSinceRedraw,
                         (uint32_t)race.countdownRedrawTick);

    if (textIsDue(race.countdownElapsedMillis, race.msSinceRedraw)) {
        std::snprintf(context->countdownText, COUNTDOWN_TEXT_WIDTH, "%ds",
                      (int)race.countdownRemainingSeconds);
        // updateNow 0: the box is erased now and painted when the message queue reaches it.
        context->hooks.redraw(context->hooks.owner, AREA_COUNTDOWN_BOX, 0);
        race.countdownRedrawTick = (int32_t)now;
    }

    if (soundSwitchOn(context->soundOptions, SOUND_COUNTDOWN)) {
        // Only a non-negative index is used, and countdownVoiceSaid (cleared by armRace) holds
        // each call to once per arming, although one remaining second spans many 10 ms ticks.
        const int32_t call = countdownCallIndex(race.countdownRemainingSeconds);
        if (call >= 0 && race.countdownVoiceSaid[call] == 0) {
            playEvent(context, SOUND_COUNTDOWN, race.countdownRemainingSeconds);
            race.countdownVoiceSaid[call] = 1;
        }
    }
}

void setClockDuration(Heat* heat)
{
    RaceState& race = heat->race;
    if (modeIs(heat, RACE_MODE_BY_TIME)) {
        race.clockHours = heat->durations.durationHours;
        race.clockMinutes = heat->durations.durationMinutes;
    } else if (modeIs(heat, RACE_MODE_BY_LAPS)) {
        // A race by laps ends by itself after a day.
        race.clockHours = 24;
        race.clockMinutes = 0;
    }
    // Example: a race by laps gets 24 h, 86 400 000 ms; the products are computed in 64 bits.
    race.raceDurationMs = race.clockHours * HOUR_MS + race.clockMinutes * MINUTE_MS;
}

void raceClockStep(Heat* heat, const RaceContext* context)
{
    RaceState& race = heat->race;
    // The clock is updated only while some part is positive. Once it reads 0:00:00 it stays
    // frozen, and every later tick takes the branch below.
    if (race.remainingHours > 0 || race.remainingMinutes > 0 || race.remainingSeconds > 0) {
        const uint32_t now = context->time.tickCount();
        updateRaceClock(now, (uint32_t)race.raceStartTick, race.clockHours, race.clockMinutes,
                        &race.elapsedHours, &race.elapsedMinutes, &race.elapsedSeconds,
                        &race.elapsedMillis, &race.remainingHours, &race.remainingMinutes,
                        &race.remainingSeconds, &race.msSinceRedraw,
                        (uint32_t)race.clockRedrawTick);
        if (textIsDue(race.elapsedMillis, race.msSinceRedraw)) {
            // The redraw tick is stored when the texts are written, so textIsDue holds the next
            // text back for more than 200 ms.
            race.clockRedrawTick = (int32_t)now;
            writeRunningClockTexts(heat, context->clockText);
            context->hooks.redraw(context->hooks.owner, AREA_CLOCK_BOX, 0);
            const int32_t s = race.remainingSeconds;
            // remainingSeconds is the board's seconds field, so the live results go out when it
            // reads :00, :15, :30 or :45. textIsDue lets each of those seconds publish only once.
            if (s == 0 || s == 15 || s == 30 || s == 45)
                context->hooks.publishLiveResults(context->hooks.owner, 0);
        }
        announceRaceClock(heat, context);
        return;
    }
    // The last texts stay on the board; the horn says the time is up.
    if (race.remainingHours == 0 && race.remainingMinutes == 0 && race.timeUpSaid == 0 &&
        std::strcmp(heat->options.startRule, START_STAGGERED) != 0) {
        playEvent(context, SOUND_TIME_UP, 0);
        race.timeUpSaid = 1;
    }
}

void raceEndChecks(Heat* heat, const RaceContext* context)
{
    const RaceState& race = heat->race;
    // A passing of this tick may have stopped the race already.
    if (race.raceRunning != 1) return;
    const bool byTimeOnSignal =
        modeIs(heat, RACE_MODE_BY_TIME) && timeHasRunOut(race) &&
        std::strcmp(heat->options.endRuleTime, END_TIME_ON_SIGNAL) == 0;
    const bool dayOfLapsOver = modeIs(heat, RACE_MODE_BY_LAPS) && timeHasRunOut(race);
    // The Stop hook runs the Stop command before returning, which sets raceRunning to 0, so later
    // ticks return early at the check above.
    if (byTimeOnSignal || dayOfLapsOver || everyRecordDone(heat->riderRecords))
        context->hooks.clickStop(context->hooks.owner);
}

void resetClockTexts(Heat* heat, RaceClockText* clockText, char* countdownText)
{
    RaceState& race = heat->race;
    race.timeUpSaid = 0;
    race.elapsedHours = race.elapsedMinutes = race.elapsedSeconds = 0;
    race.remainingHours = race.remainingMinutes = race.remainingSeconds = 0;

    const RaceDurations& d = heat->durations;
    // Unlike writeRunningClockTexts, any mode other than by time is written here as a race by
    // laps.
    if (modeIs(heat, RACE_MODE_BY_TIME)) {
        std::snprintf(clockText->durationText, sizeof clockText->durationText, "%d:%02d:00",
                      (int)d.durationHours, (int)d.durationMinutes);
        std::snprintf(clockText->remainingText, sizeof clockText->remainingText, "%d:%02d:%02d",
                      0, 0, 0);
    } else {
        std::snprintf(clockText->durationText, sizeof clockText->durationText,
                      tx(TXT_LAPS_FORMAT), (int)d.laps);
        clockText->remainingText[0] = 0;
    }
    std::snprintf(clockText->elapsedText, sizeof clockText->elapsedText, "%d:%02d:%02d", 0, 0, 0);
    // The countdown text shows the full countdownSeconds until the next arming.
    std::snprintf(countdownText, COUNTDOWN_TEXT_WIDTH, "%ds", (int)d.countdownSeconds);
}
