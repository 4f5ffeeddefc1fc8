// Start, the start rules, Stop and Clear on a heat run without a window.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "files/detailed_results.h"
#include "race/rider_records.h"
#include "resources/texts.h"
#include "race_fixture.h"

namespace {

using Lines = std::vector<std::string>;

// The race of every start rule: Alpha passes at 5, 15, 27 and 37 s of
// decoder time, Bravo at 8, 19 and 29 s; their results section lines.
struct StartRuleCase {
    const char* rule;
    const char* alpha;
    const char* bravo;
};
const StartRuleCase START_RULE_CASES[] = {
    // Lap 1 from the signal; the best lap from lap 2.
    {START_ON_SIGNAL, "Alpha\t0\t4\t4\t37000\t10000\t10000\t0\t5000\t15000\t27000\t37000\t",
     "Bravo\t0\t3\t3\t29000\t10000\t10000\t0\t8000\t19000\t29000\t"},
    // The first passing is stored at index 0, not counted; lap 1 from it.
    {START_ON_SIGNAL_FIRST_PASSING_FREE,
     "Alpha\t0\t3\t3\t37000\t10000\t10000\t5000\t15000\t27000\t37000\t",
     "Bravo\t0\t2\t2\t29000\t10000\t10000\t8000\t19000\t29000\t"},
    // Each rider's times from his own first passing.
    {START_STAGGERED, "Alpha\t0\t3\t3\t32000\t10000\t10000\t0\t10000\t22000\t32000\t",
     "Bravo\t0\t2\t2\t21000\t10000\t10000\t0\t11000\t21000\t"},
    // The race starts at Alpha's first passing: his lap 1 at time 0.
    {START_ON_FIRST_BIKE, "Alpha\t0\t4\t4\t32000\t10000\t10000\t0\t0\t10000\t22000\t32000\t",
     "Bravo\t0\t3\t3\t24000\t10000\t10000\t0\t3000\t14000\t24000\t"},
};

class RaceStart : public RaceTest {
protected:
    // A fresh heat of Alpha and Bravo, a one-minute race under the rule.
    static void prepare(const char* decoder, const char* rule, int32_t countdown)
    {
        freshHeat();
        useDecoder(decoder);
        setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
        setRace(RACE_MODE_BY_TIME, 0, 1, 1, countdown);
        setRules(rule, END_TIME_ON_SIGNAL, END_LAPS_ON_SIGNAL);
    }

