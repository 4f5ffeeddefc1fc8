/*
 * Turns the grid's rider records into ranked classification rows, and those rows into the texts of
 * the board. refreshClassification runs the steps in the order each refresh needs: a ranking
 * chosen by keyword, either by laps then total time or by best lap; the gaps for that ranking; the
 * split of each millisecond value into time parts; and the formatting of those parts. Both
 * rankings are selections over a RankEntry copy of every slot, where a placed rider's values are
 * overwritten with ALREADY_PLACED_MS. buildClassificationRows and resetBoardRows prepare the rows
 * of a new grid.
 */
#include "race/classification.h"

#include <cstdio>
#include <cstring>

#include "files/text_fields.h"
#include "race/classification_gaps.h"
#include "resources/texts.h"

namespace {

// Rows in use never exceed the grid.
int32_t rowsInUse(int32_t count)
{
    // A negative count gives no rows, so every loop over count runs zero times.
    if (count < 0) return 0;
    if (count > GRID_SLOTS) return GRID_SLOTS;
    return count;
}

// sizeof(dst) is the field's width only because each dst here is an array member; through a
// pointer it would be the pointer's size.
#define COPY_TEXT(dst, src) copyFixedText((dst), sizeof(dst), (src))

// What the ranking scans compare, one per grid slot.
struct RankEntry {
    // The scans overwrite these values, both to rank riders without laps and to mark the riders
    // already placed, while the records stay const.
    int32_t laps;
    int32_t totalMs;
    int32_t bestLapMs;
    int32_t lastLapMs;
};

int32_t lastLapOf(const RiderRecord& record)
{
    // The lap time at index passingCount counts as the last lap; an index outside 0 to
    // MAX_PASSINGS - 1 gives 0, the same as no lap.
    int32_t index = record.passingCount;
    if (index < 0 || index >= MAX_PASSINGS) return 0;
    return record.lapTimes[index];
}

void loadRankEntries(const RiderRecord records[GRID_SLOTS], RankEntry entries[GRID_SLOTS])
{
    // Every slot is loaded, not only the first count, because each scan looks at all slots.
    for (int i = 0; i < GRID_SLOTS; ++i) {
        entries[i].laps = records[i].laps;
        entries[i].totalMs = records[i].totalMs;
        entries[i].bestLapMs = records[i].bestLapMs;
        entries[i].lastLapMs = lastLapOf(records[i]);
    }
}

// Texts, slot and flags of the record; the numbers are the caller's.
void placeRider(ClassificationRow& row, const RiderRecord& record)
{
    COPY_TEXT(row.name, record.name);
    COPY_TEXT(row.transponder, record.transponder);
    COPY_TEXT(row.club, record.club);
    COPY_TEXT(row.bikeNumber, record.bikeNumber);
    COPY_TEXT(row.category, record.category);
    row.slot = record.slot;
    row.finished = record.finished;
    row.retired = record.retired;
    row.passInProgress = record.passInProgress;
    row.newPersonalBest = record.newPersonalBest;
    row.holdsRaceBest = record.holdsRaceBest;
}

void splitInto(int32_t v, TimeParts& parts)
{
    // v is a copy, so splitMilliseconds may work through its pointer without changing the row's
    // milliseconds.
    splitMilliseconds(&v, &parts.hours, &parts.minutes, &parts.seconds, &parts.milliseconds);
}

int32_t magnitude(int32_t v)
{
    return v < 0 ? -v : v;
}

// Race total: the minutes always show ("0:45.120").
void formatTotalText(char* out, size_t size, const TimeParts& t)
{
    char text[48];
    if (t.hours != 0) {
        formatRaceTime(text, t.hours, t.minutes, t.seconds, t.milliseconds);
    } else {
        // Same single leading sign as the other time texts.
        const bool negative = t.minutes < 0 || t.seconds < 0 || t.milliseconds < 0;
        // For example, parts 0, -3 and -250 give "-0:03.250"; snprintf then cuts the text to size
        // - 1 characters of out.
        std::snprintf(text, sizeof text, "%s%d:%02d.%03d", negative ? "-" : "",
                      (int)magnitude(t.minutes), (int)magnitude(t.seconds),
                      (int)magnitude(t.milliseconds));
    }
    std::snprintf(out, size, "%s", text);
}

// A gap under laps-then-time: a time on the same lap, laps behind as "%dt"
// and the like; a negative lap count leaves the text alone.
void formatLapsGapText(char* out, size_t size, int32_t lapsBehind, const TimeParts& gap)
{
    // The text of TXT_LAPS_BEHIND is the format and takes one int, the number of laps behind.
    if (lapsBehind == 0)
        formatLapText(out, size, gap);
    else if (lapsBehind > 0)
        std::snprintf(out, size, tx(TXT_LAPS_BEHIND), (int)lapsBehind);
}

}  // namespace

