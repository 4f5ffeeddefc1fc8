// The heat's phase, clocks and announcements as the main window keeps them.
// Flags hold 0 or 1; everything is zero at program start except where noted.
// The fields the decoder link shares (raceArmed, raceRunning, scanMode,
// raceStartTick, decoderSynced, perfFrequency, perfReference) come from
// DecoderHeatState.
#pragma once
#include <cstdint>

#include "decoder/decoder_heat_state.h"

enum { COUNTDOWN_ANNOUNCEMENTS = 13 };  // 3600, 1800, 900, 300, 120, 60, 30, 10, 5..1 s

struct RaceState : DecoderHeatState {
    // Heat status
    int32_t readyToStart;     // a grid is there and no results: Start allowed
    int32_t resultsExist;     // result of the last checkResultsExist
    int32_t gridLoaded;       // a race was loaded or a grid set since New race
    int32_t startTaken;       // first bike started the race ("DEPARTPremiereVoiture")
    int32_t entrantCount;     // slots not "(NA)" = rows in use
    int32_t raceBestLapMs;    // NO_RACE_BEST_LAP_MS while nobody set one
    int32_t extraLapsTarget;  // "FINTEMPSFaire2Tours": lap count at which riders finish
    int32_t bellRung;

    // Countdown
    int32_t countdownStartTick;
    int32_t countdownRemainingSeconds;
    int32_t countdownElapsedSeconds;
    int32_t countdownElapsedMillis;
    int32_t msSinceRedraw;  // shared by the countdown and the race clock
    int32_t countdownRedrawTick;
    int32_t countdownVoiceSaid[COUNTDOWN_ANNOUNCEMENTS];

    // Race clock
    int32_t clockHours;
    int32_t clockMinutes;
    int64_t raceDurationMs;  // in 64 bits, as all of the clock's arithmetic
    int32_t elapsedHours;
    int32_t elapsedMinutes;
    int32_t elapsedSeconds;
    int32_t elapsedMillis;
    int32_t remainingHours;
    int32_t remainingMinutes;
    int32_t remainingSeconds;
    int32_t clockRedrawTick;
    int32_t halfRaceSaid;
    int32_t fiveMinutesSaid;
    int32_t oneMinuteSaid;
    int32_t timeUpSaid;  // cleared by Start, Clear, New race, Load race, grid, duration

    // Passing time base, beside perfFrequency and perfReference
    int64_t raceOffsetMs;  // first bike's passing time under "DEPARTPremiereVoiture"

    // Operator modes
    int32_t resultsEditMode;
    int32_t confirmManualLaps;
    int32_t transponderMode;  // 1 personal chips, 0 mixed
    int32_t scanPhase;
    int32_t verifyPhase;
};
