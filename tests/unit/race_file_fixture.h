// A working race file holding a chosen grid, for the tests of what reads the
// grid back (the starting grid dialog, the main window's reloads). Used from
// a TempFolderTest whose folder has "Private".
#pragma once
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/race_file.h"
#include "race/rider_records.h"
#include "resources/texts.h"
#include "test_support.h"

// A rider on a grid slot (1..20) with laps of equal length.
struct GridRider {
    int slot;
    const char* name;
    int32_t laps;
    int32_t lapMs;
};

// A reset record given laps of equal length as the passings leave them; the
// first lap, from the start, is no best lap.
inline void giveLaps(RiderRecord& record, int32_t laps, int32_t lapMs)
{
    record.laps = laps;
    record.passingCount = laps;
    for (int k = 1; k <= laps; ++k) {
        record.passingTimes[k] = k * lapMs;
        record.lapTimes[k] = lapMs;
    }
    record.totalMs = laps * lapMs;
    record.bestLapMs = laps > 1 ? lapMs : 0;
}

// The records of that grid as a race leaves them; other slots "(NA)".
inline void makeGrid(RiderRecord records[GRID_SLOTS], const std::vector<GridRider>& riders)
{
    clearRiderRecords(records);
    for (int i = 0; i < GRID_SLOTS; ++i) std::strcpy(records[i].name, "(NA)");
    for (const GridRider& r : riders) std::strcpy(records[r.slot - 1].name, r.name);
    resetRiderRecords(records);
    for (const GridRider& r : riders) giveLaps(records[r.slot - 1], r.laps, r.lapMs);
}

// The default working race file, then this grid and race name in it.
inline void writeRaceFileWithGrid(const RiderRecord records[GRID_SLOTS], const char* raceName)
{
    int32_t written[5];
    writeDefaultRaceFile(NULL, records, written);
    for (int32_t ok : written) ASSERT_EQ(1, ok);
    ASSERT_EQ(1, writeResultsSection(NULL, records, raceName));
}

// The one box a damaged results section gives: where the damage is (the grid
// place), with the error caption, owned by owner.
inline void expectDamageToldOnce(HWND owner, UINT type, int place)
{
    ASSERT_EQ(1u, messages.size());
    char text[256];
    std::snprintf(text, sizeof text, tx(TXT_ERR_DAMAGED_RESULTS_PLACE), place);
    EXPECT_EQ(text, messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    EXPECT_EQ(type, messages[0].type);
    EXPECT_EQ(owner, messages[0].owner);
}

// The rider's passing count in the working race file made one no race holds
// (a damaged results section): his name is read, the riders after him are not.
inline void damagePassingCount(const char* name)
{
    std::string bytes = readBytes(RACE_FILE_PATH);
    const std::string field = std::string(name) + "\t0\t";
    const size_t at = bytes.find(field);
    ASSERT_NE(std::string::npos, at) << name;
    const size_t count = at + field.size();
    bytes.replace(count, bytes.find('\t', count) - count, "99999");
    writeBytes(RACE_FILE_PATH, bytes);
}
