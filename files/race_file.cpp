#include "race_file.h"

#include <cstring>
#include <string>

#include "files/race_time.h"
#include "files/text_fields.h"
#include "files/whole_file.h"
#include "resources/texts.h"
#include "ui/message_box.h"

const char RACE_FILE_PATH[] = "Private/Course.mtcr";
const char RESULTS_SECTION_NAME[] = "Course1RésultatsCourse";
const char DETAILS_SECTION_NAME[] = "Course1CoordonnéesCourse";
const char DURATIONS_SECTION_NAME[] = "Course1DuréesCourse";
const char OPTIONS_SECTION_NAME[] = "Course1OptionsCourse";
const char POINTS_SECTION_NAME[] = "Course1PointsCourse";
const char INTERNATIONAL_PREFIX[] = "i_n_t_";
const char NO_RACE_NAME[] = "2";

// ---- defaults ----

void setDefaultRace(RaceTitle& title, RaceDurations& durations, RaceOptions& options)
{
    zeroFill(&title, (int32_t)sizeof title);
    copyFixedText(title.raceName, RACE_NAME_WIDTH, NO_RACE_NAME);
    deriveRaceTitle(title);

    zeroFill(&durations, (int32_t)sizeof durations);
    copyFixedText(durations.raceMode, RACE_MODE_WIDTH, RACE_MODE_BY_TIME);
    durations.durationHours = 0;
    durations.durationMinutes = 1;
    durations.laps = 1;
    durations.countdownSeconds = 5;

    zeroFill(&options, (int32_t)sizeof options);
    copyFixedText(options.ranking, RANKING_WIDTH, RANKING_LAPS_AND_TIME);
    options.minLapSeconds = 2;
    copyFixedText(options.startRule, START_RULE_WIDTH, START_ON_SIGNAL);
    copyFixedText(options.endRuleTime, END_RULE_TIME_WIDTH, END_TIME_TWO_MORE_LAPS);
    copyFixedText(options.endRuleLaps, END_RULE_LAPS_WIDTH, END_LAPS_ON_SIGNAL);
}

void setDefaultDetails(RaceDetails& details)
{
    zeroFill(&details, (int32_t)sizeof details);
}

void setDefaultPoints(RacePoints& points)
{
    points.firstPlacePoints = 20;
    points.gapFirstSecond = 1;
    points.gapSecondThird = 1;
    points.gapThirdFourth = 1;
    points.gapFourthFifth = 1;
    points.gapPerPlaceAfter5 = 1;
    points.retiredPoints = 1;
}

bool hasInternationalPrefix(const char* raceName)
{
    return std::strncmp(raceName, INTERNATIONAL_PREFIX, INTERNATIONAL_PREFIX_LENGTH) == 0;
}

void deriveRaceTitle(RaceTitle& title)
{
    zeroFill(title.displayTitle, (int32_t)sizeof title.displayTitle);
    if (hasInternationalPrefix(title.raceName)) {
        title.international = 1;
        const char* rest = title.raceName + INTERNATIONAL_PREFIX_LENGTH;
        copyFixedText(title.displayTitle, RACE_NAME_WIDTH - INTERNATIONAL_PREFIX_LENGTH, rest);
    } else {
        title.international = 0;
        copyFixedText(title.displayTitle, RACE_NAME_WIDTH, title.raceName);
    }
}

const char* shownRaceTitle(const char* displayTitle)
{
    return std::strcmp(displayTitle, NO_RACE_NAME) == 0 ? "" : displayTitle;
}

// ---- finder ----

int findRaceFileSection(FILE* file, char* field, const char* name)
{
    rewind(file);
    int c = fgetc(file);
    while (c != EOF) {
        zeroFill(field, SECTION_FIELD_SIZE);
        // A first field longer than the buffer is consumed but not stored, so
        // it matches no section name.
        int length = 0;
        while (c != '\t' && c != '\n' && c != EOF) {
            if (length < SECTION_FIELD_SIZE - 1) field[length++] = (char)c;
            c = fgetc(file);
        }
        if (c == '\t') {
            do c = fgetc(file);
            while (c != '\n' && c != EOF);
        }
        c = fgetc(file);
        if (std::memcmp(field, name, SECTION_FIELD_SIZE) == 0) return c;
    }
    return EOF;
}