void formatLapText(char* out, size_t size, const TimeParts& t)
{
    char text[48];
    // The hours are always passed, even when they are zero; the 48-byte buffer means a small out
    // just gets the first size - 1 characters.
    formatRaceTime(text, t.hours, t.minutes, t.seconds, t.milliseconds);
    std::snprintf(out, size, "%s", text);
}

void clearClassificationRows(ClassificationRow rows[GRID_SLOTS])
{
    zeroFill(rows, (int32_t)(sizeof(ClassificationRow) * GRID_SLOTS));
}

int32_t buildClassificationRows(ClassificationRow rows[GRID_SLOTS],
                                const RiderRecord records[GRID_SLOTS])
{
    clearClassificationRows(rows);
    int32_t count = 0;
    for (int i = 0; i < GRID_SLOTS; ++i) {
        if (isEmptySlot(records[i])) continue;
        // Non-empty slots are packed to the front in slot order: grid indexes 0 and 3 in use give
        // rows 0 and 1, with slots 1 and 4.
        ClassificationRow& row = rows[count++];
        COPY_TEXT(row.name, records[i].name);
        COPY_TEXT(row.transponder, records[i].transponder);
        COPY_TEXT(row.club, records[i].club);
        COPY_TEXT(row.bikeNumber, records[i].bikeNumber);
        COPY_TEXT(row.category, records[i].category);
        row.slot = i + 1;
    }
    // Unused rows count as finished so nothing waits on them.
    for (int k = count; k < GRID_SLOTS; ++k) rows[k].finished = 1;
    return count;
}

void resetBoardRows(BoardRow boardRows[GRID_SLOTS], const ClassificationRow rows[GRID_SLOTS],
                    int32_t count)
{
    zeroFill(boardRows, (int32_t)(sizeof(BoardRow) * GRID_SLOTS));
    count = rowsInUse(count);
    for (int k = 0; k < count; ++k) {
        BoardRow& line = boardRows[k];
        COPY_TEXT(line.name, rows[k].name);
        COPY_TEXT(line.transponder, rows[k].transponder);
        COPY_TEXT(line.club, rows[k].club);
        COPY_TEXT(line.bikeNumber, rows[k].bikeNumber);
        COPY_TEXT(line.category, rows[k].category);
        // The position is the row's place, counted from 1; formatBoardRows never writes
        // positionText, so this text stays.
        std::snprintf(line.positionText, sizeof line.positionText, "%d", k + 1);
        std::snprintf(line.lapsText, sizeof line.lapsText, "%d", (int)rows[k].laps);
    }
}

