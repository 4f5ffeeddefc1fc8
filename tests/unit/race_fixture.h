// A heat run without a window: a fake tick count, recorded sounds and hooks,
// a decoder on a stand-in port, and the main window's race timer steps run
// tick by tick, for the lap rules, the clocks, the start rules and the
// finish rules.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "decoder/decoder_link.h"
#include "decoder/serial_port.h"
#include "files/race_file.h"
#include "files/race_time.h"
#include "race/heat.h"
#include "race/passings.h"
#include "race/race_clock.h"
#include "race/race_context.h"
#include "race/race_start_stop.h"
#include "race/race_timer.h"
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
inline DecoderLink raceLink;
inline InterfaceSettings raceDecoderSettings;
inline const RaceDecoder raceDecoder = {&raceLink, &raceDecoderSettings};
// The bytes the decoder has sent that the program has not read yet.
inline std::string decoderOutput;

inline uint32_t fakeTickCount() { return fakeTick; }
inline int64_t fakePerfCounter() { return (int64_t)fakeTick * 1000; }
inline int64_t fakePerfFrequency() { return 1000000; }

// The read time-outs the program last set on the port.
inline SerialReadTimeouts decoderReadTimeouts = SERIAL_POLLING_READS;

inline int setDecoderReadTimeouts(const SerialReadTimeouts* timeouts)
{
    decoderReadTimeouts = *timeouts;
    return 1;
}

// The decoder on the port: each read takes what it has sent, up to the
// count asked for; a read of a wait (longer than the timer's polling reads,
// which take no time here) waits out its time-out when nothing came. It
// echoes the clock reset command at once.
inline int readDecoderOutput(uint8_t* buffer, uint32_t count, uint32_t* bytesRead)
{
    if (decoderOutput.empty() && decoderReadTimeouts.totalMs > SERIAL_POLLING_READS.totalMs)
        fakeTick += decoderReadTimeouts.totalMs;
    const size_t n = std::min<size_t>(count, decoderOutput.size());
    std::memcpy(buffer, decoderOutput.data(), n);
    decoderOutput.erase(0, n);
    *bytesRead = (uint32_t)n;
    return 1;
}

inline int writeToDecoder(const uint8_t* buffer, uint32_t count, uint32_t* bytesWritten)
{
    *bytesWritten = count;
    if (count == KX2_COMMAND_LENGTH && std::memcmp(buffer, KX2_CLOCK_RESET, count) == 0)
        decoderOutput.append("\xFF\xFF\xFF\x02\x00\x00\x00", KX2_REPLY_LENGTH);
    return 1;
}

inline const SerialPortStandIn decoderPort = {readDecoderOutput, writeToDecoder,
                                              setDecoderReadTimeouts};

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
        setSerialPortStandIn(&decoderPort);
        setDecoderReadClock(fakePerfCounter, fakePerfFrequency);
        freshHeat();
    }
    void TearDown() override
    {
        setSoundPlayer(NULL);
        setSerialPortStandIn(NULL);
        setDecoderReadClock(NULL, NULL);
        TempFolderTest::TearDown();
    }

    // The default race with an empty grid, nothing played or called yet, a
    // KX2 on the port with nothing sent.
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
        zeroFill(&raceLink, sizeof raceLink);
        useDecoder(DECODER_KX2);
        decoderOutput.clear();
        decoderReadTimeouts = SERIAL_POLLING_READS;
    }

    static void useDecoder(const char* keyword)
    {
        zeroFill(&raceDecoderSettings, sizeof raceDecoderSettings);
        std::snprintf(raceDecoderSettings.decoderKeyword, sizeof raceDecoderSettings.decoderKeyword,
                      "%s", keyword);
        raceDecoderSettings.linkState = 1;
    }

    // A passing as the decoder sends it: a KX2 frame with its own time, or a
    // KX1 pair, which the program times as it reads it.
    static void sendPassing(const char* transponder, int64_t decoderMs)
    {
        const int number = std::atoi(transponder);
        if (std::strcmp(raceDecoderSettings.decoderKeyword, DECODER_KX1) == 0) {
            decoderOutput += (char)(number >> 8);
            decoderOutput += (char)number;
            return;
        }
        const int64_t seconds = decoderMs / 1000;
        // 46875 counts a second, 18661 at the full second.
        const int32_t count = 18661 + (int32_t)(decoderMs % 1000 * 12000 + 255) / 256;
        const char frame[KX2_FRAME_LENGTH] = {
            '\xFF', '\xFF', '\xFF', '\xF0', (char)(number >> 8), (char)number,
            (char)(seconds / 3600), (char)(seconds / 60 % 60), (char)(seconds % 60),
            (char)(count >> 8), (char)count};
        decoderOutput.append(frame, sizeof frame);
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

    // One tick of the main window's timer: the race's steps, reading what
    // the decoder sent. Its clock reads 0 from the reset on.
    static void tick()
    {
        const int32_t synced = raceHeat.race.decoderSynced;
        raceTimerSteps(&raceHeat, &raceContext, &raceDecoder);
        if (synced != 1 && raceHeat.race.decoderSynced == 1) syncTick = fakeTick;
    }

    // Ticks every 10 ms for ms.
    static void runFor(int32_t ms)
    {
        for (int32_t t = 0; t < ms; t += 10) {
            fakeTick += 10;
            tick();
        }
    }

    // Start as its button does: the port drained, the heat armed, the board
    // in grid order.
    static void pressStart()
    {
        discardDecoderInput(&raceLink, 256);
        armRace(&raceHeat, &raceContext);
        rankForResultsCommit(&raceHeat);
    }

    // Ticks every 10 ms until the race runs, or the decoder's clock is reset
    // and the heat still armed (the first-bike wait).
    static void waitForStart()
    {
        for (int i = 0; i < 100000 && raceHeat.race.raceArmed == 1; ++i) {
            fakeTick += 10;
            tick();
            if (raceHeat.race.decoderSynced == 1 && raceHeat.race.raceArmed == 1) break;
        }
    }

    static void startAndWait()
    {
        pressStart();
        waitForStart();
    }

    // Ticks every 10 ms until the decoder clock reads decoderMs (since its
    // reset, which a start on the signal shares); the decoder sends the
    // passing then, and that tick reads it.
    static void passAt(const char* transponder, int64_t decoderMs)
    {
        runUntil(decoderMs);
        fakeTick = syncTick + (uint32_t)decoderMs;
        sendPassing(transponder, decoderMs);
        tick();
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
