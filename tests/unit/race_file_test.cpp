/*
 * Tests the race file module against a working file, COURSE, in a fresh temporary folder that has
 * a "Private" subfolder. The expected bytes are built here independently of the module: five
 * sections, each a header line followed by a fixed-size region of filler pairs with its data
 * written over the region's start. The writers are checked byte for byte. The readers are checked
 * on round trips and on damaged, cut, reordered, trimmed and out-of-range files. Each read opens
 * the file afresh, seeks its section with seekRaceFileSection and reads into buffers flanked by
 * guard bytes, so a write past a field shows. Message boxes are captured in messages, which many
 * tests expect to stay empty.
 */
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "files/race_file.h"
#include "race/rider_records.h"
#include "resources/texts.h"
#include "ui/message_box.h"
#include "test_support.h"

namespace {

// Section names spelled here as Windows-1252 bytes, independently of the module.
const char RESULTS[] = "Course1R\xE9sultatsCourse";
// The literal is split after each escape because "e" is a hex digit and would otherwise join the
// escape. The five names are 22, 24, 19, 20 and 19 bytes long for results, details, durations,
// options and points; the offsets below add these lengths.
const char DETAILS[] = "Course1Coordonn\xE9" "esCourse";
const char DURATIONS[] = "Course1Dur\xE9" "esCourse";
const char OPTIONS[] = "Course1OptionsCourse";
const char POINTS[] = "Course1PointsCourse";

// ---- a fresh data folder per test ----

class RaceFile : public TempFolderTest {
protected:
    // The subfolder is where COURSE lives. Without it the writers cannot make the file, as
    // DefaultFileNeedsThePrivateFolder shows by removing it.
    RaceFile() { withSubfolder("Private"); }
};

// ---- file bytes ----

const char COURSE[] = "Private/Course.mtcr";

// A region of K pairs "1" TAB and CR LF with the data (disk bytes) over its start.
std::string region(int32_t pairs, const std::string& data)
{
    std::string bytes;
    bytes.reserve(2 * pairs + 2);
    for (int32_t k = 0; k < pairs; ++k) bytes += "1\t";
    bytes += "\r\n";
    // Overwriting the start instead of inserting keeps the region at 2*pairs+2 bytes. For example,
    // 14 pairs give a 30-byte points region whether the data is 17 or 30 bytes. After 17 bytes the
    // filler resumes at byte 17, which is odd, so it resumes with the TAB of a pair.
    bytes.replace(0, data.size(), data);
    return bytes;
}

std::string section(const char* name, int32_t pairs, const std::string& data)
{
    // A section is CR LF, the name, TAB, CR LF, then its region. For the results this is 2 + 22 +
    // 3 + 1803412 = 1803439 bytes, the offset at which later tests find the sections behind the
    // results.
    return "\r\n" + std::string(name) + "\t\r\n" + region(pairs, data);
}

// One line per empty grid slot. Its fields are the name "(NA)", retired, passing count, laps,
// total, the lap time at the passing count, best lap, and the passings from index 0. The
// default-file test reads the 1500000000 back as EMPTY_SLOT_TIME_MS.
const std::string EMPTY_SLOT_LINE = "(NA)\t0\t0\t0\t1500000000\t0\t1500000000\t1500000000\t\r\n";

std::string defaultResultsData()
{
    std::string data;
    for (int i = 0; i < GRID_SLOTS; ++i) data += EMPTY_SLOT_LINE;
    // Twenty empty-slot lines, then the race name on a line of its own. "2" is the name emptyGrid
    // gives an empty grid.
    return data + "2\t\r\n";
}
// Default data of the four small sections, one line each with every value closed by a TAB. Details
// are five empty texts. Durations are mode, hours, minutes, laps and countdown. Options are
// ranking, minimum lap seconds and three rules. Points are first place, four gaps, the gap per
// place after fifth, and retired points.
const std::string DEFAULT_DETAILS = "\t\t\t\t\t\r\n";
const std::string DEFAULT_DURATIONS = "MODECOURSETemps\t0\t1\t1\t5\t\r\n";
const std::string DEFAULT_OPTIONS =
    "CLASSEMENTToursTemps\t2\tDEPARTSignalSonore\tFINTEMPSFaire2Tours\tFINTOURSignalSonore\t\r\n";
const std::string DEFAULT_POINTS = "20\t1\t1\t1\t1\t1\t1\t\r\n";

// The default file, with any section's data replaced and any section left out.
struct FileShape {
    // Each member is the data placed over its section's region. Setting withDurations to false
    // leaves the durations section out entirely, header included, which
    // MissingSectionIsReportedOnReadAndAppendedOnWrite needs.
    std::string results = defaultResultsData();
    std::string details = DEFAULT_DETAILS;
    std::string durations = DEFAULT_DURATIONS;
    std::string options = DEFAULT_OPTIONS;
    std::string points = DEFAULT_POINTS;
    bool withDurations = true;
};

std::string expectedFile(const FileShape& shape)
{
    // Sections come in the writers' order with 901705, 100, 20, 55 and 14 pairs. The default shape
    // comes to 1803439 + 231 + 66 + 137 + 54 = 1803927 bytes, the length a full file keeps through
    // in-place rewrites.
    return section(RESULTS, 901705, shape.results) + section(DETAILS, 100, shape.details) +
           (shape.withDurations ? section(DURATIONS, 20, shape.durations) : "") +
           section(OPTIONS, 55, shape.options) + section(POINTS, 14, shape.points);
}

// ---- records ----

struct Riders {
    RiderRecord riders[GRID_SLOTS];
    char raceName[RACE_NAME_WIDTH];
};

std::unique_ptr<Riders> emptyGrid()
{
    // The grid is built on the heap and handed out through unique_ptr. Names are set to "(NA)"
    // before resetRiderRecords because the reset values follow the name. An exact "(NA)" gets the
    // empty-slot times, while "(NA)x" in ResultsRoundTrip is stored with zeros.
    std::unique_ptr<Riders> grid(new Riders);
    clearRiderRecords(grid->riders);
    for (RiderRecord& r : grid->riders) std::strcpy(r.name, "(NA)");
    resetRiderRecords(grid->riders);
    // The whole race name is zeroed first, so the bytes after "2" are zero rather than leftovers
    // when the name is copied or compared whole.
    std::memset(grid->raceName, 0, sizeof grid->raceName);
    std::strcpy(grid->raceName, "2");
    return grid;
}

void writeDefaultFile()
{
    auto grid = emptyGrid();
    // Each of the five section writers reports in its own slot. The 9s make any slot the writer
    // leaves unset fail the check, which wants 1 from every slot.
    int32_t results[5] = {9, 9, 9, 9, 9};
    writeDefaultRaceFile(NULL, grid->riders, results);
    for (int k = 0; k < 5; ++k) ASSERT_EQ(1, results[k]) << "writer " << k;
}

// Opens the working file and positions it on a section; FAILs when missing.
struct OpenSection {
    // file stays null when COURSE cannot be opened, and found then stays false. first takes the
    // first byte of the section's region, or EOF when the header ends the file, and is passed to
    // the readers as their start.
    FILE* file = nullptr;
    int first = EOF;
    bool found = false;
    explicit OpenSection(const char* name)
    {
        // "r+" opens an existing file for reading and writing without truncating it, so this
        // helper does not create COURSE when it is absent.
        file = std::fopen(COURSE, "r+");
        if (file) found = seekRaceFileSection(file, name, &first) == 1;
    }
    ~OpenSection()
    {
        if (file) std::fclose(file);
    }
};

// Zeroed destinations of the results section, with guard bytes around them.
struct GuardedResults {
    // There are 64 guard bytes on each side of the riders and 16 around the race name. make()
    // zeroes everything and sets the guards to 0xA5. A reader writing past riders or raceName
    // changes a guard, and any record field it leaves alone reads as zero.
    unsigned char before[64];
    RiderRecord riders[GRID_SLOTS];
    unsigned char after[64];
    unsigned char beforeName[16];
    char raceName[RACE_NAME_WIDTH];
    unsigned char afterName[16];

    static std::unique_ptr<GuardedResults> make()
    {
        std::unique_ptr<GuardedResults> g(new GuardedResults);
        // Zeroing the whole block first gives every destination a known value.
        // HostileResultsSections relies on it to see that transponder and positions stay zero.
        std::memset(g.get(), 0, sizeof *g);
        std::memset(g->before, 0xA5, sizeof g->before);
        std::memset(g->after, 0xA5, sizeof g->after);
        std::memset(g->beforeName, 0xA5, sizeof g->beforeName);
        std::memset(g->afterName, 0xA5, sizeof g->afterName);
        return g;
    }
    bool intact() const
    {
        for (size_t i = 0; i < 64; ++i)
            if (before[i] != 0xA5 || after[i] != 0xA5) return false;
        for (size_t i = 0; i < 16; ++i)
            if (beforeName[i] != 0xA5 || afterName[i] != 0xA5) return false;
        return true;
    }
};

// A text field of N bytes between two 16-byte guards. intact() also requires the last byte to be
// zero, so a reader must keep a text to at most N-1 characters with the terminator inside the
// field.
template <int N>
struct GuardedText {
    unsigned char before[16];
    char text[N];
    unsigned char after[16];
    GuardedText()
    {
        std::memset(before, 0xA5, sizeof before);
        std::memset(text, 0, sizeof text);
        std::memset(after, 0xA5, sizeof after);
    }
    bool intact() const
    {
        for (int i = 0; i < 16; ++i)
            if (before[i] != 0xA5 || after[i] != 0xA5) return false;
        return text[N - 1] == 0;
    }
};

// Returns true for size 0. The tests use it to check untouched record tails and the rest of a
// title byte by byte.
bool allZero(const void* data, size_t size)
{
    const unsigned char* bytes = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i)
        if (bytes[i] != 0) return false;
    return true;
}

struct DetailsRead {
    GuardedText<CHAMPIONSHIP_WIDTH> championship;
    GuardedText<CIRCUIT_WIDTH> circuit;
    GuardedText<RACE_DATE_WIDTH> raceDate;
    GuardedText<RACE_DIRECTOR_WIDTH> raceDirector;
    GuardedText<ORGANISING_CLUB_WIDTH> organisingClub;
    // status starts at -1, so a section that is not found, where no reader runs, shows as neither
    // 1 nor 0.
    int32_t status = -1;
    bool intact() const
    {
        return championship.intact() && circuit.intact() && raceDate.intact() &&
               raceDirector.intact() && organisingClub.intact();
    }
};

DetailsRead readDetails()
{
    DetailsRead d;
    // Each call opens and seeks afresh, and the file is closed when s goes out of scope, so a call
    // sees whatever the last writer left. A missing section adds a failure and returns status -1.
    OpenSection s(DETAILS);
    EXPECT_TRUE(s.found);
    if (s.found)
        d.status = readDetailsSection(s.file, s.first, d.championship.text, d.circuit.text,
                                      d.raceDate.text, d.raceDirector.text,
                                      d.organisingClub.text);
    return d;
}

struct DurationsRead {
    GuardedText<RACE_MODE_WIDTH> raceMode;
    int32_t hours = 0, minutes = 0, laps = 0, countdown = 0;
    int32_t status = -1;
};

DurationsRead readDurations()
{
    DurationsRead d;
    OpenSection s(DURATIONS);
    EXPECT_TRUE(s.found);
    if (s.found)
        d.status = readDurationsSection(s.file, s.first, d.raceMode.text, &d.hours, &d.minutes,
                                        &d.laps, &d.countdown);
    return d;
}