    static void expectTheRace(const StartRuleCase& c)
    {
        passAll({{"000101", 5000}, {"000102", 8000}, {"000101", 15000}, {"000102", 19000},
                 {"000101", 27000}, {"000102", 29000}, {"000101", 37000}});
        const Lines lines = resultsSectionLines();
        ASSERT_EQ(21u, lines.size());
        EXPECT_EQ(c.alpha, lines[0]);
        EXPECT_EQ(c.bravo, lines[1]);
    }
};

// The same results from a KX2, which times its passings, and from a KX1,
// whose passings the program times as it reads them.
TEST_F(RaceStart, StartRules)
{
    for (const char* decoder : {DECODER_KX2, DECODER_KX1}) {
        for (const StartRuleCase& c : START_RULE_CASES) {
            SCOPED_TRACE(std::string(c.rule) + " " + decoder);
            prepare(decoder, c.rule, 0);
            startAndWait();
            expectTheRace(c);
        }
    }
}

// Passings during the countdown are thrown away: none is a lap, a first bike
// or a first passing, and the race is the same as without them.
TEST_F(RaceStart, PassingsDuringTheCountdownCountForNobody)
{
    for (const char* decoder : {DECODER_KX2, DECODER_KX1}) {
        for (const StartRuleCase& c : START_RULE_CASES) {
            SCOPED_TRACE(std::string(c.rule) + " " + decoder);
            prepare(decoder, c.rule, 3);
            pressStart();
            for (const char* transponder : {"000101", "000102", "000101"}) {
                runFor(900);
                sendPassing(transponder, 3000000);  // the decoder's clock before its reset
            }
            waitForStart();
            EXPECT_EQ(0, raceHeat.riderRecords[0].laps + raceHeat.riderRecords[1].laps);
            expectTheRace(c);
        }
    }
}

// An unknown start rule: the countdown ends, the decoder's clock is reset,
// and the heat stays armed whatever passes, past the race's minute, until Stop.
TEST_F(RaceStart, UnknownStartRuleKeepsTheHeatArmedUntilStop)
{
    prepare(DECODER_KX2, "DEPARTInconnu", 0);
    startAndWait();
    ASSERT_EQ(1, raceHeat.race.decoderSynced);
    playedSounds.clear();
    hookCalls.clear();
    passAll({{"000101", 5000}, {"000102", 8000}, {"000101", 15000}});
    runUntil(70000);
    EXPECT_EQ(1, raceHeat.race.raceArmed);
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    EXPECT_EQ(0, raceHeat.riderRecords[0].laps + raceHeat.riderRecords[1].laps);
    EXPECT_TRUE(playedSounds.empty());
    EXPECT_TRUE(hookCalls.empty());

    stopRace(&raceHeat, &raceContext);
    EXPECT_EQ(0, raceHeat.race.raceArmed);
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    EXPECT_EQ(1, raceHeat.race.readyToStart);
    EXPECT_TRUE(playedSounds.empty());  // no end-of-race signal
}

// A read that starts the race under the first-bike rule: the passings after
// the first bike's are race passings, not thrown away.
TEST_F(RaceStart, FirstBikeStartCountsTheRestOfItsRead)
{
    setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}, {3, "Charlie", "000103"}});
    setRules(START_ON_FIRST_BIKE, END_TIME_ON_SIGNAL, END_LAPS_ON_SIGNAL);
    setRace(RACE_MODE_BY_TIME, 0, 1, 1, 0);
    startAndWait();
    ASSERT_EQ(1, raceHeat.race.raceArmed);
    playedSounds.clear();

    passAt("000999", 4000);  // not on the grid: the race still waits
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    // One read with three passings.
    runUntil(5400);
    fakeTick = syncTick + 5400;
    sendPassing("000102", 5000);
    sendPassing("000101", 5250);
    sendPassing("000103", 5400);
    tick();

    EXPECT_EQ(1, raceHeat.race.startTaken);
    EXPECT_EQ(5000, raceHeat.race.raceOffsetMs);
    EXPECT_EQ(1, raceHeat.riderRecords[1].laps);
    EXPECT_EQ(0, raceHeat.riderRecords[1].totalMs);
    EXPECT_EQ(1, raceHeat.riderRecords[0].laps);
    EXPECT_EQ(250, raceHeat.riderRecords[0].totalMs);
    EXPECT_EQ(400, raceHeat.riderRecords[2].totalMs);
    EXPECT_EQ((Lines{"sons/foghorn.wav", "sons/beep1.wav", "sons/beep1.wav"}), playedSounds);
    // The board after the first bike: his lap and gaps at zero, then re-ranked.
    EXPECT_STREQ("Bravo", raceHeat.boardRows[0].name);
}

TEST_F(RaceStart, FirstBikeOfAOneLapRace)
{
    setGrid({{1, "Alpha", "000101"}, {4, "Delta", "000104"}});
    setRace(RACE_MODE_BY_LAPS, 0, 1, 1, 0);
    for (const char* endRule : {END_LAPS_FINISH_LAP, END_LAPS_ON_SIGNAL}) {
        SCOPED_TRACE(endRule);
        setGrid({{1, "Alpha", "000101"}, {4, "Delta", "000104"}});
        setRules(START_ON_FIRST_BIKE, END_TIME_ON_SIGNAL, endRule);
        playedSounds.clear();
        hookCalls.clear();
        startAndWait();
        playedSounds.clear();
        passAt("000104", 3000);

        EXPECT_EQ(1, raceHeat.riderRecords[3].laps);
        const bool onSignal = std::strcmp(endRule, END_LAPS_ON_SIGNAL) == 0;
        EXPECT_EQ(onSignal ? 0 : 1, raceHeat.race.raceRunning);
        EXPECT_EQ(onSignal ? 1u : 0u, countOf(hookCalls, "stop"));
        const Lines expected = onSignal ? Lines{"sons/foghorn.wav", "sons/truckhorn.wav"}
                                        : Lines{"sons/foghorn.wav", "sons/FinCourseVoiture4.wav"};
        EXPECT_EQ(expected, playedSounds);
        EXPECT_STREQ("Delta", raceHeat.boardRows[0].name);
        EXPECT_STREQ("0:00.000", raceHeat.boardRows[0].totalText);
        EXPECT_STREQ("0.000", raceHeat.boardRows[0].lastLapText);
        EXPECT_STREQ("0.000", raceHeat.boardRows[0].gapToPreviousText);
        if (!onSignal) stopRace(&raceHeat, &raceContext);
    }
}

