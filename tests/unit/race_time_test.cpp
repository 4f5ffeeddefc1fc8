/*
 * Tests the race time helpers against a table of signed millisecond counts, each with the parts it
 * splits into and the text those parts format to. Each row goes through splitMilliseconds, and its
 * parts then go through formatRaceTime, so a wrong split also shows up as wrong text. Two further
 * tests check that formatRaceTime drops zero leading units, and that zeroFill clears exactly the
 * length asked for.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "files/race_time.h"

namespace {

// One row: a count, the hours, minutes, seconds and milliseconds it must split into, and their
// formatted text.
struct TimeCase {
    int32_t totalMs;
    TimeParts parts;
    const char* text;
};

const TimeCase timeCases[] = {
    {0, {0, 0, 0, 0}, "0.000"},
    {7042, {0, 0, 7, 42}, "7.042"},
    {59999, {0, 0, 59, 999}, "59.999"},
    {60000, {0, 1, 0, 0}, "1:00.000"},
    {307042, {0, 5, 7, 42}, "5:07.042"},
    {3600000, {1, 0, 0, 0}, "1:00:00.000"},
    {3723042, {1, 2, 3, 42}, "1:02:03.042"},
    {90000000, {25, 0, 0, 0}, "25:00:00.000"},  // no wrap at 24 hours
    {2147483647, {596, 31, 23, 647}, "596:31:23.647"},
    // Negative counts split toward zero; the text carries one sign.
    {-1500, {0, 0, -1, -500}, "-1.500"},
    {-500, {0, 0, 0, -500}, "-0.500"},
    {-61001, {0, -1, -1, -1}, "-1:01.001"},
    {-3723042, {-1, -2, -3, -42}, "-1:02:03.042"},
};

TEST(RaceTime, SplitsAndFormatsTable)
{
    for (const TimeCase& c : timeCases) {
        // Starting at 99 makes any part the split leaves unset fail its check.
        TimeParts p = {99, 99, 99, 99};
        splitMilliseconds(&c.totalMs, &p.hours, &p.minutes, &p.seconds, &p.milliseconds);
        EXPECT_EQ(c.parts.hours, p.hours) << c.totalMs;
        EXPECT_EQ(c.parts.minutes, p.minutes) << c.totalMs;
        EXPECT_EQ(c.parts.seconds, p.seconds) << c.totalMs;
        EXPECT_EQ(c.parts.milliseconds, p.milliseconds) << c.totalMs;

        char out[32];
        // The 'x' fill makes EXPECT_STREQ fail unless formatRaceTime writes its own terminator.
        std::memset(out, 'x', sizeof out);
        const int written = formatRaceTime(out, p.hours, p.minutes, p.seconds, p.milliseconds);
        EXPECT_STREQ(c.text, out) << c.totalMs;
        // The returned count is the text length, without the terminator.
        EXPECT_EQ((int)std::strlen(c.text), written) << c.totalMs;
    }
}

TEST(RaceTime, FormatPicksTheLeadingNonZeroUnit)
{
    char out[32];
    // A zero leading unit drops out even when lower units are zero too.
    formatRaceTime(out, 0, 3, 0, 0);
    EXPECT_STREQ("3:00.000", out);
    formatRaceTime(out, 2, 0, 0, 5);
    EXPECT_STREQ("2:00:00.005", out);
}

TEST(RaceTime, ZeroFillClearsExactlyTheLength)
{
    unsigned char buffer[8];
    std::memset(buffer, 0xAB, sizeof buffer);
    // Bytes 1 to 5 are cleared, and bytes 0, 6 and 7 keep 0xAB.
    zeroFill(buffer + 1, 5);
    const unsigned char expected[8] = {0xAB, 0, 0, 0, 0, 0, 0xAB, 0xAB};
    EXPECT_EQ(0, std::memcmp(expected, buffer, sizeof buffer));

    std::memset(buffer, 0xAB, sizeof buffer);
    zeroFill(buffer, 0);
    // A zero or negative length writes nothing.
    zeroFill(buffer, -4);
    for (unsigned char b : buffer) EXPECT_EQ(0xAB, b);
}

}  // namespace
