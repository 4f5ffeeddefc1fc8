// The transponder modes and the transponder test: the scan phase giving new
// transponders to the slots in grid order, the verification counting laps at
// host time, and the result by the order of the classification.
#include <gtest/gtest.h>

#include <cstring>

#include "race/transponder_scan.h"
#include "race_fixture.h"

namespace {

// Each test starts with three riders in slots 1, 5 and 9. `fakeTick` stands for the host clock, so
// `later` moves time without waiting.
class TransponderScan : public RaceTest {
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        threeRiders();
    }
    static void threeRiders()
    {
        setGrid({{1, "Alpha", "000101"}, {5, "Bravo", "000105"}, {9, "Charlie", "000109"}});
    }
    static RiderRecord& rider(int slot) { return raceHeat.riderRecords[slot - 1]; }
    static void scan(const char* t) { scanPassing(&raceHeat, &raceContext, t); }
    static void verify(const char* t) { verificationPassing(&raceHeat, &raceContext, t); }
    static void later(int ms) { fakeTick += ms; }

    // The timer's checks after each passing, as the main window makes them.
    static void scanAll(const std::vector<const char*>& transponders)
    {
        for (const char* t : transponders) {
            scan(t);
            // `countScannedSlots` counts empty slots as already scanned, so verification begins
            // once each rider's slot has a transponder.
            if (countScannedSlots(&raceHeat) == GRID_SLOTS) beginVerification(&raceHeat, &raceContext);
        }
    }
    static int32_t verifyInOrder(const std::vector<int>& slots)
    {
        // Indexed by slot number: slots 1, 5 and 9 hold the transponders scanned in that order.
        static const char* const chips[] = {"", "111111", "", "", "", "222222", "", "", "", "333333"};
        for (int slot : slots) {
            // 1500 ms keeps each passing more than one second after the previous one, so every
            // passing is counted.
            later(1500);
            verify(chips[slot]);
        }
        EXPECT_EQ(GRID_SLOTS, countScannedSlots(&raceHeat));
        return endTransponderTest(&raceHeat, &raceContext);
    }
};

TEST_F(TransponderScan, NewTranspondersGoToTheGridSlotsInOrder)
{
    // Beginning the scan clears the grid's transponders and counts only the 17 empty slots as
    // scanned.
    beginTransponderScan(&raceHeat, &raceContext);
    EXPECT_EQ(std::vector<std::string>{"sons/nokia-sms.wav (waits)"}, playedSounds);
    EXPECT_EQ(GRID_SLOTS - 3, countScannedSlots(&raceHeat));
    EXPECT_STREQ("", rider(1).transponder);
    playedSounds.clear();

    // A new transponder goes to the first rider slot without one, in grid order. A repeated one is
    // ignored with no sound. Board rows follow grid order, so row 1 is slot 5.
    scanAll({"111111", "222222", "111111"});
    EXPECT_EQ(1, raceHeat.race.scanPhase);
    EXPECT_STREQ("111111", rider(1).transponder);
    EXPECT_STREQ("222222", rider(5).transponder);
    EXPECT_STREQ("", rider(9).transponder);
    EXPECT_STREQ("222222", raceHeat.boardRows[1].transponder);
    EXPECT_STREQ("", raceHeat.boardRows[2].transponder);
    scanAll({"333333"});
    EXPECT_STREQ("333333", rider(9).transponder);
    EXPECT_STREQ("333333", raceHeat.classificationRows[2].transponder);
    for (int slot : {2, 3, 4, 6, 20}) EXPECT_STREQ("", rider(slot).transponder) << slot;
    // Three beeps, the second crossing of 111111 silent, then the scan complete.
    EXPECT_EQ((std::vector<std::string>{"sons/beep1.wav", "sons/beep1.wav", "sons/beep1.wav",
                                        "sons/nokia-sms.wav (waits)"}),
              playedSounds);
    EXPECT_EQ(0, raceHeat.race.scanPhase);
    EXPECT_EQ(1, raceHeat.race.verifyPhase);
    EXPECT_EQ(0, raceHeat.race.readyToStart);
    EXPECT_EQ(GRID_SLOTS - 3, countScannedSlots(&raceHeat));
    // Starting verification clears the scan phase and resets the board's total text to zero time.
    EXPECT_STREQ("00:00.000", raceHeat.boardRows[2].totalText);
}

// Verification passes when the riders are first seen in grid order, and a later passing by an
// earlier rider does not break it. Order 1, 9, 5 or a start at slot 5 buzzes. Either way, scan
// mode ends without making the race ready to start.
TEST_F(TransponderScan, VerificationInGridOrderPasses)
{
    struct Case {
        std::vector<int> order;
        int32_t passed;
        const char* sound;
    };
    const Case cases[] = {
        {{1, 5, 9}, 1, "sons/nokia-sms.wav (waits)"},
        {{1, 9, 5}, 0, "sons/buzz.wav"},
        // Alpha twice before Charlie is seen: he leads, but he is first on the grid.
        {{1, 5, 1, 9}, 1, "sons/nokia-sms.wav (waits)"},
        {{5, 1, 5, 9}, 0, "sons/buzz.wav"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.order.size() << " passings, first slot " << c.order[0]);
        freshHeat();
        threeRiders();
        beginTransponderScan(&raceHeat, &raceContext);
        scanAll({"111111", "222222", "333333"});
        playedSounds.clear();
        EXPECT_EQ(c.passed, verifyInOrder(c.order));
        EXPECT_EQ(c.sound, playedSounds.back());
        EXPECT_EQ(0, raceHeat.race.scanMode);
        EXPECT_EQ(0, raceHeat.race.readyToStart);
    }
}

