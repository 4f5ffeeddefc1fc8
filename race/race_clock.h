// The countdown and the race clock: their arithmetic on the millisecond tick
// count, the board texts they write, their announcements, and the end of a
// race by the clock. Everything reads the time through the context's source.
#pragma once
#include <cstdint>

#include "race/heat.h"
#include "race/race_context.h"

// Countdown since startTick: whole seconds and milliseconds elapsed, and the
// seconds left, countdownSeconds during the first second, 0 once more than
// countdownSeconds seconds have passed. msSinceRedraw = now - lastRedrawTick.
void updateCountdownClock(uint32_t now, uint32_t startTick, int32_t countdownSeconds,
                          int32_t* elapsedSeconds, int32_t* elapsedMillis,
                          int32_t* remainingSeconds, int32_t* msSinceRedraw,
                          uint32_t lastRedrawTick);

// Race clock since startTick for a duration of hours and minutes: elapsed
// hours..milliseconds, and the remaining time plus one second (the full
// duration during the first second, 0:00:00 once it has fully elapsed).
void updateRaceClock(uint32_t now, uint32_t startTick, int32_t hours, int32_t minutes,
                     int32_t* elapsedHours, int32_t* elapsedMinutes, int32_t* elapsedSeconds,
                     int32_t* elapsedMillis, int32_t* remainingHours, int32_t* remainingMinutes,
                     int32_t* remainingSeconds, int32_t* msSinceRedraw, uint32_t lastRedrawTick);

// One countdown tick while armed: the clock, the "%ds" text once a second,
// and each countdown call once per Start (reading the port is the caller's).
void countdownStep(Heat* heat, const RaceContext* context);

// The clock duration of the race mode: hours and minutes of a race by time,
// 24 h for a race by laps (another mode keeps the clock as it is); then
// raceDurationMs.
void setClockDuration(Heat* heat);

// Step 1 of every running tick: while time remains, the clock, its texts once
// a second, the live results every 15 s and the half-race, five- and
// one-minute calls; once it has run out, the time-up horn (not under the
// staggered start).
void raceClockStep(Heat* heat, const RaceContext* context);

// The end checks after the tick's passings, in order: time up with the end
// rule "FINTEMPSSignalSonore", the 24 h of a race by laps run out, every
// record finished or retired. The first that holds clicks Stop.
void raceEndChecks(Heat* heat, const RaceContext* context);

// Clock texts of a heat that has not run: the duration, 0:00:00 elapsed and
// remaining ("%d tours" and no remaining time in a race by laps), the
// countdown "%ds". The elapsed and remaining values and timeUpSaid are
// cleared too, as New race, Load race and Clear do.
void resetClockTexts(Heat* heat, RaceClockText* clockText, char* countdownText);
