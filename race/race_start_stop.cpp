/*
 * Starts, stops and clears a heat. armRace resets the per-start flags and opens the countdown.
 * Then startRace starts on the signal, or startOnFirstBike starts at the first grid rider's
 * passing; both go through enterRunning, so the race clock starts on the next running tick.
 * stopRace marks every slot finished and publishes the final board. clearResults rebuilds records,
 * rows and board and rewrites the result files. The race state is shared with the clock code, and
 * Stop, repaints and publishing are asked of the window through the context's hooks.
 */
#include "race/race_start_stop.h"

#include <cstdio>
#include <cstring>

#include "files/detailed_results.h"
#include "files/race_file.h"
#include "files/text_fields.h"
#include "race/classification.h"
#include "race/lap_rules.h"
#include "race/race_clock.h"
#include "race/sound_events.h"
#include "resources/texts.h"
#include "ui/message_box.h"

#define COPY_TEXT(dst, src) copyFixedText((dst), sizeof(dst), (src))

namespace {

void playEvent(const RaceContext* context, SoundEvent event, int32_t detail)
{
    playSoundEvent(context->soundOptions, context->customSounds, event, detail);
}

// What every start does to the race state, whatever started it.
void enterRunning(Heat* heat, uint32_t now)
{
    RaceState& race = heat->race;
    race.raceStartTick = (int32_t)now;
    race.readyToStart = 0;
    race.raceArmed = 0;
    race.raceRunning = 1;
    race.clockRedrawTick = (int32_t)now;
    race.remainingSeconds = 1;  // so that the first running tick starts the clock
    // This sets the clockHours and clockMinutes that raceClockStep counts down from raceStartTick.
    setClockDuration(heat);
}

int32_t rowsInUse(const Heat* heat)
{
    const int32_t n = heat->race.entrantCount;
    // Example: an entrantCount of -1 gives 0 rows and one above GRID_SLOTS gives GRID_SLOTS; board
    // rows past the count are not touched.
    return n < 0 ? 0 : (n > GRID_SLOTS ? GRID_SLOTS : n);
}

// The board after a first-bike start: the riders in their new order with
// laps and totals, the first bike's lap and gap texts at zero.
void writeFirstBikeBoardRows(Heat* heat)
{
    const int32_t count = rowsInUse(heat);
    for (int32_t k = 0; k < count; ++k) {
        const ClassificationRow& row = heat->classificationRows[k];
        BoardRow& line = heat->boardRows[k];
        COPY_TEXT(line.name, row.name);
        COPY_TEXT(line.transponder, row.transponder);
        COPY_TEXT(line.club, row.club);
        COPY_TEXT(line.bikeNumber, row.bikeNumber);
        COPY_TEXT(line.category, row.category);
        std::snprintf(line.lapsText, sizeof line.lapsText, "%d", (int)row.laps);
        std::snprintf(line.totalText, sizeof line.totalText, "%d:%02d.%03d",
                      (int)row.totalSplit.minutes, (int)row.totalSplit.seconds,
                      (int)row.totalSplit.milliseconds);
    }
    // With no entrants there is no leader row, so its split texts are skipped.
    if (count == 0) return;
    const ClassificationRow& first = heat->classificationRows[0];
    BoardRow& line = heat->boardRows[0];
    const struct {
        char* text;
        size_t size;
        const TimeParts* split;
    } zeroTexts[] = {
        {line.lastLapText, sizeof line.lastLapText, &first.lastLapSplit},
        {line.bestLapText, sizeof line.bestLapText, &first.bestLapSplit},
        {line.gapToLeaderText, sizeof line.gapToLeaderText, &first.leaderGapSplit},
        {line.gapToPreviousText, sizeof line.gapToPreviousText, &first.previousGapSplit},
    };
    // The leader's four split texts are written from its own splits as seconds.milliseconds, with
    // no minutes field.
    for (const auto& z : zeroTexts)
        std::snprintf(z.text, z.size, "%d.%03d", (int)z.split->seconds,
                      (int)z.split->milliseconds);
    line.passInProgress = first.passInProgress;
    line.finished = first.finished;
}

}  // namespace