void classifyByLapsAndTime(const RiderRecord records[GRID_SLOTS],
                           ClassificationRow rows[GRID_SLOTS], int32_t count)
{
    count = rowsInUse(count);
    RankEntry entries[GRID_SLOTS];
    loadRankEntries(records, entries);

    // Each round scans all GRID_SLOTS entries and takes the best one left for place p.
    for (int p = 0; p < count; ++p) {
        int32_t bestLaps = 0;
        int32_t bestTotal = EMPTY_SLOT_TIME_MS;
        int32_t bestLast = EMPTY_SLOT_TIME_MS;
        int chosen = 0;
        for (int i = 0; i < GRID_SLOTS; ++i) {
            RankEntry& e = entries[i];
            // A rider without laps has a zero total and a zero last lap replaced by
            // UNTIMED_RIDER_MS for the comparison; the row gets 0 back below.
            if (e.laps == 0) {
                if (e.totalMs == 0) e.totalMs = UNTIMED_RIDER_MS;
                if (e.lastLapMs == 0) e.lastLapMs = UNTIMED_RIDER_MS;
            }
            // More laps come first, then the lower total, then the lower last lap. Because of <=,
            // an entry equal in all three takes over, so the later slot wins a full tie. When no
            // entry passes the test, chosen stays at slot 0.
            const bool taken = e.laps > bestLaps ||
                               (e.laps == bestLaps && e.totalMs < bestTotal) ||
                               (e.laps == bestLaps && e.totalMs == bestTotal && e.lastLapMs <= bestLast);
            if (taken) {
                bestLaps = e.laps;
                bestTotal = e.totalMs;
                bestLast = e.lastLapMs;
                chosen = i;
            }
        }

        RankEntry& e = entries[chosen];
        ClassificationRow& row = rows[p];
        placeRider(row, records[chosen]);
        row.laps = e.laps;
        row.totalMs = e.totalMs;
        row.lastLapMs = e.lastLapMs;
        if (e.laps == 0) {
            if (row.totalMs == UNTIMED_RIDER_MS) row.totalMs = 0;
            if (row.lastLapMs == UNTIMED_RIDER_MS) row.lastLapMs = 0;
        }
        row.bestLapMs = e.bestLapMs;

        // Zero laps and ALREADY_PLACED_MS in both compared times are how a placed rider is marked
        // for the later rounds.
        e.laps = 0;
        e.totalMs = ALREADY_PLACED_MS;
        e.lastLapMs = ALREADY_PLACED_MS;
    }
}

void classifyByBestLap(const RiderRecord records[GRID_SLOTS],
                       ClassificationRow rows[GRID_SLOTS], int32_t count)
{
    count = rowsInUse(count);
    RankEntry entries[GRID_SLOTS];
    loadRankEntries(records, entries);

    for (int p = 0; p < count; ++p) {
        int32_t bestBest = EMPTY_SLOT_TIME_MS;
        int32_t bestLast = EMPTY_SLOT_TIME_MS;
        int chosen = 0;
        for (int i = 0; i < GRID_SLOTS; ++i) {
            RankEntry& e = entries[i];
            if (e.laps == 0) {
                if (e.bestLapMs == 0) e.bestLapMs = UNTIMED_RIDER_MS;
                if (e.lastLapMs == 0) e.lastLapMs = UNTIMED_RIDER_MS;
            }
            // One lap and no best lap yet: behind every best lap, ahead of
            // the riders without laps.
            if (e.laps == 1 && e.bestLapMs == 0) e.bestLapMs = ONE_LAP_NO_BEST_MS;
            // The lowest best lap comes first, then the lower last lap; here too the later slot
            // wins a full tie, and slot 0 is taken when nothing passes.
            const bool taken = e.bestLapMs < bestBest ||
                               (e.bestLapMs == bestBest && e.lastLapMs <= bestLast);
            if (taken) {
                bestBest = e.bestLapMs;
                bestLast = e.lastLapMs;
                chosen = i;
            }
        }

        RankEntry& e = entries[chosen];
        ClassificationRow& row = rows[p];
        placeRider(row, records[chosen]);
        row.laps = e.laps;
        row.totalMs = e.totalMs;
        row.bestLapMs = e.bestLapMs;
        // The ranking markers go back to 0 in the row. The total is copied as it is, since this
        // ranking never compares it.
        if (row.bestLapMs == UNTIMED_RIDER_MS || row.bestLapMs == ONE_LAP_NO_BEST_MS)
            row.bestLapMs = 0;
        row.lastLapMs = e.lastLapMs == UNTIMED_RIDER_MS ? 0 : e.lastLapMs;

        // Laps and total are left as they are; only the two compared times are marked.
        e.bestLapMs = ALREADY_PLACED_MS;
        e.lastLapMs = ALREADY_PLACED_MS;
    }
}

void computeGapsByLapsAndTime(ClassificationRow rows[GRID_SLOTS], int32_t count)
{
    computeRowGapsByLapsAndTime(rows, rowsInUse(count));
}

