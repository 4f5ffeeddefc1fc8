// One grid slot of the heat as the race files store it; the race layer keeps
// the table of 20 and its routines.
#pragma once
#include <cstdint>

enum {
    GRID_SLOTS = 20,
    MAX_PASSINGS = 5001,  // per-passing arrays; passingCount stays within 0..5000
};

// Kept by empty slots so that the ranking leaves them behind every rider.
const int32_t EMPTY_SLOT_TIME_MS = 1500000000;
// The heat's best lap while nobody has set one.
const int32_t NO_RACE_BEST_LAP_MS = 1000000000;

struct RiderRecord {
    char name[40];         // "(NA)" marks an empty slot
    char transponder[7];   // six decimal digits, empty when unknown
    char club[15];         // nation code in an international race
    char bikeNumber[4];
    char category[50];
    int32_t slot;          // 1..20
    int32_t laps;
    int32_t totalMs;       // race time of the last counted passing, from ownStartMs
    int32_t bestLapMs;     // 0 = none yet
    int32_t passingCount;  // index of the last stored passing
    int32_t passingTimes[MAX_PASSINGS];
    int32_t lapTimes[MAX_PASSINGS];
    int32_t positions[MAX_PASSINGS];
    int32_t finished;
    int32_t retired;
    int32_t passInProgress;
    int32_t newPersonalBest;
    int32_t holdsRaceBest;
    int32_t scanned;
    int32_t sinceRejectMs;
    int32_t lastRejectMs;
    int32_t ownStartMs;
    int64_t passingTimeMs;
    int32_t currentLapMs;
};
