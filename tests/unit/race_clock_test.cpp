// The countdown and race clock arithmetic, the clock texts, the race-clock
// calls and the end of a race by the clock.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "race/lap_rules.h"
#include "race_fixture.h"
#include "resources/texts.h"

namespace {

using Lines = std::vector<std::string>;

class RaceClock : public RaceTest {
protected:
    // Ticks every 10 ms for ms of race time, keeping every new clock text.
    static std::vector<std::string> runCollectingTexts(int64_t ms)
    {
        std::vector<std::string> texts;
        const uint32_t end = (uint32_t)raceHeat.race.raceStartTick + (uint32_t)ms;
        while ((int32_t)(end - fakeTick) > 0) {
            fakeTick += 10;
            tick();
            const std::string text = std::string(raceClockText.durationText) + " " +
                                     raceClockText.elapsedText + " " +
                                     raceClockText.remainingText;
            if (texts.empty() || texts.back() != text) texts.push_back(text);
        }
        return texts;
    }
};

TEST_F(RaceClock, Arithmetic)
{
    struct Case {
        int32_t e;  // ms since the start tick
        int32_t seconds, millis, countdownLeft;
    };
    // A 5 s countdown.
    const Case countdown[] = {
        {0, 0, 0, 6}, {1, 0, 1, 5}, {999, 0, 999, 5}, {1000, 1, 0, 5}, {4999, 4, 999, 1},
        {5000, 5, 0, 1}, {5001, 5, 1, 0}, {7500, 7, 500, -1}, {8000, 8, 0, -2}};
    for (const Case& c : countdown) {
        int32_t s, m, left, since;
        updateCountdownClock(7000u + (uint32_t)c.e, 7000u, 5, &s, &m, &left, &since, 6990u);
        EXPECT_EQ(c.seconds, s) << c.e;
        EXPECT_EQ(c.millis, m) << c.e;
        EXPECT_EQ(c.countdownLeft, left) << c.e;
        EXPECT_EQ(c.e + 10, since) << c.e;
    }

    struct ClockCase {
        int32_t e;
        int32_t elapsed[4];
        int32_t remaining[3];
    };
    // A race of 1 h 10 min; the tick count wraps around during it.
    const ClockCase clock[] = {
        {0, {0, 0, 0, 0}, {1, 10, 1}},
        {999, {0, 0, 0, 999}, {1, 10, 0}},
        {1000, {0, 0, 1, 0}, {1, 10, 0}},
        {1001, {0, 0, 1, 1}, {1, 9, 59}},
        {3723042, {1, 2, 3, 42}, {0, 7, 57}},
        {4200000, {1, 10, 0, 0}, {0, 0, 1}},
        {4200001, {1, 10, 0, 1}, {0, 0, 0}},
        {4201000, {1, 10, 1, 0}, {0, 0, 0}},
        {4202500, {1, 10, 2, 500}, {0, 0, -1}},
    };
    const uint32_t start = 0xFFFFFF00u;
    for (const ClockCase& c : clock) {
        int32_t e[4], r[3], since;
        updateRaceClock(start + (uint32_t)c.e, start, 1, 10, &e[0], &e[1], &e[2], &e[3], &r[0],
                        &r[1], &r[2], &since, start);
        for (int k = 0; k < 4; ++k) EXPECT_EQ(c.elapsed[k], e[k]) << c.e << " elapsed " << k;
        for (int k = 0; k < 3; ++k) EXPECT_EQ(c.remaining[k], r[k]) << c.e << " remaining " << k;
    }
}

// Durations and countdowns whose milliseconds do not fit 32 bits (what a
// race file could hold before its values were bounded on reading): the clock
// counts them as they are, instead of a negative time that ends the race at
// its first passing or starts it at once.
TEST_F(RaceClock, LongDurationsCountIn64Bits)
{
    struct CountdownCase {
        int32_t seconds;
        int32_t e;
        int32_t left;
    };
    const CountdownCase countdowns[] = {
        {2147484, 0, 2147485},        // the first count over 2^31 ms
        {2147484, 1500, 2147483},
        {2147483647, 1, 2147483647},  // the largest a file can hold
    };
    for (const CountdownCase& c : countdowns) {
        int32_t s, m, left, since;
        updateCountdownClock(5000u + (uint32_t)c.e, 5000u, c.seconds, &s, &m, &left, &since, 5000u);
        EXPECT_EQ(c.left, left) << c.seconds << " s at " << c.e;
    }

    struct ClockCase {
        int32_t hours;
        int32_t minutes;
        int32_t e;
        int32_t remaining[3];
    };
    const ClockCase clocks[] = {
        {597, 0, 1001, {596, 59, 59}},  // 2 149 200 000 ms
        {596, 35, 0, {596, 35, 1}},     // 2 147 700 000 ms
        {2147483647, 59, 3000, {2147483647, 58, 58}},
    };
    for (const ClockCase& c : clocks) {
        int32_t e[4], r[3], since;
        updateRaceClock(7000u + (uint32_t)c.e, 7000u, c.hours, c.minutes, &e[0], &e[1], &e[2],
                        &e[3], &r[0], &r[1], &r[2], &since, 7000u);
        for (int k = 0; k < 3; ++k)
            EXPECT_EQ(c.remaining[k], r[k]) << c.hours << " h remaining " << k;
    }

    // A heat of 597 hours finishing the lap in progress: a passing a minute
    // in is a lap, no finish, and the clock runs down from the duration.
    setGrid({{1, "Alpha", "000101"}});
    setRace(RACE_MODE_BY_TIME, 597, 0, 1, 0);
    setRules(START_ON_SIGNAL, END_TIME_FINISH_LAP, END_LAPS_ON_SIGNAL);
    startAndWait();
    EXPECT_EQ(597LL * 3600000, raceHeat.race.raceDurationMs);
    passAt("000101", 60000);
    EXPECT_EQ(1, raceHeat.riderRecords[0].laps);
    EXPECT_EQ(0, raceHeat.riderRecords[0].finished);
    EXPECT_EQ(1, raceHeat.race.raceRunning);
    runUntil(61050);
    EXPECT_STREQ("596:58:59", raceClockText.remainingText);
}

// A 10-minute race: the texts once a second, the end of the time, the horn on
// the next tick and the race going on under its finish rule.
TEST_F(RaceClock, TenMinuteRaceTextsAndTimeUp)
{
    setGrid({{1, "Alpha", "000101"}});
    setRace(RACE_MODE_BY_TIME, 0, 10, 1, 0);
    setRules(START_ON_SIGNAL, END_TIME_FINISH_LAP, END_LAPS_ON_SIGNAL);
    startAndWait();
    playedSounds.clear();
    const std::vector<std::string> texts = runCollectingTexts(600000);
    ASSERT_GE(texts.size(), 3u);
    EXPECT_EQ("  ", texts[0]);  // nothing written before the first second
    EXPECT_EQ("0:10:00 0:00:01 0:09:59", texts[1]);
    EXPECT_EQ("0:10:00 0:09:59 0:00:01", texts.back());
    EXPECT_EQ(600u, texts.size());
    const Lines calls = {"sons/miCourse.wav", "sons/1minute.wav"};
    EXPECT_EQ(calls, playedSounds);

    // 0:00:00 is shown once the ten minutes have passed, the horn follows.
    fakeTick += 10;
    tick();
    EXPECT_STREQ("0:00:00", raceClockText.remainingText);
    EXPECT_STREQ("0:10:00", raceClockText.elapsedText);
    EXPECT_EQ(calls, playedSounds);
    fakeTick += 10;
    tick();
    EXPECT_EQ((Lines{"sons/miCourse.wav", "sons/1minute.wav", "sons/foghorn.wav"}), playedSounds);
    EXPECT_EQ(1, raceHeat.race.raceRunning);
    runCollectingTexts(700000);
    EXPECT_EQ(1u, countOf(playedSounds, "sons/foghorn.wav"));
    EXPECT_STREQ("0:00:00", raceClockText.remainingText);
    EXPECT_EQ(1, raceHeat.race.raceRunning);
}

TEST_F(RaceClock, NoTimeUpHornUnderTheStaggeredStartNorAfterASignalEnd)
{
    for (const char* endRule : {END_TIME_FINISH_LAP, END_TIME_ON_SIGNAL}) {
        for (const char* startRule : {START_STAGGERED, START_ON_SIGNAL}) {
            SCOPED_TRACE(std::string(startRule) + " " + endRule);
            freshHeat();
            setGrid({{1, "Alpha", "000101"}});
            setRace(RACE_MODE_BY_TIME, 0, 1, 1, 0);
            setRules(startRule, endRule, END_LAPS_ON_SIGNAL);
            startAndWait();
            runCollectingTexts(62000);
            const bool onSignal = std::strcmp(endRule, END_TIME_ON_SIGNAL) == 0;
            const bool staggered = std::strcmp(startRule, START_STAGGERED) == 0;
            EXPECT_EQ(!onSignal && !staggered ? 1u : 0u, countOf(playedSounds, "sons/foghorn.wav") - 1);
            EXPECT_EQ(onSignal ? 0 : 1, raceHeat.race.raceRunning);
            if (onSignal) {
                // Stopped on the tick the clock read 0:00:00.
                EXPECT_STREQ("0:00:00", raceClockText.remainingText);
                EXPECT_EQ("sons/truckhorn.wav", playedSounds.back());
            }
        }
    }
}

TEST_F(RaceClock, CallsByRaceLength)
{
    struct Case {
        int32_t hours, minutes;
        Lines calls;
    };
    const Case cases[] = {
        {0, 13, {"sons/miCourse.wav", "sons/5minutes.wav", "sons/1minute.wav"}},
        {0, 12, {"sons/miCourse.wav", "sons/1minute.wav"}},
        {0, 3, {"sons/miCourse.wav", "sons/1minute.wav"}},
        {0, 2, {"sons/miCourse.wav"}},
        {1, 0, {"sons/miCourse.wav", "sons/5minutes.wav", "sons/1minute.wav"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hours) + " h " + std::to_string(c.minutes));
        freshHeat();
        setGrid({{1, "Alpha", "000101"}});
        setRace(RACE_MODE_BY_TIME, c.hours, c.minutes, 1, 0);
        setRules(START_ON_SIGNAL, END_TIME_ON_SIGNAL, END_LAPS_ON_SIGNAL);
        startAndWait();
        playedSounds.clear();
        runUntil((c.hours * 60 + c.minutes) * 60000 - 10);
        EXPECT_EQ(c.calls, playedSounds);
    }
    // In English the race's five minutes have their own file.
    freshHeat();
    setSounds("SONLANGUEAnglais", true);
    setGrid({{1, "Alpha", "000101"}});
    setRace(RACE_MODE_BY_TIME, 0, 20, 1, 0);
    startAndWait();
    playedSounds.clear();
    runUntil(20 * 60000 - 10);
    EXPECT_EQ((Lines{"sons/miCourseGB.wav", "sons/5minutesRaceGB.wav", "sons/1minuteGB.wav"}),
              playedSounds);
}

TEST_F(RaceClock, LiveResultsEveryFifteenSeconds)
{
    setGrid({{1, "Alpha", "000101"}});
    setRace(RACE_MODE_BY_TIME, 0, 2, 1, 0);
    startAndWait();
    hookCalls.clear();
    runUntil(61000);
    // At 15, 30, 45 and 60 s of race clock (remaining seconds 45, 30, 15, 0).
    EXPECT_EQ(4u, countOf(hookCalls, "publish"));
    EXPECT_EQ(60u, countOf(hookCalls, "redraw clock"));
}

TEST_F(RaceClock, RaceByLapsShowsItsLapsAndEndsAfterADay)
{
    setGrid({{1, "Alpha", "000101"}});
    setRace(RACE_MODE_BY_LAPS, 0, 1, 12, 0);
    startAndWait();
    runUntil(1500);
    EXPECT_EQ(std::string(tx(TXT_LAPS_FORMAT)).replace(0, 2, "12"), raceClockText.durationText);
    EXPECT_STREQ("0:00:01", raceClockText.elapsedText);
    EXPECT_STREQ("", raceClockText.remainingText);
    EXPECT_EQ(24 * 3600000, raceHeat.race.raceDurationMs);

    // A day later the clock has run out and the race stops on that tick.
    fakeTick = (uint32_t)raceHeat.race.raceStartTick + 24u * 3600000u - 500u;
    tick();
    EXPECT_EQ(1, raceHeat.race.raceRunning);
    fakeTick += 1000;
    tick();
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    EXPECT_EQ(0u, countOf(playedSounds, "sons/foghorn.wav") - 1);  // only the start signal
}

TEST_F(RaceClock, ResetTexts)
{
    setRace(RACE_MODE_BY_TIME, 2, 5, 3, 30);
    resetClockTexts(&raceHeat, &raceClockText, raceCountdownText);
    EXPECT_STREQ("2:05:00", raceClockText.durationText);
    EXPECT_STREQ("0:00:00", raceClockText.elapsedText);
    EXPECT_STREQ("0:00:00", raceClockText.remainingText);
    EXPECT_STREQ("30s", raceCountdownText);
    setRace(RACE_MODE_BY_LAPS, 2, 5, 3, 3600);
    resetClockTexts(&raceHeat, &raceClockText, raceCountdownText);
    EXPECT_EQ(std::string(tx(TXT_LAPS_FORMAT)).replace(0, 2, "3"), raceClockText.durationText);
    EXPECT_STREQ("", raceClockText.remainingText);
    EXPECT_STREQ("3600s", raceCountdownText);
}

TEST_F(RaceClock, RaceBestLapHolder)
{
    setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
    setRace(RACE_MODE_BY_TIME, 1, 0, 1, 0);
    startAndWait();
    for (int64_t t : {10000, 20000}) passAt("000101", t);   // best 10 s
    for (int64_t t : {11000, 21000}) passAt("000102", t);   // best 10 s too: a tie
    EXPECT_EQ(1, raceHeat.riderRecords[0].holdsRaceBest);
    EXPECT_EQ(0, raceHeat.riderRecords[1].holdsRaceBest);
    passAt("000102", 30000);  // 9 s
    EXPECT_EQ(0, raceHeat.riderRecords[0].holdsRaceBest);
    EXPECT_EQ(1, raceHeat.riderRecords[1].holdsRaceBest);
    EXPECT_EQ(9000, raceHeat.race.raceBestLapMs);
    EXPECT_EQ("sons/youpi.wav", playedSounds.back());
}

}  // namespace