int32_t seekRaceFileSection(FILE* file, const char* sectionName, int* first)
{
    char name[SECTION_FIELD_SIZE];
    char field[SECTION_FIELD_SIZE];
    zeroFill(name, sizeof name);
    zeroFill(field, sizeof field);
    copyFixedText(name, SECTION_FIELD_SIZE, sectionName);
    *first = findRaceFileSection(file, field, name);
    return std::memcmp(name, field, SECTION_FIELD_SIZE) == 0 ? 1 : 0;
}

// ---- readers ----

// The values of a record stand on one line: a line end ends the line's
// values, and a reader never takes its next value from the line after it
// (the filler there). A line whose trailing blanks an editor removed thus
// reads as the writers laid it out: its texts at the end are empty.

static bool isBlank(int c)
{
    return c == ' ' || (c >= '\t' && c <= '\r');
}

// A blank of a line, a line end not being one.
static bool isLineBlank(int c)
{
    return c != '\n' && isBlank(c);
}

// Reads like "%d\t" within one line: the blanks before it, a signed decimal
// number, the blanks after it up to and including one TAB (its separator).
// Returns false, storing nothing, when there is no number before the line
// end or it does not fit 32 bits; the line end is left to be read.
static bool readNumber(FILE* file, int32_t* value)
{
    int c = fgetc(file);
    while (isLineBlank(c)) c = fgetc(file);
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = fgetc(file);
    }
    if (c < '0' || c > '9') {
        if (c != EOF) ungetc(c, file);
        return false;
    }
    int64_t magnitude = 0;
    bool tooBig = false;
    for (; c >= '0' && c <= '9'; c = fgetc(file)) {
        if (!tooBig) magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 2147483648LL) tooBig = true;
    }
    while (isLineBlank(c) && c != '\t') c = fgetc(file);
    if (c != '\t' && c != EOF) ungetc(c, file);
    const int64_t signedValue = negative ? -magnitude : magnitude;
    if (tooBig || signedValue > INT32_MAX) return false;
    *value = (int32_t)signedValue;
    return true;
}

// readNumber, the value then brought within minimum .. maximum: the range
// the setting's dialog keeps.
static bool readNumberWithin(FILE* file, int32_t* value, int32_t minimum, int32_t maximum)
{
    int32_t read = 0;
    if (!readNumber(file, &read)) return false;
    *value = read < minimum ? minimum : read > maximum ? maximum : read;
    return true;
}

// Copies a text that begins with c up to its separator (TAB, and LF too when
// lineEndSeparates) or the end of the file, storing at most width - 1
// characters and a terminator. Returns the separator or EOF; sets *damaged when
// characters had to be dropped.
static int readText(FILE* file, int c, char* dest, int width, bool lineEndSeparates,
                    bool* damaged)
{
    int length = 0;
    while (c != '\t' && c != EOF && !(lineEndSeparates && c == '\n')) {
        if (length < width - 1)
            dest[length++] = (char)c;
        else
            *damaged = true;
        c = fgetc(file);
    }
    dest[length] = 0;
    return c;
}

// The first character of the next text of a line whose last text ended with
// separator: after a TAB the next one, else the line end (or the end of the
// file) again, which ends the next text at once, empty.
static int nextText(FILE* file, int separator)
{
    return separator == '\t' ? fgetc(file) : separator;
}

// The rest of a line after its last value: blanks, then the line end, which
// is read. Returns '\n' or EOF; sets *damaged when values stood there too
// (they are skipped).
static int endOfLine(FILE* file, bool* damaged)
{
    int c = fgetc(file);
    while (isLineBlank(c)) c = fgetc(file);
    if (c == '\n' || c == EOF) return c;
    *damaged = true;
    while (c != '\n' && c != EOF) c = fgetc(file);
    return c;
}

void settleRaceName(char* name, int32_t width)
{
    size_t blanks = 0;
    while (name[blanks] != 0 && isBlank((unsigned char)name[blanks])) ++blanks;
    std::memmove(name, name + blanks, (size_t)width - blanks);
    zeroFill(name + width - blanks, (int32_t)blanks);
    if (name[0] == 0 || std::strstr(name, "Course1")) copyFixedText(name, (size_t)width, NO_RACE_NAME);
}

