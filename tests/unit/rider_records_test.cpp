/*
 * Checks the helpers of the rider table on heap tables of GRID_SLOTS records: isEmptySlot,
 * clearRiderRecords, resetRiderRecords and checkResultsExist. Tables are first scribbled with a
 * non-zero byte pattern, so any field a helper leaves untouched shows up, and names go through
 * setName so they are always terminated. A slot counts as empty only when its name is exactly
 * "(NA)"; the reset gives empty slots sentinel times and set flags, gives riders zeros, and keeps
 * every text.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>

#include "race/rider_records.h"

namespace {

// A heap table of GRID_SLOTS records; each test fills it before reading it.
std::unique_ptr<RiderRecord[]> newTable()
{
    std::unique_ptr<RiderRecord[]> table(new RiderRecord[GRID_SLOTS]);
    return table;
}

// Every byte of the table set to a non-zero pattern, so that a field left
// untouched shows.
void scribble(RiderRecord* records)
{
    // 0x37 in every byte, so a zeroed or reset field differs from an untouched one.
    std::memset(records, 0x37, sizeof(RiderRecord) * GRID_SLOTS);
}

// The whole name is zeroed before copying at most its size - 1 chars, so the name is terminated
// and no scribbled bytes trail it.
void setName(RiderRecord& record, const char* name)
{
    std::memset(record.name, 0, sizeof record.name);
    std::strncpy(record.name, name, sizeof record.name - 1);
}

TEST(RiderRecords, EmptySlotIsExactlyNA)
{
    struct Case {
        const char* name;
        bool empty;
    };
    // Only the exact text is empty: a suffix, a missing bracket, lower case, a leading space or an
    // empty name all count as a rider.
    const Case cases[] = {
        {"(NA)", true}, {"(NA)x", false}, {"(NA", false}, {"(na)", false},
        {"", false},     {" (NA)", false}, {"Dupont", false},
    };
    auto records = newTable();
    for (const Case& c : cases) {
        scribble(&records[0]);
        setName(records[0], c.name);
        EXPECT_EQ(c.empty, isEmptySlot(records[0])) << c.name;
    }
}

TEST(RiderRecords, ClearZeroesEveryByte)
{
    auto records = newTable();
    scribble(&records[0]);
    clearRiderRecords(&records[0]);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(&records[0]);
    size_t nonZero = 0;
    for (size_t i = 0; i < sizeof(RiderRecord) * GRID_SLOTS; ++i) nonZero += bytes[i] != 0;
    EXPECT_EQ(0u, nonZero);
}

TEST(RiderRecords, ResetGivesEmptySlotsSentinelsAndRidersZeros)
{
    auto records = newTable();
    scribble(&records[0]);
    // Names for the first four slots; the remaining entries are null and become "(NA)", so slots 0
    // and 4 onward are empty while "(NA)x" and "" are riders.
    const char* names[GRID_SLOTS] = {"(NA)", "(NA)x", "Dupont", ""};
    for (int i = 0; i < GRID_SLOTS; ++i) setName(records[i], names[i] ? names[i] : "(NA)");
    std::strcpy(records[2].transponder, "012345");
    std::strcpy(records[2].club, "MCR");
    std::strcpy(records[2].bikeNumber, "77");
    std::strcpy(records[2].category, "MX2");

    resetRiderRecords(&records[0]);

    for (int i = 0; i < GRID_SLOTS; ++i) {
        const RiderRecord& r = records[i];
        const bool empty = i == 0 || i >= 4;
        SCOPED_TRACE(i);
        // The reset numbers each record from 1: index i gets slot i + 1.
        EXPECT_EQ(i + 1, r.slot);
        EXPECT_EQ(0, r.passingCount);
        EXPECT_EQ(0, r.laps);
        EXPECT_EQ(0, r.retired);
        EXPECT_EQ(0, r.passInProgress);
        EXPECT_EQ(0, r.newPersonalBest);
        EXPECT_EQ(0, r.holdsRaceBest);
        EXPECT_EQ(0, r.sinceRejectMs);
        EXPECT_EQ(0, r.lastRejectMs);
        EXPECT_EQ(0, r.ownStartMs);
        EXPECT_EQ(0, r.passingTimeMs);
        EXPECT_EQ(0, r.currentLapMs);
        // Empty slots carry EMPTY_SLOT_TIME_MS in their total, best lap and every passing time;
        // riders get 0 in all of them.
        const int32_t time = empty ? EMPTY_SLOT_TIME_MS : 0;
        EXPECT_EQ(time, r.totalMs);
        EXPECT_EQ(time, r.bestLapMs);
        int wrongPassings = 0, wrongLaps = 0, wrongPositions = 0;
        for (int k = 0; k < MAX_PASSINGS; ++k) {
            wrongPassings += r.passingTimes[k] != time;
            wrongLaps += r.lapTimes[k] != 0;
            wrongPositions += r.positions[k] != 0;
        }
        EXPECT_EQ(0, wrongPassings);
        EXPECT_EQ(0, wrongLaps);
        EXPECT_EQ(0, wrongPositions);
        // finished and scanned are set to 1 only for empty slots.
        EXPECT_EQ(empty ? 1 : 0, r.finished);
        EXPECT_EQ(empty ? 1 : 0, r.scanned);
    }
    // The texts are kept.
    EXPECT_STREQ("(NA)x", records[1].name);
    EXPECT_STREQ("Dupont", records[2].name);
    EXPECT_STREQ("012345", records[2].transponder);
    EXPECT_STREQ("MCR", records[2].club);
    EXPECT_STREQ("77", records[2].bikeNumber);
    EXPECT_STREQ("MX2", records[2].category);
}

TEST(RiderRecords, ResultsExistOnlyForRiders)
{
    enum Field { NOTHING, PASSINGS, LAPS, TOTAL, BEST_LAP };
    struct Case {
        const char* name;
        Field field;
        int32_t resultsExist;
    };
    // Each case sets one field on index 7 (slot 8): any one of them gives a rider results, a best
    // lap alone included, while an "(NA)" slot has none whatever it holds.
    const Case cases[] = {
        {"Dupont", NOTHING, 0},
        {"Dupont", PASSINGS, 1},
        {"Dupont", LAPS, 1},
        {"Dupont", TOTAL, 1},
        {"Dupont", BEST_LAP, 1},  // edited by hand: a best lap without laps
        {"(NA)x", LAPS, 1},
        {"(NA)", PASSINGS, 0},
        {"(NA)", LAPS, 0},
    };
    auto records = newTable();
    for (const Case& c : cases) {
        clearRiderRecords(&records[0]);
        for (int i = 0; i < GRID_SLOTS; ++i) setName(records[i], "(NA)");
        setName(records[7], c.name);
        resetRiderRecords(&records[0]);
        RiderRecord& r = records[7];
        if (c.field == PASSINGS) r.passingCount = 1;
        if (c.field == LAPS) r.laps = 2;
        if (c.field == TOTAL) r.totalMs = 61000;
        if (c.field == BEST_LAP) r.bestLapMs = 59000;

        // Both outputs start at 7 so one left unwritten fails; readyToStart must come back as 1 -
        // resultsExist.
        int32_t resultsExist = 7, readyToStart = 7;
        checkResultsExist(&records[0], &resultsExist, &readyToStart);
        EXPECT_EQ(c.resultsExist, resultsExist) << c.name << " field " << c.field;
        EXPECT_EQ(1 - c.resultsExist, readyToStart) << c.name << " field " << c.field;
    }
}

}  // namespace
