/*
 * Keeps the heat's table of 20 rider records. isEmptySlot tells a slot named "(NA)" from a rider,
 * and the other three functions walk all 20 slots with it. Clearing blanks everything, names
 * included, while resetting keeps the names and rebuilds the counters. checkResultsExist then
 * reads the reset fields to set the heat's two flags; it has to skip empty slots, whose sentinel
 * times would otherwise count as results.
 */
#include "rider_records.h"

#include <cstring>

#include "files/race_time.h"

bool isEmptySlot(const RiderRecord& record)
{
    // Compared with its terminator: "(NA)x" is a rider.
    return std::memcmp(record.name, "(NA)", 5) == 0;
}

void clearRiderRecords(RiderRecord records[GRID_SLOTS])
{
    // Each record is zeroed over its whole byte size, so every text ends up empty because its
    // first byte is 0.
    for (int i = 0; i < GRID_SLOTS; ++i) zeroFill(&records[i], (int32_t)sizeof records[i]);
}

void resetRiderRecords(RiderRecord records[GRID_SLOTS])
{
    for (int i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& r = records[i];
        // Slot numbers come from the index: records[0] gets slot 1 and records[19] slot 20.
        r.slot = i + 1;
        r.passingCount = 0;
        r.laps = 0;
        r.retired = 0;
        r.passInProgress = 0;
        r.newPersonalBest = 0;
        r.holdsRaceBest = 0;
        r.sinceRejectMs = 0;
        r.lastRejectMs = 0;
        r.ownStartMs = 0;
        r.passingTimeMs = 0;
        r.currentLapMs = 0;
        zeroFill(r.lapTimes, (int32_t)sizeof r.lapTimes);
        zeroFill(r.positions, (int32_t)sizeof r.positions);
        // The names are left alone above, so this test uses the name the slot already had.
        if (isEmptySlot(r)) {
            // The ranking keeps these behind every rider.
            r.totalMs = EMPTY_SLOT_TIME_MS;
            r.bestLapMs = EMPTY_SLOT_TIME_MS;
            for (int k = 0; k < MAX_PASSINGS; ++k) r.passingTimes[k] = EMPTY_SLOT_TIME_MS;
            r.finished = 1;
            r.scanned = 1;
        } else {
            r.totalMs = 0;
            r.bestLapMs = 0;
            zeroFill(r.passingTimes, (int32_t)sizeof r.passingTimes);
            r.finished = 0;
            r.scanned = 0;
        }
    }
}

void checkResultsExist(const RiderRecord records[GRID_SLOTS], int32_t* resultsExist,
                       int32_t* readyToStart)
{
    int32_t exist = 0;
    for (int i = 0; i < GRID_SLOTS; ++i) {
        const RiderRecord& r = records[i];
        // Empty slots carry sentinel times, which are not results.
        if (isEmptySlot(r)) continue;
        // Any one of the four fields being nonzero is enough. Right after resetRiderRecords all
        // four are 0 for every rider, so exist stays 0 and readyToStart becomes 1.
        if (r.passingCount != 0 || r.laps != 0 || r.totalMs != 0 || r.bestLapMs != 0) exist = 1;
    }
    *resultsExist = exist;
    *readyToStart = 1 - exist;
}
