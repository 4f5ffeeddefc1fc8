// The board's clocks back to the start of a heat for the race durations:
// elapsed and remaining time zero, the time-up announcement not yet said, and
// the duration, elapsed, remaining and countdown texts rebuilt.
#pragma once
#include "race/main_window_state.h"

// A race by time shows "h:mm:00" and both clocks at 0:00:00; any other mode
// is a race by laps: "%d tours", elapsed 0:00:00 and no remaining time.
void resetRaceClock(RaceState* race, const RaceDurations* durations, RaceClockText* clock,
                    char countdownText[9]);
