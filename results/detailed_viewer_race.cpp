/*
 * Builds the viewer's race from the detailed results file and holds the geometry that the dialog
 * and painter share. Loading zeroes the race and reads the records and the ranking keyword. It
 * then derives the lap times and each rider's place at every lap over the whole grid, and only
 * after that drops the empty places and moves riders to the front with their grid slot kept. The
 * scroll ranges and chart coordinates turn counts into bar limits and pixel positions.
 */
#include "results/detailed_viewer_race.h"

#include <windows.h>

#include <cstring>

#include "files/race_time.h"
#include "race/rider_records.h"

bool isViewerEmptyPlace(const RiderRecord& record)
{
    return isEmptySlot(record) || (record.name[0] == '\0' && record.passingCount == 0);
}

// Passing times are cumulative: 62000 and 121500 give laps of 62000 and 59500.
void computeLapTimes(RiderRecord records[GRID_SLOTS])
{
    for (int32_t r = 0; r < GRID_SLOTS; ++r) {
        RiderRecord& record = records[r];
        const int32_t n = record.passingCount;
        if (n <= 0) continue;
        record.lapTimes[0] = record.passingTimes[0];
        for (int32_t j = 1; j < n && j < DETAILED_MAX_PASSINGS; ++j)
            record.lapTimes[j] = record.passingTimes[j] - record.passingTimes[j - 1];
    }
}

// Places 1 to GRID_SLOTS are given per lap by repeated selection, timed riders before untimed and
// the smaller time first. With rider 0 at 130000, rider 1 untimed and rider 2 at 125000, rider 2
// is first, rider 0 second and rider 1 after both. Untimed riders are placed from the highest grid
// index down.
void computeLapPositions(RiderRecord records[GRID_SLOTS])
{
    for (int32_t k = 0; k < DETAILED_MAX_PASSINGS; ++k) {
        bool timed[GRID_SLOTS];
        bool placed[GRID_SLOTS];
        for (int32_t r = 0; r < GRID_SLOTS; ++r) {
            // At the first lap a stored 0 is a time; later a 0 is no passing.
            timed[r] = records[r].passingCount > 0 && (k == 0 || records[r].passingTimes[k] != 0);
            placed[r] = false;
        }
        for (int32_t place = 1; place <= GRID_SLOTS; ++place) {
            int32_t chosen = -1;
            for (int32_t r = 0; r < GRID_SLOTS; ++r) {
                if (placed[r]) continue;
                // "<=" and untimed-after-untimed: the later grid place wins a tie.
                if (chosen < 0 || (timed[r] && !timed[chosen]) || (!timed[r] && !timed[chosen]) ||
                    (timed[r] && timed[chosen] &&
                     records[r].passingTimes[k] <= records[chosen].passingTimes[k]))
                    chosen = r;
            }
            placed[chosen] = true;
            records[chosen].positions[k] = place;
        }
    }
}

int32_t compactRecords(RiderRecord records[GRID_SLOTS])
{
    const size_t arrayBytes = DETAILED_MAX_PASSINGS * sizeof(int32_t);
    int32_t count = 0;
    for (int32_t place = 0; place < GRID_SLOTS; ++place) {
        RiderRecord& from = records[place];
        if (isViewerEmptyPlace(from)) continue;
        RiderRecord& to = records[count];
        // A record is never copied onto itself; memcpy with the same source and destination is
        // undefined.
        if (&to != &from) {
            std::memcpy(to.name, from.name, sizeof to.name);
            to.passingCount = from.passingCount;
            std::memcpy(to.passingTimes, from.passingTimes, arrayBytes);
            std::memcpy(to.lapTimes, from.lapTimes, arrayBytes);
            std::memcpy(to.positions, from.positions, arrayBytes);
        }
        // Slot is the 1-based grid place: riders in places 0 and 3 become records 0 and 1 with
        // slots 1 and 4.
        to.slot = place + 1;
        ++count;
    }
    for (int32_t r = count; r < GRID_SLOTS; ++r) {
        RiderRecord& empty = records[r];
        zeroFill(empty.name, (int32_t)sizeof empty.name);
        std::strcpy(empty.name, "(NA)");
        empty.slot = 0;
        empty.passingCount = 0;
        zeroFill(empty.passingTimes, (int32_t)arrayBytes);
        zeroFill(empty.lapTimes, (int32_t)arrayBytes);
        zeroFill(empty.positions, (int32_t)arrayBytes);
    }
    return count;
}

void prepareViewerRace(ViewerRace* race)
{
    computeLapTimes(race->records);
    // Places are given over the whole grid, before the empty places go.
    computeLapPositions(race->records);
    race->riderCount = compactRecords(race->records);
    race->columnCount =
        race->riderCount < VIEWER_TABLE_COLUMNS ? race->riderCount : VIEWER_TABLE_COLUMNS;
    race->mostLaps = 0;
    for (const RiderRecord& record : race->records)
        if (record.passingCount > race->mostLaps) race->mostLaps = record.passingCount;
}

int32_t loadViewerRace(ViewerRace* race)
{
    // Anything the read leaves unwritten stays zero, and the race is prepared whether or not the
    // read succeeded.
    zeroFill(race, (int32_t)sizeof *race);
    const int32_t read = readDetailedResults(race->records, race->rankingKeyword);
    prepareViewerRace(race);
    return read;
}

void viewerCellText(char* out, const RiderRecord& rider, int32_t view, int32_t k)
{
    // The lap-times view shows lap k's own time; the other views show the race time at that
    // passing.
    const int32_t ms = view == VIEW_LAP_TIMES ? rider.lapTimes[k] : rider.passingTimes[k];
    TimeParts t;
    splitMilliseconds(&ms, &t.hours, &t.minutes, &t.seconds, &t.milliseconds);
    formatRaceTime(out, t.hours, t.minutes, t.seconds, t.milliseconds);
}

namespace {

// A bar shown over first..last when count reaches `from`, else hidden and empty.
ViewerScrollRange rangeFrom(int32_t count, int32_t from)
{
    ViewerScrollRange range = {0, 0, 0};
    if (count >= from) {
        range.shown = 1;
        // The range runs from 0 to count - from + 1: 25 laps against 20 give 0 to 6, while 19
        // leave the bar hidden at 0 to 0.
        range.maximum = count - (from - 1);
    }
    return range;
}

}  // namespace

void viewerScrollRanges(int32_t view, int32_t riderCount, int32_t mostLaps,
                        ViewerScrollRange* vertical, ViewerScrollRange* horizontal)
{
    if (view == VIEW_POSITION_CHART) {
        *vertical = ViewerScrollRange{0, 0, 0};
        *horizontal = rangeFrom(mostLaps, VIEWER_CHART_LAPS);
        return;
    }
    *vertical = rangeFrom(mostLaps, VIEWER_TABLE_ROWS);
    *horizontal = rangeFrom(riderCount, VIEWER_TABLE_COLUMNS + 1);
}

int32_t chartPlaceY(int32_t place, int32_t riderCount)
{
    // Place 1 sits at y 80 and the last place at y 560, so with 5 riders place 3 is at y 320;
    // riderCount must be at least 2.
    return 50 + ((480 * (place - 1)) / (riderCount - 1)) + 30;
}

int32_t chartLapX(int32_t column)
{
    // Column 0 is at x 280, then each column adds 600/9 pixels in integer steps: column 1 is at
    // 346 and column 9 at 880.
    return 250 + ((600 * column) / 9) + 30;
}