int32_t readResultsSectionAt(FILE* file, int first, RiderRecord riders[GRID_SLOTS],
                             char raceName[RACE_NAME_WIDTH], int32_t* damagedPlace)
{
    // A name too long is stored cut and the reading goes on: the first
    // damage is the one told.
    bool damaged = false;
    int32_t firstDamage = RESULTS_NOT_DAMAGED;
    int c = first;
    for (int i = 0; i < GRID_SLOTS; ++i) {
        *damagedPlace = firstDamage ? firstDamage : i + 1;
        RiderRecord& r = riders[i];
        while (isLineBlank(c) && c != '\t') c = fgetc(file);
        // A name ends at its TAB: at a line end its rider has no values.
        c = readText(file, c, r.name, RIDER_NAME_WIDTH, true, &damaged);
        if (c != '\t') return 0;
        int32_t count = 0;
        if (!readNumber(file, &r.retired) || !readNumber(file, &count)) return 0;
        // Beyond the per-passing arrays the rest of the section cannot be trusted.
        if (count < 0 || count >= MAX_PASSINGS) return 0;
        r.passingCount = count;
        if (!readNumber(file, &r.laps) || !readNumber(file, &r.totalMs) ||
            !readNumber(file, &r.lapTimes[count]) || !readNumber(file, &r.bestLapMs))
            return 0;
        for (int k = 0; k <= count; ++k)
            if (!readNumber(file, &r.passingTimes[k])) return 0;
        c = endOfLine(file, &damaged);
        if (damaged && !firstDamage) firstDamage = i + 1;
        // Empty lines between riders are passed over; the race name is the
        // line right after the last rider, a blank one being a blank name.
        c = fgetc(file);
        if (i < GRID_SLOTS - 1)
            while (c == '\n') c = fgetc(file);
    }
    *damagedPlace = firstDamage ? firstDamage : RESULTS_DAMAGED_AT_RACE_NAME;
    // The name ends at its TAB, or at the line end when an editor removed
    // the TAB as a trailing blank.
    c = readText(file, c, raceName, RACE_NAME_WIDTH, true, &damaged);
    if (c == EOF || damaged) return 0;
    // Within the race name's rule, as the starting grid dialog keeps it.
    const int32_t prefix = hasInternationalPrefix(raceName) ? INTERNATIONAL_PREFIX_LENGTH : 0;
    settleRaceName(raceName + prefix, RACE_NAME_WIDTH - prefix);
    *damagedPlace = RESULTS_NOT_DAMAGED;
    return 1;
}

int32_t readResultsSection(FILE* file, int first, RiderRecord riders[GRID_SLOTS],
                           char raceName[RACE_NAME_WIDTH])
{
    int32_t damagedPlace;
    return readResultsSectionAt(file, first, riders, raceName, &damagedPlace);
}

int32_t readDetailsSection(FILE* file, int first, char* championship, char* circuit,
                           char* raceDate, char* raceDirector, char* organisingClub)
{
    char* const texts[5] = {championship, circuit, raceDate, raceDirector, organisingClub};
    static const int widths[5] = {CHAMPIONSHIP_WIDTH, CIRCUIT_WIDTH, RACE_DATE_WIDTH,
                                  RACE_DIRECTOR_WIDTH, ORGANISING_CLUB_WIDTH};
    bool damaged = false;
    int c = first;
    for (int k = 0; k < 5; ++k) {
        if (k > 0) c = nextText(file, c);
        c = readText(file, c, texts[k], widths[k], true, &damaged);
        if (c == EOF) return 0;
    }
    return damaged ? 0 : 1;
}

int32_t readDurationsSection(FILE* file, int first, char* raceMode, int32_t* durationHours,
                             int32_t* durationMinutes, int32_t* laps, int32_t* countdownSeconds)
{
    bool damaged = false;
    if (readText(file, first, raceMode, RACE_MODE_WIDTH, true, &damaged) != '\t') return 0;
    if (!readNumberWithin(file, durationHours, 0, DURATION_HOURS_MAX) ||
        !readNumberWithin(file, durationMinutes, 0, DURATION_MINUTES_MAX) ||
        !readNumberWithin(file, laps, RACE_LAPS_MIN, RACE_LAPS_MAX) ||
        !readNumberWithin(file, countdownSeconds, 0, COUNTDOWN_SECONDS_MAX))
        return 0;
    return damaged ? 0 : 1;
}

int32_t readOptionsSection(FILE* file, int first, char* ranking, int32_t* minLapSeconds,
                           char* startRule, char* endRuleTime, char* endRuleLaps)
{
    bool damaged = false;
    if (readText(file, first, ranking, RANKING_WIDTH, true, &damaged) != '\t') return 0;
    if (!readNumberWithin(file, minLapSeconds, MIN_LAP_SECONDS_MIN, MIN_LAP_SECONDS_MAX))
        return 0;
    char* const texts[3] = {startRule, endRuleTime, endRuleLaps};
    static const int widths[3] = {START_RULE_WIDTH, END_RULE_TIME_WIDTH, END_RULE_LAPS_WIDTH};
    // The number took its TAB: the first keyword begins at once.
    int c = fgetc(file);
    for (int k = 0; k < 3; ++k) {
        if (k > 0) c = nextText(file, c);
        c = readText(file, c, texts[k], widths[k], true, &damaged);
        if (c == EOF) return 0;
    }
    return damaged ? 0 : 1;
}

