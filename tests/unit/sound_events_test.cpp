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
std::vector<Played> played;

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
        played.clear();
        setSoundPlayer(recordSound);
    }
    void TearDown() override
    {
        setSoundPlayer(NULL);
        SetEnvironmentVariableA("BRENVIK_SOUND_LOG", NULL);
        TempFolderTest::TearDown();
    }
};

const DWORD ASYNC = SND_FILENAME | SND_ASYNC;
const DWORD WAITS = SND_FILENAME;
const DWORD CUSTOM = SND_FILENAME | SND_ASYNC | SND_NODEFAULT;

// Which option switches an event.
enum Switch { NONE, COUNTDOWN, START, PASSING, BEST_LAP, CLOCK, END_OF_RACE, BIKE_FINISH };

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
    std::memset(&o, 0, sizeof o);
    std::strcpy(o.language, language);
    for (Switch s : {COUNTDOWN, START, PASSING, BEST_LAP, CLOCK, END_OF_RACE, BIKE_FINISH})
        setSwitch(&o, s, true);
    return o;
}

// The sound events as the race announces them: event and detail, the custom
// entry, the switch, the French (or only) file, the English file of a voice
// (nullptr for a signal), and whether the built-in file is waited for.
struct EventCase {
    SoundEvent event;
    int32_t detail;
    int custom;
    Switch soundSwitch;
    const char* french;
    const char* english;
    DWORD builtInFlags;
};

std::vector<EventCase> eventCases()
{
    std::vector<EventCase> cases = {
        {SOUND_START_SIGNAL, 0, 0, START, "sons/foghorn.wav", nullptr, ASYNC},
        {SOUND_PASSING, 0, 1, PASSING, "sons/beep1.wav", nullptr, ASYNC},
        {SOUND_BEST_LAP, 0, 2, BEST_LAP, "sons/youpi.wav", nullptr, ASYNC},
        {SOUND_REJECTED_LAP, 0, 3, PASSING, "sons/buzz.wav", nullptr, ASYNC},
        {SOUND_FINISH_IN_TWO_LAPS, 0, 4, NONE, "sons/cloche.wav", nullptr, ASYNC},
        {SOUND_RACE_FINISHED, 0, 5, END_OF_RACE, "sons/truckhorn.wav", nullptr, ASYNC},
        {SOUND_HALF_RACE, 0, 39, CLOCK, "sons/miCourse.wav", "sons/miCourseGB.wav", ASYNC},
        {SOUND_FIVE_MINUTES_LEFT, 0, 40, CLOCK, "sons/5minutes.wav", "sons/5minutesRaceGB.wav",
         ASYNC},
        {SOUND_ONE_MINUTE_LEFT, 0, 41, CLOCK, "sons/1minute.wav", "sons/1minuteGB.wav", ASYNC},
        {SOUND_TIME_UP, 0, 42, NONE, "sons/foghorn.wav", nullptr, ASYNC},
        {SOUND_SCAN_START, 0, 43, NONE, "sons/nokia-sms.wav", nullptr, WAITS},
        {SOUND_SCAN_END, 0, 44, NONE, "sons/nokia-sms.wav", nullptr, WAITS},
        {SOUND_SCAN_ERROR, 0, 45, NONE, "sons/buzz.wav", nullptr, ASYNC},
    };
    static char french[20][40], english[20][40];
    for (int slot = 1; slot <= 20; ++slot) {
        std::snprintf(french[slot - 1], 40, "sons/FinCourseVoiture%d.wav", slot);
        std::snprintf(english[slot - 1], 40, "sons/FinCourseVoiture%dGB.wav", slot);
        cases.push_back({SOUND_BIKE_FINISHED, slot, 5 + slot, BIKE_FINISH, french[slot - 1],
                         english[slot - 1], ASYNC});
    }
    static const struct {
        int32_t seconds;
        const char* french;
        const char* english;
    } countdown[13] = {
        {3600, "sons/60minutes.wav", "sons/60minutesGB.wav"},
        {1800, "sons/30minutes.wav", "sons/30minutesGB.wav"},
        {900, "sons/15minutes.wav", "sons/15minutesGB.wav"},
        {300, "sons/5minutes.wav", "sons/5minutesGB.wav"},
        {120, "sons/2minutes.wav", "sons/2minutesGB.wav"},
        {60, "sons/1minute.wav", "sons/1minuteGB.wav"},
        {30, "sons/30secondes.wav", "sons/30secondesGB.wav"},
        {10, "sons/10secondes.wav", "sons/10secondesGB.wav"},
        {5, "sons/cinq.wav", "sons/cinqGB.wav"},
        {4, "sons/quatre.wav", "sons/quatreGB.wav"},
        {3, "sons/trois.wav", "sons/troisGB.wav"},
        {2, "sons/deux.wav", "sons/deuxGB.wav"},
        {1, "sons/un.wav", "sons/unGB.wav"},
    };
    for (int i = 0; i < 13; ++i)
        cases.push_back({SOUND_COUNTDOWN, countdown[i].seconds, 26 + i, COUNTDOWN,
                         countdown[i].french, countdown[i].english, ASYNC});
    return cases;
}