TEST_F(RaceStart, CountdownCallsAndText)
{
    setGrid({{1, "Alpha", "000101"}});
    setRace(RACE_MODE_BY_TIME, 0, 1, 1, 5);
    std::vector<std::string> texts;
    armRace(&raceHeat, &raceContext);
    const uint32_t pressed = fakeTick;
    while (raceHeat.race.raceRunning == 0 && fakeTick - pressed < 10000) {
        fakeTick += 10;
        tick();
        if (texts.empty() || texts.back() != raceCountdownText) texts.push_back(raceCountdownText);
    }
    EXPECT_EQ((Lines{"sons/nokia-sms.wav (waits)", "sons/cinq.wav", "sons/quatre.wav",
                     "sons/trois.wav", "sons/deux.wav", "sons/un.wav", "sons/foghorn.wav"}),
              playedSounds);
    EXPECT_EQ((Lines{"", "4s", "3s", "2s", "1s", "0s"}), texts);
    // The race started once five seconds had passed.
    EXPECT_GE(raceHeat.race.raceStartTick - (int32_t)pressed, 5000);
    EXPECT_LE(raceHeat.race.raceStartTick - (int32_t)pressed, 5020);
    EXPECT_STREQ("00:00.000", raceHeat.boardRows[0].totalText);
}

TEST_F(RaceStart, StartSoundWaitsOnlyForBuiltInFiles)
{
    setGrid({{1, "Alpha", "000101"}});
    struct Case {
        const char* language;
        int32_t countdown;
        Lines sounds;
    };
    std::strcpy(raceCustomSounds.paths[43], "C:\\sons\\depart.wav");
    const Case cases[] = {
        {"SONLANGUEFrancais", 5, {"sons/nokia-sms.wav (waits)"}},
        {"SONLANGUEAnglais", 2, {"sons/nokia-sms.wav (waits)"}},
        {"SONLANGUEPersonn.", 5, {"C:\\sons\\depart.wav"}},
        {"SONLANGUEFrancais", 1, {}},  // a countdown of 1 s or none says nothing
        {"SONLANGUEFrancais", 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.language) + " " + std::to_string(c.countdown));
        setSounds(c.language, true);
        raceHeat.durations.countdownSeconds = c.countdown;
        playedSounds.clear();
        armRace(&raceHeat, &raceContext);
        EXPECT_EQ(c.sounds, playedSounds);
        EXPECT_EQ(1, raceHeat.race.raceArmed);
        stopRace(&raceHeat, &raceContext);
    }
    // Countdown 0: running at the second tick after Start.
    tick();
    armRace(&raceHeat, &raceContext);
    fakeTick += 10;
    tick();
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    fakeTick += 10;
    tick();
    EXPECT_EQ(1, raceHeat.race.raceRunning);
}

TEST_F(RaceStart, StartClearsTheHeatsAnnouncementsAndTheTimeUp)
{
    setGrid({{1, "Alpha", "000101"}});
    RaceState& race = raceHeat.race;
    race.countdownVoiceSaid[12] = 1;
    race.halfRaceSaid = race.fiveMinutesSaid = race.oneMinuteSaid = race.bellRung = 1;
    race.extraLapsTarget = 7;
    race.raceBestLapMs = 12345;
    race.timeUpSaid = 1;
    armRace(&raceHeat, &raceContext);
    EXPECT_EQ(0, race.countdownVoiceSaid[12]);
    EXPECT_EQ(0, race.halfRaceSaid + race.fiveMinutesSaid + race.oneMinuteSaid + race.bellRung);
    EXPECT_EQ(0, race.extraLapsTarget);
    EXPECT_EQ(NO_RACE_BEST_LAP_MS, race.raceBestLapMs);
    EXPECT_EQ(0, race.timeUpSaid);
    EXPECT_EQ(1, countOf(hookCalls, "publish"));
    EXPECT_NE(INVALID_FILE_ATTRIBUTES, GetFileAttributesA("WebResults"));
}

