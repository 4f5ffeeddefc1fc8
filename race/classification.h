// Live classification of the heat: ranking of the rider records, gaps, time
// splits and the texts of the board lines.
#pragma once
#include <cstddef>
#include <cstdint>

#include "files/race_time.h"
#include "files/race_file.h"
#include "race/rider_records.h"

// Working values of the ranking scans: riders without laps or time sort after
// every timed rider, a chosen entry after everyone.
const int32_t UNTIMED_RIDER_MS = 1400000000;
const int32_t ONE_LAP_NO_BEST_MS = 1390000000;
const int32_t ALREADY_PLACED_MS = 1600000000;

// One place of the classification; row 0 is the leader.
struct ClassificationRow {
    char name[40];
    char transponder[7];
    char club[15];
    char bikeNumber[4];
    char category[50];
    int32_t slot;  // grid slot 1..20; 0 in an unused row
    int32_t laps;
    int32_t totalMs;
    int32_t bestLapMs;  // 0 = none
    int32_t lastLapMs;
    int32_t lapsBehindLeader;
    int32_t gapToLeaderMs;  // or the best-lap difference
    int32_t lapsBehindPrevious;
    int32_t gapToPreviousMs;
    int32_t finished;
    int32_t retired;
    int32_t passInProgress;
    int32_t newPersonalBest;
    int32_t holdsRaceBest;
    TimeParts totalSplit;
    TimeParts lastLapSplit;
    TimeParts bestLapSplit;
    TimeParts leaderGapSplit;
    TimeParts previousGapSplit;
};

// The texts of one line of the live board.
struct BoardRow {
    char name[40];
    char transponder[7];
    char club[15];
    char bikeNumber[4];
    char category[50];
    char positionText[3];
    char lapsText[7];
    char totalText[20];
    char lastLapText[20];
    char bestLapText[20];
    char gapToLeaderText[20];
    char gapToPreviousText[20];
    int32_t finished;
    int32_t retired;
    int32_t passInProgress;
    int32_t newPersonalBest;
    int32_t holdsRaceBest;
};

// Lap and gap times: "h:mm:ss.mmm", "m:ss.mmm" or "s.mmm", cut to size.
void formatLapText(char* out, size_t size, const TimeParts& t);

// Every field of the 20 rows zero.
void clearClassificationRows(ClassificationRow rows[GRID_SLOTS]);

// Fills the rows with the riders of the grid in slot order (empty slots left
// out, unused rows finished) and every number zero; returns the rider count.
int32_t buildClassificationRows(ClassificationRow rows[GRID_SLOTS],
                                const RiderRecord records[GRID_SLOTS]);

// Clears the 20 board rows, then gives rows 0..count-1 the rider texts, the
// place and the laps of the classification rows; times stay empty.
void resetBoardRows(BoardRow boardRows[GRID_SLOTS], const ClassificationRow rows[GRID_SLOTS],
                    int32_t count);

// Most laps, then smaller total, then smaller last lap; exact ties put the
// later slot ahead.
void classifyByLapsAndTime(const RiderRecord records[GRID_SLOTS],
                           ClassificationRow rows[GRID_SLOTS], int32_t count);
// Smaller best lap, then smaller last lap; exact ties put the later slot ahead.
void classifyByBestLap(const RiderRecord records[GRID_SLOTS],
                       ClassificationRow rows[GRID_SLOTS], int32_t count);

void computeGapsByLapsAndTime(ClassificationRow rows[GRID_SLOTS], int32_t count);
void computeGapsByBestLap(ClassificationRow rows[GRID_SLOTS], int32_t count);

// Splits the total, last lap, best lap and both gaps of rows 0..count-1.
void splitClassificationTimes(ClassificationRow rows[GRID_SLOTS], int32_t count);

// Writes the texts and flags of board rows 0..count-1 from the classification
// rows; the gap texts follow the ranking keyword and stay as they were under
// an unknown one.
void formatBoardRows(const ClassificationRow rows[GRID_SLOTS], BoardRow boardRows[GRID_SLOTS],
                     const char* ranking, const char* lapsKeyword, const char* bestKeyword,
                     int32_t count);

// Ranks by the keyword (an unknown one keeps the order), then splits the
// times and writes the board texts.
void refreshClassification(const RiderRecord records[GRID_SLOTS],
                           ClassificationRow rows[GRID_SLOTS], BoardRow boardRows[GRID_SLOTS],
                           int32_t count, const char* ranking);
