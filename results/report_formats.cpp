/*
 * Writes the report page's cell texts and duration line into caller buffers with snprintf, taking
 * translated patterns from tx. Times are split through splitMilliseconds, and gap times go through
 * formatLapText.
 */
#include "results/report_formats.h"

#include <cstdio>
#include <cstring>

#include "files/race_time.h"
#include "race/classification.h"
#include "resources/texts.h"

void formatReportDuration(char* out, size_t size, const RaceDurations& durations,
                          const RaceOptions& options)
{
    // Any mode other than RACE_MODE_BY_TIME is written as a race by laps; only a race by time
    // looks at the end rule, and only END_TIME_TWO_MORE_LAPS adds the two laps.
    if (std::strcmp(durations.raceMode, RACE_MODE_BY_TIME) != 0)
        std::snprintf(out, size, tx(TXT_REPORT_LAPS_DURATION), (int)durations.laps);
    else if (std::strcmp(options.endRuleTime, END_TIME_TWO_MORE_LAPS) == 0)
        std::snprintf(out, size, tx(TXT_REPORT_TIME_AND_TWO_LAPS), (int)durations.durationHours,
                      (int)durations.durationMinutes);
    else
        std::snprintf(out, size, "%02dh:%02dmin", (int)durations.durationHours,
                      (int)durations.durationMinutes);
}

void formatReportLongTime(char* out, size_t size, int32_t ms)
{
    TimeParts t;
    splitMilliseconds(&ms, &t.hours, &t.minutes, &t.seconds, &t.milliseconds);
    // With hours 0 the minutes lead unpadded: 45120 ms gives 0:45.120.
    if (t.hours != 0)
        std::snprintf(out, size, "%d:%02d:%02d.%03d", (int)t.hours, (int)t.minutes,
                      (int)t.seconds, (int)t.milliseconds);
    else
        std::snprintf(out, size, "%d:%02d.%03d", (int)t.minutes, (int)t.seconds,
                      (int)t.milliseconds);
}

void formatReportGap(char* out, size_t size, const char* ranking, int32_t lapsBehind,
                     int32_t gapMs)
{
    // A zero-size buffer cannot even hold the empty string, so the function returns before
    // touching out.
    if (size == 0) return;
    // Stays empty for any ranking other than the two below.
    out[0] = 0;
    const bool byLaps = std::strcmp(ranking, RANKING_LAPS_AND_TIME) == 0;
    // Laps behind win over time: a rider 2 laps down gets the laps text, not a gap; at 0 laps
    // behind the gap time is written, as for best lap.
    if (byLaps && lapsBehind > 0) {
        std::snprintf(out, size, tx(TXT_LAPS_BEHIND), (int)lapsBehind);
    } else if (byLaps || std::strcmp(ranking, RANKING_BEST_LAP) == 0) {
        // Written as the board writes its gaps.
        TimeParts t;
        splitMilliseconds(&gapMs, &t.hours, &t.minutes, &t.seconds, &t.milliseconds);
        formatLapText(out, size, t);
    }
}

void formatReportPoints(char* out, size_t size, int32_t points, int32_t retired)
{
    // retired must be exactly 1 for the mark: 12 points retired gives "(A)12".
    std::snprintf(out, size, retired == 1 ? "(A)%d" : "%d", (int)points);
}