void computeGapsByBestLap(ClassificationRow rows[GRID_SLOTS], int32_t count)
{
    computeRowGapsByBestLap(rows, rowsInUse(count));
}

void splitClassificationTimes(ClassificationRow rows[GRID_SLOTS], int32_t count)
{
    count = rowsInUse(count);
    for (int k = 0; k < count; ++k) {
        ClassificationRow& row = rows[k];
        // The gaps are read here, so they must already be computed, as refreshClassification does
        // before the split.
        splitInto(row.totalMs, row.totalSplit);
        splitInto(row.lastLapMs, row.lastLapSplit);
        splitInto(row.bestLapMs, row.bestLapSplit);
        splitInto(row.gapToLeaderMs, row.leaderGapSplit);
        splitInto(row.gapToPreviousMs, row.previousGapSplit);
    }
}

void formatBoardRows(const ClassificationRow rows[GRID_SLOTS], BoardRow boardRows[GRID_SLOTS],
                     const char* ranking, const char* lapsKeyword, const char* bestKeyword,
                     int32_t count)
{
    count = rowsInUse(count);
    // The keywords come in as arguments; a ranking that matches neither leaves both gap texts as
    // they were.
    const bool byLapsAndTime = std::strcmp(ranking, lapsKeyword) == 0;
    const bool byBestLap = std::strcmp(ranking, bestKeyword) == 0;
    for (int k = 0; k < count; ++k) {
        const ClassificationRow& row = rows[k];
        BoardRow& line = boardRows[k];
        COPY_TEXT(line.name, row.name);
        COPY_TEXT(line.transponder, row.transponder);
        COPY_TEXT(line.club, row.club);
        COPY_TEXT(line.bikeNumber, row.bikeNumber);
        COPY_TEXT(line.category, row.category);
        line.finished = row.finished;
        line.retired = row.retired;
        line.passInProgress = row.passInProgress;
        line.newPersonalBest = row.newPersonalBest;
        line.holdsRaceBest = row.holdsRaceBest;
        std::snprintf(line.lapsText, sizeof line.lapsText, "%d", (int)row.laps);

        formatTotalText(line.totalText, sizeof line.totalText, row.totalSplit);
        formatLapText(line.lastLapText, sizeof line.lastLapText, row.lastLapSplit);
        formatLapText(line.bestLapText, sizeof line.bestLapText, row.bestLapSplit);

        // Under laps-then-time, a rider who is laps behind shows the laps text instead of a time.
        if (byLapsAndTime) {
            formatLapsGapText(line.gapToLeaderText, sizeof line.gapToLeaderText,
                              row.lapsBehindLeader, row.leaderGapSplit);
            formatLapsGapText(line.gapToPreviousText, sizeof line.gapToPreviousText,
                              row.lapsBehindPrevious, row.previousGapSplit);
        } else if (byBestLap) {
            formatLapText(line.gapToLeaderText, sizeof line.gapToLeaderText, row.leaderGapSplit);
            formatLapText(line.gapToPreviousText, sizeof line.gapToPreviousText,
                          row.previousGapSplit);
        }
    }
}

void refreshClassification(const RiderRecord records[GRID_SLOTS],
                           ClassificationRow rows[GRID_SLOTS], BoardRow boardRows[GRID_SLOTS],
                           int32_t count, const char* ranking)
{
    // With an unknown ranking, the ranking and gaps are skipped, but the rows are still split and
    // formatted from the values they already hold.
    if (std::strcmp(ranking, RANKING_LAPS_AND_TIME) == 0) {
        classifyByLapsAndTime(records, rows, count);
        computeGapsByLapsAndTime(rows, count);
    } else if (std::strcmp(ranking, RANKING_BEST_LAP) == 0) {
        classifyByBestLap(records, rows, count);
        computeGapsByBestLap(rows, count);
    }
    // The split reads the times and gaps set above, and the formatting reads only the split parts.
    splitClassificationTimes(rows, count);
    formatBoardRows(rows, boardRows, ranking, RANKING_LAPS_AND_TIME, RANKING_BEST_LAP, count);
}