int32_t readPointsSection(FILE* file, int first, int32_t* firstPlacePoints,
                          int32_t* gapFirstSecond, int32_t* gapSecondThird,
                          int32_t* gapThirdFourth, int32_t* gapFourthFifth,
                          int32_t* gapPerPlaceAfter5, int32_t* retiredPoints)
{
    // The first value begins with the character the finder consumed.
    if (first != EOF) ungetc(first, file);
    int32_t* const values[7] = {firstPlacePoints, gapFirstSecond, gapSecondThird, gapThirdFourth,
                                gapFourthFifth, gapPerPlaceAfter5, retiredPoints};
    for (int k = 0; k < 7; ++k) {
        // The winner's and a retired rider's points have three digits, the gaps two.
        const int32_t maximum = k == 0 || k == 6 ? PLACE_POINTS_MAX : GAP_POINTS_MAX;
        if (!readNumberWithin(file, values[k], 0, maximum)) return 0;
    }
    return 1;
}

// ---- writers ----

// Where a section's data goes: nowhere while it is measured (file NULL), then
// into the file. diskBytes counts what the data takes on disk.
// Data lines go to the file through a block buffer (a results section holds
// some 100 000 numbers); without a file they are only measured.
struct SectionOutput {
    FILE* file;
    int64_t diskBytes;
    size_t used;
    char buffer[32768];
};

static void flushOutput(SectionOutput& out)
{
    if (out.file && out.used) fwrite(out.buffer, 1, out.used, out.file);
    out.used = 0;
}

static void putBytes(SectionOutput& out, const char* bytes, size_t length)
{
    if (!out.file) return;
    if (out.used + length > sizeof out.buffer) flushOutput(out);
    std::memcpy(out.buffer + out.used, bytes, length);
    out.used += length;
}

static void putText(SectionOutput& out, const char* text, int width)
{
    const size_t length = strnlen(text, (size_t)width - 1);
    for (size_t i = 0; i < length; ++i) out.diskBytes += text[i] == '\n' ? 2 : 1;
    out.diskBytes += 1;
    putBytes(out, text, length);
    putBytes(out, "\t", 1);
}

