// What a typed value does to the row and the rider record, and the
// retirement toggle of a place cell.
#include <gtest/gtest.h>

#include <cstring>

#include "app/command_ids.h"
#include "board/board_edit_values.h"
#include "resources/texts.h"
#include "ui/message_box.h"
#include "race_fixture.h"

namespace {

class BoardEditValues : public RaceTest {
protected:
    // Slots 1 and 3 hold two riders of the same name; slot 1 leads with 5
    // laps (total 5:00.000, last lap 58.000), slot 2 has 4, slot 3 has 3.
    void SetUp() override
    {
        // The base fixture's setup runs first, so that the grid and records below are written over
        // a fresh race.
        RaceTest::SetUp();
        // Slots 1 and 3 share a name but have different last fields, so only the slot tells them
        // apart.
        setGrid({{1, "Rider One", "000101"}, {2, "Rider Two", "000102"}, {3, "Rider One", "000103"}});
        const int laps[] = {5, 4, 3};
        for (int i = 0; i < 3; ++i) {
            RiderRecord& r = raceHeat.riderRecords[i];
            for (int k = 1; k <= laps[i]; ++k) {
                // Each lap passes at a whole minute, except the last, which is 2 s early. Slot 1:
                // 60000, 120000, 180000, 240000, 298000, so its last lap is 58000 and its total is
                // 298000 (4:58.000). Slot 2 ends at 238000 and slot 3 at 178000.
                r.passingTimes[k] = k * 60000 - 2000 * (k == laps[i]);
                r.lapTimes[k] = r.passingTimes[k] - r.passingTimes[k - 1];
            }
            r.passingCount = r.laps = laps[i];
            r.totalMs = r.passingTimes[laps[i]];
            r.bestLapMs = 58000;
        }
        raceHeat.race.readyToStart = 0;
        // Sorting puts slot 1 (5 laps) on row 0, slot 2 on row 1 and slot 3 on row 2. The tests
        // below rely on this order.
        refreshClassification(raceHeat.riderRecords, raceHeat.classificationRows,
                              raceHeat.boardRows, 3, raceHeat.options.ranking);
    }
    // Takes a 0-based classification row index, while record takes a 1-based slot, so row(0) and
    // record(1) are the same rider here.
    static const ClassificationRow& row(int i) { return raceHeat.classificationRows[i]; }
    static const RiderRecord& record(int slot) { return raceHeat.riderRecords[slot - 1]; }
};

std::string initialText(int row, int id)
{
    char text[12];
    // The text is written into a 12-char buffer, which holds any field's digits plus the
    // terminator.
    editFieldInitialText(&raceHeat, row, id, text);
    return text;
}

TEST_F(BoardEditValues, FieldsShowTheRowsValues)
{
    ASSERT_EQ(1, row(0).slot);
    // 298000 ms splits into 0 h, 04 min, 58 s and 000 ms. Minutes keep two digits and milliseconds
    // three.
    EXPECT_EQ("5", initialText(0, IDC_EDIT_LAPS));
    EXPECT_EQ("0", initialText(0, IDC_EDIT_TOTAL_HOURS));
    EXPECT_EQ("04", initialText(0, IDC_EDIT_TOTAL_MINUTES));
    EXPECT_EQ("58", initialText(0, IDC_EDIT_TOTAL_SECONDS));
    EXPECT_EQ("000", initialText(0, IDC_EDIT_TOTAL_MILLIS));
    EXPECT_EQ("58", initialText(0, IDC_EDIT_LAST_LAP_SECONDS));
    EXPECT_EQ("58", initialText(0, IDC_EDIT_BEST_LAP_SECONDS));
    EXPECT_EQ(4, editFieldLimit(IDC_EDIT_LAPS));
    EXPECT_EQ(2, editFieldLimit(IDC_EDIT_LAST_LAP_HOURS));
    EXPECT_EQ(2, editFieldLimit(IDC_EDIT_BEST_LAP_SECONDS));
    EXPECT_EQ(3, editFieldLimit(IDC_EDIT_TOTAL_MILLIS));
}

// Only digits can be typed, but a paste brings anything: what is no number
// counts as 0, so a pasted "-5" gives neither -5 laps nor 4294967291.
TEST(BoardEditFields, PastedTextsCountAsTheirNumberOrZero)
{
    const struct {
        const char* pasted;
        uint32_t value;
    } cases[] = {{"12", 12}, {" 7 ", 7}, {"0059", 59}, {"", 0},   {"   ", 0},
                 {"-5", 0},  {"-", 0},   {"+5", 0},     {"5a", 0}, {"1 2", 0}};
    // Leading zeros and surrounding spaces are accepted. A sign, a letter or an inner space makes
    // the whole paste 0.
    for (const auto& c : cases) EXPECT_EQ(c.value, editedFieldValue(c.pasted)) << c.pasted;
}

TEST_F(BoardEditValues, MinutesAndSecondsAboveFiftyNineBecomeFiftyNine)
{
    // The return value is 1 when the value had to be clamped. The total is rebuilt from its parts:
    // 0 h, 59 min (clamped from 75), 58 s and 0 ms.
    EXPECT_EQ(1, applyEditedValue(&raceHeat, 0, IDC_EDIT_TOTAL_MINUTES, 75));
    EXPECT_EQ(59, row(0).totalSplit.minutes);
    EXPECT_EQ(59 * 60000 + 58000, row(0).totalMs);
    EXPECT_EQ(59 * 60000 + 58000, record(1).totalMs);
    // Sixty seconds is over the limit and is clamped, while 99 hours and 999 ms fit their fields
    // and return 0.
    EXPECT_EQ(1, applyEditedValue(&raceHeat, 0, IDC_EDIT_LAST_LAP_SECONDS, 60));
    EXPECT_EQ(0, applyEditedValue(&raceHeat, 0, IDC_EDIT_TOTAL_HOURS, 99));
    EXPECT_EQ(0, applyEditedValue(&raceHeat, 0, IDC_EDIT_TOTAL_MILLIS, 999));
    EXPECT_EQ(99 * 3600000 + 59 * 60000 + 58999, record(1).totalMs);
    // An empty field reads 0.
    EXPECT_EQ(0, applyEditedValue(&raceHeat, 0, IDC_EDIT_LAPS, 0));
    EXPECT_EQ(0, record(1).laps);
}

// A paste is read whole: what is more than the field's digits show becomes
// the most they show, not the paste's first digits.
TEST_F(BoardEditValues, ValuesAboveTheFieldBecomeItsMaximum)
{
    const struct {
        int32_t id;
        uint32_t value;
        int32_t clamped;
        int32_t maximum;
    } cases[] = {
        {IDC_EDIT_LAPS, 12345, 1, 9999},         {IDC_EDIT_LAPS, 9999, 0, 9999},
        {IDC_EDIT_TOTAL_HOURS, 100, 1, 99},      {IDC_EDIT_LAST_LAP_HOURS, 2147483647, 1, 99},
        {IDC_EDIT_TOTAL_MINUTES, 120, 1, 59},    {IDC_EDIT_BEST_LAP_SECONDS, 600, 1, 59},
        {IDC_EDIT_TOTAL_MILLIS, 1234, 1, 999},   {IDC_EDIT_LAST_LAP_MILLIS, 999, 0, 999},
    };
    // Each case edits row 0 in turn, so later fields build on earlier ones. The checks after the
    // loop see the total at 99 h, 59 min, 58.999 s.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.id << " value " << c.value);
        EXPECT_EQ(c.maximum, editFieldMaximum(c.id));
        EXPECT_EQ(c.clamped, applyEditedValue(&raceHeat, 0, c.id, c.value));
    }
    EXPECT_EQ(9999, record(1).laps);
    EXPECT_EQ(99 * 3600000 + 59 * 60000 + 58999, record(1).totalMs);
    // The last lap is 99 h from the clamped hours, 0 min, 58 s kept from the fixture, and 999 ms.
    EXPECT_EQ(99 * 3600000 + 58999, record(1).lapTimes[5]);
}

