/*
 * Carries out the lap buttons' clicks. Each click is checked against the race's state, confirmed
 * when asked for, checked again, then turned into a counted passing, a race start or one lap taken
 * away. An added lap is timed from the high-resolution counter and goes through countPassing like
 * a decoder passing, but with fromDecoder 0. A removal only lowers the lap count and re-sorts the
 * board.
 */
#include "race/manual_laps.h"

#include <cstdio>
#include <cstring>

#include "files/race_file.h"
#include "files/race_time.h"
#include "race/passings.h"
#include "race/race_start_stop.h"
#include "race/sound_events.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace {

enum { QUESTION_WIDTH = 160 };

bool confirmed(HWND owner, const Heat* heat, const char* question)
{
    // With confirmation off, every click is taken without a box.
    if (heat->race.confirmManualLaps != 1) return true;
    return showMessageBox(owner, question, "Kestrune", MB_YESNO | MB_ICONQUESTION) == IDYES;
}

bool lapCanChange(const Heat* heat, const RiderRecord& r)
{
    return heat->race.raceRunning == 1 && r.finished == 0;
}

// The heat waits for its first bike and the decoder's clock has been reset
// (perfReference is the race's time base only from then on).
bool waitingForFirstBike(const Heat* heat)
{
    const RaceState& race = heat->race;
    // Unlike the decoder's check, this one also waits for the countdown to be over.
    return race.raceArmed == 1 && race.countdownRemainingSeconds <= 0 &&
           race.decoderSynced == 1 && race.startTaken == 0 &&
           std::strcmp(heat->options.startRule, START_ON_FIRST_BIKE) == 0;
}

void addLap(Heat* heat, const RaceContext* context, int32_t index)
{
    RiderRecord& r = heat->riderRecords[index];
    const RaceState& race = heat->race;
    if (race.perfFrequency != 0) {
        const int64_t now = context->time.perfCounter();
        // Worked: reference 0, frequency 10,000,000 and counter 123,450,000 give 12,345 ms, and an
        // offset of 345 leaves 12,000. With no frequency, the previous passing time stays.
        r.passingTimeMs = (now - race.perfReference) * 1000 / race.perfFrequency - race.raceOffsetMs;
    }
    // The lap is the time since the rider's own start less what his earlier laps add up to: 12,000
    // - 0 - 9,500 gives a 2,500 ms lap.
    r.currentLapMs = (int32_t)(r.passingTimeMs - r.ownStartMs - r.totalMs);
    countPassing(heat, context, index, 0);
}

void startOnButton(Heat* heat, const RaceContext* context, int32_t slot)
{
    RaceState& race = heat->race;
    race.perfFrequency = context->time.perfFrequency();
    const int64_t now = context->time.perfCounter();
    if (race.perfFrequency != 0) {
        // The start time is counted in ms from perfReference, the time base set when the decoder
        // synced.
        startOnFirstBike(heat, context, slot, (now - race.perfReference) * 1000 / race.perfFrequency);
        return;
    }
    // No high-resolution clock: the offset and the rider's time stay as they are.
    const int64_t offset = race.raceOffsetMs;
    const int64_t passing = heat->riderRecords[slot - 1].passingTimeMs;
    startOnFirstBike(heat, context, slot, 0);
    race.raceOffsetMs = offset;
    heat->riderRecords[slot - 1].passingTimeMs = passing;
}

}  // namespace

void manualLapQuestion(const Heat* heat, int32_t slot, int32_t adding, char* text)
{
    const RiderRecord& r = heat->riderRecords[slot - 1];
    std::snprintf(text, QUESTION_WIDTH,
                  tx(adding ? TXT_MANUAL_LAP_ADD_QUESTION : TXT_MANUAL_LAP_REMOVE_QUESTION),
                  r.bikeNumber, r.name);
}

void addManualLap(HWND owner, Heat* heat, const RaceContext* context, int32_t slot)
{
    // Slots outside 1..GRID_SLOTS are ignored; index is the record's zero-based position.
    if (slot < 1 || slot > GRID_SLOTS) return;
    const int32_t index = slot - 1;
    char question[QUESTION_WIDTH];
    zeroFill(question, sizeof question);
    manualLapQuestion(heat, slot, 1, question);

    if (lapCanChange(heat, heat->riderRecords[index])) {
        // Checked again after the answer: the race may have ended meanwhile.
        if (confirmed(owner, heat, question) && lapCanChange(heat, heat->riderRecords[index]))
            addLap(heat, context, index);
    } else if (waitingForFirstBike(heat)) {
        if (confirmed(owner, heat, question) && waitingForFirstBike(heat))
            startOnButton(heat, context, slot);
    }
    zeroFill(question, sizeof question);
}

void removeManualLap(HWND owner, Heat* heat, const RaceContext* context, int32_t slot)
{
    if (slot < 1 || slot > GRID_SLOTS) return;
    RiderRecord& r = heat->riderRecords[slot - 1];
    char question[QUESTION_WIDTH];
    zeroFill(question, sizeof question);
    manualLapQuestion(heat, slot, 0, question);

    const auto canRemove = [&]() { return lapCanChange(heat, r) && r.laps > 0; };
    // Short-circuit order: the box opens only when a lap can go, and the state is tested again
    // after it closes.
    if (canRemove() && confirmed(owner, heat, question) && canRemove()) {
        // Only the lap count drops; the stored passing times and passingCount stay as they were.
        r.laps -= 1;
        // Setting passInProgress around the redraw highlights the rider's number for this one
        // drawing, as countPassing does.
        r.passInProgress = 1;
        playSoundEvent(context->soundOptions, context->customSounds, SOUND_PASSING, 0);
        refreshClassification(heat->riderRecords, heat->classificationRows, heat->boardRows,
                              heat->race.entrantCount, heat->options.ranking);
        context->hooks.redraw(context->hooks.owner, AREA_BOARD_FRAME, 0);
        r.passInProgress = 0;
    }
    zeroFill(question, sizeof question);
}
