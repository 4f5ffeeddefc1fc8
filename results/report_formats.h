// The texts of the report page's cells and of its race duration.
#pragma once
#include <cstddef>
#include <cstdint>

#include "files/race_file.h"

// "%d tours" for a race by laps; for a race by time "%02dh:%02dmin", with
// " + 2 tours" when two more laps are run after the time.
void formatReportDuration(char* out, size_t size, const RaceDurations& durations,
                          const RaceOptions& options);

// "h:mm:ss.mmm" when the hours are not 0, else "m:ss.mmm" (0:45.120).
void formatReportLongTime(char* out, size_t size, int32_t ms);

// By laps then time: "%dt" with the laps behind when above 0, else the gap
// time; by best lap: the gap time; any other ranking: empty.
void formatReportGap(char* out, size_t size, const char* ranking, int32_t lapsBehind,
                     int32_t gapMs);

// "%d", or "(A)%d" for a retired rider.
void formatReportPoints(char* out, size_t size, int32_t points, int32_t retired);
