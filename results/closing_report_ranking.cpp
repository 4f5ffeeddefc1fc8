// The classification of each report category: two rankings, their gaps and
// the points of the points scale.
#include "results/closing_report.h"

#include <cstring>

#include "race/classification.h"
#include "race/classification_gaps.h"

namespace {

// What a row is compared by, in order, the smaller first.
struct SortKey {
    int64_t values[3];
};

typedef SortKey (*KeyOf)(const ReportRow& row);

// A rider without laps compares a missing time as a very long one, as the live
// board does, so that such rows come after every rider who has one.
int32_t timeOrNone(const ReportRow& row, int32_t ms)
{
    return row.laps == 0 && ms == 0 ? UNTIMED_RIDER_MS : ms;
}

SortKey lapsAndTimeKey(const ReportRow& row)
{
    // More laps first.
    return {{-(int64_t)row.laps, timeOrNone(row, row.totalMs), timeOrNone(row, row.lastLapMs)}};
}

SortKey bestLapKey(const ReportRow& row)
{
    int32_t best = row.bestLapMs;
    if (best == 0 && row.laps == 1) best = ONE_LAP_NO_BEST_MS;
    if (best == 0 && row.laps == 0) best = UNTIMED_RIDER_MS;
    return {{best, timeOrNone(row, row.lastLapMs), 0}};
}

// a is taken before b.
bool before(const SortKey& a, const SortKey& b)
{
    for (int k = 0; k < 3; ++k)
        if (a.values[k] != b.values[k]) return a.values[k] < b.values[k];
    return false;
}

// Selection from a copy of the range: each position takes the best row left,
// the later one of a full tie.
void selectionSort(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end, KeyOf keyOf)
{
    if (first < 0 || end > REPORT_ROW_COUNT || first >= end) return;
    ReportRow copy[REPORT_ROW_COUNT];
    bool taken[REPORT_ROW_COUNT] = {};
    std::memcpy(copy, rows, sizeof copy);
    for (int32_t position = first; position < end; ++position) {
        int32_t best = -1;
        for (int32_t k = first; k < end; ++k) {
            if (taken[k]) continue;
            if (best < 0 || !before(keyOf(copy[best]), keyOf(copy[k]))) best = k;
        }
        taken[best] = true;
        copyReportRowResults(rows[position], copy[best]);
    }
}

// Signed 32-bit results that wrap instead of overflowing.
int32_t minus(int32_t a, int32_t b) { return (int32_t)((uint32_t)a - (uint32_t)b); }
int32_t times(int32_t a, int32_t b) { return (int32_t)((uint32_t)a * (uint32_t)b); }

}  // namespace

void sortReportRowsByLapsAndTime(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end)
{
    selectionSort(rows, first, end, lapsAndTimeKey);
}

void sortReportRowsByBestLap(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end)
{
    selectionSort(rows, first, end, bestLapKey);
}

void computeReportGapsByLapsAndTime(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end)
{
    if (first < 0 || end > REPORT_ROW_COUNT || first >= end) return;
    computeRowGapsByLapsAndTime(rows + first, end - first);
}

void computeReportGapsByBestLap(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end)
{
    if (first < 0 || end > REPORT_ROW_COUNT || first >= end) return;
    computeRowGapsByBestLap(rows + first, end - first);
}

void awardReportPoints(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end,
                       const RacePoints& points)
{
    if (first < 0 || end > REPORT_ROW_COUNT) return;
    // The points of places 1 to 5.
    int32_t top[5];
    top[0] = points.firstPlacePoints;
    top[1] = minus(top[0], points.gapFirstSecond);
    top[2] = minus(top[1], points.gapSecondThird);
    top[3] = minus(top[2], points.gapThirdFourth);
    top[4] = minus(top[3], points.gapFourthFifth);
    int32_t place = 0;
    for (int32_t k = first; k < end; ++k) {
        ReportRow& row = rows[k];
        if (row.retired == 1) {
            row.points = points.retiredPoints;
            continue;
        }
        ++place;
        row.points = place <= 5 ? top[place - 1]
                                : minus(top[4], times(place - 5, points.gapPerPlaceAfter5));
    }
}

void classifyClosureReport(ClosureReport* report)
{
    report->categoryCount = groupReportRowsByCategory(report->rows, report->categories);
    const bool byLapsAndTime = std::strcmp(report->options.ranking, RANKING_LAPS_AND_TIME) == 0;
    const bool byBestLap = std::strcmp(report->options.ranking, RANKING_BEST_LAP) == 0;
    int32_t first = 0;
    for (int32_t c = 0; c < report->categoryCount; ++c) {
        const int32_t end = first + report->categories[c].memberCount;
        if (byLapsAndTime) {
            sortReportRowsByLapsAndTime(report->rows, first, end);
            sortReportRowsByLapsAndTime(report->rows, first, end);
            computeReportGapsByLapsAndTime(report->rows, first, end);
        } else if (byBestLap) {
            sortReportRowsByBestLap(report->rows, first, end);
            sortReportRowsByBestLap(report->rows, first, end);
            computeReportGapsByBestLap(report->rows, first, end);
        }
        awardReportPoints(report->rows, first, end, report->points);
        first = end;
    }
}
