/*
 * Checks which wave file, if any, each race sound event hands to the platform player, and with
 * which flags. Each test swaps the player for a recorder that stores every call in the shared
 * played vector. EVENTS lists every event with its switch, its custom index and its file in each
 * voice language. The tests cross it with option sets built by allOn, allOff and setSwitch, and
 * expectPlayed runs one event and checks the one recorded call. Later tests cover the sound log,
 * the row beep and the wave files the build generates.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "race/sound_events.h"
#include "ui/sound_player.h"
#include "test_support.h"

namespace {

// What the program handed to the platform.
struct Played {
    std::string path;
    HMODULE module;
    DWORD flags;
};
// Filled by recordSound and emptied by SetUp and expectPlayed, so tests read it in call order:
// index 0 is the first sound of the current check.
std::vector<Played> played;

// Has the signature of PlaySoundA so it can take its place. It copies the path into a std::string
// and always reports success, so the code under test never sees a failed play.
BOOL WINAPI recordSound(LPCSTR path, HMODULE module, DWORD flags)
{
    played.push_back({path, module, flags});
    return TRUE;
}

class SoundEventsTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        // Emptying the vector before the recorder goes in keeps calls from an earlier test out of
        // this test's counts.
        played.clear();
        setSoundPlayer(recordSound);
    }
    void TearDown() override
    {
        // Clears the hook and removes the log variable, which the log test sets in the process
        // environment, so neither carries into the next test.
        setSoundPlayer(NULL);
        SetEnvironmentVariableA("BRENVIK_SOUND_LOG", NULL);
        TempFolderTest::TearDown();
    }
};

// Flag sets the tests expect. With SND_ASYNC the call returns at once, and without it (WAITS) it
// returns only when the sound ends. CUSTOM adds SND_NODEFAULT, so a custom file that cannot be
// found plays no default system sound.
const DWORD ASYNC = SND_FILENAME | SND_ASYNC;
const DWORD WAITS = SND_FILENAME;
const DWORD CUSTOM = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;

// Which option switches an event.
enum Switch { NONE, COUNTDOWN, START, PASSING, BEST_LAP, CLOCK, END_OF_RACE, BIKE_FINISH };

// Writes the on or off keyword of one switch into its field. NONE changes nothing, so rows for
// events with no switch can go through the same loops. Each field must be wide enough for its
// longest keyword, since strcpy does not check.
void setSwitch(SoundOptions* o, Switch s, bool on)
{
    switch (s) {
    case NONE: break;
    case COUNTDOWN: std::strcpy(o->countdownVoice, on ? "SONDECOMPTEoui" : "SONDECOMPTEnon"); break;
    case START: std::strcpy(o->startSignal, on ? "SONDEPARToui" : "SONDEPARTnon"); break;
    case PASSING: std::strcpy(o->passingBeep, on ? "SONPASSAGEoui" : "SONPASSAGEnon"); break;
    case BEST_LAP:
        std::strcpy(o->bestLapVoice, on ? "SONMEILLEURTOURoui" : "SONMEILLEURTOURnon");
        break;
    case CLOCK: std::strcpy(o->raceClockVoice, on ? "SONHORLOGEoui" : "SONHORLOGEnon"); break;
    case END_OF_RACE:
        std::strcpy(o->endOfRaceSignal, on ? "SONFINCOURSEoui" : "SONFINCOURSEnon");
        break;
    case BIKE_FINISH:
        std::strcpy(o->bikeFinishVoice, on ? "SONFINVOITUREoui" : "SONFINVOITUREnon");
        break;
    }
}

SoundOptions allOn(const char* language)
{
    SoundOptions o;
    // Zeroing the whole struct first leaves no stale bytes in fields that are not set here or
    // after any terminator; then the language is set and every switch is turned on.
    std::memset(&o, 0, sizeof o);
    std::strcpy(o.language, language);
    for (Switch s : {COUNTDOWN, START, PASSING, BEST_LAP, CLOCK, END_OF_RACE, BIKE_FINISH})
        setSwitch(&o, s, true);
    return o;
}

// Every sound event: event and detail, the option that silences it (NONE:
// it always plays), its custom entry, the file it plays in French, in
// English and in another voice language (nullptr: silent), and the flags of
// the built-in file.
struct EventRow {
    SoundEvent event;
    int32_t detail;
    Switch soundSwitch;
    int custom;
    const char* french;
    const char* english;
    const char* other;
    DWORD builtInFlags;
};

// Rows with nullptr in the other column are voiced announcements with no file outside French and
// English, so any other language is silent for them. The custom indices run from 0 to 45, one for
// each of the 46 rows. Bike finishes cover slots 1 to 20, and countdowns cover thirteen second
// values from 3600 down to 1.
const EventRow EVENTS[] = {
    {SOUND_START_SIGNAL, 0, START, 0,
     "sons/foghorn.wav", "sons/foghorn.wav", "sons/foghorn.wav", ASYNC},
    {SOUND_PASSING, 0, PASSING, 1, "sons/beep1.wav", "sons/beep1.wav", "sons/beep1.wav", ASYNC},
    {SOUND_BEST_LAP, 0, BEST_LAP, 2, "sons/youpi.wav", "sons/youpi.wav", "sons/youpi.wav", ASYNC},
    {SOUND_REJECTED_LAP, 0, PASSING, 3, "sons/buzz.wav", "sons/buzz.wav", "sons/buzz.wav", ASYNC},
    {SOUND_FINISH_IN_TWO_LAPS, 0, NONE, 4,
     "sons/cloche.wav", "sons/cloche.wav", "sons/cloche.wav", ASYNC},
    {SOUND_RACE_FINISHED, 0, END_OF_RACE, 5,
     "sons/truckhorn.wav", "sons/truckhorn.wav", "sons/truckhorn.wav", ASYNC},
    {SOUND_BIKE_FINISHED, 1, BIKE_FINISH, 6,
     "sons/FinCourseVoiture1.wav", "sons/FinCourseVoiture1GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 2, BIKE_FINISH, 7,
     "sons/FinCourseVoiture2.wav", "sons/FinCourseVoiture2GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 3, BIKE_FINISH, 8,
     "sons/FinCourseVoiture3.wav", "sons/FinCourseVoiture3GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 4, BIKE_FINISH, 9,
     "sons/FinCourseVoiture4.wav", "sons/FinCourseVoiture4GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 5, BIKE_FINISH, 10,
     "sons/FinCourseVoiture5.wav", "sons/FinCourseVoiture5GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 6, BIKE_FINISH, 11,
     "sons/FinCourseVoiture6.wav", "sons/FinCourseVoiture6GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 7, BIKE_FINISH, 12,
     "sons/FinCourseVoiture7.wav", "sons/FinCourseVoiture7GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 8, BIKE_FINISH, 13,
     "sons/FinCourseVoiture8.wav", "sons/FinCourseVoiture8GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 9, BIKE_FINISH, 14,
     "sons/FinCourseVoiture9.wav", "sons/FinCourseVoiture9GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 10, BIKE_FINISH, 15,
     "sons/FinCourseVoiture10.wav", "sons/FinCourseVoiture10GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 11, BIKE_FINISH, 16,
     "sons/FinCourseVoiture11.wav", "sons/FinCourseVoiture11GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 12, BIKE_FINISH, 17,
     "sons/FinCourseVoiture12.wav", "sons/FinCourseVoiture12GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 13, BIKE_FINISH, 18,
     "sons/FinCourseVoiture13.wav", "sons/FinCourseVoiture13GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 14, BIKE_FINISH, 19,
     "sons/FinCourseVoiture14.wav", "sons/FinCourseVoiture14GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 15, BIKE_FINISH, 20,
     "sons/FinCourseVoiture15.wav", "sons/FinCourseVoiture15GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 16, BIKE_FINISH, 21,
     "sons/FinCourseVoiture16.wav", "sons/FinCourseVoiture16GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 17, BIKE_FINISH, 22,
     "sons/FinCourseVoiture17.wav", "sons/FinCourseVoiture17GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 18, BIKE_FINISH, 23,
     "sons/FinCourseVoiture18.wav", "sons/FinCourseVoiture18GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 19, BIKE_FINISH, 24,
     "sons/FinCourseVoiture19.wav", "sons/FinCourseVoiture19GB.wav", nullptr, ASYNC},
    {SOUND_BIKE_FINISHED, 20, BIKE_FINISH, 25,
     "sons/FinCourseVoiture20.wav", "sons/FinCourseVoiture20GB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 3600, COUNTDOWN, 26,
     "sons/60minutes.wav", "sons/60minutesGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 1800, COUNTDOWN, 27,
     "sons/30minutes.wav", "sons/30minutesGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 900, COUNTDOWN, 28,
     "sons/15minutes.wav", "sons/15minutesGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 300, COUNTDOWN, 29,
     "sons/5minutes.wav", "sons/5minutesGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 120, COUNTDOWN, 30,
     "sons/2minutes.wav", "sons/2minutesGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 60, COUNTDOWN, 31, "sons/1minute.wav", "sons/1minuteGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 30, COUNTDOWN, 32,
     "sons/30secondes.wav", "sons/30secondesGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 10, COUNTDOWN, 33,
     "sons/10secondes.wav", "sons/10secondesGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 5, COUNTDOWN, 34, "sons/cinq.wav", "sons/cinqGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 4, COUNTDOWN, 35, "sons/quatre.wav", "sons/quatreGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 3, COUNTDOWN, 36, "sons/trois.wav", "sons/troisGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 2, COUNTDOWN, 37, "sons/deux.wav", "sons/deuxGB.wav", nullptr, ASYNC},
    {SOUND_COUNTDOWN, 1, COUNTDOWN, 38, "sons/un.wav", "sons/unGB.wav", nullptr, ASYNC},
    {SOUND_HALF_RACE, 0, CLOCK, 39, "sons/miCourse.wav", "sons/miCourseGB.wav", nullptr, ASYNC},
    {SOUND_FIVE_MINUTES_LEFT, 0, CLOCK, 40,
     "sons/5minutes.wav", "sons/5minutesRaceGB.wav", nullptr, ASYNC},
    {SOUND_ONE_MINUTE_LEFT, 0, CLOCK, 41, "sons/1minute.wav", "sons/1minuteGB.wav", nullptr, ASYNC},
    {SOUND_TIME_UP, 0, NONE, 42, "sons/foghorn.wav", "sons/foghorn.wav", "sons/foghorn.wav", ASYNC},
    {SOUND_SCAN_START, 0, NONE, 43,
     "sons/nokia-sms.wav", "sons/nokia-sms.wav", "sons/nokia-sms.wav", WAITS},
    {SOUND_SCAN_END, 0, NONE, 44,
     "sons/nokia-sms.wav", "sons/nokia-sms.wav", "sons/nokia-sms.wav", WAITS},
    {SOUND_SCAN_ERROR, 0, NONE, 45, "sons/buzz.wav", "sons/buzz.wav", "sons/buzz.wav", ASYNC},
};

// A custom table whose every entry names its own file, blanks and accents
// included.
CustomSoundTable customTable()
{
    CustomSoundTable table;
    // Every entry starts cleared; snprintf then gives each index its own path, with a space and an
    // accented letter, so the tests can see the path passed through as is. Index 5, for example,
    // becomes C:\Mes sons\événement 5.wav.
    clearCustomSounds(&table);
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i)
        std::snprintf(table.paths[i], CUSTOM_SOUND_PATH_WIDTH, "C:\\Mes sons\\événement %d.wav",
                      i);
    return table;
}

std::string describe(const EventRow& c, const char* language)
{
    // The label for SCOPED_TRACE and failure messages, so that a failing check names its event
    // number, its detail and its language.
    return "event " + std::to_string(c.event) + " detail " + std::to_string(c.detail) +
           " language '" + language + "'";
}

// The voice languages and the file each one plays.
const struct {
    const char* language;
    // A pointer to the EventRow column that holds this language's file, read as c.*l.file.
    // SONLANGUEDeutsch and the empty language both take the other column, so they play only the
    // built-in files that are the same in every language.
    const char* EventRow::*file;
} BUILT_IN_LANGUAGES[] = {
    {"SONLANGUEFrancais", &EventRow::french},
    {"SONLANGUEAnglais", &EventRow::english},
    {"SONLANGUEDeutsch", &EventRow::other},
    {"", &EventRow::other},
};

// What one event played under these options, against the file expected
// (nullptr: nothing) and its flags.
void expectPlayed(const EventRow& c, const SoundOptions& options, const CustomSoundTable& custom,
                  const char* file, DWORD flags)
{
    // Every failure below is tagged with the row and language, and played is cleared so only this
    // call is counted. A nullptr file means the call must return 0 without reaching the player;
    // otherwise it must return 1 after exactly one call.
    SCOPED_TRACE(describe(c, options.language));
    played.clear();
    const int result = playSoundEvent(&options, &custom, c.event, c.detail);
    if (!file) {
        EXPECT_EQ(0, result);
        EXPECT_TRUE(played.empty());
        return;
    }
    EXPECT_EQ(1, result);
    // ASSERT rather than EXPECT, so played[0] is never read when the vector is empty.
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ(file, played[0].path);
    EXPECT_EQ(flags, played[0].flags);
    // SND_FILENAME calls play a path rather than a resource, so no module is expected.
    EXPECT_EQ(nullptr, played[0].module);
}

SoundOptions allOff(const char* language)
{
    // Starts from allOn so the language and the zeroed bytes match that helper, then turns every
    // switch off.
    SoundOptions o = allOn(language);
    for (Switch s : {COUNTDOWN, START, PASSING, BEST_LAP, CLOCK, END_OF_RACE, BIKE_FINISH})
        setSwitch(&o, s, false);
    return o;
}

std::string customFile(const EventRow& c)
{
    // Rebuilds the path customTable wrote at this row's custom index: custom 8 gives C:\Mes
    // sons\événement 8.wav.
    return "C:\\Mes sons\\événement " + std::to_string(c.custom) + ".wav";
}

TEST_F(SoundEventsTest, EachEventPlaysItsFileInEachVoiceLanguage)
{
    // With all switches on, each row must play its column's file with the row's flags in every
    // built-in language. Under the custom language it must play the row's custom entry with CUSTOM
    // flags, even for the scan chimes whose built-in flags are WAITS. customSoundIndex must agree
    // with the row's custom index.
    const CustomSoundTable custom = customTable();
    for (const EventRow& c : EVENTS) {
        for (const auto& l : BUILT_IN_LANGUAGES) {
            const SoundOptions options = allOn(l.language);
            EXPECT_EQ(1, soundSwitchOn(&options, c.event)) << describe(c, l.language);
            expectPlayed(c, options, custom, c.*l.file, c.builtInFlags);
        }
        expectPlayed(c, allOn("SONLANGUEPersonn."), custom, customFile(c).c_str(), CUSTOM);
        EXPECT_EQ(c.custom, customSoundIndex(c.event, c.detail)) << describe(c, "");
    }
}

TEST_F(SoundEventsTest, AnEventIsSilentWhenItsOwnOptionIsOff)
{
    // Only the row's own switch is turned off; the others stay on. The event must be silent in
    // every language, the custom one included, so a custom file does not get past an off switch.
    // SOUND_REJECTED_LAP is tied to PASSING, so that switch silences both events.
    const CustomSoundTable custom = customTable();
    for (const EventRow& c : EVENTS) {
        if (c.soundSwitch == NONE) continue;
        for (const char* language : {"SONLANGUEFrancais", "SONLANGUEAnglais", "SONLANGUEPersonn.",
                                     "SONLANGUEDeutsch", ""}) {
            SoundOptions options = allOn(language);
            setSwitch(&options, c.soundSwitch, false);
            EXPECT_EQ(0, soundSwitchOn(&options, c.event)) << describe(c, language);
            expectPlayed(c, options, custom, nullptr, 0);
        }
    }
}

TEST_F(SoundEventsTest, EventsWithoutAnOptionPlayWithEveryOptionOff)
{
    // Rows with no switch must still play, both built-in and custom, when every switch is off.
    const CustomSoundTable custom = customTable();
    for (const EventRow& c : EVENTS) {
        if (c.soundSwitch != NONE) continue;
        for (const auto& l : BUILT_IN_LANGUAGES) {
            const SoundOptions options = allOff(l.language);
            EXPECT_EQ(1, soundSwitchOn(&options, c.event)) << describe(c, l.language);
            expectPlayed(c, options, custom, c.*l.file, c.builtInFlags);
        }
        expectPlayed(c, allOff("SONLANGUEPersonn."), custom, customFile(c).c_str(), CUSTOM);
    }
}

TEST_F(SoundEventsTest, SwitchIsOnOnlyForItsExactKeyword)
{
    const CustomSoundTable custom = customTable();
    // Only the exact keyword turns a switch on: the empty string, the wrong case, a trailing space
    // and a bare oui all leave the passing beep silent.
    for (const char* value : {"", "SONPASSAGEOUI", "SONPASSAGEoui ", "oui"}) {
        SoundOptions options = allOn("SONLANGUEFrancais");
        std::strcpy(options.passingBeep, value);
        played.clear();
        EXPECT_EQ(0, playSoundEvent(&options, &custom, SOUND_PASSING, 0)) << value;
        EXPECT_TRUE(played.empty()) << value;
    }
    // A field filled to its last byte by a damaged file is not read past.
    SoundOptions options = allOn("SONLANGUEAnglais");
    // The test expects a voiced event, the half-race call, to stay silent with this unterminated
    // language. An event whose file is the same in every language, the race-finished horn, must
    // still play.
    std::memset(options.language, 'X', sizeof options.language);
    played.clear();
    EXPECT_EQ(0, playSoundEvent(&options, &custom, SOUND_HALF_RACE, 0));
    EXPECT_EQ(1, playSoundEvent(&options, &custom, SOUND_RACE_FINISHED, 0));
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("sons/truckhorn.wav", played[0].path);
}

TEST_F(SoundEventsTest, EmptyCustomEntryPlaysNothingAtAll)
{
    CustomSoundTable custom;
    clearCustomSounds(&custom);
    // With the custom language chosen and every entry empty, no row plays anything, not even its
    // built-in file in place of the custom one.
    const SoundOptions options = allOn("SONLANGUEPersonn.");
    for (const EventRow& c : EVENTS) {
        EXPECT_EQ(0, playSoundEvent(&options, &custom, c.event, c.detail))
            << describe(c, options.language);
    }
    EXPECT_TRUE(played.empty());
    // The row beep has no entry in the custom table.
    playRowSelectBeep();  // the row beep has no custom entry: it still sounds
    ASSERT_EQ(1u, played.size());
}

TEST_F(SoundEventsTest, CustomFileIsAlwaysAsynchronousWithoutTheDefaultSound)
{
    CustomSoundTable custom;
    clearCustomSounds(&custom);
    // Built in, these two events play with WAITS, but custom files must always get CUSTOM. A path
    // that may not exist still goes to the player unchanged, and the call still counts as played.
    std::strcpy(custom.paths[SOUND_SCAN_START], "D:\\chimes\\go.wav");
    std::strcpy(custom.paths[SOUND_SCAN_END], "missing.wav");
    const SoundOptions options = allOn("SONLANGUEPersonn.");
    EXPECT_EQ(1, playSoundEvent(&options, &custom, SOUND_SCAN_START, 0));
    EXPECT_EQ(1, playSoundEvent(&options, &custom, SOUND_SCAN_END, 0));
    ASSERT_EQ(2u, played.size());
    EXPECT_EQ("D:\\chimes\\go.wav", played[0].path);
    EXPECT_EQ(CUSTOM, played[0].flags);
    EXPECT_EQ("missing.wav", played[1].path);
    EXPECT_EQ(CUSTOM, played[1].flags);
}

TEST_F(SoundEventsTest, DetailOutOfRangePlaysNothing)
{
    const CustomSoundTable custom = customTable();
    for (const char* language : {"SONLANGUEFrancais", "SONLANGUEAnglais", "SONLANGUEPersonn."}) {
        const SoundOptions options = allOn(language);
        // Bike slots outside 1 to 20, and second values that are not in the countdown list, play
        // nothing in any language, the custom one included.
        for (int32_t slot : {0, 21, -1})
            EXPECT_EQ(0, playSoundEvent(&options, &custom, SOUND_BIKE_FINISHED, slot))
                << language << " slot " << slot;
        for (int32_t seconds : {0, 6, 59, 61, 3601, -1})
            EXPECT_EQ(0, playSoundEvent(&options, &custom, SOUND_COUNTDOWN, seconds))
                << language << " seconds " << seconds;
        // Event values cast from plain numbers that the table does not list must play nothing as
        // well.
        EXPECT_EQ(0, playSoundEvent(&options, &custom, (SoundEvent)7, 0)) << language;
        EXPECT_EQ(0, playSoundEvent(&options, &custom, (SoundEvent)46, 0)) << language;
    }
    EXPECT_TRUE(played.empty());
    // countdownCallIndex gives a position in the countdown list. 1 second is the thirteenth and
    // last entry, so its index is 12; 7 seconds is not listed, so the result is -1.
    EXPECT_EQ(-1, countdownCallIndex(7));
    EXPECT_EQ(12, countdownCallIndex(1));
}

TEST_F(SoundEventsTest, RowSelectionBeepIgnoresTheOptions)
{
    // No options are set up, yet the beep plays beep1 with ASYNC, so it does not depend on them.
    playRowSelectBeep();
    ASSERT_EQ(1u, played.size());
    EXPECT_EQ("sons/beep1.wav", played[0].path);
    EXPECT_EQ(ASYNC, played[0].flags);
}

// The sound log lets an end-to-end test read what the running program played.
TEST_F(SoundEventsTest, SoundLogListsFlagsAndPathOfEveryCall)
{
    const CustomSoundTable custom = customTable();
    const SoundOptions french = allOn("SONLANGUEFrancais");
    const SoundOptions personal = allOn("SONLANGUEPersonn.");

    // This call comes before the variable is set, so it plays and adds to played but writes no log
    // line.
    playSoundEvent(&french, &custom, SOUND_PASSING, 0);  // no log yet
    const std::string log = folder + "\\sounds.log";
    // From here on, each call that reaches the player is expected to add one line to this file.
    ASSERT_TRUE(SetEnvironmentVariableA("BRENVIK_SOUND_LOG", log.c_str()));
    playSoundEvent(&french, &custom, SOUND_PASSING, 0);
    playSoundEvent(&french, &custom, SOUND_SCAN_END, 0);
    // Slot 0 is out of range, so nothing plays and nothing is logged.
    playSoundEvent(&french, &custom, SOUND_BIKE_FINISHED, 0);  // silent: not logged
    playSoundEvent(&personal, &custom, SOUND_BIKE_FINISHED, 3);
    playSoundFile("x.wav", SND_FILENAME | SND_LOOP);

    // Each line holds the flag names joined by |, a TAB, then the path. SND_LOOP has no name in
    // the text and shows as 0x8 after the named flags. Bike slot 3 takes custom entry 8.
    EXPECT_EQ("SND_FILENAME|SND_ASYNC\tsons/beep1.wav\n"
              "SND_FILENAME\tsons/nokia-sms.wav\n"
              "SND_FILENAME|SND_ASYNC|SND_NODEFAULT\tC:\\Mes sons\\événement 8.wav\n"
              "SND_FILENAME|0x8\tx.wav\n",
              readBytes(log.c_str()));
    // Five calls reached the recorder: the unlogged first one and the four logged ones.
    EXPECT_EQ(5u, played.size());
    char text[64];
    // A flag value of 0 is written as SND_SYNC, the platform's name for that value.
    EXPECT_STREQ("SND_SYNC", soundFlagsText(0, text, sizeof text));
}

// The folder the build writes its generated data to: three levels above
// this test program (build/tests/unit/unit_tests_xx.exe).
std::string generatedSoundsFolder()
{
    char path[MAX_PATH];
    // GetModuleFileNameA returns the length without the terminator, so the string is built from
    // exactly that many bytes.
    const DWORD length = GetModuleFileNameA(NULL, path, sizeof path);
    std::string dir(path, length);
    for (int up = 0; up < 3; ++up) dir = dir.substr(0, dir.find_last_of("\\/"));
    return dir + "\\data-generated\\sons";
}

uint32_t le32(const std::string& b, size_t at)
{
    // Assembles a little-endian value. Each byte goes through uint8_t first, so a char above 0x7F
    // adds its unsigned value instead of sign-extending. Bytes 2C 00 00 00 give 44.
    return (uint32_t)(uint8_t)b[at] | (uint32_t)(uint8_t)b[at + 1] << 8 |
           (uint32_t)(uint8_t)b[at + 2] << 16 | (uint32_t)(uint8_t)b[at + 3] << 24;
}
uint16_t le16(const std::string& b, size_t at)
{
    return (uint16_t)((uint8_t)b[at] | (uint8_t)b[at + 1] << 8);
}

TEST_F(SoundEventsTest, BuildMakesEveryNamedFileAsShortPcmWave)
{
    std::set<std::string> names;
    // c.french and c.english are never null in EVENTS. The other column is left out because each
    // of its non-null entries equals the French one.
    for (const EventRow& c : EVENTS) {
        names.insert(c.french + 5);  // without "sons/"
        names.insert(c.english + 5);
    }
    // 76 distinct names: 7 shared built-in files, 40 bike-finish files, 26 countdown files, the
    // two half-race files and 5minutesRaceGB.wav. The remaining clock calls reuse countdown files.
    ASSERT_EQ(76u, names.size());

    const std::string dir = generatedSoundsFolder();
    std::set<std::string> found;
    WIN32_FIND_DATAA entry;
    HANDLE h = FindFirstFileA((dir + "\\*.wav").c_str(), &entry);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << dir;
    do found.insert(entry.cFileName);
    while (FindNextFileA(h, &entry));
    FindClose(h);
    // The folder must hold exactly these wave files, with none missing and none extra.
    EXPECT_EQ(names, found);

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string b = readBytes((dir + "\\" + name).c_str());
        // A file under 44 bytes, the size of a minimal PCM wave header, ends the test here,
        // because ASSERT returns from the test body.
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ("RIFF", b.substr(0, 4));
        // The RIFF size counts every byte after the RIFF id and the size field itself, so it must
        // equal the file size minus 8.
        EXPECT_EQ(b.size() - 8, le32(b, 4));
        EXPECT_EQ("WAVE", b.substr(8, 4));
        // Walk the chunks for "fmt " and "data".
        uint32_t byteRate = 0, dataSize = 0;
        uint16_t format = 0, bits = 0;
        // Chunks start at offset 12, after RIFF, the size and WAVE. Each has a 4-byte id and a
        // 4-byte size, and the walk stops when fewer than 8 bytes remain.
        for (size_t at = 12; at + 8 <= b.size();) {
            const std::string id = b.substr(at, 4);
            const uint32_t size = le32(b, at + 4);
            if (id == "fmt " && size >= 16) {
                // Offsets from the chunk start: the format tag is at 8, the byte rate at 16 after
                // channels and sample rate, and the bits per sample at 22.
                format = le16(b, at + 8);
                byteRate = le32(b, at + 16);
                bits = le16(b, at + 22);
            } else if (id == "data") {
                dataSize = size;
            }
            // An odd-sized chunk is followed by one pad byte, so a 17-byte chunk moves at forward
            // by 8 + 17 + 1 = 26.
            at += 8 + size + (size & 1);
        }
        EXPECT_EQ(1, format);  // PCM
        EXPECT_EQ(16, bits);
        ASSERT_GT(byteRate, 0u);
        EXPECT_GT(dataSize, 0u);
        // Short: announcements end before the next call is due; the chime
        // holds up the program, so it is the shortest.
        const double seconds = (double)dataSize / byteRate;
        EXPECT_LT(seconds, name == "nokia-sms.wav" ? 1.0 : 4.0);
    }
}

}  // namespace
