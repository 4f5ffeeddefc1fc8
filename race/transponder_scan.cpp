/*
 * Keeps the transponders of a heat's three per-slot arrays (rider records, classification rows and
 * board rows) in step through the pre-race transponder test. beginTransponderScan clears riders'
 * transponders and marks empty slots scanned. scanPassing then hands transponders to slots and
 * rebuilds the rows in grid order. beginVerification resets the scanned flags and takes a clock
 * reference that verificationPassing measures laps from before reclassifying. endTransponderTest
 * clears both phases and reports whether verificationPassed found the classification in grid
 * order. Sounds and redraws go through the RaceContext.
 */
#include "race/transponder_scan.h"

#include <cstring>

#include "race/lap_rules.h"
#include "race/sound_events.h"

namespace {

void play(const RaceContext* context, SoundEvent event)
{
    playSoundEvent(context->soundOptions, context->customSounds, event, 0);
}

// Copies at most 6 characters and always terminates at index 6, so field needs at least 7 bytes
// and a longer transponder keeps only its first 6.
void setTransponder(char* field, const char* transponder)
{
    std::strncpy(field, transponder, 6);
    field[6] = '\0';
}

void redrawBoard(const RaceContext* context)
{
    context->hooks.redraw(context->hooks.owner, AREA_BOARD_FRAME, 0);
}

}  // namespace

void applyPersonalChips(Heat* heat, const PilotSummary summaries[PILOT_CAPACITY])
{
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        // Each array is matched by its own name at index i, so rows need not be in the same order
        // as records; later summaries overwrite earlier ones.
        for (int32_t p = 0; p < PILOT_CAPACITY; ++p) {
            const PilotSummary& s = summaries[p];
            if (std::strcmp(heat->riderRecords[i].name, s.name) == 0)
                setTransponder(heat->riderRecords[i].transponder, s.transponder);
            if (std::strcmp(heat->classificationRows[i].name, s.name) == 0)
                setTransponder(heat->classificationRows[i].transponder, s.transponder);
            if (std::strcmp(heat->boardRows[i].name, s.name) == 0)
                setTransponder(heat->boardRows[i].transponder, s.transponder);
        }
    }
}

void clearGridTransponders(Heat* heat)
{
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        heat->riderRecords[i].transponder[0] = '\0';
        heat->classificationRows[i].transponder[0] = '\0';
        heat->boardRows[i].transponder[0] = '\0';
    }
}

void beginTransponderScan(Heat* heat, const RaceContext* context)
{
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& r = heat->riderRecords[i];
        // Empty slots start as scanned, so countScannedSlots reaches GRID_SLOTS once every
        // occupied slot has been scanned.
        if (isEmptySlot(r)) {
            r.scanned = 1;
        } else {
            r.transponder[0] = '\0';
            r.scanned = 0;
        }
        heat->classificationRows[i].transponder[0] = '\0';
        heat->boardRows[i].transponder[0] = '\0';
    }
    play(context, SOUND_SCAN_START);
    RaceState& race = heat->race;
    race.scanMode = 1;
    race.scanPhase = 1;
    race.verifyPhase = 0;
}

void stopTransponderScan(Heat* heat, const RaceContext* context)
{
    RaceState& race = heat->race;
    race.scanMode = 0;
    race.scanPhase = 0;
    race.verifyPhase = 0;
    // Stopping plays the same sound as starting.
    play(context, SOUND_SCAN_START);
}

void scanPassing(Heat* heat, const RaceContext* context, const char* transponder)
{
    int32_t assigned = 0;
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& r = heat->riderRecords[i];
        // Example: slot 0 is scanned with A and slot 1 is not. A passing of A matches slot 0 and
        // sets assigned, so slot 1 stays free. A new transponder C skips slot 0 and lands in slot
        // 1.
        const bool takesIt = (assigned == 0 && r.scanned == 0) ||
                             (r.scanned == 1 && std::strcmp(r.transponder, transponder) == 0);
        if (!takesIt) continue;
        setTransponder(r.transponder, transponder);
        // The beep sounds only when a slot gets its transponder for the first time; a repeated
        // passing is silent.
        if (r.scanned == 0) play(context, SOUND_PASSING);  // the switch is checked there
        r.scanned = 1;
        assigned = 1;
    }
    // Before a race the rows are in grid order, the empty slots left out.
    int32_t k = 0;
    // k counts occupied slots. Example: occupied slots 0, 2 and 5 fill rows 0, 1 and 2, and the
    // next loop clears rows from 3 up.
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        if (isEmptySlot(heat->riderRecords[i])) continue;
        setTransponder(heat->classificationRows[k].transponder, heat->riderRecords[i].transponder);
        setTransponder(heat->boardRows[k].transponder, heat->riderRecords[i].transponder);
        ++k;
    }
    for (; k < GRID_SLOTS; ++k) {
        heat->classificationRows[k].transponder[0] = '\0';
        heat->boardRows[k].transponder[0] = '\0';
    }
    redrawBoard(context);
}