TEST_F(BoardEditValues, LastLapEditChangesOnlyThatLap)
{
    const RiderRecord before = record(1);
    applyEditedValue(&raceHeat, 0, IDC_EDIT_LAST_LAP_SECONDS, 30);
    EXPECT_EQ(30000, row(0).lastLapMs);
    EXPECT_EQ(30000, record(1).lapTimes[5]);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(before.lapTimes[k], record(1).lapTimes[k]) << k;
    // Editing the last lap leaves the passing times, total and best lap as they were, so these
    // fields do not stay consistent with each other.
    EXPECT_EQ(0, std::memcmp(before.passingTimes, record(1).passingTimes, sizeof before.passingTimes));
    EXPECT_EQ(before.totalMs, record(1).totalMs);
    EXPECT_EQ(before.bestLapMs, record(1).bestLapMs);
    applyEditedValue(&raceHeat, 0, IDC_EDIT_BEST_LAP_SECONDS, 45);
    EXPECT_EQ(45000, record(1).bestLapMs);
    EXPECT_EQ(30000, record(1).lapTimes[5]);
}

// Two riders of the same name are two riders: an edit goes to the clicked row's slot.
TEST_F(BoardEditValues, RidersOfTheSameNameAreEditedSeparately)
{
    ASSERT_EQ(3, row(2).slot);
    // Row 2 holds slot 3, the second "Rider One". Its total was 2:58.000, so setting the minutes
    // to 10 gives 10:58.000, and slot 1 keeps 4:58.000.
    applyEditedValue(&raceHeat, 2, IDC_EDIT_LAPS, 9);
    applyEditedValue(&raceHeat, 2, IDC_EDIT_TOTAL_MINUTES, 10);
    EXPECT_EQ(9, record(3).laps);
    EXPECT_EQ(5, record(1).laps);
    EXPECT_EQ(10 * 60000 + 58000, record(3).totalMs);
    EXPECT_EQ(4 * 60000 + 58000, record(1).totalMs);
}