// A custom table whose every entry names its own file, blanks and accents
// included.
CustomSoundTable customTable()
{
    CustomSoundTable table;
    clearCustomSounds(&table);
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i)
        std::snprintf(table.paths[i], CUSTOM_SOUND_PATH_WIDTH, "C:\\Mes sons\\événement %d.wav",
                      i);
    return table;
}

std::string describe(const EventCase& c, const char* language, bool on)
{
    return "event " + std::to_string(c.event) + " detail " + std::to_string(c.detail) +
           " language '" + language + "' switch " + (on ? "on" : "off");
}

TEST_F(SoundEventsTest, EachEventPlaysItsFileByLanguageAndSwitch)
{
    const CustomSoundTable custom = customTable();
    const char* const languages[] = {"SONLANGUEFrancais", "SONLANGUEAnglais", "SONLANGUEPersonn.",
                                     "SONLANGUEDeutsch", ""};
    for (const EventCase& c : eventCases()) {
        for (const char* language : languages) {
            for (bool on : {true, false}) {
                SoundOptions options = allOn(language);
                setSwitch(&options, c.soundSwitch, on);
                played.clear();
                const int result = playSoundEvent(&options, &custom, c.event, c.detail);

                const bool voice = c.english != nullptr;
                std::string path;
                DWORD flags = c.builtInFlags;
                if (!on && c.soundSwitch != NONE) path = "";
                else if (std::strcmp(language, "SONLANGUEPersonn.") == 0) {
                    path = custom.paths[c.custom];
                    flags = CUSTOM;
                } else if (std::strcmp(language, "SONLANGUEAnglais") == 0)
                    path = voice ? c.english : c.french;
                else if (std::strcmp(language, "SONLANGUEFrancais") == 0 || !voice)
                    path = c.french;

                SCOPED_TRACE(describe(c, language, on));
                EXPECT_EQ(on || c.soundSwitch == NONE ? 1 : 0, soundSwitchOn(&options, c.event));
                if (path.empty()) {
                    EXPECT_EQ(0, result);
                    EXPECT_TRUE(played.empty());
                    continue;
                }
                EXPECT_EQ(1, result);
                ASSERT_EQ(1u, played.size());
                EXPECT_EQ(path, played[0].path);
                EXPECT_EQ(flags, played[0].flags);
                EXPECT_EQ(nullptr, played[0].module);
                EXPECT_EQ(c.custom, customSoundIndex(c.event, c.detail));
            }
        }
    }
}

TEST_F(SoundEventsTest, SwitchIsOnOnlyForItsExactKeyword)
{
    const CustomSoundTable custom = customTable();
    for (const char* value : {"", "SONPASSAGEOUI", "SONPASSAGEoui ", "oui"}) {
        SoundOptions options = allOn("SONLANGUEFrancais");
        std::strcpy(options.passingBeep, value);
        played.clear();
        EXPECT_EQ(0, playSoundEvent(&options, &custom, SOUND_PASSING, 0)) << value;
        EXPECT_TRUE(played.empty()) << value;
    }
    // A field filled to its last byte by a damaged file is not read past.
    SoundOptions options = allOn("SONLANGUEAnglais");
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
    const SoundOptions options = allOn("SONLANGUEPersonn.");
    for (const EventCase& c : eventCases()) {
        EXPECT_EQ(0, playSoundEvent(&options, &custom, c.event, c.detail))
            << describe(c, options.language, true);
    }
    EXPECT_TRUE(played.empty());
    playRowSelectBeep();  // the row beep has no custom entry: it still sounds
    ASSERT_EQ(1u, played.size());
}

