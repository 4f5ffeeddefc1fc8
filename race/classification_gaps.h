// The gaps of a classified run of rows, for the live board and for each
// category of the closing report: rows[0] is the leader, rows 1..count-1
// follow in classified order. Any row type with laps, totalMs, bestLapMs and
// the four gap fields will do.
#pragma once
#include <cstdint>

// a - b in 32 bits, wrapping instead of overflowing on times read from a
// damaged file.
inline int32_t wrappedDifference(int32_t a, int32_t b)
{
    return (int32_t)((uint32_t)a - (uint32_t)b);
}

template <typename Row>
void clearRowGaps(Row& row)
{
    row.lapsBehindLeader = 0;
    row.gapToLeaderMs = 0;
    row.lapsBehindPrevious = 0;
    row.gapToPreviousMs = 0;
}

// Laps behind the leader and the previous row; a time gap only on the same
// lap, and none for a rider without time and laps. The leader's gaps are
// cleared even when count is 0.
template <typename Row>
void computeRowGapsByLapsAndTime(Row* rows, int32_t count)
{
    clearRowGaps(rows[0]);
    const Row& leader = rows[0];
    for (int32_t k = 1; k < count; ++k) {
        Row& row = rows[k];
        const Row& previous = rows[k - 1];
        const bool timed = row.laps != 0 || row.totalMs != 0;
        row.lapsBehindLeader = wrappedDifference(leader.laps, row.laps);
        row.gapToLeaderMs =
            row.laps == leader.laps && timed ? wrappedDifference(row.totalMs, leader.totalMs) : 0;
        row.lapsBehindPrevious = wrappedDifference(previous.laps, row.laps);
        row.gapToPreviousMs = row.laps == previous.laps && timed
                                  ? wrappedDifference(row.totalMs, previous.totalMs)
                                  : 0;
    }
}

// Best-lap differences to the leader and the previous row; laps never count,
// and a row without a best lap has no gap. The leader's gaps are cleared even
// when count is 0.
template <typename Row>
void computeRowGapsByBestLap(Row* rows, int32_t count)
{
    clearRowGaps(rows[0]);
    for (int32_t k = 1; k < count; ++k) {
        Row& row = rows[k];
        clearRowGaps(row);
        if (row.bestLapMs == 0) continue;
        row.gapToLeaderMs = wrappedDifference(row.bestLapMs, rows[0].bestLapMs);
        row.gapToPreviousMs = wrappedDifference(row.bestLapMs, rows[k - 1].bestLapMs);
    }
}
