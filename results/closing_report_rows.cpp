// The report's rows: read from the results section, completed from the rider
// database and the country table, and regrouped by category.
#include "results/closing_report.h"

#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"
#include "race/pilot_merge.h"

// The placeholder name that isRider treats as no rider; the detailed viewer writes the same text
// into its empty places.
static const char EMPTY_PLACE_NAME[] = "(NA)";

// Zeroes every field of all rows, so rows after the last rider read as blank.
void clearReportRows(ReportRow rows[REPORT_ROW_COUNT])
{
    zeroFill(rows, (int32_t)(sizeof(ReportRow) * REPORT_ROW_COUNT));
}

// Each row takes only the name, retired flag, laps, total, best lap and last lap from the slot at
// the same index; its other fields are not touched here.
void reportRowsFromRecords(const RiderRecord records[GRID_SLOTS], ReportRow rows[REPORT_ROW_COUNT])
{
    // The report keeps what it needs of each slot.
    for (int i = 0; i < REPORT_ROW_COUNT; ++i) {
        const RiderRecord& r = records[i];
        ReportRow& row = rows[i];
        copyFixedText(row.name, sizeof row.name, r.name);
        row.retired = r.retired;
        row.laps = r.laps;
        row.totalMs = r.totalMs;
        // The last lap is the lap time at index passingCount, read only when that index lies
        // within the MAX_PASSINGS entries; any other count gives 0.
        const bool stored = r.passingCount >= 0 && r.passingCount < MAX_PASSINGS;
        row.lastLapMs = stored ? r.lapTimes[r.passingCount] : 0;
        row.bestLapMs = r.bestLapMs;
    }
}

int32_t readReportRows(FILE* file, int first, ReportRow rows[REPORT_ROW_COUNT],
                       char raceName[RACE_NAME_WIDTH], int32_t* damagedPlace)
{
    // The section has one reader.
    static RiderRecord records[GRID_SLOTS];
    // Zeroed before each read, so slots the section leaves unwritten come out as nameless rows;
    // the section read's result is returned unchanged.
    zeroFill(records, (int32_t)sizeof records);
    const int32_t whole = readResultsSectionAt(file, first, records, raceName, damagedPlace);
    reportRowsFromRecords(records, rows);
    return whole;
}

void mergePilotSummaries(ReportRow rows[REPORT_ROW_COUNT],
                         const PilotSummary pilots[PILOT_CAPACITY],
                         const CountryEntry countries[COUNTRY_COUNT], int32_t international)
{
    // Any nonzero flag makes the report international; a country listed
    // twice gives its first code.
    PilotMergeRule rule;
    rule.international = international != 0;
    rule.firstCountryWins = true;
    rule.transponder = TRANSPONDER_NONE;
    for (int i = 0; i < REPORT_ROW_COUNT; ++i) mergePilotSummary(rows[i], pilots, countries, &rule);
}

// A row never read (no results section) has no name and is no rider either.
static bool isRider(const ReportRow& row)
{
    // False for a nameless row and for one named "(NA)"; grouping drops both.
    return row.name[0] != 0 && std::strcmp(row.name, EMPTY_PLACE_NAME) != 0;
}

// Copies only the identity and result fields; any other field of to, such as points, keeps its
// value.
void copyReportRowResults(ReportRow& to, const ReportRow& from)
{
    std::memcpy(to.name, from.name, sizeof to.name);
    std::memcpy(to.club, from.club, sizeof to.club);
    std::memcpy(to.bikeNumber, from.bikeNumber, sizeof to.bikeNumber);
    std::memcpy(to.category, from.category, sizeof to.category);
    to.laps = from.laps;
    to.totalMs = from.totalMs;
    to.bestLapMs = from.bestLapMs;
    to.lastLapMs = from.lastLapMs;
    to.retired = from.retired;
}

// Collects the category names in order of first appearance, then writes the riders category by
// category, each keeping grid order. Grid categories A, B, A give rows A, A, B with counts 2 and
// 1. Only the result fields are copied back, so every other field is zero afterwards.
int32_t groupReportRowsByCategory(ReportRow rows[REPORT_ROW_COUNT],
                                  ReportCategory categories[REPORT_CATEGORY_COUNT])
{
    ReportRow grid[REPORT_ROW_COUNT];
    std::memcpy(grid, rows, sizeof grid);
    clearReportRows(rows);
    zeroFill(categories, (int32_t)(sizeof(ReportCategory) * REPORT_CATEGORY_COUNT));

    int32_t count = 0;
    for (int i = 0; i < REPORT_ROW_COUNT; ++i) {
        if (!isRider(grid[i])) continue;
        bool known = false;
        for (int c = 0; c < count && !known; ++c)
            known = std::strcmp(categories[c].name, grid[i].category) == 0;
        if (!known) copyFixedText(categories[count++].name, CATEGORY_NAME_WIDTH, grid[i].category);
    }

    int32_t next = 0;
    for (int c = 0; c < count; ++c)
        for (int i = 0; i < REPORT_ROW_COUNT; ++i) {
            if (!isRider(grid[i]) || std::strcmp(grid[i].category, categories[c].name) != 0)
                continue;
            copyReportRowResults(rows[next++], grid[i]);
            ++categories[c].memberCount;
        }
    return count;
}

void makeSeriesName(const char* raceName, char seriesName[RACE_NAME_WIDTH])
{
    copyFixedText(seriesName, RACE_NAME_WIDTH, raceName);
    for (char* c = seriesName; *c; ++c)
        if (std::strchr("<>:\"/\\|?* ", *c)) *c = '_';
}