TEST_F(BoardEditValues, RetirementToggleAndItsQuestions)
{
    char text[200];
    retirementQuestion(&raceHeat, 1, text, sizeof text);
    EXPECT_STREQ(BY_LANG("Abandon de la moto '# 12'- Rider Two !\nVeuillez confirmer !",
                         "Abandono de la moto '# 12'- Rider Two !\nPor favor confirmar !",
                         "Abandon of the bike '# 12'- Rider Two !\nPlease confirm !"),
                 text);
    // Retirement is set by slot. It must reach the record, the classification row and the board
    // row alike.
    setSlotRetired(&raceHeat, row(1).slot, 1);
    EXPECT_EQ(1, record(2).retired);
    EXPECT_EQ(1, row(1).retired);
    EXPECT_EQ(1, raceHeat.boardRows[1].retired);
    EXPECT_EQ(0, record(1).retired);
    // Once the rider is retired, the same call asks the cancelling question instead.
    retirementQuestion(&raceHeat, 1, text, sizeof text);
    EXPECT_STREQ(BY_LANG("Annulation de l'abandon de la moto '# 12'- Rider Two !\nVeuillez confirmer !",
                         "Cancelación del abandono de la moto  '# 12- Rider Two' !\nPor favor confirmar !",
                         "Cancellation of the bike '# 12- Rider Two' abandon!\nPlease confirm !"),
                 text);
    setSlotRetired(&raceHeat, row(1).slot, 0);
    EXPECT_EQ(0, record(2).retired);
    EXPECT_EQ(0, raceHeat.boardRows[1].retired);
}

// The question was asked about slot 2's rider on row 1; before the answer a
// passing moved slot 3 ahead of him. Yes retires slot 2, wherever he now is.
TEST_F(BoardEditValues, RetirementFollowsTheRiderWhenTheBoardResorts)
{
    const int32_t asked = row(1).slot;
    ASSERT_EQ(2, asked);
    RiderRecord& third = raceHeat.riderRecords[2];
    third.passingTimes[4] = 230000;
    // The fourth lap becomes 230000 - 178000 = 52000. Slot 3 now has 4 laps at 230000 and beats
    // slot 2's 238000, so the two riders swap rows.
    third.lapTimes[4] = 230000 - third.passingTimes[3];
    third.passingCount = third.laps = 4;
    third.totalMs = 230000;
    refreshClassification(raceHeat.riderRecords, raceHeat.classificationRows, raceHeat.boardRows,
                          3, raceHeat.options.ranking);
    ASSERT_EQ(3, row(1).slot);
    ASSERT_EQ(2, row(2).slot);

    // The slot read before the re-sort is passed in, not the row, so the rider now on row 2 is
    // retired and row 1 is left alone.
    setSlotRetired(&raceHeat, asked, 1);
    EXPECT_EQ(1, record(2).retired);
    EXPECT_EQ(1, row(2).retired);
    EXPECT_EQ(1, raceHeat.boardRows[2].retired);
    EXPECT_EQ(0, record(3).retired);
    EXPECT_EQ(0, row(1).retired);
    EXPECT_EQ(0, raceHeat.boardRows[1].retired);
}

}  // namespace
