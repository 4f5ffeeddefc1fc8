// The closing report of a heat: the riders grouped by category, each category
// classified by the race's ranking, with gaps and championship points. The
// dialog builds it once from the working race file and the databases; the
// page, the printout and the report image only read it.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>

#include "files/databases.h"
#include "files/race_file.h"
#include "files/rider_record.h"
#include "files/web_settings.h"

enum {
    REPORT_ROW_COUNT = GRID_SLOTS,
    REPORT_CATEGORY_COUNT = GRID_SLOTS,  // at most one per rider
    REPORT_LOGO_PATH_WIDTH = 260,
};

struct ReportRow {
    char name[RIDER_NAME_WIDTH];         // "(NA)" for an empty grid place
    char club[CLUB_SHORT_NAME_WIDTH];    // the nation code in an international race
    char bikeNumber[BIKE_NUMBER_WIDTH];
    char category[CATEGORY_NAME_WIDTH];
    int32_t laps;
    int32_t totalMs;
    int32_t bestLapMs;  // 0 when none
    int32_t lapsBehindLeader;
    int32_t gapToLeaderMs;
    int32_t lapsBehindPrevious;
    int32_t gapToPreviousMs;
    int32_t lastLapMs;  // tie-break
    int32_t points;
    int32_t retired;
};

struct ReportCategory {
    char name[CATEGORY_NAME_WIDTH];
    int32_t memberCount;
};

// Everything the report dialog holds from its opening to its closing.
struct ClosureReport {
    ReportRow rows[REPORT_ROW_COUNT];
    ReportCategory categories[REPORT_CATEGORY_COUNT];
    int32_t categoryCount;
    RaceTitle title;
    RaceDetails details;
    RaceDurations durations;
    RaceOptions options;
    RacePoints points;
    char logoPath[REPORT_LOGO_PATH_WIDTH];
    WebSettings web;
    CountryEntry countries[COUNTRY_COUNT];
    PilotSummary pilots[PILOT_CAPACITY];
    char savedDirectory[MAX_PATH];
    // 1 when the results section could not be read whole: riders after the
    // damage are missing, so this report is neither printed nor sent.
    int32_t resultsDamaged;
    // 1 once a paint has written both report images of the page shown; Send
    // uploads nothing else.
    int32_t imageReady;
    // 1 while the last image failure has been told and nothing succeeded since.
    int32_t imageFailureTold;
};

// ---- rows ----

// Zero-fills the 20 rows.
void clearReportRows(ReportRow rows[REPORT_ROW_COUNT]);

// Copies the four texts, laps, total time, best lap, last lap and retired
// flag: what moves with a rider when rows are regrouped or sorted.
void copyReportRowResults(ReportRow& to, const ReportRow& from);

// Reads the results section (the file positioned by the finder, first its
// returned character) into the 20 rows in grid order, and the stored race
// name. Returns 1 when the section was read whole, 0 when it is damaged, with
// where in *damagedPlace (as readResultsSectionAt); what was read before the
// damage is kept.
int32_t readReportRows(FILE* file, int first, ReportRow rows[REPORT_ROW_COUNT],
                       char raceName[RACE_NAME_WIDTH], int32_t* damagedPlace);

// The 20 rows in grid order from the heat's records, as the results section
// would give them.
void reportRowsFromRecords(const RiderRecord records[GRID_SLOTS], ReportRow rows[REPORT_ROW_COUNT]);

// Each row takes the bike number, category and club of the last rider of the
// database with exactly its name; in an international race the club is the
// nation code of the rider's country (unchanged when the country is unknown).
void mergePilotSummaries(ReportRow rows[REPORT_ROW_COUNT], const PilotSummary pilots[PILOT_CAPACITY],
                         const CountryEntry countries[COUNTRY_COUNT], int32_t international);

// Regroups the riders (rows with a name other than "(NA)") category after
// category, in order of first appearance, grid order within each; fills the
// category list and returns the number of categories.
int32_t groupReportRowsByCategory(ReportRow rows[REPORT_ROW_COUNT],
                                  ReportCategory categories[REPORT_CATEGORY_COUNT]);

// ---- classification of rows [first, end) ----
// One call puts fully tied rows in reverse order; two calls in a row keep
// them in the order they had.
void sortReportRowsByLapsAndTime(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end);
void sortReportRowsByBestLap(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end);
void computeReportGapsByLapsAndTime(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end);
void computeReportGapsByBestLap(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end);

// The points of rows [first, end), in classified order: retired riders get the
// retired points and take no place; the others take places 1, 2, 3...
// Signed 32-bit arithmetic without a floor.
void awardReportPoints(ReportRow rows[REPORT_ROW_COUNT], int32_t first, int32_t end,
                       const RacePoints& points);

// Grouping, each category sorted twice and its gaps computed by the ranking
// (rows left in grouped order, gaps 0, for another keyword), then the points.
void classifyClosureReport(ClosureReport* report);

// The name the report image gets on the server: the stored race name with
// < > : " / \ | ? * and blanks turned into underscores.
void makeSeriesName(const char* raceName, char seriesName[RACE_NAME_WIDTH]);