struct OptionsRead {
    GuardedText<RANKING_WIDTH> ranking;
    int32_t minLapSeconds = 0;
    GuardedText<START_RULE_WIDTH> startRule;
    GuardedText<END_RULE_TIME_WIDTH> endRuleTime;
    GuardedText<END_RULE_LAPS_WIDTH> endRuleLaps;
    int32_t status = -1;
    bool intact() const
    {
        return ranking.intact() && startRule.intact() && endRuleTime.intact() &&
               endRuleLaps.intact();
    }
};

OptionsRead readOptions()
{
    OptionsRead d;
    OpenSection s(OPTIONS);
    EXPECT_TRUE(s.found);
    if (s.found)
        d.status = readOptionsSection(s.file, s.first, d.ranking.text, &d.minLapSeconds,
                                      d.startRule.text, d.endRuleTime.text, d.endRuleLaps.text);
    return d;
}

struct PointsRead {
    // The points start at zero, so the hostile cases can expect zeros for values that a reader
    // stops before reaching.
    RacePoints points = {0, 0, 0, 0, 0, 0, 0};
    int32_t status = -1;
};

PointsRead readPoints()
{
    PointsRead d;
    OpenSection s(POINTS);
    EXPECT_TRUE(s.found);
    RacePoints& p = d.points;
    if (s.found)
        d.status = readPointsSection(s.file, s.first, &p.firstPlacePoints, &p.gapFirstSecond,
                                     &p.gapSecondThird, &p.gapThirdFourth, &p.gapFourthFifth,
                                     &p.gapPerPlaceAfter5, &p.retiredPoints);
    return d;
}

// place: where the reader says the damage begins.
std::unique_ptr<GuardedResults> readResults(int32_t* status, int32_t* place = nullptr)
{
    auto g = GuardedResults::make();
    OpenSection s(RESULTS);
    EXPECT_TRUE(s.found);
    *status = -1;
    // damagedPlace stays -1 unless the reader sets it, so a missing section yields place -1 and
    // status -1 instead of a reader's result.
    int32_t damagedPlace = -1;
    if (s.found)
        *status = readResultsSectionAt(s.file, s.first, g->riders, g->raceName, &damagedPlace);
    if (place) *place = damagedPlace;
    return g;
}

void expectDurationNumbers(int32_t hours, int32_t minutes, int32_t laps, int32_t countdown,
                           const DurationsRead& got)
{
    EXPECT_EQ(hours, got.hours);
    EXPECT_EQ(minutes, got.minutes);
    EXPECT_EQ(laps, got.laps);
    EXPECT_EQ(countdown, got.countdown);
}

void expectPoints(const RacePoints& want, const RacePoints& got)
{
    EXPECT_EQ(want.firstPlacePoints, got.firstPlacePoints);
    EXPECT_EQ(want.gapFirstSecond, got.gapFirstSecond);
    EXPECT_EQ(want.gapSecondThird, got.gapSecondThird);
    EXPECT_EQ(want.gapThirdFourth, got.gapThirdFourth);
    EXPECT_EQ(want.gapFourthFifth, got.gapFourthFifth);
    EXPECT_EQ(want.gapPerPlaceAfter5, got.gapPerPlaceAfter5);
    EXPECT_EQ(want.retiredPoints, got.retiredPoints);
}

// ---- the default file ----

TEST_F(RaceFile, DefaultFileByteForByteAndReadBack)
{
    // The leftover bytes written first show that the writer replaces the whole file rather than
    // writing over its start.
    writeBytes(COURSE, "left over from the previous run\r\n");
    writeDefaultFile();
    EXPECT_TRUE(messages.empty());

    const std::string bytes = readBytes(COURSE);
    const std::string expected = expectedFile(FileShape());
    // 1803927 is the sum of the five section lengths worked out at expectedFile. On a mismatch,
    // the message gives the offset of the first differing byte instead of printing both
    // 1.8-million-byte strings.
    EXPECT_EQ(1803927u, bytes.size());
    ASSERT_EQ(expected.size(), bytes.size());
    EXPECT_TRUE(expected == bytes) << "first difference at "
                                   << std::mismatch(expected.begin(), expected.end(),
                                                    bytes.begin()).first - expected.begin();
    // The filler goes on after short data, with a TAB first after odd data.
    const size_t detailsRegion = bytes.find(std::string(DETAILS) + "\t\r\n") + 24 + 3;
    // +24+3 skips the 24-byte details name and its TAB CR LF. The details data is seven bytes, so
    // region byte 7 is odd and holds a filler pair's TAB. The data "\t\t\t\t\t\r\n" is therefore
    // followed by "\t1\t1".
    EXPECT_EQ("\t\t\t\t\t\r\n\t1\t1", bytes.substr(detailsRegion, 11));
    const size_t pointsRegion = bytes.find(std::string(POINTS) + "\t\r\n") + 19 + 3;
    // The points data "20\t1\t1\t1\t1\t1\t1\t\r\n" is 17 bytes. Bytes 13 to 16 are "1\t\r\n", and
    // the filler resumes at odd byte 17 with a TAB, then "1", then TAB.
    EXPECT_EQ("1\t\r\n\t1\t", bytes.substr(pointsRegion + 13, 7));
    // The last region's filler ends with a "1" TAB pair followed by CR LF, so the file ends with
    // TAB CR LF.
    EXPECT_EQ("\t\r\n", bytes.substr(bytes.size() - 3));

    int32_t status;
    auto results = readResults(&status);
    EXPECT_EQ(1, status);
    EXPECT_TRUE(results->intact());
    for (const RiderRecord& r : results->riders) {
        EXPECT_STREQ("(NA)", r.name);
        EXPECT_EQ(0, r.retired);
        EXPECT_EQ(0, r.passingCount);
        EXPECT_EQ(0, r.laps);
        EXPECT_EQ(EMPTY_SLOT_TIME_MS, r.totalMs);
        EXPECT_EQ(0, r.lapTimes[0]);
        EXPECT_EQ(EMPTY_SLOT_TIME_MS, r.bestLapMs);
        EXPECT_EQ(EMPTY_SLOT_TIME_MS, r.passingTimes[0]);
        EXPECT_EQ(0, r.passingTimes[1]);
    }
    RaceTitle title;
    // The title is filled with 0x55 before the name is copied in. This shows that deriveRaceTitle
    // sets displayTitle and international itself instead of finding them already right.
    std::memset(&title, 0x55, sizeof title);
    std::memcpy(title.raceName, results->raceName, sizeof title.raceName);
    deriveRaceTitle(title);
    EXPECT_STREQ("2", title.raceName);
    EXPECT_STREQ("2", title.displayTitle);
    EXPECT_EQ(0, title.international);

    RaceTitle defaultTitle;
    RaceDurations defaultDurations;
    RaceOptions defaultOptions;
    RaceDetails defaultDetails;
    RacePoints defaultPoints;
    // The in-memory defaults are built without the file. The values read back are checked against
    // them as well as against the literals, so file and memory defaults must agree.
    setDefaultRace(defaultTitle, defaultDurations, defaultOptions);
    setDefaultDetails(defaultDetails);
    setDefaultPoints(defaultPoints);

    DetailsRead details = readDetails();
    EXPECT_EQ(1, details.status);
    EXPECT_TRUE(details.intact());
    EXPECT_STREQ(defaultDetails.championship, details.championship.text);
    EXPECT_STREQ("", details.circuit.text);
    EXPECT_STREQ("", details.raceDate.text);
    EXPECT_STREQ("", details.raceDirector.text);
    EXPECT_STREQ(defaultDetails.organisingClub, details.organisingClub.text);

    DurationsRead durations = readDurations();
    EXPECT_EQ(1, durations.status);
    EXPECT_STREQ("MODECOURSETemps", durations.raceMode.text);
    EXPECT_STREQ(defaultDurations.raceMode, durations.raceMode.text);
    EXPECT_EQ(0, durations.hours);
    EXPECT_EQ(1, durations.minutes);
    EXPECT_EQ(1, durations.laps);
    EXPECT_EQ(5, durations.countdown);

    OptionsRead options = readOptions();
    EXPECT_EQ(1, options.status);
    EXPECT_STREQ("CLASSEMENTToursTemps", options.ranking.text);
    EXPECT_EQ(2, options.minLapSeconds);
    EXPECT_STREQ("DEPARTSignalSonore", options.startRule.text);
    EXPECT_STREQ("FINTEMPSFaire2Tours", options.endRuleTime.text);
    EXPECT_STREQ("FINTOURSignalSonore", options.endRuleLaps.text);
    EXPECT_STREQ(defaultOptions.endRuleLaps, options.endRuleLaps.text);

    PointsRead points = readPoints();
    EXPECT_EQ(1, points.status);
    expectPoints({20, 1, 1, 1, 1, 1, 1}, points.points);
    expectPoints(defaultPoints, points.points);
}

TEST_F(RaceFile, DefaultFileNeedsThePrivateFolder)
{
    // Without the folder the working file cannot be made. Every writer slot turns from 9 to 0, and
    // no message box is shown.
    ASSERT_TRUE(RemoveDirectoryA("Private"));
    auto grid = emptyGrid();
    int32_t results[5] = {9, 9, 9, 9, 9};
    writeDefaultRaceFile(NULL, grid->riders, results);
    for (int k = 0; k < 5; ++k) EXPECT_EQ(0, results[k]) << "writer " << k;
    EXPECT_TRUE(messages.empty());
}

// ---- round trips ----