// "%d" and a TAB.
static void putNumber(SectionOutput& out, int32_t value)
{
    char text[16];
    char* end = text + sizeof text;
    char* p = end;
    *--p = '\t';
    uint32_t magnitude = value < 0 ? 0u - (uint32_t)value : (uint32_t)value;
    do {
        *--p = (char)('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude);
    if (value < 0) *--p = '-';
    out.diskBytes += end - p;
    putBytes(out, p, (size_t)(end - p));
}

static void putLineEnd(SectionOutput& out)
{
    out.diskBytes += 2;  // CR LF on disk
    putBytes(out, "\n", 1);
}

// Writes (or measures) one section's data lines; false when the data cannot be
// stored at all.
typedef bool (*EmitSection)(SectionOutput& out, const void* data);

struct ResultsData {
    const RiderRecord* riders;
    const char* raceName;
};

static bool emitResults(SectionOutput& out, const void* data)
{
    const ResultsData& d = *(const ResultsData*)data;
    for (int i = 0; i < GRID_SLOTS; ++i) {
        const RiderRecord& r = d.riders[i];
        const int32_t n = r.passingCount;
        if (n < 0 || n >= MAX_PASSINGS) return false;
        putText(out, r.name, RIDER_NAME_WIDTH);
        putNumber(out, r.retired);
        putNumber(out, n);
        putNumber(out, r.laps);
        putNumber(out, r.totalMs);
        putNumber(out, r.lapTimes[n]);
        putNumber(out, r.bestLapMs);
        for (int k = 0; k <= n; ++k) putNumber(out, r.passingTimes[k]);
        putLineEnd(out);
    }
    putText(out, d.raceName, RACE_NAME_WIDTH);
    putLineEnd(out);
    return true;
}

static bool emitDetails(SectionOutput& out, const void* data)
{
    const RaceDetails& d = *(const RaceDetails*)data;
    putText(out, d.championship, CHAMPIONSHIP_WIDTH);
    putText(out, d.circuit, CIRCUIT_WIDTH);
    putText(out, d.raceDate, RACE_DATE_WIDTH);
    putText(out, d.raceDirector, RACE_DIRECTOR_WIDTH);
    putText(out, d.organisingClub, ORGANISING_CLUB_WIDTH);
    putLineEnd(out);
    return true;
}

static bool emitDurations(SectionOutput& out, const void* data)
{
    const RaceDurations& d = *(const RaceDurations*)data;
    putText(out, d.raceMode, RACE_MODE_WIDTH);
    putNumber(out, d.durationHours);
    putNumber(out, d.durationMinutes);
    putNumber(out, d.laps);
    putNumber(out, d.countdownSeconds);
    putLineEnd(out);
    return true;
}

static bool emitOptions(SectionOutput& out, const void* data)
{
    const RaceOptions& d = *(const RaceOptions*)data;
    putText(out, d.ranking, RANKING_WIDTH);
    putNumber(out, d.minLapSeconds);
    putText(out, d.startRule, START_RULE_WIDTH);
    putText(out, d.endRuleTime, END_RULE_TIME_WIDTH);
    putText(out, d.endRuleLaps, END_RULE_LAPS_WIDTH);
    putLineEnd(out);
    return true;
}

static bool emitPoints(SectionOutput& out, const void* data)
{
    const RacePoints& d = *(const RacePoints*)data;
    putNumber(out, d.firstPlacePoints);
    putNumber(out, d.gapFirstSecond);
    putNumber(out, d.gapSecondThird);
    putNumber(out, d.gapThirdFourth);
    putNumber(out, d.gapFourthFifth);
    putNumber(out, d.gapPerPlaceAfter5);
    putNumber(out, d.retiredPoints);
    putLineEnd(out);
    return true;
}

// Stepping back over the character the finder consumed puts the file on the
// region's first byte. A seek is also what the C library needs between
// reading and writing.
static void backToRegionStart(FILE* file, int first)
{
    if (first != '\n') {
        fseek(file, first != EOF ? -1 : 0, SEEK_CUR);
        return;
    }
    // A region that begins with a line end (five empty details whose TABs an
    // editor removed as trailing blanks): CR LF on disk, or a LF alone,
    // which the character before it tells.
    const long after = ftell(file);
    fseek(file, after - 2, SEEK_SET);
    fgetc(file);
    fseek(file, ftell(file) == after ? after - 2 : after - 1, SEEK_SET);
}

// pairs times "1" TAB, then a line end. Written in blocks: the same bytes as
// pair by pair, without the results section's 900 000 calls.
static void writeFiller(FILE* file, int32_t pairs)
{
    static char block[16384];
    if (block[0] == 0)
        for (size_t i = 0; i < sizeof block; i += 2) {
            block[i] = '1';
            block[i + 1] = '\t';
        }
    int64_t left = 2 * (int64_t)pairs;
    while (left > 0) {
        const size_t n = left > (int64_t)sizeof block ? sizeof block : (size_t)left;
        fwrite(block, 1, n, file);
        left -= (int64_t)n;
    }
    fputc('\n', file);
}

// What tells one section from another when it is written.
struct SectionKind {
    const char* name;
    int32_t pairs;
    TextId notFoundText;
    EmitSection emit;
};

static const SectionKind RESULTS_SECTION = {RESULTS_SECTION_NAME, RESULTS_SECTION_PAIRS,
                                            TXT_ERR_RESULTS_SECTION_MISSING, emitResults};
static const SectionKind DETAILS_SECTION = {DETAILS_SECTION_NAME, DETAILS_SECTION_PAIRS,
                                            TXT_ERR_DETAILS_SECTION_MISSING, emitDetails};
static const SectionKind DURATIONS_SECTION = {DURATIONS_SECTION_NAME, DURATIONS_SECTION_PAIRS,
                                              TXT_ERR_DURATIONS_SECTION_MISSING, emitDurations};
static const SectionKind OPTIONS_SECTION = {OPTIONS_SECTION_NAME, OPTIONS_SECTION_PAIRS,
                                            TXT_ERR_OPTIONS_SECTION_MISSING, emitOptions};
static const SectionKind POINTS_SECTION = {POINTS_SECTION_NAME, POINTS_SECTION_PAIRS,
                                           TXT_ERR_POINTS_SECTION_MISSING, emitPoints};

// Data longer than the region would run over the next section.
static bool sectionFits(const SectionKind* kind, const void* data)
{
    static SectionOutput measure;
    measure.file = NULL;
    measure.diskBytes = 0;
    measure.used = 0;
    return kind->emit(measure, data) && measure.diskBytes <= 2 * (int64_t)kind->pairs + 2;
}

enum SectionPut { SECTION_PUT, SECTION_HEADER_LOST, SECTION_NOT_WRITTEN };

// Rewrites the section's region in the open file with filler (appending an
// empty line, the header and the region when the section is missing), then
// writes the data over the region's start. SECTION_HEADER_LOST when the
// header cannot be found even after appending it (a damaged file).
static SectionPut putSection(FILE* file, const SectionKind* kind, const void* data)
{
    char name[SECTION_FIELD_SIZE];
    char field[SECTION_FIELD_SIZE];
    zeroFill(name, sizeof name);
    zeroFill(field, sizeof field);
    copyFixedText(name, SECTION_FIELD_SIZE, kind->name);

    int first = findRaceFileSection(file, field, name);
    if (std::memcmp(name, field, SECTION_FIELD_SIZE) != 0) {
        fseek(file, 0, SEEK_END);
        std::fprintf(file, "\n%s\t\n", name);
    } else {
        backToRegionStart(file, first);
    }
    // The whole region goes back to filler, so shorter data leaves no remnant.
    writeFiller(file, kind->pairs);
    // The finder rewinds, and a rewind forgets a failed write.
    if (std::ferror(file)) return SECTION_NOT_WRITTEN;

    first = findRaceFileSection(file, field, name);
    if (std::memcmp(name, field, SECTION_FIELD_SIZE) != 0) return SECTION_HEADER_LOST;
    backToRegionStart(file, first);
    static SectionOutput out;
    out.file = file;
    out.diskBytes = 0;
    out.used = 0;
    kind->emit(out, data);
    flushOutput(out);
    return std::ferror(file) ? SECTION_NOT_WRITTEN : SECTION_PUT;
}

static void showSectionNotFound(HWND owner, const SectionKind* kind)
{
    showMessageBox(owner, tx(kind->notFoundText), tx(TXT_ERROR_CAPTION), MB_OK);
}

// The file is rewritten whole: a copy with the section put in takes its place.
static int32_t writeSection(HWND owner, const SectionKind* kind, const void* data)
{
    if (!sectionFits(kind, data)) return 0;
    WholeFileWrite w;
    FILE* file = beginWholeFileEdit(&w, RACE_FILE_PATH);
    if (!file) return 0;
    const SectionPut put = putSection(file, kind, data);
    if (put != SECTION_PUT) {
        abandonWholeFileWrite(&w);
        // Only a damaged file hides a header just appended.
        if (put == SECTION_HEADER_LOST) showSectionNotFound(owner, kind);
        return 0;
    }
    return finishWholeFileWrite(&w);
}

int32_t writeResultsSection(HWND owner, const RiderRecord riders[GRID_SLOTS], const char* raceName)
{
    const ResultsData data = {riders, raceName};
    return writeSection(owner, &RESULTS_SECTION, &data);
}

int32_t writeDetailsSection(HWND owner, const char* championship, const char* circuit,
                            const char* raceDate, const char* raceDirector,
                            const char* organisingClub)
{
    RaceDetails data;
    copyFixedText(data.championship, CHAMPIONSHIP_WIDTH, championship);
    copyFixedText(data.circuit, CIRCUIT_WIDTH, circuit);
    copyFixedText(data.raceDate, RACE_DATE_WIDTH, raceDate);
    copyFixedText(data.raceDirector, RACE_DIRECTOR_WIDTH, raceDirector);
    copyFixedText(data.organisingClub, ORGANISING_CLUB_WIDTH, organisingClub);
    return writeSection(owner, &DETAILS_SECTION, &data);
}

int32_t writeDurationsSection(HWND owner, const char* raceMode, int32_t durationHours,
                              int32_t durationMinutes, int32_t laps, int32_t countdownSeconds)
{
    RaceDurations data;
    copyFixedText(data.raceMode, RACE_MODE_WIDTH, raceMode);
    data.durationHours = durationHours;
    data.durationMinutes = durationMinutes;
    data.laps = laps;
    data.countdownSeconds = countdownSeconds;
    return writeSection(owner, &DURATIONS_SECTION, &data);
}

int32_t writeOptionsSection(HWND owner, const char* ranking, int32_t minLapSeconds,
                            const char* startRule, const char* endRuleTime,
                            const char* endRuleLaps)
{
    RaceOptions data;
    copyFixedText(data.ranking, RANKING_WIDTH, ranking);
    data.minLapSeconds = minLapSeconds;
    copyFixedText(data.startRule, START_RULE_WIDTH, startRule);
    copyFixedText(data.endRuleTime, END_RULE_TIME_WIDTH, endRuleTime);
    copyFixedText(data.endRuleLaps, END_RULE_LAPS_WIDTH, endRuleLaps);
    return writeSection(owner, &OPTIONS_SECTION, &data);
}

int32_t writePointsSection(HWND owner, int32_t firstPlacePoints, int32_t gapFirstSecond,
                           int32_t gapSecondThird, int32_t gapThirdFourth,
                           int32_t gapFourthFifth, int32_t gapPerPlaceAfter5,
                           int32_t retiredPoints)
{
    const RacePoints data = {firstPlacePoints, gapFirstSecond, gapSecondThird, gapThirdFourth,
                             gapFourthFifth, gapPerPlaceAfter5, retiredPoints};
    return writeSection(owner, &POINTS_SECTION, &data);
}

void writeDefaultRaceFile(HWND owner, const RiderRecord riders[GRID_SLOTS], int32_t results[5])
{
    RaceTitle title;
    RaceDurations durations;
    RaceOptions options;
    RaceDetails details;
    RacePoints points;
    setDefaultRace(title, durations, options);
    setDefaultDetails(details);
    setDefaultPoints(points);
    const ResultsData resultsData = {riders, title.raceName};

    const SectionKind* const kinds[5] = {&RESULTS_SECTION, &DETAILS_SECTION, &DURATIONS_SECTION,
                                         &OPTIONS_SECTION, &POINTS_SECTION};
    const void* const data[5] = {&resultsData, &details, &durations, &options, &points};
    bool headerLost[5] = {false, false, false, false, false};

    // An empty file receives each section in order, then replaces the old
    // file at once; the old one stays when anything fails.
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, RACE_FILE_PATH, "w+");
    bool failed = !file;
    for (int k = 0; k < 5; ++k) {
        results[k] = 0;
        if (failed || !sectionFits(kinds[k], data[k])) continue;
        const SectionPut put = putSection(file, kinds[k], data[k]);
        failed = put == SECTION_NOT_WRITTEN;
        headerLost[k] = put == SECTION_HEADER_LOST;
        results[k] = put == SECTION_PUT ? 1 : 0;
    }
    if (failed && file) abandonWholeFileWrite(&w);
    if (failed || !finishWholeFileWrite(&w))
        for (int k = 0; k < 5; ++k) results[k] = 0;
    // Shown once the file is closed: the timer runs on inside a box.
    for (int k = 0; k < 5; ++k)
        if (headerLost[k]) showSectionNotFound(owner, kinds[k]);
}

int32_t writeRaceFileWithResults(HWND owner, const char* path, const RiderRecord riders[GRID_SLOTS],
                                 const char* raceName)
{
    const ResultsData data = {riders, raceName};
    if (!sectionFits(&RESULTS_SECTION, &data)) return 0;
    FILE* from = std::fopen(RACE_FILE_PATH, "rb");
    if (!from) return 0;
    // The working file's bytes first, as they are; then the temporary is
    // opened again in text mode, the section's own, for the results.
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, path, "wb");
    bool copied = file != NULL;
    static char block[65536];
    size_t n;
    while (copied && (n = std::fread(block, 1, sizeof block, from)) > 0)
        copied = std::fwrite(block, 1, n, file) == n;
    copied = copied && std::ferror(from) == 0;
    std::fclose(from);
    if (!file) return 0;
    if (!copied || std::fflush(file) != 0 || std::ferror(file)) {
        abandonWholeFileWrite(&w);
        return 0;
    }
    w.file = std::freopen(w.temporary, "r+", file);
    if (!w.file) {
        abandonWholeFileWrite(&w);
        return 0;
    }
    const SectionPut put = putSection(w.file, &RESULTS_SECTION, &data);
    if (put != SECTION_PUT) {
        abandonWholeFileWrite(&w);
        if (put == SECTION_HEADER_LOST) showSectionNotFound(owner, &RESULTS_SECTION);
        return 0;
    }
    return finishWholeFileWrite(&w);
}