void armRace(Heat* heat, const RaceContext* context)
{
    // The Start sound plays only when the countdown voice is on and the countdown is longer than
    // one second.
    if (soundSwitchOn(context->soundOptions, SOUND_COUNTDOWN) &&
        heat->durations.countdownSeconds > 1)
        playEvent(context, SOUND_SCAN_START, 0);

    // The countdown starts after the Start sound.
    RaceState& race = heat->race;
    const uint32_t now = context->time.tickCount();
    race.countdownStartTick = (int32_t)now;
    race.raceArmed = 1;
    race.decoderSynced = 0;
    race.startTaken = 0;
    race.extraLapsTarget = 0;
    race.countdownRedrawTick = (int32_t)now;
    race.countdownRemainingSeconds = 1;
    // Cleared so that every countdown call can sound once in this start.
    for (int32_t& said : race.countdownVoiceSaid) said = 0;
    race.halfRaceSaid = 0;
    race.fiveMinutesSaid = 0;
    race.oneMinuteSaid = 0;
    race.bellRung = 0;
    // A heat started again (no counted passing since Clear) gives the
    // time-up signal again: under the extra-laps rules riders need it.
    race.timeUpSaid = 0;
    // The race best lap starts over at its sentinel for each start.
    race.raceBestLapMs = NO_RACE_BEST_LAP_MS;

    CreateDirectoryA("WebResults", NULL);  // an existing folder is fine
    // The first live results are published at arming, before any clock runs.
    context->hooks.publishLiveResults(context->hooks.owner, 0);
}

void startRace(Heat* heat, const RaceContext* context)
{
    playEvent(context, SOUND_START_SIGNAL, 0);
    RaceState& race = heat->race;
    const uint32_t now = context->time.tickCount();
    // The performance counter's reference and frequency are taken at the signal; host-timed
    // passings are measured from perfReference.
    race.perfFrequency = context->time.perfFrequency();
    race.perfReference = context->time.perfCounter();
    // Offset 0 uses raw passing times as race times; a first-bike start instead makes that
    // passing's raw time the offset.
    race.raceOffsetMs = 0;
    enterRunning(heat, now);

    const int32_t count = rowsInUse(heat);
    for (int32_t k = 0; k < count; ++k)
        COPY_TEXT(heat->boardRows[k].totalText, "00:00.000");
    context->hooks.redraw(context->hooks.owner, AREA_BOARD_FRAME, 0);
}

int32_t firstBikeSlot(const Heat* heat, const char* transponder)
{
    for (int32_t i = 0; i < GRID_SLOTS; ++i)
        if (std::strcmp(heat->riderRecords[i].transponder, transponder) == 0) return i + 1;
    return 0;
}