TEST_F(RaceFile, ResultsRoundTrip)
{
    writeDefaultFile();
    auto grid = emptyGrid();
    RiderRecord* r = grid->riders;
    // Slot 1: three passings; slot 2: retired, no passing yet; slot 5: a full
    // table of passings; slot 20: negative times survive.
    std::strcpy(r[0].name, "Dupont Jean");
    // A name that merely starts with "(NA)" counts as a rider. Its stored line is
    // "(NA)x\t1\t0\t0\t0\t0\t0\t0" with zero times, not the empty-slot times.
    std::strcpy(r[1].name, "(NA)x");
    std::strcpy(r[4].name, "Mart\xEDnez");
    std::strcpy(r[19].name, "Zed");
    resetRiderRecords(grid->riders);
    r[0].passingCount = 3;
    r[0].laps = 3;
    r[0].passingTimes[1] = 61000;
    r[0].passingTimes[2] = 120500;
    r[0].passingTimes[3] = 181250;
    r[0].totalMs = 181250;
    r[0].lapTimes[3] = 60750;
    r[0].bestLapMs = 59500;
    r[1].retired = 1;
    // A passing count of MAX_PASSINGS - 1 uses every index of passingTimes from 0 up. This is the
    // largest count stored; MAX_PASSINGS itself is refused in DataLongerThanItsRegionIsRefused.
    r[4].passingCount = MAX_PASSINGS - 1;
    r[4].laps = 4999;
    for (int k = 0; k < MAX_PASSINGS; ++k) r[4].passingTimes[k] = 1000 * k + 7;
    r[4].lapTimes[MAX_PASSINGS - 1] = 1000;
    r[4].totalMs = 5000007;
    r[4].bestLapMs = 999;
    r[19].passingCount = 1;
    r[19].laps = 1;
    // Slot 20 stores a negative first passing and both 32-bit extremes. These must come back
    // unchanged, which rules out any clipping of stored times.
    r[19].passingTimes[0] = -2500;
    r[19].passingTimes[1] = INT_MAX;
    r[19].lapTimes[1] = INT_MIN;

    // The i_n_t_ prefix is stored as part of the race name. deriveRaceTitle strips it only for
    // display.
    ASSERT_EQ(1, writeResultsSection(NULL, grid->riders, "i_n_t_Rouen"));
    EXPECT_TRUE(messages.empty());

    // A rider with no passing stores exactly one passing time.
    const std::string bytes = readBytes(COURSE);
    // The region starts after the 22-byte name and TAB CR LF. Only the lap time at index
    // passingCount is stored, so Dupont's line has one lap time, 60750, and four passing times,
    // indices 0 to 3, for three passings.
    const size_t regionStart = bytes.find(std::string(RESULTS) + "\t\r\n") + 22 + 3;
    const std::string firstLines =
        "Dupont Jean\t0\t3\t3\t181250\t60750\t59500\t0\t61000\t120500\t181250\t\r\n"
        "(NA)x\t1\t0\t0\t0\t0\t0\t0\t\r\n" + EMPTY_SLOT_LINE;
    EXPECT_EQ(firstLines, bytes.substr(regionStart, firstLines.size()));
    // The race name is on its own line after the twenty rider lines, closed by TAB CR LF.
    EXPECT_NE(std::string::npos, bytes.find("\r\ni_n_t_Rouen\t\r\n"));
    // Sections behind are untouched.
    FileShape shape;
    // 2 + 22 + 3 + 1803412 = 1803439 is the full length of the results section, so this compares
    // every section behind it.
    EXPECT_EQ(expectedFile(shape).substr(2 + 22 + 3 + 1803412),
              bytes.substr(2 + 22 + 3 + 1803412));

    int32_t status;
    auto got = readResults(&status);
    EXPECT_EQ(1, status);
    EXPECT_TRUE(got->intact());
    for (int i = 0; i < GRID_SLOTS; ++i) {
        SCOPED_TRACE(i);
        const RiderRecord& want = r[i];
        const RiderRecord& read = got->riders[i];
        EXPECT_STREQ(want.name, read.name);
        EXPECT_EQ(want.retired, read.retired);
        EXPECT_EQ(want.passingCount, read.passingCount);
        EXPECT_EQ(want.laps, read.laps);
        EXPECT_EQ(want.totalMs, read.totalMs);
        EXPECT_EQ(want.bestLapMs, read.bestLapMs);
        // Only the lap time at the passing count is stored, so only that index can be compared.
        // The passings are compared from 0 to passingCount inclusive.
        EXPECT_EQ(want.lapTimes[want.passingCount], read.lapTimes[read.passingCount]);
        int wrong = 0;
        // Counting mismatches gives one failure line for a slot instead of one per passing, which
        // matters for slot 5's full table.
        for (int k = 0; k <= want.passingCount; ++k) wrong += want.passingTimes[k] != read.passingTimes[k];
        EXPECT_EQ(0, wrong);
    }

    RaceTitle title;
    std::memcpy(title.raceName, got->raceName, sizeof title.raceName);
    deriveRaceTitle(title);
    EXPECT_STREQ("i_n_t_Rouen", title.raceName);
    EXPECT_STREQ("Rouen", title.displayTitle);
    EXPECT_EQ(1, title.international);
}

TEST_F(RaceFile, RaceTitleFromStoredName)
{
    // The prefix must be exactly lowercase "i_n_t_". "i_n_tRouen" without its last underscore and
    // "I_N_T_Rouen" in capitals are shown whole and are not international. The prefix alone shows
    // an empty title. The last case keeps all 39 characters after the 6-byte prefix.
    struct Case {
        const char* stored;
        const char* shown;
        int32_t international;
    };
    const Case cases[] = {
        {"i_n_t_Rouen", "Rouen", 1},
        {"Rouen", "Rouen", 0},
        {"2", "2", 0},
        {"i_n_t_", "", 1},
        {"i_n_tRouen", "i_n_tRouen", 0},
        {"I_N_T_Rouen", "I_N_T_Rouen", 0},
        {"i_n_t_123456789012345678901234567890123456789", "123456789012345678901234567890123456789", 1},
    };
    for (const Case& c : cases) {
        RaceTitle title;
        std::memset(&title, 0x55, sizeof title);
        // The title is first set to 0x55 throughout, then the name is zeroed, so the stored name
        // is terminated. Anything deriveRaceTitle leaves behind in displayTitle then fails the
        // allZero check.
        std::memset(title.raceName, 0, sizeof title.raceName);
        std::strcpy(title.raceName, c.stored);
        deriveRaceTitle(title);
        EXPECT_STREQ(c.shown, title.displayTitle) << c.stored;
        EXPECT_EQ(c.international, title.international) << c.stored;
        // The rest of the shown title is zero.
        const size_t length = std::strlen(c.shown);
        EXPECT_TRUE(allZero(title.displayTitle + length, sizeof title.displayTitle - length))
            << c.stored;
    }
}