// ---- a race file taken in from elsewhere ----

static const SectionKind* const SECTION_KINDS[5] = {&RESULTS_SECTION, &DETAILS_SECTION,
                                                    &DURATIONS_SECTION, &OPTIONS_SECTION,
                                                    &POINTS_SECTION};

// The section whose header line begins at bytes[line]: its first field, up to
// TAB or line end, is the section's name, as the finder reads it in text mode
// (where CR LF is the line end) into its zero-filled buffer, so that what it
// cannot store and NULs after the name match as well. NULL for any other line.
static const SectionKind* sectionHeaderAt(const std::string& bytes, size_t line)
{
    size_t end = line;
    while (end < bytes.size() && bytes[end] != '\t' && bytes[end] != '\n') ++end;
    size_t fieldEnd = end;
    if (end < bytes.size() && bytes[end] == '\n' && fieldEnd > line && bytes[fieldEnd - 1] == '\r')
        --fieldEnd;
    if (fieldEnd - line > SECTION_FIELD_SIZE - 1) fieldEnd = line + SECTION_FIELD_SIZE - 1;
    while (fieldEnd > line && bytes[fieldEnd - 1] == '\0') --fieldEnd;
    for (const SectionKind* kind : SECTION_KINDS)
        if (fieldEnd - line == std::strlen(kind->name) &&
            bytes.compare(line, fieldEnd - line, kind->name) == 0)
            return kind;
    return NULL;
}

