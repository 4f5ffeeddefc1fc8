// The working race file "Private/Course.mtcr": five named sections, each in a
// fixed reserved region so that one section can be rewritten in place without
// moving the others. Text mode: LF here is CR LF on disk; sizes are on disk.
//
// Reading: open the file with "r+", then for each section seekRaceFileSection
// (or findRaceFileSection and compare the name with the field yourself), then
// the section's reader with the character returned. Writing: the section
// writers rewrite the file whole themselves (files/whole_file.h), so a failed
// write leaves the file as it was.
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>
#include <string>

#include "files/rider_record.h"

// Keywords stored in the durations and options sections.
#define RACE_MODE_BY_TIME "MODECOURSETemps"
#define RACE_MODE_BY_LAPS "MODECOURSETours"
#define RANKING_LAPS_AND_TIME "CLASSEMENTToursTemps"
#define RANKING_BEST_LAP "CLASSEMENTMeilleurTour"
#define START_ON_SIGNAL "DEPARTSignalSonore"
#define START_ON_SIGNAL_FIRST_PASSING_FREE "DEPARTSignalSonoreBis"
#define START_STAGGERED "DEPARTDecale"
#define START_ON_FIRST_BIKE "DEPARTPremiereVoiture"
#define END_TIME_ON_SIGNAL "FINTEMPSSignalSonore"
#define END_TIME_FINISH_LAP "FINTEMPSFinirTour"
#define END_TIME_TWO_MORE_LAPS "FINTEMPSFaire2Tours"
#define END_LAPS_ON_SIGNAL "FINTOURSignalSonore"
#define END_LAPS_FINISH_LAP "FINTOURFinirTour"
#define END_LAPS_ALL_LAPS "FINTOURFaireTousLesTours"

extern const char RACE_FILE_PATH[];  // "Private/Course.mtcr"

// Header names, the same in every build (Windows-1252 bytes).
extern const char RESULTS_SECTION_NAME[];    // "Course1RésultatsCourse"
extern const char DETAILS_SECTION_NAME[];    // "Course1CoordonnéesCourse"
extern const char DURATIONS_SECTION_NAME[];  // "Course1DuréesCourse"
extern const char OPTIONS_SECTION_NAME[];    // "Course1OptionsCourse"
extern const char POINTS_SECTION_NAME[];     // "Course1PointsCourse"

// A region holds this many pairs "1" TAB and a line end: 2 x pairs + 2 bytes.
enum {
    RESULTS_SECTION_PAIRS = 901705,
    DETAILS_SECTION_PAIRS = 100,
    DURATIONS_SECTION_PAIRS = 20,
    OPTIONS_SECTION_PAIRS = 55,
    POINTS_SECTION_PAIRS = 14,
    SECTION_FIELD_SIZE = 105,  // name and field buffers of the finder
};

enum {
    RACE_NAME_WIDTH = 46,
    CHAMPIONSHIP_WIDTH = 40,
    CIRCUIT_WIDTH = 40,
    RACE_DATE_WIDTH = 20,
    RACE_DIRECTOR_WIDTH = 40,
    ORGANISING_CLUB_WIDTH = 15,
    RACE_MODE_WIDTH = 16,
    RANKING_WIDTH = 24,
    START_RULE_WIDTH = 23,
    END_RULE_TIME_WIDTH = 22,
    END_RULE_LAPS_WIDTH = 26,
    RIDER_NAME_WIDTH = 40,
};

// Prefix of the stored name of an international race; "2" stands for no name.
extern const char INTERNATIONAL_PREFIX[];  // "i_n_t_"
extern const char NO_RACE_NAME[];          // "2"
const int32_t INTERNATIONAL_PREFIX_LENGTH = 6;

// Whether the stored name begins with the international prefix.
bool hasInternationalPrefix(const char* raceName);

struct RaceTitle {
    char raceName[RACE_NAME_WIDTH];      // as stored in the file
    char displayTitle[RACE_NAME_WIDTH];  // raceName without the prefix
    int32_t international;               // 1 when raceName has the prefix
};

struct RaceDetails {
    char championship[CHAMPIONSHIP_WIDTH];
    char circuit[CIRCUIT_WIDTH];
    char raceDate[RACE_DATE_WIDTH];
    char raceDirector[RACE_DIRECTOR_WIDTH];
    char organisingClub[ORGANISING_CLUB_WIDTH];
};