void startOnFirstBike(Heat* heat, const RaceContext* context, int32_t slot, int64_t rawTimeMs)
{
    if (slot < 1 || slot > GRID_SLOTS) return;
    RiderRecord& r = heat->riderRecords[slot - 1];
    // Its arrays end at MAX_PASSINGS - 1: a full record cannot count the start.
    if (r.passingCount < 0 || r.passingCount >= MAX_PASSINGS - 1) return;

    playEvent(context, SOUND_START_SIGNAL, 0);
    RaceState& race = heat->race;
    const uint32_t now = context->time.tickCount();
    race.raceOffsetMs = rawTimeMs;
    r.passingTimeMs = 0;
    race.startTaken = 1;
    enterRunning(heat, now);

    // The start passing is lap 1 at race time 0.
    r.currentLapMs = 0 - r.passingTimes[r.passingCount];
    r.passingCount += 1;
    r.laps += 1;
    r.passingTimes[r.passingCount] = 0;
    r.totalMs = 0;
    r.lapTimes[r.passingCount] = r.currentLapMs;
    r.passInProgress = 1;

    const bool byLaps = std::strcmp(heat->durations.raceMode, RACE_MODE_BY_LAPS) == 0;
    const bool endsOnSignal = std::strcmp(heat->options.endRuleLaps, END_LAPS_ON_SIGNAL) == 0;
    // In a one-lap race by laps, this passing finishes the rider unless the lap end rule waits for
    // the signal; then Stop is clicked below, and stopRace finishes everyone.
    const bool oneLapRace = byLaps && heat->durations.laps == r.laps;
    if (oneLapRace && !endsOnSignal) r.finished = 1;

    // This count is not clamped, unlike rowsInUse. Under another ranking the rows keep their
    // order, but their splits are still recomputed.
    const int32_t count = heat->race.entrantCount;
    if (std::strcmp(heat->options.ranking, RANKING_LAPS_AND_TIME) == 0)
        classifyByLapsAndTime(heat->riderRecords, heat->classificationRows, count);
    else if (std::strcmp(heat->options.ranking, RANKING_BEST_LAP) == 0)
        classifyByBestLap(heat->riderRecords, heat->classificationRows, count);
    splitClassificationTimes(heat->classificationRows, count);

    const bool stoppedAtLapTarget = oneLapRace && endsOnSignal;
    // Stop runs before the hook returns, so the records and rows are already marked finished when
    // the board rows are copied below.
    if (stoppedAtLapTarget) context->hooks.clickStop(context->hooks.owner);

    writeFirstBikeBoardRows(heat);
    // The finish sound is skipped when Stop has already played the race-finished sound.
    if (r.finished == 1 && !stoppedAtLapTarget) playEvent(context, SOUND_BIKE_FINISHED, slot);
    context->hooks.redraw(context->hooks.owner, AREA_BOARD_FRAME, 0);
    // Only the record's flag is cleared; the board row keeps the passInProgress copied above until
    // the next write.
    r.passInProgress = 0;
}

void stopRace(Heat* heat, const RaceContext* context)
{
    RaceState& race = heat->race;
    // Stop during the countdown or the first-bike wait cancels the start.
    race.raceArmed = 0;
    if (race.raceRunning != 1) return;
    race.raceRunning = 0;
    playEvent(context, SOUND_RACE_FINISHED, 0);
    // Every slot, empty ones included, is marked finished, but only the board rows in use are.
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        heat->riderRecords[i].finished = 1;
        heat->classificationRows[i].finished = 1;
    }
    const int32_t count = rowsInUse(heat);
    for (int32_t k = 0; k < count; ++k) heat->boardRows[k].finished = 1;
    // finalBoard 1 marks these as the results written at Stop.
    context->hooks.publishLiveResults(context->hooks.owner, 1);
}

void clearResults(HWND owner, Heat* heat, const RaceContext* context)
{
    RaceState& race = heat->race;
    // readyToStart is set again here, the flag that enterRunning clears at each start.
    race.readyToStart = 1;
    resetRiderRecords(heat->riderRecords);
    race.entrantCount = buildClassificationRows(heat->classificationRows, heat->riderRecords);
    resetBoardRows(heat->boardRows, heat->classificationRows, race.entrantCount);

    // A failed write only shows a message box; the clear goes on, and the clock texts are reset
    // either way.
    if (!writeDetailedResults(heat->riderRecords, heat->options.ranking))
        showMessageBox(owner, tx(TXT_ERR_DETAILED_RESULTS_FILE), tx(TXT_ERROR_CAPTION),
                       MB_ICONERROR);
    if (!writeResultsSection(owner, heat->riderRecords, heat->title.raceName))
        showMessageBox(owner, tx(TXT_ERR_COURSE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);

    resetClockTexts(heat, context->clockText, context->countdownText);
}
