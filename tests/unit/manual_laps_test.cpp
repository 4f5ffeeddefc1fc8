// The lap buttons: a lap added at host time without lap protection, a lap
// taken away, the first-bike start by button, and the confirmation box,
// after which the race's state is looked at again.
#include <gtest/gtest.h>

#include <cstring>

#include "race/manual_laps.h"
#include "resources/texts.h"
#include "ui/message_box.h"
#include "answer_box.h"
#include "race_fixture.h"

namespace {

class ManualLaps : public RaceTest {
protected:
    void SetUp() override
    {
        RaceTest::SetUp();
        setMessageBoxHandler(answerBox);
        boxAnswer = IDYES;
        whileBoxOpen = nullptr;
        setGrid({{1, "Alpha", "000101"}, {2, "Rider One", "000102"}});
        setRace(RACE_MODE_BY_TIME, 0, 10, 0, 0);
        setRules(START_ON_SIGNAL, END_TIME_ON_SIGNAL, END_LAPS_ON_SIGNAL);
        raceHeat.options.minLapSeconds = 20;
    }
    void TearDown() override
    {
        whileBoxOpen = nullptr;
        RaceTest::TearDown();
    }
    static void add(int slot) { addManualLap(NULL, &raceHeat, &raceContext, slot); }
    static void remove(int slot) { removeManualLap(NULL, &raceHeat, &raceContext, slot); }
    static RiderRecord& rider(int slot) { return raceHeat.riderRecords[slot - 1]; }
    static void later(int ms) { fakeTick += ms; }
};

const char* addText()
{
    return BY_LANG("1 tour va être ajouté à la moto '# 12'- Rider One !\nVeuillez confirmer !",
                   "1 vuelta será añadido a la moto '# 12'- Rider One !\nPor favor confirmar !",
                   "1 lap will be added to the bike '# 12'- Rider One !\nPlease confirm !");
}
const char* removeText()
{
    return BY_LANG("1 tour va être retiré à la moto '# 12'- Rider One !\nVeuillez confirmer !",
                   "1 vuelta será removido a la moto '# 12'- Rider One !\nPor favor confirmar !",
                   "1 lap will be removed from the bike '# 12'- Rider One !\nPlease confirm !");
}

// No lap protection: two presses 300 ms apart under 20 s protection count twice.
TEST_F(ManualLaps, AddedLapsAreNeverRejected)
{
    startAndWait();
    ASSERT_EQ(1, raceHeat.race.raceRunning);
    hookCalls.clear();
    later(5000);
    add(2);
    later(300);
    add(2);
    EXPECT_EQ(2, rider(2).laps);
    EXPECT_EQ(2, rider(2).passingCount);
    EXPECT_NEAR(5000, rider(2).passingTimes[1], 20);
    EXPECT_EQ(300, rider(2).lapTimes[2]);
    EXPECT_EQ(rider(2).passingTimes[2], rider(2).totalMs);
    EXPECT_EQ(2, raceHeat.classificationRows[0].slot);
    EXPECT_EQ(0, rider(1).laps);
    // Erased at once, painted by the next paint message.
    EXPECT_EQ(2u, countOf(hookCalls, "redraw board"));
    EXPECT_EQ(0u, countOf(hookCalls, "redraw board now"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(ManualLaps, RemoveTakesOneLapAndKeepsThePassings)
{
    remove(2);  // no race
    add(2);
    EXPECT_EQ(0, rider(2).laps);
    startAndWait();
    remove(2);  // no lap yet
    EXPECT_EQ(0, rider(2).laps);
    for (int i = 0; i < 5; ++i) {
        later(30000);
        add(2);
    }
    ASSERT_EQ(5, rider(2).laps);
    const RiderRecord before = rider(2);
    playedSounds.clear();
    remove(2);
    EXPECT_EQ(4, rider(2).laps);
    EXPECT_EQ(before.passingCount, rider(2).passingCount);
    EXPECT_EQ(before.totalMs, rider(2).totalMs);
    EXPECT_EQ(before.bestLapMs, rider(2).bestLapMs);
    EXPECT_EQ(0, std::memcmp(before.passingTimes, rider(2).passingTimes, sizeof before.passingTimes));
    EXPECT_EQ(std::vector<std::string>{"sons/beep1.wav"}, playedSounds);
    EXPECT_EQ(4, raceHeat.classificationRows[0].laps);
    EXPECT_STREQ("4", raceHeat.boardRows[0].lapsText);
    // A finished rider keeps his laps.
    rider(2).finished = 1;
    remove(2);
    add(2);
    EXPECT_EQ(4, rider(2).laps);
    EXPECT_EQ(5, rider(2).passingCount);
}

TEST_F(ManualLaps, ConfirmationNamesTheBikeThenTheRider)
{
    raceHeat.race.confirmManualLaps = 1;
    startAndWait();
    later(5000);
    boxAnswer = IDNO;
    add(2);
    EXPECT_EQ(0, rider(2).laps);
    boxAnswer = IDYES;
    add(2);
    EXPECT_EQ(1, rider(2).laps);
    boxAnswer = IDNO;
    remove(2);
    EXPECT_EQ(1, rider(2).laps);
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(addText(), messages[0].text);
    EXPECT_EQ(removeText(), messages[2].text);
    EXPECT_EQ("Kestrune", messages[0].caption);
    EXPECT_EQ((UINT)(MB_YESNO | MB_ICONQUESTION), messages[0].type);
    char text[160];
    manualLapQuestion(&raceHeat, 2, 1, text);
    EXPECT_STREQ(addText(), text);
}

// The timer runs while the box is open: a race stopped meanwhile, or a rider
// who finished meanwhile, is not changed by a later Yes.
TEST_F(ManualLaps, YesAfterTheRaceChangedChangesNothing)
{
    raceHeat.race.confirmManualLaps = 1;
    startAndWait();
    later(5000);
    add(2);
    ASSERT_EQ(1, rider(2).laps);

    whileBoxOpen = [] { rider(2).finished = 1; };
    remove(2);
    EXPECT_EQ(1, rider(2).laps);
    rider(2).finished = 0;

    whileBoxOpen = [] {
        stopRace(&raceHeat, &raceContext);
        rankForResultsCommit(&raceHeat);
    };
    const RiderRecord before = rider(2);
    later(5000);
    add(2);
    EXPECT_EQ(before.laps, rider(2).laps);
    EXPECT_EQ(before.passingCount, rider(2).passingCount);
    remove(2);  // nothing asked: the race is over
    EXPECT_EQ(before.laps, rider(2).laps);
    EXPECT_EQ(3u, messages.size());
}

TEST_F(ManualLaps, FirstBikeStartByButton)
{
    setRules(START_ON_FIRST_BIKE, END_TIME_ON_SIGNAL, END_LAPS_ON_SIGNAL);
    armRace(&raceHeat, &raceContext);
    rankForResultsCommit(&raceHeat);
    // The decoder's clock not reset yet: the button waits for it.
    add(2);
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    EXPECT_EQ(0, rider(2).laps);
    startAndWait();
    ASSERT_EQ(1, raceHeat.race.decoderSynced);
    ASSERT_EQ(1, raceHeat.race.raceArmed);
    remove(2);  // only an add button starts the race
    EXPECT_EQ(0, raceHeat.race.raceRunning);
    later(2000);
    add(2);
    EXPECT_EQ(1, raceHeat.race.raceRunning);
    EXPECT_EQ(1, rider(2).laps);
    EXPECT_EQ(0, rider(2).passingTimes[1]);
    // The button's time from the decoder's clock reset, 2 s before.
    EXPECT_EQ(2000, raceHeat.race.raceOffsetMs);
    later(30000);
    add(2);
    EXPECT_EQ(2, rider(2).laps);
    EXPECT_EQ(30000, rider(2).totalMs);
}

}  // namespace