struct RaceDurations {
    char raceMode[RACE_MODE_WIDTH];  // "MODECOURSETemps" or "MODECOURSETours"
    int32_t durationHours;
    int32_t durationMinutes;
    int32_t laps;
    int32_t countdownSeconds;
};

struct RaceOptions {
    char ranking[RANKING_WIDTH];
    int32_t minLapSeconds;
    char startRule[START_RULE_WIDTH];
    char endRuleTime[END_RULE_TIME_WIDTH];
    char endRuleLaps[END_RULE_LAPS_WIDTH];
};

struct RacePoints {
    int32_t firstPlacePoints;
    int32_t gapFirstSecond;
    int32_t gapSecondThird;
    int32_t gapThirdFourth;
    int32_t gapFourthFifth;
    int32_t gapPerPlaceAfter5;
    int32_t retiredPoints;
};

// ---- the range of each number, as the setup dialogs keep it ----
// A race file written elsewhere (an earlier version, another program, a hand
// edit) may hold any number: the readers bring each one read into its range.
// The minimums not named are 0.
enum {
    DURATION_HOURS_MAX = 23,
    DURATION_MINUTES_MAX = 59,
    RACE_LAPS_MIN = 1,  // no race of 0 laps
    RACE_LAPS_MAX = 4999,
    COUNTDOWN_SECONDS_MAX = 3600,
    MIN_LAP_SECONDS_MIN = 2,  // less would count the bounces of one passing as laps
    MIN_LAP_SECONDS_MAX = 999,
    PLACE_POINTS_MAX = 999,  // the winner's and a retired rider's points
    GAP_POINTS_MAX = 99,     // the points between places
};

// The rule of a race name (without its international prefix), kept by the
// starting grid dialog and by the results reader: the blanks it begins with
// are dropped, and a name that is empty or contains "Course1" (the race
// file's section names begin so) becomes "2", no name. width is the buffer's.
void settleRaceName(char* name, int32_t width);

// ---- defaults of a new race (start-up and New race) ----

// Race name "2", durations by time 0 h 1 min, 1 lap, countdown 5 s, ranking by
// laps then time, 2 s protection, start on the signal, two more laps after time,
// race by laps ended by the signal. The records are cleared first.
void setDefaultRace(RaceTitle& title, RaceDurations& durations, RaceOptions& options);
// Five empty texts.
void setDefaultDetails(RaceDetails& details);
// 20, 1, 1, 1, 1, 1, 1.
void setDefaultPoints(RacePoints& points);

// Fills displayTitle and international from raceName.
void deriveRaceTitle(RaceTitle& title);

// The title a page shows for displayTitle: empty for a race without a name,
// whose stored marker "2" is no title.
const char* shownRaceTitle(const char* displayTitle);

// ---- finding a section ----

// Scans the open file from its start for the line whose first field (up to TAB
// or line end) equals name (zero-padded to 105 bytes). Returns the first
// character of the next line, the file positioned just after it, or EOF when
// no line matches; field (105 bytes) holds the first field of the last line
// examined, so callers decide by comparing name with field.
int findRaceFileSection(FILE* file, char* field, const char* name);

// The finder with its name and field buffers: returns 1 and the first
// character of the region in *first when the section is present, else 0.
int32_t seekRaceFileSection(FILE* file, const char* sectionName, int* first);

// ---- section readers ----
// Each takes the open file, the character returned by the finder and the
// destinations, which the caller has zeroed. The values of a record are read
// from its line only: a line that ends early (trailing TABs removed by an
// editor) leaves the texts after its end empty, as they were written. A text
// is stored cut to its width less one (the rest is skipped up to its
// separator); a number read is brought within its range above; a missing
// number leaves its destination as it was. Result: 1 when the section was
// read whole, 0 when it is damaged (it ends early, a number is missing or out
// of 32 bits, a text is too long); what was read before the damage is kept.

// A passingCount outside 0..MAX_PASSINGS - 1 stops the reading at that rider:
// his name and retired flag are kept, his passingCount stays as it was. A
// rider's line with values beyond his passings is damaged: they are skipped.
// The race name, on the line after the last rider's, ends at its TAB or at
// its line end, and is kept within settleRaceName's rule.
int32_t readResultsSection(FILE* file, int first, RiderRecord riders[GRID_SLOTS],
                           char raceName[RACE_NAME_WIDTH]);

// Where a results section was first found damaged: a grid place 1..20, or
// the race name line after the 20 riders.
enum { RESULTS_NOT_DAMAGED = 0, RESULTS_DAMAGED_AT_RACE_NAME = GRID_SLOTS + 1 };