TEST_F(SoundEventsTest, CustomFileIsAlwaysAsynchronousWithoutTheDefaultSound)
{
    CustomSoundTable custom;
    clearCustomSounds(&custom);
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
        for (int32_t slot : {0, 21, -1})
            EXPECT_EQ(0, playSoundEvent(&options, &custom, SOUND_BIKE_FINISHED, slot))
                << language << " slot " << slot;
        for (int32_t seconds : {0, 6, 59, 61, 3601, -1})
            EXPECT_EQ(0, playSoundEvent(&options, &custom, SOUND_COUNTDOWN, seconds))
                << language << " seconds " << seconds;
        EXPECT_EQ(0, playSoundEvent(&options, &custom, (SoundEvent)7, 0)) << language;
        EXPECT_EQ(0, playSoundEvent(&options, &custom, (SoundEvent)46, 0)) << language;
    }
    EXPECT_TRUE(played.empty());
    EXPECT_EQ(-1, countdownCallIndex(7));
    EXPECT_EQ(12, countdownCallIndex(1));
}

TEST_F(SoundEventsTest, RowSelectionBeepIgnoresTheOptions)
{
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

    playSoundEvent(&french, &custom, SOUND_PASSING, 0);  // no log yet
    const std::string log = folder + "\\sounds.log";
    ASSERT_TRUE(SetEnvironmentVariableA("BRENVIK_SOUND_LOG", log.c_str()));
    playSoundEvent(&french, &custom, SOUND_PASSING, 0);
    playSoundEvent(&french, &custom, SOUND_SCAN_END, 0);
    playSoundEvent(&french, &custom, SOUND_BIKE_FINISHED, 0);  // silent: not logged
    playSoundEvent(&personal, &custom, SOUND_BIKE_FINISHED, 3);
    playSoundFile("x.wav", SND_FILENAME | SND_LOOP);

    EXPECT_EQ("SND_FILENAME|SND_ASYNC\tsons/beep1.wav\n"
              "SND_FILENAME\tsons/nokia-sms.wav\n"
              "SND_FILENAME|SND_ASYNC|SND_NODEFAULT\tC:\\Mes sons\\événement 8.wav\n"
              "SND_FILENAME|0x8\tx.wav\n",
              readBytes(log.c_str()));
    EXPECT_EQ(5u, played.size());
    char text[64];
    EXPECT_STREQ("SND_SYNC", soundFlagsText(0, text, sizeof text));
}

// The folder the build writes its generated data to: three levels above
// this test program (build/tests/unit/unit_tests_xx.exe).
std::string generatedSoundsFolder()
{
    char path[MAX_PATH];
    const DWORD length = GetModuleFileNameA(NULL, path, sizeof path);
    std::string dir(path, length);
    for (int up = 0; up < 3; ++up) dir = dir.substr(0, dir.find_last_of("\\/"));
    return dir + "\\data-generated\\sons";
}

uint32_t le32(const std::string& b, size_t at)
{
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
    for (const EventCase& c : eventCases()) {
        names.insert(c.french + 5);  // without "sons/"
        if (c.english) names.insert(c.english + 5);
    }
    ASSERT_EQ(76u, names.size());

    const std::string dir = generatedSoundsFolder();
    std::set<std::string> found;
    WIN32_FIND_DATAA entry;
    HANDLE h = FindFirstFileA((dir + "\\*.wav").c_str(), &entry);
    ASSERT_NE(INVALID_HANDLE_VALUE, h) << dir;
    do found.insert(entry.cFileName);
    while (FindNextFileA(h, &entry));
    FindClose(h);
    EXPECT_EQ(names, found);

    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        const std::string b = readBytes((dir + "\\" + name).c_str());
        ASSERT_GE(b.size(), 44u);
        EXPECT_EQ("RIFF", b.substr(0, 4));
        EXPECT_EQ(b.size() - 8, le32(b, 4));
        EXPECT_EQ("WAVE", b.substr(8, 4));
        // Walk the chunks for "fmt " and "data".
        uint32_t byteRate = 0, dataSize = 0;
        uint16_t format = 0, bits = 0;
        for (size_t at = 12; at + 8 <= b.size();) {
            const std::string id = b.substr(at, 4);
            const uint32_t size = le32(b, at + 4);
            if (id == "fmt " && size >= 16) {
                format = le16(b, at + 8);
                byteRate = le32(b, at + 16);
                bits = le16(b, at + 22);
            } else if (id == "data") {
                dataSize = size;
            }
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