static size_t nextLine(const std::string& bytes, size_t line)
{
    const size_t end = bytes.find('\n', line);
    return end == std::string::npos ? bytes.size() : end + 1;
}

// A filler line of at least size bytes, CR LF included.
static std::string fillerLine(size_t size)
{
    std::string filler;
    while (filler.size() + 2 < size) filler += filler.size() % 2 == 0 ? '1' : '\t';
    return filler + "\r\n";
}

void layOutRaceFile(std::string* bytes)
{
    // The writers find their place in text mode, where a line end without
    // its CR shifts every position after it.
    std::string crlf;
    crlf.reserve(bytes->size() + bytes->size() / 64);
    for (size_t i = 0; i < bytes->size(); ++i) {
        if ((*bytes)[i] == '\n' && (i == 0 || (*bytes)[i - 1] != '\r')) crlf += '\r';
        crlf += (*bytes)[i];
    }
    bytes->swap(crlf);
    // A reservation cut short (a name shortened by hand) is given its full
    // size back by a filler line before the next header, so that the filler a
    // writer puts over the reservation never reaches that header.
    std::string& b = *bytes;
    const SectionKind* crossed = NULL;
    size_t crossedLine = 0;
    for (size_t line = 0; line < b.size(); line = nextLine(b, line)) {
        const SectionKind* header = sectionHeaderAt(b, line);
        if (!header) continue;
        if (crossed) {
            const size_t reservationEnd = nextLine(b, crossedLine) + 2 * (size_t)crossed->pairs + 2;
            if (line < reservationEnd) {
                // Up to where the reservation and the empty line before a header end.
                const std::string filler = fillerLine(reservationEnd + 2 - line);
                b.insert(line, filler);
                line += filler.size();
            }
        }
        crossed = header;
        crossedLine = line;
    }
    // The last reservation too, at the end of the file: a section the
    // writers append there must begin after it.
    if (!crossed) return;
    const size_t reserved = 2 * (size_t)crossed->pairs + 2;
    if (nextLine(b, crossedLine) + reserved <= b.size()) return;
    if (b.back() != '\n') b += b.back() == '\r' ? "\n" : "\r\n";
    const size_t reservationEnd = nextLine(b, crossedLine) + reserved;
    if (b.size() < reservationEnd) b += fillerLine(reservationEnd - b.size());
}

int32_t copyRaceFileIn(const char* source)
{
    // A file far larger than a race file is none: it is copied as it is, for
    // the readers to tell what they find.
    const long LAID_OUT_LIMIT = 16L << 20;
    FILE* from = std::fopen(source, "rb");
    if (!from) return 0;
    std::string bytes;
    static char block[65536];
    size_t n;
    while ((long)bytes.size() <= LAID_OUT_LIMIT && (n = std::fread(block, 1, sizeof block, from)) > 0)
        bytes.append(block, n);
    const bool read = std::ferror(from) == 0;
    std::fclose(from);
    if (!read) return 0;
    if ((long)bytes.size() > LAID_OUT_LIMIT) return copyFileWhole(source, RACE_FILE_PATH);
    layOutRaceFile(&bytes);
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, RACE_FILE_PATH, "wb");
    if (!file) return 0;
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        abandonWholeFileWrite(&w);
        return 0;
    }
    return finishWholeFileWrite(&w);
}