TEST_F(TransponderScan, VerificationCountsPassingsMoreThanOneSecondApart)
{
    beginTransponderScan(&raceHeat, &raceContext);
    scanAll({"111111", "222222", "333333"});
    // 500 ms after the scan a passing is not counted. At 1200 ms it counts as lap 1 and marks the
    // slot scanned. 900 ms later it is ignored again; 200 ms more gives 1100 ms since the last
    // counted passing, stored in `lapTimes[2]`.
    later(500);
    verify("111111");
    EXPECT_EQ(0, rider(1).laps);
    EXPECT_EQ(0, rider(1).scanned);
    later(700);  // 1.2 s
    verify("111111");
    EXPECT_EQ(1, rider(1).laps);
    EXPECT_EQ(1200, rider(1).totalMs);
    EXPECT_EQ(1, rider(1).scanned);
    EXPECT_STREQ("0:01.200", raceHeat.boardRows[0].totalText);
    later(900);
    verify("111111");
    EXPECT_EQ(1, rider(1).laps);
    later(200);
    verify("111111");
    EXPECT_EQ(2, rider(1).laps);
    EXPECT_EQ(1100, rider(1).lapTimes[2]);
    // An unknown transponder changes nothing, so only slot 1 has been added to the 17 empty slots:
    // GRID_SLOTS - 2 in all.
    verify("999999");  // nobody's
    EXPECT_EQ(GRID_SLOTS - 2, countScannedSlots(&raceHeat));
}

// The passing arrays end where a race's do.
TEST_F(TransponderScan, VerificationStopsCountingAtTheLastPassing)
{
    beginTransponderScan(&raceHeat, &raceContext);
    scanAll({"111111", "222222", "333333"});
    // From 4998, one counted passing reaches 4999, and the next is dropped without counting a lap.
    rider(1).passingCount = rider(1).laps = 4998;
    later(2000);
    verify("111111");
    EXPECT_EQ(4999, rider(1).passingCount);
    later(2000);
    verify("111111");
    EXPECT_EQ(4999, rider(1).passingCount);
    EXPECT_EQ(4999, rider(1).laps);
}

TEST_F(TransponderScan, OneRiderPassesAtHisFirstCountedPassing)
{
    setGrid({{3, "Solo", ""}});
    beginTransponderScan(&raceHeat, &raceContext);
    scanAll({"444444"});
    later(1100);
    verify("444444");
    EXPECT_EQ(GRID_SLOTS, countScannedSlots(&raceHeat));
    EXPECT_EQ(1, endTransponderTest(&raceHeat, &raceContext));
    // With no entrants, `verificationPassed` gives 0.
    raceHeat.race.entrantCount = 0;
    EXPECT_EQ(0, verificationPassed(&raceHeat));
}

TEST_F(TransponderScan, ModesSetTheGridsTransponders)
{
    static PilotSummary summaries[PILOT_CAPACITY];
    zeroFill(summaries, sizeof summaries);
    std::strcpy(summaries[0].name, "Alpha");
    std::strcpy(summaries[0].transponder, "700001");
    std::strcpy(summaries[7].name, "Bravo");
    std::strcpy(summaries[7].transponder, "700005");
    std::strcpy(summaries[9].name, "Alpha");
    std::strcpy(summaries[9].transponder, "700011");
    // The last summary with a rider's name wins: "Alpha" takes 700011, not 700001. A rider absent
    // from the summaries keeps the transponder already on the grid. The rider records,
    // classification rows and board rows are all updated.
    applyPersonalChips(&raceHeat, summaries);
    EXPECT_STREQ("700011", rider(1).transponder);  // the last entry of the name
    EXPECT_STREQ("700005", rider(5).transponder);
    EXPECT_STREQ("000109", rider(9).transponder);  // not in the database
    EXPECT_STREQ("700011", raceHeat.classificationRows[0].transponder);
    EXPECT_STREQ("700005", raceHeat.boardRows[1].transponder);

    clearGridTransponders(&raceHeat);
    for (int i = 0; i < GRID_SLOTS; ++i) {
        EXPECT_STREQ("", raceHeat.riderRecords[i].transponder);
        EXPECT_STREQ("", raceHeat.classificationRows[i].transponder);
        EXPECT_STREQ("", raceHeat.boardRows[i].transponder);
    }
}

TEST_F(TransponderScan, StopKeepsWhatTheTestWrote)
{
    beginTransponderScan(&raceHeat, &raceContext);
    scanAll({"111111"});
    playedSounds.clear();
    // Stopping mid-scan leaves both modes off, keeps the transponders assigned so far, and plays
    // the closing sound once.
    stopTransponderScan(&raceHeat, &raceContext);
    EXPECT_EQ(0, raceHeat.race.scanMode);
    EXPECT_EQ(0, raceHeat.race.scanPhase);
    EXPECT_STREQ("111111", rider(1).transponder);
    EXPECT_EQ(std::vector<std::string>{"sons/nokia-sms.wav (waits)"}, playedSounds);
}

}  // namespace
