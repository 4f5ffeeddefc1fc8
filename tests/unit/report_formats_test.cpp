// The texts of the report page's cells and of its duration, in this build's words.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/race_file.h"
#include "resources/texts.h"
#include "results/report_formats.h"

namespace {

// Zeroes both structs, sets only the mode, the end-of-time rule, the hours, the minutes and the
// laps, and returns what formatReportDuration writes.
std::string duration(const char* mode, const char* endRule, int32_t h, int32_t m, int32_t laps)
{
    RaceDurations d;
    RaceOptions o;
    std::memset(&d, 0, sizeof d);
    std::memset(&o, 0, sizeof o);
    std::strcpy(d.raceMode, mode);
    std::strcpy(o.endRuleTime, endRule);
    d.durationHours = h;
    d.durationMinutes = m;
    d.laps = laps;
    char out[64];
    formatReportDuration(out, sizeof out, d, o);
    return out;
}

std::string longTime(int32_t ms)
{
    char out[64];
    formatReportLongTime(out, sizeof out, ms);
    return out;
}

std::string gap(const char* ranking, int32_t laps, int32_t ms)
{
    char out[64];
    // The 'x' fill shows that a terminator is written even when the text is empty.
    std::memset(out, 'x', sizeof out);
    formatReportGap(out, sizeof out, ranking, laps, ms);
    return out;
}

std::string points(int32_t value, int32_t retired)
{
    char out[64];
    formatReportPoints(out, sizeof out, value, retired);
    return out;
}

TEST(ReportFormats, DurationOfTheRace)
{
    // By time with the two-more-laps rule, the text adds "+ 2" while d.laps is 3, so the added
    // count does not come from d.laps.
    EXPECT_EQ(BY_LANG("00h:20min + 2 tours", "00h:20min + 2 vltas", "00h:20min + 2 laps"),
              duration(RACE_MODE_BY_TIME, "FINTEMPSFaire2Tours", 0, 20, 3));
    EXPECT_EQ("01h:05min", duration(RACE_MODE_BY_TIME, "FINTEMPSFinirTour", 1, 5, 3));
    // By laps, only d.laps shows, and the 0 h 20 min are ignored.
    EXPECT_EQ(BY_LANG("12 tours", "12 vueltas", "12 laps"),
              duration(RACE_MODE_BY_LAPS, "FINTEMPSFaire2Tours", 0, 20, 12));
}

TEST(ReportFormats, TimesGapsAndPoints)
{
    // Minutes always show, even at zero, and hours appear only from 3600000 ms on.
    EXPECT_EQ("0:45.120", longTime(45120));
    EXPECT_EQ("59:59.999", longTime(3599999));
    EXPECT_EQ("1:00:00.000", longTime(3600000));
    EXPECT_EQ("0:00.000", longTime(0));

    EXPECT_EQ("2.500", gap(RANKING_LAPS_AND_TIME, 0, 2500));
    EXPECT_EQ(BY_LANG("1t", "1v", "1L"), gap(RANKING_LAPS_AND_TIME, 1, 0));
    EXPECT_EQ("1:02.345", gap(RANKING_BEST_LAP, 0, 62345));
    EXPECT_EQ("1:00:00.000", gap(RANKING_BEST_LAP, 0, 3600000));
    // A ranking other than these two gives empty text.
    EXPECT_EQ("", gap("CLASSEMENTAutre", 1, 2500));

    // A retired rider's points get the "(A)" prefix.
    EXPECT_EQ("(A)0", points(0, 1));
    EXPECT_EQ("20", points(20, 0));
    EXPECT_EQ("-2", points(-2, 0));
}

}  // namespace