// readResultsSection, telling in *damagedPlace where the damage begins
// (RESULTS_NOT_DAMAGED when the section was read whole).
int32_t readResultsSectionAt(FILE* file, int first, RiderRecord riders[GRID_SLOTS],
                             char raceName[RACE_NAME_WIDTH], int32_t* damagedPlace);
int32_t readDetailsSection(FILE* file, int first, char* championship, char* circuit,
                           char* raceDate, char* raceDirector, char* organisingClub);
int32_t readDurationsSection(FILE* file, int first, char* raceMode, int32_t* durationHours,
                             int32_t* durationMinutes, int32_t* laps, int32_t* countdownSeconds);
int32_t readOptionsSection(FILE* file, int first, char* ranking, int32_t* minLapSeconds,
                           char* startRule, char* endRuleTime, char* endRuleLaps);
int32_t readPointsSection(FILE* file, int first, int32_t* firstPlacePoints,
                          int32_t* gapFirstSecond, int32_t* gapSecondThird,
                          int32_t* gapThirdFourth, int32_t* gapFourthFifth,
                          int32_t* gapPerPlaceAfter5, int32_t* retiredPoints);

// ---- section writers ----
// Each takes a copy of the file, rewrites the section's whole region there
// with filler (appending an empty line, the header and the region when the
// section is missing), then writes the data over the region's start, and puts
// the copy in place of the file. Texts are written cut to their width less
// one. Result 1 when written; 0 when the file cannot be read or the copy
// written or put in place, when the data would not fit the region, or when
// the header cannot be found even after appending it (the section's "not
// found" message has then been shown, owned by owner); on 0 the file is as it
// was.
// A rider whose passingCount is outside 0..MAX_PASSINGS - 1 cannot be stored.

int32_t writeResultsSection(HWND owner, const RiderRecord riders[GRID_SLOTS], const char* raceName);
int32_t writeDetailsSection(HWND owner, const char* championship, const char* circuit,
                            const char* raceDate, const char* raceDirector,
                            const char* organisingClub);
int32_t writeDurationsSection(HWND owner, const char* raceMode, int32_t durationHours,
                              int32_t durationMinutes, int32_t laps, int32_t countdownSeconds);
int32_t writeOptionsSection(HWND owner, const char* ranking, int32_t minLapSeconds,
                            const char* startRule, const char* endRuleTime,
                            const char* endRuleLaps);
int32_t writePointsSection(HWND owner, int32_t firstPlacePoints, int32_t gapFirstSecond,
                           int32_t gapSecondThird, int32_t gapThirdFourth,
                           int32_t gapFourthFifth, int32_t gapPerPlaceAfter5,
                           int32_t retiredPoints);

// Replaces "Private/Course.mtcr", in one step, by a file holding the default
// race: riders first (the caller's freshly reset table), then details,
// durations, options and points, each section as its writer lays it out.
// results[k] is 1 when the k-th section was written and the file replaced, so
// the caller can show its file error once per failed section; when the file
// could not be replaced all five are 0 and the old file stays.
void writeDefaultRaceFile(HWND owner, const RiderRecord riders[GRID_SLOTS], int32_t results[5]);

// Writes the race file path whole: the bytes of the working race file with its
// results section written from riders and raceName, what a results commit
// followed by a copy would give, but without writing the working race file
// (whose disk may be full). 1 when written; 0 when the working race file
// cannot be read, the results cannot be stored, or path cannot be written:
// path is then as it was. A header lost in a damaged file is told as
// writeResultsSection tells it.
int32_t writeRaceFileWithResults(HWND owner, const char* path, const RiderRecord riders[GRID_SLOTS],
                                 const char* raceName);

// A race file's bytes laid out as the section writers leave them, so that
// they can rewrite it in place: every line end CR LF, and every reservation
// at its full size before the next header and at the end of the file (a
// filler line put in front of a header that begins inside the reservation
// before it, or after the last one). The data of every
// section stays as it was; a file the program wrote is unchanged.
void layOutRaceFile(std::string* bytes);

// Load race's copy of the chosen file over the working race file, whole
// (files/whole_file.h), laid out by layOutRaceFile: a file that another
// program laid out (line ends without CR, a name shortened by hand) is read
// as it was, and the program's own writes no longer run over a section of
// it. 1 when done; 0 when source cannot be read or the copy not written: the
// working race file is then as it was.
int32_t copyRaceFileIn(const char* source);