// A heat stopped with no passing counted is ready to start again (here after
// the race options were changed): the riders of the restarted heat need the
// time-up signal to know that their last laps began.
TEST_F(RaceStart, AHeatStartedAgainGivesTheTimeUpSignalAgain)
{
    setGrid({{1, "Alpha", "000101"}});
    setRace(RACE_MODE_BY_TIME, 0, 1, 1, 0);
    setRules(START_ON_SIGNAL, END_TIME_TWO_MORE_LAPS, END_LAPS_ON_SIGNAL);
    for (int run = 1; run <= 2; ++run) {
        SCOPED_TRACE(run);
        ASSERT_EQ(1, raceHeat.race.readyToStart);
        startAndWait();
        playedSounds.clear();  // the start signal, the same horn
        runUntil(61500);
        EXPECT_EQ(1, countOf(playedSounds, "sons/foghorn.wav"));
        stopRace(&raceHeat, &raceContext);
        checkResultsExist(raceHeat.riderRecords, &raceHeat.race.resultsExist,
                          &raceHeat.race.readyToStart);
    }
}

TEST_F(RaceStart, StopWhileArmedCancelsTheStart)
{
    setGrid({{1, "Alpha", "000101"}});
    setRace(RACE_MODE_BY_TIME, 0, 1, 1, 5);
    armRace(&raceHeat, &raceContext);
    fakeTick += 2000;
    tick();
    playedSounds.clear();
    hookCalls.clear();
    stopRace(&raceHeat, &raceContext);
    EXPECT_EQ(0, raceHeat.race.raceArmed);
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    EXPECT_EQ(1, raceHeat.race.readyToStart);  // Start may be pressed again
    EXPECT_TRUE(playedSounds.empty());
    EXPECT_TRUE(hookCalls.empty());
    EXPECT_EQ(0, raceHeat.riderRecords[0].finished);
    // Ticks after it do nothing more.
    fakeTick += 5000;
    tick();
    EXPECT_EQ(0, raceHeat.race.raceRunning);
}

TEST_F(RaceStart, ClearWritesTheFilesAndResetsTheClocks)
{
    setGrid({{1, "Alpha", "000101"}, {2, "Bravo", "000102"}});
    setRace(RACE_MODE_BY_TIME, 0, 1, 1, 0);
    setRules(START_ON_SIGNAL, END_TIME_ON_SIGNAL, END_LAPS_ON_SIGNAL);
    startAndWait();
    passAt("000101", 20000);
    runUntil(70000);
    ASSERT_EQ(0, raceHeat.race.raceRunning);
    CreateDirectoryA("Private", NULL);
    int32_t written[5];
    writeDefaultRaceFile(NULL, raceHeat.riderRecords, written);
    raceHeat.race.timeUpSaid = 1;

    clearResults(NULL, &raceHeat, &raceContext);
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ(1, raceHeat.race.readyToStart);
    EXPECT_EQ(0, raceHeat.riderRecords[0].laps);
    EXPECT_EQ(0, raceHeat.race.timeUpSaid);
    EXPECT_STREQ("0:01:00", raceClockText.durationText);
    EXPECT_STREQ("0:00:00", raceClockText.elapsedText);
    EXPECT_STREQ("0:00:00", raceClockText.remainingText);
    EXPECT_STREQ("0s", raceCountdownText);
    std::string detailed = readBytes(DETAILED_RESULTS_FILE);
    EXPECT_EQ(0u, detailed.find("CLASSEMENTToursTemps\t\r\nAlpha\t0\t\r\nBravo\t0\t\r\n(NA)\t0\t\r\n"));
    const Lines lines = resultsSectionLines();
    EXPECT_EQ("Alpha\t0\t0\t0\t0\t0\t0\t0\t", lines[0]);

    // No working race file and a detailed results file that cannot be made:
    // both reported, and the heat is cleared all the same.
    DeleteFileA(RACE_FILE_PATH);
    RemoveDirectoryA("Private");
    DeleteFileA(DETAILED_RESULTS_FILE);
    CreateDirectoryA(DETAILED_RESULTS_FILE, NULL);
    clearResults(NULL, &raceHeat, &raceContext);
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_ERR_DETAILED_RESULTS_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERR_COURSE_FILE), messages[1].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[1].caption);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[1].type);
    RemoveDirectoryA(DETAILED_RESULTS_FILE);
}

}  // namespace