int32_t countScannedSlots(const Heat* heat)
{
    int32_t count = 0;
    for (const RiderRecord& r : heat->riderRecords)
        if (r.scanned == 1) ++count;
    return count;
}

void beginVerification(Heat* heat, const RaceContext* context)
{
    RaceState& race = heat->race;
    race.readyToStart = 0;
    race.scanPhase = 0;
    race.verifyPhase = 1;
    play(context, SOUND_SCAN_END);
    // This frequency and counter are the time base verificationPassing measures every passing
    // from.
    race.perfFrequency = context->time.perfFrequency();
    race.perfReference = context->time.perfCounter();
    // Here scanned means seen during verification; empty slots count as seen from the start.
    for (RiderRecord& r : heat->riderRecords) r.scanned = isEmptySlot(r) ? 1 : 0;
    for (int32_t i = 0; i < race.entrantCount && i < GRID_SLOTS; ++i)
        std::strcpy(heat->boardRows[i].totalText, "00:00.000");
    redrawBoard(context);
}

void verificationPassing(Heat* heat, const RaceContext* context, const char* transponder)
{
    const RaceState& race = heat->race;
    const int64_t now = context->time.perfCounter();
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& r = heat->riderRecords[i];
        if (std::strcmp(r.transponder, transponder) != 0) continue;
        // Without a high-resolution clock the previous time is kept.
        if (race.perfFrequency != 0)
            r.passingTimeMs = (now - race.perfReference) * 1000 / race.perfFrequency;
        // The lap is measured from the last counted passing. Example: counted at 3000 ms, seen at
        // 3800 ms gives a lap of 800, which updates currentLapMs and the time but counts nothing.
        const int32_t lap = (int32_t)(r.passingTimeMs - r.passingTimes[r.passingCount]);
        r.currentLapMs = lap;
        // The passing arrays end at LAST_PASSING_INDEX, as in a race.
        if (lap <= 1000 || r.passingCount >= LAST_PASSING_INDEX) continue;

        // The count is raised before storing, so passingTimes[passingCount] always holds the
        // newest counted passing.
        r.passingCount += 1;
        r.laps += 1;
        r.passingTimes[r.passingCount] = (int32_t)r.passingTimeMs;
        r.totalMs = (int32_t)r.passingTimeMs;
        r.lapTimes[r.passingCount] = lap;
        // passInProgress is 1 only while this rider's reclassification, board formatting and
        // redraw run.
        r.passInProgress = 1;
        r.scanned = 1;
        const int32_t count = race.entrantCount;
        classifyByLapsAndTime(heat->riderRecords, heat->classificationRows, count);
        computeGapsByLapsAndTime(heat->classificationRows, count);
        splitClassificationTimes(heat->classificationRows, count);
        formatBoardRows(heat->classificationRows, heat->boardRows, heat->options.ranking,
                        RANKING_LAPS_AND_TIME, RANKING_BEST_LAP, count);
        play(context, SOUND_PASSING);
        redrawBoard(context);
        r.passInProgress = 0;
    }
}

int32_t verificationPassed(const Heat* heat)
{
    const int32_t count = heat->race.entrantCount;
    // One rider passes without any comparison; zero riders fail.
    if (count == 1) return 1;
    if (count < 2) return 0;
    // Slots must strictly rise down the classification. Example: slots 0, 2, 5 pass, while 0, 5, 2
    // fail at row 2.
    for (int32_t i = 1; i < count; ++i)
        if (heat->classificationRows[i].slot <= heat->classificationRows[i - 1].slot) return 0;
    return 1;
}

int32_t endTransponderTest(Heat* heat, const RaceContext* context)
{
    heat->race.scanMode = 0;
    heat->race.verifyPhase = 0;
    // Both phases are cleared before the result is checked; the sound then reports pass or fail.
    const int32_t passed = verificationPassed(heat);
    play(context, passed ? SOUND_SCAN_END : SOUND_SCAN_ERROR);
    return passed;
}
