/*
 * Puts the race state's elapsed and remaining clocks and its time-up flag back to zero, then
 * rebuilds the clock texts from those zeros and from the durations, choosing the duration text by
 * race mode.
 */
#include "race/clock_reset.h"

#include <cstdio>
#include <cstring>

#include "resources/texts.h"

void resetRaceClock(RaceState* race, const RaceDurations* durations, RaceClockText* clock,
                    char countdownText[9])
{
    race->timeUpSaid = 0;
    race->elapsedHours = 0;
    race->elapsedMinutes = 0;
    race->elapsedSeconds = 0;
    race->remainingHours = 0;
    race->remainingMinutes = 0;
    race->remainingSeconds = 0;

    std::snprintf(clock->elapsedText, sizeof clock->elapsedText, "%d:%02d:%02d",
                  race->elapsedHours, race->elapsedMinutes, race->elapsedSeconds);
    if (std::strcmp(durations->raceMode, RACE_MODE_BY_TIME) == 0) {
        std::snprintf(clock->durationText, sizeof clock->durationText, "%d:%02d:00",
                      durations->durationHours, durations->durationMinutes);
        std::snprintf(clock->remainingText, sizeof clock->remainingText, "%d:%02d:%02d",
                      race->remainingHours, race->remainingMinutes, race->remainingSeconds);
    } else {
        std::snprintf(clock->durationText, sizeof clock->durationText, tx(TXT_LAPS_FORMAT),
                      durations->laps);
        // A race by laps has no remaining clock, so its text is emptied rather than left from the
        // heat before.
        clock->remainingText[0] = 0;
    }
    // The countdown text holds 8 characters plus the terminator; 30 seconds gives "30s".
    std::snprintf(countdownText, 9, "%ds", durations->countdownSeconds);
}
