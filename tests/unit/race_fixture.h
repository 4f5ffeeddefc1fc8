// A heat run without a window: a fake tick count, recorded sounds and hooks,
// and the timer's race steps driven tick by tick, for the lap rules, the
// clocks, the start rules and the finish rules.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/race_file.h"
#include "files/race_time.h"
#include "race/heat.h"
#include "race/passings.h"
#include "race/race_clock.h"
#include "race/race_context.h"
#include "race/race_start_stop.h"
#include "race/results_commit.h"
#include "ui/sound_player.h"
#include "test_support.h"

// The heat and its surroundings live in static storage (a heat is over 1 MB).
inline Heat raceHeat;
inline RaceClockText raceClockText;
inline char raceCountdownText[COUNTDOWN_TEXT_WIDTH];
inline SoundOptions raceSoundOptions;
inline CustomSoundTable raceCustomSounds;
inline uint32_t fakeTick;
inline uint32_t syncTick;  // the decoder clock reset: decoder time 0
inline std::vector<std::string> playedSounds;  // "path" or "path (waits)"
inline std::vector<std::string> hookCalls;     // "stop", "publish", "redraw board now", ...
inline RaceContext raceContext;

inline uint32_t fakeTickCount() { return fakeTick; }
inline int64_t fakePerfCounter() { return (int64_t)fakeTick * 1000; }
inline int64_t fakePerfFrequency() { return 1000000; }

inline BOOL WINAPI recordPlayedSound(LPCSTR path, HMODULE, DWORD flags)
{
    std::string line = path;
    if (!(flags & SND_ASYNC)) line += " (waits)";
    playedSounds.push_back(line);
    return TRUE;
}

// Stop as the main window runs it, without the menus and the file.
inline void fakeClickStop(void*)
{
    hookCalls.push_back("stop");
    stopRace(&raceHeat, &raceContext);
    rankForResultsCommit(&raceHeat);
}

inline void fakeRedraw(void*, BoardArea area, int32_t updateNow)
{
    static const char* const names[] = {"board", "title", "clock", "countdown"};
    hookCalls.push_back(std::string("redraw ") + names[area] + (updateNow ? " now" : ""));
}

inline void fakePublish(void*, int32_t finalBoard)
{
    hookCalls.push_back(finalBoard ? "publish final" : "publish");
}

struct Passing {
    const char* transponder;
    int64_t decoderMs;
};

struct GridRider {
    int slot;
    const char* name;
    const char* transponder;
};

class RaceTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        setSoundPlayer(recordPlayedSound);
        freshHeat();
    }
    void TearDown() override
    {
        setSoundPlayer(NULL);
        TempFolderTest::TearDown();
    }

    // The default race with an empty grid, nothing played or called yet.
    static void freshHeat()
    {
        playedSounds.clear();
        hookCalls.clear();
        fakeTick = 1000000;
        syncTick = 0;
        zeroFill(&raceHeat, sizeof raceHeat);
        zeroFill(&raceClockText, sizeof raceClockText);
        zeroFill(raceCountdownText, sizeof raceCountdownText);
        setDefaultRace(raceHeat.title, raceHeat.durations, raceHeat.options);
        raceHeat.race.transponderMode = 1;
        setSounds("SONLANGUEFrancais", true);
        clearCustomSounds(&raceCustomSounds);
        raceContext = {&raceSoundOptions, &raceCustomSounds, &raceClockText, raceCountdownText,
                       {fakeTickCount, fakePerfCounter, fakePerfFrequency},
                       {nullptr, fakeClickStop, fakeRedraw, fakePublish}};
    }

    static void setSounds(const char* language, bool on)
    {
        SoundOptions& o = raceSoundOptions;
        zeroFill(&o, sizeof o);
        std::strcpy(o.language, language);
        std::strcpy(o.countdownVoice, on ? "SONDECOMPTEoui" : "SONDECOMPTEnon");
        std::strcpy(o.startSignal, on ? "SONDEPARToui" : "SONDEPARTnon");
        std::strcpy(o.passingBeep, on ? "SONPASSAGEoui" : "SONPASSAGEnon");
        std::strcpy(o.bestLapVoice, on ? "SONMEILLEURTOURoui" : "SONMEILLEURTOURnon");
        std::strcpy(o.raceClockVoice, on ? "SONHORLOGEoui" : "SONHORLOGEnon");
        std::strcpy(o.endOfRaceSignal, on ? "SONFINCOURSEoui" : "SONFINCOURSEnon");
        std::strcpy(o.bikeFinishVoice, on ? "SONFINVOITUREoui" : "SONFINVOITUREnon");
    }

    // A grid loaded and ready to start; unlisted slots are empty.
    static void setGrid(const std::vector<GridRider>& riders)
    {
        Heat& h = raceHeat;
        clearRiderRecords(h.riderRecords);
        for (RiderRecord& r : h.riderRecords) std::strcpy(r.name, "(NA)");
        for (const GridRider& g : riders) {
            RiderRecord& r = h.riderRecords[g.slot - 1];
            std::snprintf(r.name, sizeof r.name, "%s", g.name);
            std::snprintf(r.transponder, sizeof r.transponder, "%s", g.transponder);
            std::snprintf(r.bikeNumber, sizeof r.bikeNumber, "%d", 10 + g.slot);
        }
        resetRiderRecords(h.riderRecords);
        h.race.entrantCount = buildClassificationRows(h.classificationRows, h.riderRecords);
        resetBoardRows(h.boardRows, h.classificationRows, h.race.entrantCount);
        h.race.readyToStart = 1;
        h.race.gridLoaded = 1;
    }

    static void setRace(const char* mode, int32_t hours, int32_t minutes, int32_t laps,
                        int32_t countdown)
    {
        RaceDurations& d = raceHeat.durations;
        std::snprintf(d.raceMode, sizeof d.raceMode, "%s", mode);
        d.durationHours = hours;
        d.durationMinutes = minutes;
        d.laps = laps;
        d.countdownSeconds = countdown;
    }

    static void setRules(const char* startRule, const char* endRuleTime, const char* endRuleLaps)
    {
        RaceOptions& o = raceHeat.options;
        std::snprintf(o.startRule, sizeof o.startRule, "%s", startRule);
        std::snprintf(o.endRuleTime, sizeof o.endRuleTime, "%s", endRuleTime);
        std::snprintf(o.endRuleLaps, sizeof o.endRuleLaps, "%s", endRuleLaps);
    }

    // One tick of the race timer, as the main window runs it, with the
    // decoder's clock reset answered at once; passings are given by the test.
    static void tick()
    {
        RaceState& race = raceHeat.race;
        if (race.raceArmed == 1) {
            if (race.countdownRemainingSeconds > 0) {
                countdownStep(&raceHeat, &raceContext);
            } else {
                if (race.decoderSynced == 0) syncTick = fakeTick;
                race.decoderSynced = 1;
                if (std::strcmp(raceHeat.options.startRule, START_ON_FIRST_BIKE) != 0)
                    startRace(&raceHeat, &raceContext);
            }
        }
        if (race.raceRunning == 1) raceClockStep(&raceHeat, &raceContext);
    }

    static void endOfTick()
    {
        if (raceHeat.race.raceRunning == 1) raceEndChecks(&raceHeat, &raceContext);
    }

    // Start pressed, then ticks every 10 ms until the race runs (or the
    // first-bike wait begins).
    static void startAndWait()
    {
        armRace(&raceHeat, &raceContext);
        rankForResultsCommit(&raceHeat);
        for (int i = 0; i < 100000 && raceHeat.race.raceArmed == 1; ++i) {
            fakeTick += 10;
            tick();
            endOfTick();
            if (raceHeat.race.decoderSynced == 1 && raceHeat.race.raceArmed == 1) break;
        }
    }

    // Ticks every 10 ms until the decoder clock reads decoderMs (since its
    // reset, which a start on the signal shares), then the passing arrives
    // in that tick, as the race's reader of the decoder takes it.
    static void passAt(const char* transponder, int64_t decoderMs)
    {
        runUntil(decoderMs);
        fakeTick = syncTick + (uint32_t)decoderMs;
        tick();
        takeRacePassing(&raceHeat, &raceContext, transponder, decoderMs);
        endOfTick();
    }

    static void passAll(const std::vector<Passing>& passings)
    {
        for (const Passing& p : passings) passAt(p.transponder, p.decoderMs);
    }

    static void runUntil(int64_t decoderMs)
    {
        const uint32_t end = syncTick + (uint32_t)decoderMs;
        while ((int32_t)(end - fakeTick) > 10 &&
               (raceHeat.race.raceRunning == 1 || raceHeat.race.raceArmed == 1)) {
            fakeTick += 10;
            tick();
            endOfTick();
        }
    }

    static size_t countOf(const std::vector<std::string>& list, const std::string& item)
    {
        size_t n = 0;
        for (const std::string& s : list) n += s == item;
        return n;
    }

    // The results section as the Stop's commit writes it into a fresh
    // working race file: 20 rider lines and the race name line, line ends cut.
    static std::vector<std::string> resultsSectionLines()
    {
        CreateDirectoryA("Private", NULL);
        int32_t written[5];
        writeDefaultRaceFile(NULL, raceHeat.riderRecords, written);
        writeResultsSection(NULL, raceHeat.riderRecords, raceHeat.title.raceName);
        const std::string bytes = readBytes(RACE_FILE_PATH);
        std::vector<std::string> lines;
        size_t at = bytes.find("Course1R");
        if (at == std::string::npos) return lines;
        at = bytes.find("\r\n", at) + 2;
        for (int i = 0; i <= GRID_SLOTS; ++i) {
            const size_t end = bytes.find("\r\n", at);
            lines.push_back(bytes.substr(at, end - at));
            at = end + 2;
        }
        return lines;
    }
};
