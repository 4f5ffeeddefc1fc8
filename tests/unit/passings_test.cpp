// Decoder passings through the lap rules in a heat run without a window.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "files/detailed_results.h"
#include "race/lap_rules.h"
#include "race_fixture.h"

namespace {

using Lines = std::vector<std::string>;

class Passings : public RaceTest {};

// The default race: one minute by time, 5 s countdown, two more laps once the
// leader's time is up, every sound on in French.
TEST_F(Passings, OneMinuteDefaultRace)
{
    setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
    startAndWait();
    ASSERT_EQ(1, raceHeat.race.raceRunning);

    passAll({{"000101", 20000}, {"000102", 25000}, {"000101", 40000}, {"000102", 50000},
             {"000101", 61000}, {"000102", 75000}, {"000101", 80000}, {"000101", 100000},
             {"000102", 101000}});

    // Both riders finished, so the end check stopped the race.
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    EXPECT_EQ(5, raceHeat.race.extraLapsTarget);
    EXPECT_EQ(1, countOf(hookCalls, "stop"));

    const Lines lines = resultsSectionLines();
    ASSERT_EQ(21u, lines.size());
    EXPECT_EQ("Alpha\t0\t5\t5\t100000\t20000\t19000\t0\t20000\t40000\t61000\t80000\t100000\t",
              lines[0]);
    EXPECT_EQ("Bravo\t0\t4\t4\t101000\t26000\t25000\t0\t25000\t50000\t75000\t101000\t", lines[1]);
    EXPECT_EQ("(NA)\t0\t0\t0\t1500000000\t0\t1500000000\t1500000000\t", lines[2]);
    EXPECT_EQ("2\t", lines[20]);

    const Lines expectedSounds = {
        "sons/nokia-sms.wav (waits)", "sons/cinq.wav", "sons/quatre.wav", "sons/trois.wav",
        "sons/deux.wav", "sons/un.wav", "sons/foghorn.wav",
        "sons/beep1.wav",     // Alpha, lap 1
        "sons/beep1.wav",     // Bravo, lap 1
        "sons/miCourse.wav",  // 30 s
        "sons/beep1.wav", "sons/beep1.wav",
        "sons/foghorn.wav",   // time up
        "sons/cloche.wav",    // Alpha over the minute: two more laps
        "sons/beep1.wav",     // Bravo
        "sons/youpi.wav",     // Alpha's 19 s lap
        "sons/FinCourseVoiture1.wav", "sons/FinCourseVoiture2.wav", "sons/truckhorn.wav"};
    EXPECT_EQ(expectedSounds, playedSounds);

    // The detailed results of the race hold each rider's passings.
    ASSERT_EQ(1, writeDetailedResults(raceHeat.riderRecords, raceHeat.options.ranking));
    const std::string detailed = readBytes(DETAILED_RESULTS_FILE);
    EXPECT_EQ(0u, detailed.find("CLASSEMENTToursTemps\t\r\n"
                                "Alpha\t5\t20000\t40000\t61000\t80000\t100000\t\r\n"
                                "Bravo\t4\t25000\t50000\t75000\t101000\t\r\n"
                                "(NA)\t0\t\r\n"));
}

// Under a 5 s protection, after a counted passing at 30 s: the passings that
// follow, the laps then, the buzzes. The buzz needs a lap over 2 s and more
// than 1 s since the rider's last buzz.
TEST_F(Passings, LapProtectionAndItsBuzz)
{
    const Lines buzz = {"sons/buzz.wav"}, twoBuzzes = {"sons/buzz.wav", "sons/buzz.wav"};
    const struct {
        const char* what;
        std::vector<int64_t> passings;
        int32_t laps;
        Lines sounds;
    } cases[] = {
        {"1.5 s: too short to sound; 3 s: buzz; 0.9 s after it: silent; exactly the "
         "protection time: rejected, buzzes again",
         {31500, 33000, 33900, 35000}, 1, twoBuzzes},
        {"a lap of exactly 2 s: silent", {32000}, 1, {}},
        {"a lap of 2.001 s: buzz", {32001}, 1, buzz},
        {"exactly 1 s after the last buzz: silent", {33000, 34000}, 1, buzz},
        {"1.001 s after the last buzz: buzz", {33000, 34001}, 1, twoBuzzes},
        {"one ms over the protection time: counted", {35001}, 2, {"sons/beep1.wav"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshHeat();
        setGrid({{1, "Alpha", "000101"}});
        raceHeat.options.minLapSeconds = 5;
        setRace(RACE_MODE_BY_TIME, 1, 0, 1, 0);
        startAndWait();
        passAt("000101", 30000);
        playedSounds.clear();
        for (int64_t at : c.passings) passAt("000101", at);
        EXPECT_EQ(c.laps, raceHeat.riderRecords[0].laps);
        EXPECT_EQ(c.sounds, playedSounds);
    }
    EXPECT_EQ(5001, raceHeat.riderRecords[0].lapTimes[2]);
}

// A transponder read twice at the line is one passing, under the largest
// protection the options dialog stores (999 s) and under the one an older
// version wrote for a pasted "-5" (2147483647 s, whose milliseconds do not
// fit 32 bits); 999 s and 1 ms later the lap counts.
TEST_F(Passings, LargestLapProtectionRefusesADoubleRead)
{
    const struct {
        int32_t protectionSeconds;
        int32_t laps;
    } cases[] = {{999, 2}, {2147483647, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.protectionSeconds);
        freshHeat();
        setGrid({{1, "Alpha", "000101"}});
        raceHeat.options.minLapSeconds = c.protectionSeconds;
        setRace(RACE_MODE_BY_LAPS, 0, 1, 10, 0);
        startAndWait();
        passAt("000101", 30000);
        passAt("000101", 30400);  // the same pass, read again
        EXPECT_EQ(1, raceHeat.riderRecords[0].laps);
        passAt("000101", 30000 + 999000);
        passAt("000101", 30000 + 999001);
        EXPECT_EQ(c.laps, raceHeat.riderRecords[0].laps);
    }
}

TEST_F(Passings, SlotsSharingATransponderRetiredAndFinishedRiders)
{
    setGrid({{1, "Alpha", "000101"}, {3, "Charlie", "000101"}, {5, "Echo", "000105"}});
    setRace(RACE_MODE_BY_TIME, 1, 0, 1, 0);
    startAndWait();
    raceHeat.riderRecords[2].retired = 1;   // Charlie retired on the board
    raceHeat.riderRecords[4].finished = 1;  // Echo no longer takes passings
    passAt("000101", 30000);
    passAt("000105", 31000);
    passAt("000999", 32000);  // nobody's

    EXPECT_EQ(1, raceHeat.riderRecords[0].laps);
    EXPECT_EQ(1, raceHeat.riderRecords[2].laps);
    EXPECT_EQ(0, raceHeat.riderRecords[4].laps);
    // Each counted passing is painted before the next one.
    EXPECT_EQ(2, countOf(hookCalls, "redraw board now"));
    EXPECT_EQ(0, raceHeat.riderRecords[0].passInProgress);
}

// The finish rules, each in a short race: when every rider is finished (or
// the signal ends the race), and which voices say so.
TEST_F(Passings, FinishRules)
{
    struct Case {
        const char* mode;
        const char* endTime;
        const char* endLaps;
        int32_t minutes;  // race by time; 0 for a race by laps of 3 laps
        // Passings: A every 10 s from 10 s, B every 13 s from 13 s, until the stop.
        int32_t expectLapsA, expectLapsB;
        Lines finishVoices;
        int64_t stopBeforeMs;  // the race is over by then
    };
    const Case cases[] = {
        // By time, 1 min: the lap in progress at the time is each rider's last.
        {RACE_MODE_BY_TIME, END_TIME_FINISH_LAP, END_LAPS_ON_SIGNAL, 1, 6, 5,
         {"sons/FinCourseVoiture1.wav", "sons/FinCourseVoiture2.wav"}, 80000},
        // By time: the leader's laps at the time + 2, the others at their next.
        {RACE_MODE_BY_TIME, END_TIME_TWO_MORE_LAPS, END_LAPS_ON_SIGNAL, 1, 8, 7,
         {"sons/FinCourseVoiture1.wav", "sons/FinCourseVoiture2.wav"}, 100000},
        // By time, ended by the signal at the clock.
        {RACE_MODE_BY_TIME, END_TIME_ON_SIGNAL, END_LAPS_ON_SIGNAL, 1, 6, 4, {}, 70000},
        // By laps: the first to 3 laps finishes, the others at their next passing.
        {RACE_MODE_BY_LAPS, END_TIME_FINISH_LAP, END_LAPS_FINISH_LAP, 0, 3, 3,
         {"sons/FinCourseVoiture1.wav", "sons/FinCourseVoiture2.wav"}, 40000},
        // By laps: every rider rides the 3 laps.
        {RACE_MODE_BY_LAPS, END_TIME_FINISH_LAP, END_LAPS_ALL_LAPS, 0, 3, 3,
         {"sons/FinCourseVoiture1.wav", "sons/FinCourseVoiture2.wav"}, 40000},
        // By laps: the first to 3 laps stops the race; no finish voice.
        {RACE_MODE_BY_LAPS, END_TIME_FINISH_LAP, END_LAPS_ON_SIGNAL, 0, 3, 2, {}, 40000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + (c.minutes ? c.endTime : c.endLaps));
        freshHeat();
        setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
        setRace(c.mode, 0, c.minutes, 3, 0);
        setRules(START_ON_SIGNAL, c.endTime, c.endLaps);
        startAndWait();
        int64_t a = 10000, b = 13000;
        while (raceHeat.race.raceRunning == 1 && (a < c.stopBeforeMs || b < c.stopBeforeMs)) {
            if (a < b) {
                passAt("000101", a);
                a += 10000;
            } else {
                passAt("000102", b);
                b += 13000;
            }
        }
        runUntil(c.stopBeforeMs);
        EXPECT_EQ(0, raceHeat.race.raceRunning);
        EXPECT_EQ(c.expectLapsA, raceHeat.riderRecords[0].laps);
        EXPECT_EQ(c.expectLapsB, raceHeat.riderRecords[1].laps);
        Lines voices;
        for (const std::string& s : playedSounds)
            if (s.find("FinCourseVoiture") != std::string::npos) voices.push_back(s);
        EXPECT_EQ(c.finishVoices, voices);
        EXPECT_EQ(1, countOf(hookCalls, "stop"));
        // However the race ended, its Stop published the final board.
        const auto stop = std::find(hookCalls.begin(), hookCalls.end(), "stop");
        ASSERT_NE(hookCalls.end(), stop);
        ASSERT_NE(hookCalls.end(), stop + 1);
        EXPECT_EQ("publish final", *(stop + 1));
        EXPECT_EQ(1u, countOf(hookCalls, "publish final"));
        EXPECT_EQ("sons/truckhorn.wav", playedSounds.back());
    }
}

// Under the best-lap ranking the first row may be a rider who stopped riding:
// the target comes from the rider with the most laps all the same.
TEST_F(Passings, TwoMoreLapsTargetComesFromTheRiderWithTheMostLaps)
{
    setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
    setRace(RACE_MODE_BY_TIME, 0, 1, 1, 0);
    std::strcpy(raceHeat.options.ranking, RANKING_BEST_LAP);
    startAndWait();
    // Bravo sets the best lap, leads the ranking, and stops riding.
    passAll({{"000101", 10000}, {"000102", 15000}, {"000101", 20000}, {"000102", 23000},
             {"000101", 30000}, {"000101", 40000}, {"000101", 50000}});
    ASSERT_EQ(std::string("Bravo"), raceHeat.classificationRows[0].name);
    EXPECT_EQ(0, raceHeat.race.extraLapsTarget);
    passAt("000101", 60000);  // Alpha, 6 laps, his time is up
    EXPECT_EQ(6 + 2, raceHeat.race.extraLapsTarget);
    EXPECT_EQ(1, raceHeat.race.bellRung);
    EXPECT_EQ("sons/cloche.wav", playedSounds.back());
    EXPECT_EQ(0, raceHeat.riderRecords[0].finished);  // the bell finishes nobody
    passAll({{"000101", 70000}, {"000101", 80000}});
    EXPECT_EQ(8, raceHeat.riderRecords[0].laps);
    EXPECT_EQ(1, raceHeat.riderRecords[0].finished);
}

// Under the laps-and-time ranking the rider with the most laps is the first
// row: the target is the same as before.
TEST_F(Passings, TwoMoreLapsTargetUnderLapsAndTimeIsTheLeaders)
{
    setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
    setRace(RACE_MODE_BY_TIME, 0, 1, 1, 0);
    startAndWait();
    passAll({{"000101", 10000}, {"000102", 15000}, {"000102", 30000}, {"000101", 40000},
             {"000102", 61000}});
    EXPECT_EQ(std::string("Bravo"), raceHeat.classificationRows[0].name);
    EXPECT_EQ(3 + 2, raceHeat.race.extraLapsTarget);
}

// A rider already past the target finishes at his next counted passing.
TEST_F(Passings, TwoMoreLapsFinishesRidersPastTheTarget)
{
    setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
    setRace(RACE_MODE_BY_TIME, 0, 1, 1, 0);
    startAndWait();
    RiderRecord& alpha = raceHeat.riderRecords[0];
    raceHeat.race.extraLapsTarget = 5;
    for (const int32_t laps : {4, 5, 7}) {
        SCOPED_TRACE(laps);
        alpha.laps = laps;
        alpha.finished = 0;
        applyFinishRules(&raceHeat, 0);
        EXPECT_EQ(laps >= 5 ? 1 : 0, alpha.finished);
    }
}

TEST_F(Passings, TheRaceStopsWhenARiderReachesTheLastPassing)
{
    setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
    setRace(RACE_MODE_BY_TIME, 10, 0, 1, 0);
    setRules(START_ON_SIGNAL, END_TIME_FINISH_LAP, END_LAPS_ON_SIGNAL);
    startAndWait();
    RiderRecord& a = raceHeat.riderRecords[0];
    for (int k = 1; k <= LAST_PASSING_INDEX - 1; ++k) {
        a.passingTimes[k] = k * 3000;
        a.lapTimes[k] = 3000;
    }
    a.passingCount = a.laps = LAST_PASSING_INDEX - 1;
    a.totalMs = (LAST_PASSING_INDEX - 1) * 3000;
    a.bestLapMs = 3000;
    playedSounds.clear();
    passAt("000101", (int64_t)LAST_PASSING_INDEX * 3000);

    EXPECT_EQ(LAST_PASSING_INDEX, a.passingCount);
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    EXPECT_EQ(1, countOf(hookCalls, "stop"));
    // The end signal, and no finish voice for the full record.
    EXPECT_EQ((Lines{"sons/truckhorn.wav"}), playedSounds);
    passAt("000102", (int64_t)LAST_PASSING_INDEX * 3000 + 500);
    EXPECT_EQ(0, raceHeat.riderRecords[1].laps);
}

}  // namespace
