#include "race/lap_rules.h"

#include <cstring>

#include "files/race_file.h"
#include "race/classification.h"

static bool ruleIs(const char* keyword, const char* wanted)
{
    return std::strcmp(keyword, wanted) == 0;
}

void recordPassing(RiderRecord records[GRID_SLOTS], int32_t index, const char* startRule)
{
    RiderRecord& r = records[index];
    // The arrays end at MAX_PASSINGS - 1; the race stops well before.
    if (r.passingCount < 0 || r.passingCount >= MAX_PASSINGS - 1) return;

    r.passingCount += 1;
    r.laps += 1;
    if (ruleIs(startRule, START_STAGGERED) && r.ownStartMs == 0) {
        // The rider's first passing is his own start.
        r.passingCount -= 1;
        r.laps -= 1;
        r.ownStartMs = (int32_t)r.passingTimeMs;
    }
    if (ruleIs(startRule, START_ON_SIGNAL_FIRST_PASSING_FREE) && r.lapTimes[0] == 0) {
        // The first passing is stored at index 0 and not counted.
        r.passingCount -= 1;
        r.laps -= 1;
    }
    const int32_t c = r.passingCount;

    r.totalMs = (int32_t)(r.passingTimeMs - r.ownStartMs);
    r.passingTimes[c] = r.totalMs;
    r.lapTimes[c] = r.currentLapMs;
    r.passInProgress = 1;

    const int32_t lap = r.currentLapMs;
    r.newPersonalBest = 0;
    if (ruleIs(startRule, START_ON_SIGNAL) || ruleIs(startRule, START_ON_FIRST_BIKE)) {
        // Lap 1 starts at the signal (or the first bike), not at the line.
        if (c == 2) {
            r.bestLapMs = lap;
        } else if (c >= 3 && lap < r.bestLapMs) {
            r.bestLapMs = lap;
            r.newPersonalBest = 1;
        }
    } else if (ruleIs(startRule, START_ON_SIGNAL_FIRST_PASSING_FREE) ||
               ruleIs(startRule, START_STAGGERED)) {
        if (c == 1) {
            r.bestLapMs = lap;
        } else if (c >= 2 && lap < r.bestLapMs) {
            r.bestLapMs = lap;
            r.newPersonalBest = 1;
        }
    }
}

void updateRaceBestLap(int32_t* raceBestLapMs, RiderRecord records[GRID_SLOTS], int32_t index)
{
    RiderRecord& r = records[index];
    if (r.bestLapMs == 0 || r.bestLapMs >= *raceBestLapMs) return;
    for (int i = 0; i < GRID_SLOTS; ++i) records[i].holdsRaceBest = 0;
    *raceBestLapMs = r.bestLapMs;
    r.holdsRaceBest = 1;
}

int32_t anyRiderFinished(const RiderRecord records[GRID_SLOTS])
{
    for (int i = 0; i < GRID_SLOTS; ++i)
        if (!isEmptySlot(records[i]) && records[i].finished == 1) return 1;
    return 0;
}

void applyFinishRules(Heat* heat, int32_t index)
{
    RiderRecord& r = heat->riderRecords[index];
    const RaceOptions& options = heat->options;
    if (ruleIs(heat->durations.raceMode, RACE_MODE_BY_TIME)) {
        if (ruleIs(options.endRuleTime, END_TIME_FINISH_LAP)) {
            // The lap in progress when the time was up is the last one.
            if (r.totalMs >= heat->race.raceDurationMs) r.finished = 1;
        } else if (ruleIs(options.endRuleTime, END_TIME_TWO_MORE_LAPS)) {
            // A rider already past the target finishes too.
            const int32_t target = heat->race.extraLapsTarget;
            if ((target != 0 && r.laps >= target) || anyRiderFinished(heat->riderRecords))
                r.finished = 1;
        }
    } else if (ruleIs(heat->durations.raceMode, RACE_MODE_BY_LAPS)) {
        const int32_t target = heat->durations.laps;
        if (ruleIs(options.endRuleLaps, END_LAPS_FINISH_LAP)) {
            // The first to reach the target finishes, the others at their next passing.
            if (r.laps == target || anyRiderFinished(heat->riderRecords)) r.finished = 1;
        } else if (ruleIs(options.endRuleLaps, END_LAPS_ALL_LAPS)) {
            if (r.laps == target) r.finished = 1;
        }
    }
}

int32_t lapTargetEndsRace(const Heat* heat, const RiderRecord* record)
{
    return ruleIs(heat->durations.raceMode, RACE_MODE_BY_LAPS) &&
                   ruleIs(heat->options.endRuleLaps, END_LAPS_ON_SIGNAL) &&
                   record->laps == heat->durations.laps
               ? 1
               : 0;
}

void setExtraLapsTarget(Heat* heat)
{
    if (!ruleIs(heat->durations.raceMode, RACE_MODE_BY_TIME) ||
        !ruleIs(heat->options.endRuleTime, END_TIME_TWO_MORE_LAPS) ||
        heat->race.extraLapsTarget != 0)
        return;
    // The rider with the most laps: the first row by laps and time. Under
    // the best-lap ranking the first row may be a rider who stopped riding.
    ClassificationRow byLaps[GRID_SLOTS] = {};
    const ClassificationRow* leader = &heat->classificationRows[0];
    if (!ruleIs(heat->options.ranking, RANKING_LAPS_AND_TIME)) {
        classifyByLapsAndTime(heat->riderRecords, byLaps, heat->race.entrantCount);
        leader = &byLaps[0];
    }
    if (leader->totalMs >= heat->race.raceDurationMs) heat->race.extraLapsTarget = leader->laps + 2;
}