TEST_F(RaceFile, DetailsDurationsOptionsPointsRoundTrip)
{
    writeDefaultFile();
    // These are the first 1803439 bytes, the whole results section. None of the small-section
    // writes below may change them.
    const std::string resultsBefore = readBytes(COURSE).substr(0, 2 + 22 + 3 + 1803412);

    struct DetailsCase {
        const char* texts[5];
    };
    // The third case holds 39, 39, 19, 39 and 14 characters. These are the lengths
    // WritersCutTextsToTheirWidth gets back from 60-character texts, so they should survive
    // unchanged.
    const DetailsCase details[] = {
        {{"Championnat de Normandie", "Circuit des Roches", "12/05/2024", "M. Lef\xE8vre",
          "MC Rouen"}},
        {{"", "Circuit", "", "Directeur", ""}},
        {{"123456789012345678901234567890123456789", "223456789012345678901234567890123456789",
          "1234567890123456789", "323456789012345678901234567890123456789",
          "12345678901234"}},
    };
    for (const DetailsCase& c : details) {
        ASSERT_EQ(1, writeDetailsSection(NULL, c.texts[0], c.texts[1], c.texts[2], c.texts[3],
                                         c.texts[4]));
        DetailsRead d = readDetails();
        EXPECT_EQ(1, d.status);
        EXPECT_TRUE(d.intact());
        EXPECT_STREQ(c.texts[0], d.championship.text);
        EXPECT_STREQ(c.texts[1], d.circuit.text);
        EXPECT_STREQ(c.texts[2], d.raceDate.text);
        EXPECT_STREQ(c.texts[3], d.raceDirector.text);
        EXPECT_STREQ(c.texts[4], d.organisingClub.text);
    }

    // Hours 23, minutes 59, laps 4999 and countdown 3600 are the tops of the ranges found in
    // ValuesReadAreBroughtWithinTheirRanges, and laps 1 and zero countdown are the bottoms. All of
    // these read back unchanged.
    const RaceDurations durations[] = {
        {"MODECOURSETemps", 23, 59, 1, 3600},
        {"MODECOURSETours", 0, 0, 4999, 0},
        {"MODECOURSETemps", 0, 20, 12, 30},
    };
    for (const RaceDurations& c : durations) {
        ASSERT_EQ(1, writeDurationsSection(NULL, c.raceMode, c.durationHours, c.durationMinutes,
                                           c.laps, c.countdownSeconds));
        DurationsRead d = readDurations();
        EXPECT_EQ(1, d.status);
        EXPECT_TRUE(d.raceMode.intact());
        EXPECT_STREQ(c.raceMode, d.raceMode.text);
        EXPECT_EQ(c.durationHours, d.hours);
        EXPECT_EQ(c.durationMinutes, d.minutes);
        EXPECT_EQ(c.laps, d.laps);
        EXPECT_EQ(c.countdownSeconds, d.countdown);
    }

    // 999 is the largest minimum lap time kept. INT_MIN takes 11 characters and still fits the
    // 112-byte options region, but it is read back as 2, the smallest value kept.
    const RaceOptions options[] = {
        {"CLASSEMENTMeilleurTour", 999, "DEPARTPremiereVoiture", "FINTEMPSSignalSonore",
         "FINTOURFaireTousLesTours"},
        {"CLASSEMENTToursTemps", 2, "DEPARTSignalSonoreBis", "FINTEMPSFinirTour",
         "FINTOURFinirTour"},
        {"CLASSEMENTToursTemps", INT_MIN, "DEPARTDecale", "FINTEMPSFaire2Tours",
         "FINTOURSignalSonore"},
    };
    for (const RaceOptions& c : options) {
        ASSERT_EQ(1, writeOptionsSection(NULL, c.ranking, c.minLapSeconds, c.startRule,
                                         c.endRuleTime, c.endRuleLaps));
        OptionsRead d = readOptions();
        EXPECT_EQ(1, d.status);
        EXPECT_TRUE(d.intact());
        EXPECT_STREQ(c.ranking, d.ranking.text);
        // Any 32-bit number fits its region; it is read back within its range.
        EXPECT_EQ(c.minLapSeconds == INT_MIN ? 2 : c.minLapSeconds, d.minLapSeconds);
        EXPECT_STREQ(c.startRule, d.startRule.text);
        EXPECT_STREQ(c.endRuleTime, d.endRuleTime.text);
        EXPECT_STREQ(c.endRuleLaps, d.endRuleLaps.text);
    }

    // A retired score of -5 is written as given and read back as 0, the bottom of its range. 999
    // and 99 are the tops of the first-place and gap ranges.
    const struct {
        RacePoints written;
        RacePoints read;  // within the points' ranges
    } points[] = {
        {{999, 99, 99, 99, 99, 99, 999}, {999, 99, 99, 99, 99, 99, 999}},
        {{0, 0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0, 0}},
        {{25, 3, 2, 2, 1, 1, -5}, {25, 3, 2, 2, 1, 1, 0}},
    };
    for (const auto& c : points) {
        const RacePoints& w = c.written;
        ASSERT_EQ(1, writePointsSection(NULL, w.firstPlacePoints, w.gapFirstSecond,
                                        w.gapSecondThird, w.gapThirdFourth, w.gapFourthFifth,
                                        w.gapPerPlaceAfter5, w.retiredPoints));
        PointsRead d = readPoints();
        EXPECT_EQ(1, d.status);
        expectPoints(c.read, d.points);
    }

    // None of these touched the results section or the file's length.
    const std::string bytes = readBytes(COURSE);
    // The length stays 1803927 because each of these writers works inside its fixed region.
    EXPECT_EQ(1803927u, bytes.size());
    EXPECT_TRUE(resultsBefore == bytes.substr(0, resultsBefore.size()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RaceFile, WritersCutTextsToTheirWidth)
{
    writeDefaultFile();
    // 60 characters exceed every text field. The details writer keeps 39, 19 and 14 characters for
    // the championship, date and club.
    const std::string long60(60, 'L');
    ASSERT_EQ(1, writeDetailsSection(NULL, long60.c_str(), long60.c_str(), long60.c_str(),
                                     long60.c_str(), long60.c_str()));
    DetailsRead d = readDetails();
    EXPECT_EQ(1, d.status);
    EXPECT_EQ(std::string(39, 'L'), d.championship.text);
    EXPECT_EQ(std::string(19, 'L'), d.raceDate.text);
    EXPECT_EQ(std::string(14, 'L'), d.organisingClub.text);

    auto grid = emptyGrid();
    // The name is filled with 'N' to the end of its field, with no terminator. The writer still
    // stores 39 characters, and the 60-character race name is cut to 45.
    std::memset(grid->riders[3].name, 'N', sizeof grid->riders[3].name);  // no terminator
    ASSERT_EQ(1, writeResultsSection(NULL, grid->riders, long60.c_str()));
    int32_t status;
    auto got = readResults(&status);
    EXPECT_EQ(1, status);
    EXPECT_EQ(std::string(39, 'N'), got->riders[3].name);
    EXPECT_EQ(std::string(45, 'L'), got->raceName);
}

// ---- rewriting in place, missing sections ----

TEST_F(RaceFile, ShorterRewriteKeepsLengthAndLaterSections)
{
    writeDefaultFile();
    const std::string defaults = readBytes(COURSE);

    auto grid = emptyGrid();
    // Twenty riders with 301 passing times each make the results data much longer than the
    // default, yet the file's length stays the same.
    for (int i = 0; i < GRID_SLOTS; ++i) std::snprintf(grid->riders[i].name, 40, "Rider %d", i);
    resetRiderRecords(grid->riders);
    for (RiderRecord& r : grid->riders) {
        r.passingCount = 300;
        for (int k = 0; k <= 300; ++k) r.passingTimes[k] = 100000 + k;
    }
    ASSERT_EQ(1, writeResultsSection(NULL, grid->riders, "Long race"));
    const std::string longer = readBytes(COURSE);
    ASSERT_EQ(defaults.size(), longer.size());
    const size_t behind = 2 + 22 + 3 + 1803412;
    // behind is the end of the results section. Everything from there on must equal the default
    // file.
    EXPECT_TRUE(defaults.substr(behind) == longer.substr(behind));

    // Back to the defaults: the filler covers what the longer data left.
    auto empty = emptyGrid();
    // Writing the shorter default data again must restore the default file exactly. So the part of
    // the region that the longer data used is refilled with filler in step with its pairs.
    ASSERT_EQ(1, writeResultsSection(NULL, empty->riders, "2"));
    EXPECT_TRUE(defaults == readBytes(COURSE));

    // The same for a small section in the middle.
    ASSERT_EQ(1, writeDetailsSection(NULL, "Championnat", "Circuit", "Date", "Directeur", "Club"));
    // Writing "C" after longer texts must leave the same bytes as writing "C" into the default
    // file.
    ASSERT_EQ(1, writeDetailsSection(NULL, "C", "", "", "", ""));
    FileShape shape;
    shape.details = "C\t\t\t\t\t\r\n";
    EXPECT_TRUE(expectedFile(shape) == readBytes(COURSE));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RaceFile, MissingSectionIsReportedOnReadAndAppendedOnWrite)
{
    FileShape shape;
    shape.withDurations = false;
    const std::string withoutDurations = expectedFile(shape);
    writeBytes(COURSE, withoutDurations);

    FILE* file = std::fopen(COURSE, "r+");
    ASSERT_NE(nullptr, file);
    // name is zero-padded to SECTION_FIELD_SIZE so the whole buffer can be compared. field starts
    // as 0x55, so a match would have to be written into it.
    char name[SECTION_FIELD_SIZE] = {0};
    char field[SECTION_FIELD_SIZE];
    std::strcpy(name, DURATIONS);
    std::memset(field, 0x55, sizeof field);
    // findRaceFileSection returns EOF when it reaches the end without a match, and field then does
    // not hold the sought name.
    EXPECT_EQ(EOF, findRaceFileSection(file, field, name));
    EXPECT_NE(0, std::memcmp(name, field, sizeof name));
    int first = 0;
    // seekRaceFileSection reports a missing section as 0.
    EXPECT_EQ(0, seekRaceFileSection(file, DURATIONS, &first));
    // The others are still found, whatever their order.
    EXPECT_EQ(1, seekRaceFileSection(file, POINTS, &first));
    // POINTS lies behind DETAILS in the file but is sought first, after a failed search left the
    // file at its end, so each seek searches from the start. first is the region's first byte: '2'
    // for the points data, TAB for empty details.
    EXPECT_EQ('2', first);
    EXPECT_EQ(1, seekRaceFileSection(file, DETAILS, &first));
    EXPECT_EQ('\t', first);
    std::fclose(file);

    // The missing section is appended at the end, header and full 20-pair region, with no message.
    // The sections already there keep their bytes.
    ASSERT_EQ(1, writeDurationsSection(NULL, "MODECOURSETours", 0, 0, 12, 10));
    EXPECT_TRUE(messages.empty());
    const std::string bytes = readBytes(COURSE);
    EXPECT_TRUE(withoutDurations + section(DURATIONS, 20, "MODECOURSETours\t0\t0\t12\t10\t\r\n") ==
                bytes);
    DurationsRead d = readDurations();
    EXPECT_EQ(1, d.status);
    EXPECT_EQ(12, d.laps);
    PointsRead p = readPoints();
    EXPECT_EQ(1, p.status);
    expectPoints({20, 1, 1, 1, 1, 1, 1}, p.points);
}

TEST_F(RaceFile, HeaderWithoutRegionGetsOneBehindIt)
{
    // Cut off right after the header: the region goes after its line end,
    // which stays in place.
    const std::string cut = "\r\n" + std::string(POINTS) + "\t\r\n";
    writeBytes(COURSE, cut);
    // The 30-byte region(14, ...) is placed right after the header's CR LF, which stays where it
    // was.
    ASSERT_EQ(1, writePointsSection(NULL, 20, 1, 1, 1, 1, 1, 1));
    EXPECT_TRUE(cut + region(14, DEFAULT_POINTS) == readBytes(COURSE));
    EXPECT_TRUE(messages.empty());
}

TEST_F(RaceFile, FinderMatchesOnlyAWholeFirstField)
{
    // The first field of this line is the points name followed by 181 'x' before its TAB. It is
    // too long for the finder's buffer and must not match on its start.
    const std::string longLine = std::string(POINTS) + std::string(181, 'x') + "\t\r\n";
    struct Case {
        std::string content;
        bool found;
        int first;
    };
    // first is the byte after the header line, or EOF when the file ends there, and a name cut off
    // by the end of file still counts as found. The name must match in case, with no prefix,
    // leading blank or suffix. The header may end at its line end instead of a TAB.
    const Case cases[] = {
        {"\r\n" + std::string(POINTS) + "\t\r\n5\t", true, '5'},
        {"a\tb\r\n" + std::string(POINTS) + "\r\n7\t", true, '7'},  // field ends at the line end
        {"\r\n" + std::string(POINTS) + "\t\r\n", true, EOF},       // header is the last line
        {"\r\ncourse1PointsCourse\t\r\n5\t", false, EOF},
        {"\r\nCourse1PointsCourseX\t\r\n5\t", false, EOF},
        {"\r\n Course1PointsCourse\t\r\n5\t", false, EOF},
        {"1\t1\t1\t1\r\nDupont\t0\t3\r\n", false, EOF},  // filler and data lines
        {longLine + "9\t", false, EOF},                   // longer than the field buffer
        {"\r\n" + std::string(POINTS), true, EOF},        // cut off after the name
        {"", false, EOF},
    };
    for (const Case& c : cases) {
        writeBytes(COURSE, c.content);
        FILE* file = std::fopen(COURSE, "r+");
        ASSERT_NE(nullptr, file);
        int first = 0;
        EXPECT_EQ(c.found ? 1 : 0, seekRaceFileSection(file, POINTS, &first)) << c.content;
        EXPECT_EQ(c.first, first) << c.content;
        std::fclose(file);
    }
}

// ---- data that does not fit, headers that cannot be found ----

TEST_F(RaceFile, DataLongerThanItsRegionIsRefused)
{
    auto grid = emptyGrid();
    // There are 39 line feeds per text. In text mode each is written as CR LF, 78 bytes per text.
    // Three such texts plus the TABs and CR LF come to 241 bytes, over the 202-byte details
    // region.
    const std::string lineEnds(39, '\n');
    struct Case {
        const char* what;
        // A lambda converts to this plain function pointer only when it captures nothing. So the
        // grid and the line-end text come in as arguments.
        int32_t (*write)(const RiderRecord* riders, const std::string& text);
        int32_t expected;
        const char* sectionName;
        const char* data;  // when written: the whole region (an exact fit)
    };
    const Case cases[] = {
        {"durations, 42 bytes",
         [](const RiderRecord*, const std::string&) {
             // "MODECOURSETemps" is 15 bytes, four "\t12345" groups add 24, and "\t\r\n" adds 3,
             // giving 42. That equals the 20-pair region, 2 × 20 + 2, so it fits exactly. One more
             // digit in the next case makes 43 bytes, and that write is refused.
             return writeDurationsSection(NULL, "MODECOURSETemps", 12345, 12345, 12345, 12345);
         },
         1, DURATIONS, "MODECOURSETemps\t12345\t12345\t12345\t12345\t\r\n"},
        {"durations, 43 bytes",
         [](const RiderRecord*, const std::string&) {
             return writeDurationsSection(NULL, "MODECOURSETemps", 12345, 12345, 123456, 12345);
         },
         0, nullptr, nullptr},
        {"durations, 32-bit extremes",
         [](const RiderRecord*, const std::string&) {
             // Each INT_MIN takes 11 characters, so the line is 15 + 4 × 12 + 3 = 66 bytes, far
             // over 42.
             return writeDurationsSection(NULL, "MODECOURSETemps", INT_MIN, INT_MIN, INT_MIN,
                                          INT_MIN);
         },
         0, nullptr, nullptr},
        {"points, 30 bytes",
         [](const RiderRecord*, const std::string&) {
             // Seven "100" TAB groups make 28 bytes, plus CR LF gives exactly 30, the 14-pair
             // region. 1000 in first place in the next case makes 31 bytes.
             return writePointsSection(NULL, 100, 100, 100, 100, 100, 100, 100);
         },
         1, POINTS, "100\t100\t100\t100\t100\t100\t100\t\r\n"},
        {"points, 31 bytes",
         [](const RiderRecord*, const std::string&) {
             return writePointsSection(NULL, 1000, 100, 100, 100, 100, 100, 100);
         },
         0, nullptr, nullptr},
        {"details whose line ends take two bytes each",
         [](const RiderRecord*, const std::string& lineEnds) {
             return writeDetailsSection(NULL, lineEnds.c_str(), lineEnds.c_str(), "",
                                        lineEnds.c_str(), "");
         },
         0, nullptr, nullptr},
        {"results with a passing count beyond the arrays",
         [](const RiderRecord* riders, const std::string&) {
             // The copy has static storage, not stack storage. Only the seventh rider's count
             // changes: to MAX_PASSINGS here and to -1 in the next case. Both writes must be
             // refused with the file unchanged.
             static RiderRecord copy[GRID_SLOTS];
             std::memcpy(copy, riders, sizeof copy);
             copy[6].passingCount = MAX_PASSINGS;
             return writeResultsSection(NULL, copy, "2");
         },
         0, nullptr, nullptr},
        {"results with a negative passing count",
         [](const RiderRecord* riders, const std::string&) {
             static RiderRecord copy[GRID_SLOTS];
             std::memcpy(copy, riders, sizeof copy);
             copy[6].passingCount = -1;
             return writeResultsSection(NULL, copy, "2");
         },
         0, nullptr, nullptr},
    };
    writeDefaultFile();
    const std::string defaults = readBytes(COURSE);
    for (const Case& c : cases) {
        // Each case starts from the same default bytes. A refused write must leave them exactly as
        // they were, and an accepted one may change only its own section's data.
        writeBytes(COURSE, defaults);
        EXPECT_EQ(c.expected, c.write(grid->riders, lineEnds)) << c.what;
        const std::string bytes = readBytes(COURSE);
        if (c.expected == 0) {
            EXPECT_TRUE(defaults == bytes) << c.what;
            continue;
        }
        FileShape shape;
        // Section names are compared as pointers. This works because the cases point at these same
        // arrays.
        if (c.sectionName == DURATIONS) shape.durations = c.data;
        if (c.sectionName == POINTS) shape.points = c.data;
        EXPECT_TRUE(expectedFile(shape) == bytes) << c.what;
    }
    EXPECT_TRUE(messages.empty());
}

// One row per section writer. A row holds the section name, its region's pair count, the message
// shown when the header still cannot be found after appending, and a call that writes
// default-sized data for the given owner.
struct WriterCase {
    const char* name;
    int32_t pairs;
    TextId missingText;
    int32_t (*write)(HWND owner);
};

int32_t writeEmptyResults(HWND owner)
{
    // Built on the first call and kept for later calls; the writers table refers to this function
    // for the results writer.
    static std::unique_ptr<Riders> grid;
    if (!grid) grid = emptyGrid();
    return writeResultsSection(owner, grid->riders, "2");
}

const WriterCase writers[] = {
    {RESULTS, 901705, TXT_ERR_RESULTS_SECTION_MISSING, writeEmptyResults},
    {DETAILS, 100, TXT_ERR_DETAILS_SECTION_MISSING,
     [](HWND owner) { return writeDetailsSection(owner, "", "", "", "", ""); }},
    {DURATIONS, 20, TXT_ERR_DURATIONS_SECTION_MISSING,
     [](HWND owner) { return writeDurationsSection(owner, "MODECOURSETemps", 0, 1, 1, 5); }},
    {OPTIONS, 55, TXT_ERR_OPTIONS_SECTION_MISSING,
     [](HWND owner) {
         return writeOptionsSection(owner, "CLASSEMENTToursTemps", 2, "DEPARTSignalSonore",
                                    "FINTEMPSFaire2Tours", "FINTOURSignalSonore");
     }},
    {POINTS, 14, TXT_ERR_POINTS_SECTION_MISSING,
     [](HWND owner) { return writePointsSection(owner, 20, 1, 1, 1, 1, 1, 1); }},
};

TEST_F(RaceFile, HeaderStillMissingAfterAppendShowsItsMessage)
{
    // Text-mode reading stops at a Ctrl-Z, so a header appended behind one
    // cannot be found again.
    const std::string damaged = "\x1A\r\nrest\r\n";
    // Any non-null handle value serves as the owner. The test only checks that this value reaches
    // the message box.
    HWND owner = (HWND)(INT_PTR)0x1234;
    for (const WriterCase& w : writers) {
        writeBytes(COURSE, damaged);
        messages.clear();
        EXPECT_EQ(0, w.write(owner)) << w.name;
        // messages is cleared before each writer, so each failed write must show exactly one box,
        // with the OK button and the error caption.
        ASSERT_EQ(1u, messages.size()) << w.name;
        EXPECT_EQ(owner, messages[0].owner);
        EXPECT_EQ(tx(w.missingText), messages[0].text);
        EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
        EXPECT_EQ((UINT)MB_OK, messages[0].type);
        // Nothing of the failed write reaches the file.
        EXPECT_TRUE(damaged == readBytes(COURSE)) << w.name;
    }
}

TEST_F(RaceFile, WritersWithoutAFileReturnZeroSilently)
{
    for (const WriterCase& w : writers) {
        EXPECT_EQ(0, w.write(NULL)) << w.name;
        // INVALID_FILE_ATTRIBUTES shows that the writer did not create COURSE when it was absent.
        EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(COURSE));
    }
    EXPECT_TRUE(messages.empty());
}

// A race saved from the heat in memory while the working race file cannot
// take it: the same bytes as the results commit followed by a copy, the
// working race file untouched; nothing written when it cannot be made.
TEST_F(RaceFile, RaceFileWithResultsIsTheCommitAndTheCopyInOne)
{
    writeDefaultFile();
    ASSERT_EQ(1, writeDetailsSection(NULL, "Coupe", "Ernee", "12/05", "M. Roux", "MC"));
    static RiderRecord heat[GRID_SLOTS];
    std::memset(heat, 0, sizeof heat);
    // The heat is zeroed and given "(NA)" names without a reset, so its empty slots hold zero
    // times. Slot 2 holds two passings.
    for (RiderRecord& r : heat) std::strcpy(r.name, "(NA)");
    std::strcpy(heat[1].name, "Alpha");
    heat[1].passingCount = heat[1].laps = 2;
    heat[1].passingTimes[1] = 61000;
    heat[1].passingTimes[2] = heat[1].totalMs = 120500;
    heat[1].lapTimes[2] = 59500;
    heat[1].bestLapMs = 59500;
    const std::string older = readBytes(COURSE);
    CreateDirectoryA("Stick", NULL);

    writeBytes("Stick\\Heat.mtcr", "an older save");
    // The save is written over "an older save" while COURSE keeps its bytes. Committing the same
    // results to COURSE afterwards must give exactly the saved file.
    EXPECT_EQ(1, writeRaceFileWithResults(NULL, "Stick\\Heat.mtcr", heat, "Finale"));
    EXPECT_TRUE(older == readBytes(COURSE));
    ASSERT_EQ(1, writeResultsSection(NULL, heat, "Finale"));
    EXPECT_TRUE(readBytes(COURSE) == readBytes("Stick\\Heat.mtcr"));
    EXPECT_TRUE(messages.empty());

    // Results that cannot be stored, a folder that is not there, no working
    // race file: nothing written, the older save kept.
    const std::string saved = readBytes("Stick\\Heat.mtcr");
    heat[1].passingCount = MAX_PASSINGS;
    // MAX_PASSINGS passings cannot be stored, so this save fails. The count is put back to 2
    // before the next two failing cases, so those fail only on the folder and on the missing
    // working file.
    EXPECT_EQ(0, writeRaceFileWithResults(NULL, "Stick\\Heat.mtcr", heat, "Finale"));
    heat[1].passingCount = 2;
    EXPECT_EQ(0, writeRaceFileWithResults(NULL, "Gone\\Heat.mtcr", heat, "Finale"));
    DeleteFileA(COURSE);
    EXPECT_EQ(0, writeRaceFileWithResults(NULL, "Stick\\Heat.mtcr", heat, "Finale"));
    EXPECT_TRUE(saved == readBytes("Stick\\Heat.mtcr"));
    WIN32_FIND_DATAA found;
    // Counting the folder's entries shows that a failed save leaves no extra file behind.
    HANDLE find = FindFirstFileA("Stick\\*", &found);
    int entries = 0;
    if (find != INVALID_HANDLE_VALUE) {
        do ++entries;
        while (FindNextFileA(find, &found));
        FindClose(find);
    }
    EXPECT_EQ(3, entries);  // ".", ".." and Heat.mtcr: no temporary left
    EXPECT_TRUE(messages.empty());
}

// ---- a race file laid out by another program ----

// Load race's copy of a file whose layout another program changed: taken in
// laid out as the writers leave it, so that rewriting any section in place
// keeps every other one and every name where it was.
TEST_F(RaceFile, ForeignLayoutTakenInAsTheWritersLeaveIt)
{
    writeDefaultFile();
    ASSERT_EQ(1, writeDetailsSection(NULL, "Coupe", "Ernee", "12/05", "M. Roux", "MC"));
    ASSERT_EQ(1, writePointsSection(NULL, 25, 3, 2, 2, 1, 1, 0));
    auto grid = emptyGrid();
    std::strcpy(grid->riders[0].name, "Alpha Rider");
    std::strcpy(grid->riders[2].name, "Bravo Rider");
    resetRiderRecords(grid->riders);
    grid->riders[2].passingCount = grid->riders[2].laps = 1;
    grid->riders[2].passingTimes[1] = grid->riders[2].totalMs = 61000;
    ASSERT_EQ(1, writeResultsSection(NULL, grid->riders, "Rouen"));
    const std::string laidOut = readBytes(COURSE);

    // LF-only line ends make every line one byte shorter, so every section starts at a different
    // offset than in laidOut. Taking this file in must still give laidOut exactly.
    std::string withoutCr;
    for (char c : laidOut)
        if (c != '\r') withoutCr += c;
    std::string shortName = laidOut;
    // Replacing the 12-byte "Bravo Rider" TAB with the 6-byte "Bravo" TAB moves every later byte 6
    // places forward.
    shortName.replace(shortName.find("Bravo Rider\t"), 12, "Bravo\t");
    std::string shortDetails = laidOut;  // 40 bytes of its filler gone
    // The 40 bytes removed start 100 bytes past the details data's first byte, inside the details
    // filler, so the details region becomes shorter than 202 bytes.
    shortDetails.erase(shortDetails.find("Coupe\tErnee") + 100, 40);
    struct Case {
        const char* what;
        std::string bytes;
        const char* bravo;  // his name as the file gives it
    };
    const Case cases[] = {
        {"the program's own file", laidOut, "Bravo Rider"},
        {"line ends without CR", withoutCr, "Bravo Rider"},
        {"a name shortened by hand", shortName, "Bravo"},
        {"a details region shortened by hand", shortDetails, "Bravo Rider"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes("Chosen.mtcr", c.bytes);
        ASSERT_EQ(1, copyRaceFileIn("Chosen.mtcr"));
        // Taking the file in leaves the chosen file itself unchanged.
        EXPECT_TRUE(c.bytes == readBytes("Chosen.mtcr"));
        // Only the cases that differ in line ends alone must become laidOut exactly. The shortened
        // name stays "Bravo" in the working file.
        if (c.bytes == laidOut || c.bytes == withoutCr) {
            EXPECT_TRUE(laidOut == readBytes(COURSE));
        }
        // Each section rewritten in place, as the load and the dialogs do.
        int32_t status = 0;
        auto read = readResults(&status);
        ASSERT_EQ(1, status);
        EXPECT_STREQ(c.bravo, read->riders[2].name);
        // Results, details and durations are rewritten in place, as the load and the dialogs do.
        // Afterwards every other section must still read, and Alpha's name, Bravo's total and the
        // race name must be kept.
        ASSERT_EQ(1, writeResultsSection(NULL, read->riders, read->raceName));
        ASSERT_EQ(1, writeDetailsSection(NULL, "Coupe", "Ernee", "12/05", "M. Roux", "MC"));
        ASSERT_EQ(1, writeDurationsSection(NULL, "MODECOURSETemps", 0, 1, 1, 5));
        read = readResults(&status);
        EXPECT_EQ(1, status);
        EXPECT_STREQ("Alpha Rider", read->riders[0].name);
        EXPECT_STREQ(c.bravo, read->riders[2].name);
        EXPECT_EQ(61000, read->riders[2].totalMs);
        EXPECT_STREQ("Rouen", read->raceName);
        const DetailsRead d = readDetails();
        EXPECT_EQ(1, d.status);
        EXPECT_STREQ("MC", d.organisingClub.text);
        EXPECT_EQ(1, readDurations().status);
        EXPECT_EQ(1, readOptions().status);
        const PointsRead p = readPoints();
        EXPECT_EQ(1, p.status);
        expectPoints({25, 3, 2, 2, 1, 1, 0}, p.points);
        // For the program's own file, rewriting the same values gives back the same bytes.
        if (c.bytes == laidOut) {
            EXPECT_TRUE(laidOut == readBytes(COURSE));
        }
    }
    // A missing chosen file returns 0 and shows no message.
    EXPECT_EQ(0, copyRaceFileIn("Absent.mtcr"));
    EXPECT_TRUE(messages.empty());
}


// Foreign layouts the writers would run over: each section in turn rewritten
// in place (and a missing one appended) leaves every other one readable.
TEST_F(RaceFile, ForeignLayoutKeepsEverySectionThroughEachWrite)
{
    auto grid = emptyGrid();
    std::strcpy(grid->riders[2].name, "Bravo Rider");
    std::string resultsData;
    for (int i = 0; i < GRID_SLOTS; ++i)
        resultsData += i == 2 ? "Bravo Rider" + EMPTY_SLOT_LINE.substr(4) : EMPTY_SLOT_LINE;
    resultsData += "2\t\r\n";
    const std::string results = section(RESULTS, 901705, resultsData);
    const std::string details = section(DETAILS, 100, DEFAULT_DETAILS);
    const std::string durations = section(DURATIONS, 20, DEFAULT_DURATIONS);
    const std::string options = section(OPTIONS, 55, DEFAULT_OPTIONS);
    const std::string points = section(POINTS, 14, DEFAULT_POINTS);
    const std::string optionsHeader = "\r\n" + std::string(OPTIONS) + "\t\r\n";
    // cut drops the last line's CR LF, so the file ends right after the options data's final TAB.
    const std::string cut = DEFAULT_OPTIONS.substr(0, DEFAULT_OPTIONS.size() - 2);
    struct Case {
        const char* what;
        std::string bytes;
    };
    // The first two cases end with the options data, with no filler and no points section. The
    // third gives details no filler and puts three NULs between the durations name and its TAB.
    // The fourth starts with points data without filler and puts that section before the results.
    const Case cases[] = {
        {"the last section cut short, the points missing",
         results + details + durations + optionsHeader + DEFAULT_OPTIONS},
        {"the same, its last line without line end", results + details + durations + optionsHeader + cut},
        {"NULs after a header's name",
         results + "\r\n" + DETAILS + "\t\r\n" + DEFAULT_DETAILS + "\r\n" + DURATIONS +
             std::string(3, '\0') + "\t\r\n" + region(20, DEFAULT_DURATIONS) + options + points},
        {"sections in another order, one cut short",
         "\r\n" + std::string(POINTS) + "\t\r\n" + DEFAULT_POINTS + results + details + durations + options},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes("Chosen.mtcr", c.bytes);
        ASSERT_EQ(1, copyRaceFileIn("Chosen.mtcr"));
        int32_t status = 0;
        readResults(&status);
        EXPECT_EQ(1, status);
        EXPECT_EQ(1, readDurations().status);
        // In the first two cases the points section is missing, so this write appends it. The
        // following writes rewrite the other sections in place, with the durations checked between
        // them.
        ASSERT_EQ(1, writePointsSection(NULL, 25, 3, 2, 2, 1, 1, 0));
        ASSERT_EQ(1, writeOptionsSection(NULL, "CLASSEMENTToursTemps", 3, "DEPARTSignalSonore",
                                         "FINTEMPSFaire2Tours", "FINTOURSignalSonore"));
        ASSERT_EQ(1, writeDetailsSection(NULL, "Coupe", "Ernee", "12/05", "M. Roux", "MC"));
        EXPECT_EQ(1, readDurations().status);
        ASSERT_EQ(1, writeDurationsSection(NULL, "MODECOURSETemps", 0, 7, 1, 5));
        ASSERT_EQ(1, writeResultsSection(NULL, grid->riders, "Rouen"));

        auto read = readResults(&status);
        EXPECT_EQ(1, status);
        EXPECT_STREQ("Bravo Rider", read->riders[2].name);
        EXPECT_STREQ("Rouen", read->raceName);
        const DetailsRead d = readDetails();
        EXPECT_EQ(1, d.status);
        EXPECT_STREQ("MC", d.organisingClub.text);
        const DurationsRead du = readDurations();
        EXPECT_EQ(1, du.status);
        // Minutes 7 and a minimum lap of 3 seconds differ from the defaults, so they show that the
        // last writes landed and were read back from the right places.
        EXPECT_EQ(7, du.minutes);
        const OptionsRead o = readOptions();
        EXPECT_EQ(1, o.status);
        EXPECT_EQ(3, o.minLapSeconds);
        EXPECT_STREQ("FINTOURSignalSonore", o.endRuleLaps.text);
        const PointsRead p = readPoints();
        EXPECT_EQ(1, p.status);
        expectPoints({25, 3, 2, 2, 1, 1, 0}, p.points);
    }
    EXPECT_TRUE(messages.empty());
}

// ---- hostile files ----

std::string standardRider(int i)
{
    // Rider i has 2 passings, 2 laps, total 120000+i, lap time 60000, best 59000+i, and passings
    // 0, 60000+i and 120000+i. For example, rider 7 gives
    // "Rider07\t0\t2\t2\t120007\t60000\t59007\t0\t60007\t120007\t".
    char line[128];
    std::snprintf(line, sizeof line, "Rider%02d\t0\t2\t2\t%d\t60000\t%d\t0\t%d\t%d\t\r\n", i,
                  120000 + i, 59000 + i, 60000 + i, 120000 + i);
    return line;
}

// Lines for riders from to to-1, in order, so standardRiders(0, 20) is a full well-formed grid.
std::string standardRiders(int from, int to)
{
    std::string lines;
    for (int i = from; i < to; ++i) lines += standardRider(i);
    return lines;
}

void expectStandardRider(const RiderRecord& r, int i)
{
    char name[16];
    std::snprintf(name, sizeof name, "Rider%02d", i);
    EXPECT_STREQ(name, r.name) << i;
    EXPECT_EQ(2, r.passingCount) << i;
    EXPECT_EQ(120000 + i, r.totalMs) << i;
    EXPECT_EQ(60000, r.lapTimes[2]) << i;
    EXPECT_EQ(59000 + i, r.bestLapMs) << i;
    EXPECT_EQ(120000 + i, r.passingTimes[2]) << i;
}

TEST_F(RaceFile, HostileResultsSections)
{
    const std::string header = "\r\n" + std::string(RESULTS) + "\t\r\n";
    const std::string name60(60, 'N'), name39(39, 'N'), name45(45, 'N');
    struct Case {
        const char* what;
        std::string body;
        int goodRiders;   // standard riders read before the damage
        const char* damagedName;  // name of the rider at the damage, if read
        const char* raceName;
        int32_t place;  // where the damage is told: a grid place, 21 the race name
    };
    // goodRiders is also the index of the damaged rider, so the damage is told at place goodRiders
    // + 1, e.g. place 6 for a 999999 count after five good riders. After a 60-character name the
    // reading goes on and the race name is read. A later bad count stops it, but the place told
    // stays 4, the first damage.
    const Case cases[] = {
        {"well formed", standardRiders(0, 20) + "Race\t\r\n1\t1\t", 20, nullptr, "Race",
         RESULTS_NOT_DAMAGED},
        // The riders after a name cut to its field are still read.
        {"60-character name",
         standardRiders(0, 3) + name60 + "\t0\t2\t2\t7\t8\t9\t1\t2\t3\t\r\n" +
             standardRiders(4, 20) + "Race\t\r\n",
         3, name39.c_str(), "Race", 4},
        {"60-character name, then a passing count 999999",
         standardRiders(0, 3) + name60 + "\t0\t2\t2\t7\t8\t9\t1\t2\t3\t\r\n" +
             standardRiders(4, 8) + "Huge\t0\t999999\t2\t7\t8\t9\t1\t2\t3\t\r\n" +
             standardRiders(9, 20) + "Race\t\r\n",
         3, name39.c_str(), "", 4},
        {"passing count 999999",
         standardRiders(0, 5) + "Huge\t0\t999999\t2\t7\t8\t9\t1\t2\t3\t\r\n" +
             standardRiders(6, 20) + "Race\t\r\n",
         5, "Huge", "", 6},
        {"passing count 5001",
         standardRiders(0, 5) + "Huge\t0\t5001\t2\t7\t8\t9\t1\t2\t3\t\r\n" +
             standardRiders(6, 20) + "Race\t\r\n",
         5, "Huge", "", 6},
        {"negative passing count",
         standardRiders(0, 5) + "Neg\t0\t-1\t2\t7\t8\t9\t\r\n" + standardRiders(6, 20) +
             "Race\t\r\n",
         5, "Neg", "", 6},
        {"11-digit total", standardRiders(0, 2) + "Big\t0\t0\t2\t12345678901\t8\t9\t1\t\r\n", 2,
         "Big", "", 3},
        {"letters for a number", standardRiders(0, 2) + "Abc\t0\t1\tabc\t7\t8\t9\t1\t2\t\r\n", 2,
         "Abc", "", 3},
        {"cut inside the passing times", standardRiders(0, 7) + "Cut\t0\t3\t3\t7\t8\t9\t1\t2", 7,
         "Cut", "", 8},
        {"cut inside a name", standardRiders(0, 9) + "Cu", 9, "Cu", "", 10},
        {"cut before the race name", standardRiders(0, 20), 20, nullptr, "",
         RESULTS_DAMAGED_AT_RACE_NAME},
        {"race name of 60 characters", standardRiders(0, 20) + name60 + "\t\r\n", 20, nullptr,
         name45.c_str(), RESULTS_DAMAGED_AT_RACE_NAME},
        {"header alone", "", 0, "", "", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(COURSE, header + c.body);
        int32_t status;
        int32_t place;
        auto got = readResults(&status, &place);
        // Only the well-formed body gives status 1. Every other case gives 0, together with the
        // place of the first damage.
        EXPECT_EQ(std::string(c.what) == "well formed" ? 1 : 0, status);
        EXPECT_EQ(c.place, place);
        EXPECT_TRUE(got->intact());
        for (int i = 0; i < c.goodRiders; ++i) expectStandardRider(got->riders[i], i);
        // The damaged rider's name is read: cut to 39 characters for 60, or empty when only the
        // header is there. His count ends within 0 to MAX_PASSINGS - 1 whatever the file held.
        if (c.damagedName) {
            const RiderRecord& r = got->riders[c.goodRiders];
            EXPECT_STREQ(c.damagedName, r.name);
            // The field right behind the name, and the arrays past a wrong
            // count, are left alone.
            EXPECT_TRUE(allZero(r.transponder, sizeof r.transponder));
            EXPECT_GE(r.passingCount, 0);
            EXPECT_LT(r.passingCount, MAX_PASSINGS);
            EXPECT_TRUE(allZero(r.positions, sizeof r.positions));
        }
        // The race name is read only when no damage stopped the reading before it. A 60-character
        // name is cut to 45 and told at RESULTS_DAMAGED_AT_RACE_NAME; a body cut before it leaves
        // it empty.
        EXPECT_STREQ(c.raceName, got->raceName);
    }

    // A rider after a damaged count is not read at all.
    writeBytes(COURSE, header + standardRiders(0, 5) +
                           "Huge\t0\t999999\t2\t7\t8\t9\t1\t2\t3\t\r\n" + standardRiders(6, 20) +
                           "Race\t\r\n");
    int32_t status;
    auto got = readResults(&status);
    // After a damaged count the reading stops. The damaged rider's count and lap times stay zero,
    // and the 14 records from slot 7 to slot 20 stay untouched zeros.
    EXPECT_EQ(0, got->riders[5].passingCount);
    EXPECT_TRUE(allZero(got->riders[5].lapTimes, sizeof got->riders[5].lapTimes));
    EXPECT_TRUE(allZero(&got->riders[6], sizeof(RiderRecord) * 14));
}

TEST_F(RaceFile, HostileSmallSections)
{
    const std::string long60(60, 'L');
    // What a 60-character text leaves in fields of 15 to 40 characters.
    const std::string l14(14, 'L'), l15(15, 'L'), l19(19, 'L'), l21(21, 'L'), l22(22, 'L'),
        l23(23, 'L'), l25(25, 'L'), l39(39, 'L');
    // Writes a file holding only one header and the given body, with no filler unless the body
    // carries it.
    auto file = [](const char* name, const std::string& body) {
        writeBytes(COURSE, "\r\n" + std::string(name) + "\t\r\n" + body);
    };

    struct DetailsCase {
        const char* what;
        std::string body;
        int32_t status;
        const char* texts[5];
    };
    // Only five TABs and a line end give status 1. A text that is too long is cut to 39, 14 or 19
    // characters and gives 0, but the texts after it are still read. A body cut short keeps what
    // it has and leaves the rest empty.
    const DetailsCase details[] = {
        {"five TABs", "\t\t\t\t\t\r\n1\t1\t1\t", 1, {"", "", "", "", ""}},
        {"long championship", long60 + "\tCirc\tDate\tDir\tClub\t\r\n", 0,
         {l39.c_str(), "Circ", "Date", "Dir", "Club"}},
        {"long club", "A\tB\tC\tD\t" + long60 + "\t\r\n", 0,
         {"A", "B", "C", "D", l14.c_str()}},
        {"long date", "A\tB\t" + long60 + "\tD\tE\t\r\n", 0,
         {"A", "B", l19.c_str(), "D", "E"}},
        {"cut short", "Champ\tCirc", 0, {"Champ", "Circ", "", "", ""}},
        {"header alone", "", 0, {"", "", "", "", ""}},
    };
    for (const DetailsCase& c : details) {
        SCOPED_TRACE(c.what);
        file(DETAILS, c.body);
        DetailsRead d = readDetails();
        EXPECT_EQ(c.status, d.status);
        EXPECT_TRUE(d.intact());
        EXPECT_STREQ(c.texts[0], d.championship.text);
        EXPECT_STREQ(c.texts[1], d.circuit.text);
        EXPECT_STREQ(c.texts[2], d.raceDate.text);
        EXPECT_STREQ(c.texts[3], d.raceDirector.text);
        EXPECT_STREQ(c.texts[4], d.organisingClub.text);
    }

    struct DurationsCase {
        const char* what;
        std::string body;
        int32_t status;
        const char* raceMode;
        int32_t hours, minutes, laps, countdown;
    };
    // An 11-digit number gives 0 and stops the reading. Hours that do not fit leave every number
    // 0, while a countdown that does not fit reads as 0 after the others. A 60-character mode is
    // cut to 15 characters and the numbers after it still read.
    const DurationsCase durations[] = {
        {"11-digit hours", "MODECOURSETemps\t12345678901\t5\t3\t10\t\r\n", 0,
         "MODECOURSETemps", 0, 0, 0, 0},
        {"11-digit countdown", "MODECOURSETemps\t1\t5\t3\t-12345678901\t\r\n", 0,
         "MODECOURSETemps", 1, 5, 3, 0},
        {"long mode", long60 + "\t1\t2\t3\t4\t\r\n", 0, l15.c_str(), 1, 2, 3, 4},
        {"cut short", "MODECOURSETours\t1\t", 0, "MODECOURSETours", 1, 0, 0, 0},
        {"no numbers", "MODECOURSETours\tx\t\r\n", 0, "MODECOURSETours", 0, 0, 0, 0},
        {"header alone", "", 0, "", 0, 0, 0, 0},
    };
    for (const DurationsCase& c : durations) {
        SCOPED_TRACE(c.what);
        file(DURATIONS, c.body);
        DurationsRead d = readDurations();
        EXPECT_EQ(c.status, d.status);
        EXPECT_TRUE(d.raceMode.intact());
        EXPECT_STREQ(c.raceMode, d.raceMode.text);
        expectDurationNumbers(c.hours, c.minutes, c.laps, c.countdown, d);
    }

    struct OptionsCase {
        const char* what;
        std::string body;
        int32_t status;
        const char* ranking;
        int32_t minLapSeconds;
        const char* startRule;
        const char* endRuleTime;
        const char* endRuleLaps;
    };
    // 60-character texts are cut to 23, 22, 21 and 25 characters while the number between them is
    // read. An 11-digit protection time reads as 0, and the rules after it stay empty.
    const OptionsCase options[] = {
        {"long texts", long60 + "\t3\t" + long60 + "\t" + long60 + "\t" + long60 + "\t\r\n", 0,
         l23.c_str(), 3, l22.c_str(), l21.c_str(), l25.c_str()},
        {"11-digit protection time", "CLASSEMENTToursTemps\t99999999999\tDEPARTDecale\t\r\n", 0,
         "CLASSEMENTToursTemps", 0, "", "", ""},
        {"cut short", "CLASSEMENTToursTemps\t2\tDEPARTDecale", 0,
         "CLASSEMENTToursTemps", 2, "DEPARTDecale", "", ""},
        {"header alone", "", 0, "", 0, "", "", ""},
    };
    for (const OptionsCase& c : options) {
        SCOPED_TRACE(c.what);
        file(OPTIONS, c.body);
        OptionsRead d = readOptions();
        EXPECT_EQ(c.status, d.status);
        EXPECT_TRUE(d.intact());
        EXPECT_STREQ(c.ranking, d.ranking.text);
        // Any 32-bit number fits its region; it is read back within its range.
        EXPECT_EQ(c.minLapSeconds == INT_MIN ? 2 : c.minLapSeconds, d.minLapSeconds);
        EXPECT_STREQ(c.startRule, d.startRule.text);
        EXPECT_STREQ(c.endRuleTime, d.endRuleTime.text);
        EXPECT_STREQ(c.endRuleLaps, d.endRuleLaps.text);
    }

    struct PointsCase {
        const char* what;
        std::string body;
        int32_t status;
        RacePoints read;
    };
    // A value one past 32 bits, even in first place, leaves every value 0. 32-bit extremes are
    // read whole, give status 1, and are brought to 999 and 0.
    const PointsCase points[] = {
        {"cut short", "20\t3\t", 0, {20, 3, 0, 0, 0, 0, 0}},
        {"11-digit value", "20\t3\t2\t12345678901\t1\t1\t1\t\r\n", 0, {20, 3, 2, 0, 0, 0, 0}},
        // Read whole, then brought within the points' ranges.
        {"32-bit extremes", "2147483647\t-2147483648\t0\t0\t0\t0\t0\t\r\n", 1,
         {999, 0, 0, 0, 0, 0, 0}},
        {"one past 32 bits", "2147483648\t1\t1\t1\t1\t1\t1\t\r\n", 0, {0, 0, 0, 0, 0, 0, 0}},
        {"header alone", "", 0, {0, 0, 0, 0, 0, 0, 0}},
    };
    for (const PointsCase& c : points) {
        SCOPED_TRACE(c.what);
        file(POINTS, c.body);
        PointsRead d = readPoints();
        EXPECT_EQ(c.status, d.status);
        expectPoints(c.read, d.points);
    }
}

// ---- a race file whose trailing blanks an editor removed ----

// The bytes as an editor that removes the blanks at the end of every line
// saves them: each line's last TAB goes, a line of TABs alone becomes empty.
std::string withoutTrailingBlanks(const std::string& bytes)
{
    // Lines are split at CR LF, and a final piece without CR LF gets none added. For example,
    // "1\t1\t\r\n\t\t\r\n" becomes "1\t1\r\n\r\n".
    std::string out;
    size_t line = 0;
    while (line < bytes.size()) {
        size_t end = bytes.find("\r\n", line);
        if (end == std::string::npos) end = bytes.size();
        size_t kept = end;
        while (kept > line && (bytes[kept - 1] == '\t' || bytes[kept - 1] == ' ')) --kept;
        out.append(bytes, line, kept - line);
        if (end < bytes.size()) out += "\r\n";
        // This steps two bytes past CR LF. When end is the string's size, the step moves past it
        // and ends the loop, so nothing more is appended.
        line = end + 2;
    }
    return out;
}

// The file read as the writers laid it out, whether Load race took it in or
// it stood as the working race file: the race name ends at its line end,
// the details' empty texts stay empty instead of taking the filler behind
// them; and it stays so through every section rewritten in place.
TEST_F(RaceFile, TrimmedFileReadsAsTheWritersLaidItOut)
{
    writeDefaultFile();
    const std::string defaults = readBytes(COURSE);
    auto grid = emptyGrid();
    std::strcpy(grid->riders[0].name, "Alpha Rider");
    resetRiderRecords(grid->riders);
    grid->riders[0].passingCount = grid->riders[0].laps = 1;
    grid->riders[0].passingTimes[1] = grid->riders[0].totalMs = 61000;
    ASSERT_EQ(1, writeResultsSection(NULL, grid->riders, "Rouen"));
    ASSERT_EQ(1, writeDetailsSection(NULL, "Coupe", "", "12/05", "", ""));
    ASSERT_EQ(1, writeOptionsSection(NULL, "CLASSEMENTMeilleurTour", 3, "DEPARTDecale",
                                     "FINTEMPSFinirTour", "FINTOURFaireTousLesTours"));
    ASSERT_EQ(1, writePointsSection(NULL, 25, 3, 2, 2, 1, 1, 0));
    const std::string race = readBytes(COURSE);
    // The trimmed race file, with every CR removed as well.
    std::string trimmedWithoutCr;
    for (char c : withoutTrailingBlanks(race))
        if (c != '\r') trimmedWithoutCr += c;

    struct Case {
        const char* what;
        std::string bytes;
        const char* raceName;
        const char* alpha;
        const char* details[5];
        const char* ranking;
        int32_t minLapSeconds;
        const char* endRuleLaps;
        RacePoints points;
    };
    // After trimming, the default race's details line is empty. The readers must not take the
    // filler pairs after it for texts.
    const Case cases[] = {
        {"the default race", withoutTrailingBlanks(defaults), "2", "(NA)", {"", "", "", "", ""},
         "CLASSEMENTToursTemps", 2, "FINTOURSignalSonore", {20, 1, 1, 1, 1, 1, 1}},
        {"a race", withoutTrailingBlanks(race), "Rouen", "Alpha Rider",
         {"Coupe", "", "12/05", "", ""}, "CLASSEMENTMeilleurTour", 3, "FINTOURFaireTousLesTours",
         {25, 3, 2, 2, 1, 1, 0}},
        {"a race, line ends without CR too", trimmedWithoutCr, "Rouen", "Alpha Rider",
         {"Coupe", "", "12/05", "", ""}, "CLASSEMENTMeilleurTour", 3, "FINTOURFaireTousLesTours",
         {25, 3, 2, 2, 1, 1, 0}},
    };
    // Checks every section against the case and returns the results, so the same riders and race
    // name can be written back.
    const auto expectRead = [](const Case& c) {
        int32_t status = 0;
        auto results = readResults(&status);
        EXPECT_EQ(1, status);
        EXPECT_STREQ(c.raceName, results->raceName);
        EXPECT_STREQ(c.alpha, results->riders[0].name);
        EXPECT_STREQ("(NA)", results->riders[19].name);
        const DetailsRead d = readDetails();
        EXPECT_EQ(1, d.status);
        EXPECT_STREQ(c.details[0], d.championship.text);
        EXPECT_STREQ(c.details[1], d.circuit.text);
        EXPECT_STREQ(c.details[2], d.raceDate.text);
        EXPECT_STREQ(c.details[3], d.raceDirector.text);
        EXPECT_STREQ(c.details[4], d.organisingClub.text);
        const DurationsRead du = readDurations();
        EXPECT_EQ(1, du.status);
        EXPECT_STREQ("MODECOURSETemps", du.raceMode.text);
        EXPECT_EQ(5, du.countdown);
        const OptionsRead o = readOptions();
        EXPECT_EQ(1, o.status);
        EXPECT_STREQ(c.ranking, o.ranking.text);
        EXPECT_EQ(c.minLapSeconds, o.minLapSeconds);
        EXPECT_STREQ(c.endRuleLaps, o.endRuleLaps.text);
        const PointsRead p = readPoints();
        EXPECT_EQ(1, p.status);
        expectPoints(c.points, p.points);
        return results;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Standing as the working race file.
        writeBytes(COURSE, c.bytes);
        expectRead(c);
        // Taken in by Load race, then every section rewritten as read.
        writeBytes("Chosen.mtcr", c.bytes);
        ASSERT_EQ(1, copyRaceFileIn("Chosen.mtcr"));
        auto results = expectRead(c);
        const DetailsRead d = readDetails();
        // Every section is rewritten with exactly what was read from it.
        ASSERT_EQ(1, writeResultsSection(NULL, results->riders, results->raceName));
        ASSERT_EQ(1, writeDetailsSection(NULL, d.championship.text, d.circuit.text,
                                         d.raceDate.text, d.raceDirector.text,
                                         d.organisingClub.text));
        ASSERT_EQ(1, writeDurationsSection(NULL, "MODECOURSETemps", 0, 1, 1, 5));
        expectRead(c);
        // The data right behind each header line, as its writer lays it out.
        const std::string saved = readBytes(COURSE);
        // Finds the header by CR LF and its name, then takes size bytes after the end of the
        // header line. That is the data as its writer placed it, with the trimmed TABs and CR LF
        // restored.
        const auto dataOf = [&saved](const char* name, size_t size) {
            const size_t header = saved.find(std::string("\r\n") + name);
            return saved.substr(saved.find('\n', header + 2) + 1, size);
        };
        const std::string details = std::string(c.details[0]) + "\t" + c.details[1] + "\t" +
                                    c.details[2] + "\t" + c.details[3] + "\t" + c.details[4] +
                                    "\t\r\n";
        EXPECT_EQ(details, dataOf(DETAILS, details.size()));
        EXPECT_EQ(DEFAULT_DURATIONS, dataOf(DURATIONS, DEFAULT_DURATIONS.size()));
        // The race name line is rewritten with its TAB and CR LF restored.
        EXPECT_NE(std::string::npos, saved.find("\r\n" + std::string(c.raceName) + "\t\r\n"));
    }
    EXPECT_TRUE(messages.empty());
}

// Each line of a section read from itself alone: a line that ends before its
// values is damaged (a rider without his numbers, a mode or ranking alone),
// and the texts after a line end are empty, never those of the next line.
TEST_F(RaceFile, NoValueIsReadAcrossALineEnd)
{
    const std::string header = "\r\n" + std::string(RESULTS) + "\t\r\n";
    // A rider line with a name and no values is damaged at place 5. The next rider is not read, so
    // slot 6's name stays empty.
    writeBytes(COURSE, header + standardRiders(0, 4) + "Lone Name\r\n" + standardRiders(5, 20) +
                           "Race\t\r\n1\t1\t");
    int32_t status = 0;
    int32_t place = 0;
    auto got = readResults(&status, &place);
    EXPECT_EQ(0, status);
    EXPECT_EQ(5, place);
    EXPECT_STREQ("Lone Name", got->riders[4].name);
    EXPECT_STREQ("", got->riders[5].name);

    // Values beyond a rider's passings: skipped, the line told as damaged,
    // the riders after it read.
    writeBytes(COURSE, header + standardRiders(0, 4) + "Extra\t0\t0\t0\t0\t0\t0\t0\t77\t88\t\r\n" +
                           standardRiders(5, 20) + "Race\t\r\n1\t1\t");
    // A passing count of 0 means one passing time, so 77 and 88 are extra. The damage is told at
    // place 5, yet slots 6 to 20 and the race name are read.
    got = readResults(&status, &place);
    EXPECT_EQ(0, status);
    EXPECT_EQ(5, place);
    EXPECT_STREQ("Extra", got->riders[4].name);
    for (int i = 5; i < 20; ++i) expectStandardRider(got->riders[i], i);
    EXPECT_STREQ("Race", got->raceName);

    const auto file = [](const char* name, const std::string& body) {
        // A filler line follows each body, so a reader that ran past the line end would find
        // numbers there.
        writeBytes(COURSE, "\r\n" + std::string(name) + "\t\r\n" + body + "\r\n1\t1\t1\t1\t1\t1\t1\t1\t\r\n");
    };
    // A mode alone gives status 0, and no hours are taken from the filler line.
    file(DURATIONS, "MODECOURSETours");
    DurationsRead du = readDurations();
    EXPECT_EQ(0, du.status);
    EXPECT_EQ(0, du.hours);
    // Minutes 5 is read, laps are not taken from the next line, and the missing values make the
    // status 0.
    file(DURATIONS, "MODECOURSETours\t0\t5");
    du = readDurations();
    EXPECT_EQ(0, du.status);
    EXPECT_EQ(5, du.minutes);
    EXPECT_EQ(0, du.laps);
    // A ranking alone gives 0, as its minimum lap time is missing.
    file(OPTIONS, "CLASSEMENTToursTemps");
    EXPECT_EQ(0, readOptions().status);
    // Options accept an empty rule and a line that ends before the last rules, with status 1. The
    // rules past the line end are empty, not taken from the filler.
    file(OPTIONS, "CLASSEMENTToursTemps\t3\t\tFINTEMPSFinirTour");
    OptionsRead o = readOptions();
    EXPECT_EQ(1, o.status);
    EXPECT_STREQ("", o.startRule.text);
    EXPECT_STREQ("FINTEMPSFinirTour", o.endRuleTime.text);
    EXPECT_STREQ("", o.endRuleLaps.text);
    // An empty ranking followed by the number still gives status 1, with the rules empty.
    file(OPTIONS, "\t3");
    o = readOptions();
    EXPECT_EQ(1, o.status);
    EXPECT_EQ(3, o.minLapSeconds);
    EXPECT_STREQ("", o.startRule.text);
    // Points cut after two values give status 0; the two values read are kept and the rest stay 0.
    file(POINTS, "20\t3");
    const PointsRead p = readPoints();
    EXPECT_EQ(0, p.status);
    expectPoints({20, 3, 0, 0, 0, 0, 0}, p.points);
}

// ---- values out of their range ----

// Numbers no dialog lets through, as a file from an earlier version, another
// program or a hand edit holds them: each brought within its field's range,
// the one its dialog keeps.
TEST_F(RaceFile, ValuesReadAreBroughtWithinTheirRanges)
{
    // Each line given is followed by its closing TAB CR LF, then a filler line.
    const auto file = [](const char* name, const std::string& body) {
        writeBytes(COURSE, "\r\n" + std::string(name) + "\t\r\n" + body + "\t\r\n1\t1\t1\t\r\n");
    };
    struct DurationsCase {
        std::string line;
        int32_t hours, minutes, laps, countdown;
    };
    // Hours are kept within 0 to 23, minutes 0 to 59, laps 1 to 4999 and countdown 0 to 3600. For
    // example, 597 hours become 23, -2 laps become 1 and 2147483647 seconds become 3600. Both
    // modes are treated alike, and values already in range are kept.
    const DurationsCase durations[] = {
        {"MODECOURSETemps\t597\t-5\t-2\t2147483647", 23, 0, 1, 3600},
        {"MODECOURSETemps\t-1\t75\t5000\t-5", 0, 59, 4999, 0},
        {"MODECOURSETours\t24\t60\t0\t3601", 23, 59, 1, 3600},
        {"MODECOURSETours\t-2147483648\t2147483647\t-2147483648\t-1", 0, 59, 1, 0},
        {"MODECOURSETours\t23\t59\t4999\t3600", 23, 59, 4999, 3600},
        {"MODECOURSETemps\t0\t0\t1\t0", 0, 0, 1, 0},
    };
    for (const DurationsCase& c : durations) {
        SCOPED_TRACE(c.line);
        file(DURATIONS, c.line);
        const DurationsRead d = readDurations();
        EXPECT_EQ(1, d.status);
        expectDurationNumbers(c.hours, c.minutes, c.laps, c.countdown, d);
    }

    // The minimum lap time is kept within 2 to 999. -5, 0 and 1 become 2; 1000 and 2147483647
    // become 999.
    const struct {
        const char* read;
        int32_t kept;
    } protections[] = {{"-5", 2}, {"0", 2}, {"1", 2}, {"2", 2}, {"999", 999},
                       {"1000", 999}, {"2147483647", 999}, {"-2147483648", 2}};
    for (const auto& c : protections) {
        SCOPED_TRACE(c.read);
        file(OPTIONS, std::string("CLASSEMENTToursTemps\t") + c.read +
                          "\tDEPARTSignalSonore\tFINTEMPSFinirTour\tFINTOURSignalSonore");
        const OptionsRead o = readOptions();
        EXPECT_EQ(1, o.status);
        EXPECT_EQ(c.kept, o.minLapSeconds);
        EXPECT_STREQ("DEPARTSignalSonore", o.startRule.text);
    }

    struct PointsCase {
        std::string line;
        RacePoints kept;
    };
    // First-place and retired points are kept within 0 to 999, and the five gaps within 0 to 99.
    // -1 and -5 become 0, 100 becomes 99, and 1000 becomes 999.
    const PointsCase points[] = {
        {"-1\t-5\t100\t99\t0\t7\t1000", {0, 0, 99, 99, 0, 7, 999}},
        {"999\t99\t99\t99\t99\t99\t999", {999, 99, 99, 99, 99, 99, 999}},
        {"2147483647\t-2147483648\t0\t0\t0\t0\t-1", {999, 0, 0, 0, 0, 0, 0}},
    };
    for (const PointsCase& c : points) {
        SCOPED_TRACE(c.line);
        file(POINTS, c.line);
        const PointsRead p = readPoints();
        EXPECT_EQ(1, p.status);
        expectPoints(c.kept, p.points);
    }

    // The race name, on the line after the last rider's, as the starting
    // grid dialog keeps it: no blanks before it, "2" for no name.
    const std::string header = "\r\n" + std::string(RESULTS) + "\t\r\n";
    // Blanks before the name are dropped, also after the i_n_t_ prefix. An empty or blank name
    // becomes "2", and the prefix alone becomes "i_n_t_2". "Grand Course1 Prix" is kept as "2".
    const struct {
        const char* what;
        std::string line;
        const char* kept;
    } names[] = {
        {"a name", "Rouen\t", "Rouen"},
        {"an empty name", "\t", "2"},
        {"an empty line", "", "2"},
        {"blanks", "   \t", "2"},
        {"blanks, then a name", "  Rouen\t", "Rouen"},
        {"an international race without a name", "i_n_t_\t", "i_n_t_2"},
        {"an international race, blanks before its name", "i_n_t_ Rouen\t", "i_n_t_Rouen"},
        {"a section's name inside", "Grand Course1 Prix\t", "2"},
        {"no name", "2\t", "2"},
    };
    for (const auto& c : names) {
        SCOPED_TRACE(c.what);
        // Twenty good riders, then the name line and a filler line, so only the name differs from
        // case to case.
        writeBytes(COURSE, header + standardRiders(0, 20) + c.line + "\r\n1\t1\t1\t1\t\r\n");
        int32_t status = 0;
        auto got = readResults(&status);
        EXPECT_EQ(1, status);
        EXPECT_STREQ(c.kept, got->raceName);
        EXPECT_TRUE(got->intact());
        // The riders before the name line read the same in every case, whatever the name line
        // holds.
        for (int i = 0; i < 20; ++i) expectStandardRider(got->riders[i], i);
    }
    EXPECT_TRUE(messages.empty());
}

}  // namespace
