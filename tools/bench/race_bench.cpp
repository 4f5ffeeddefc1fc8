// The race engine's figures: one passing through the lap rules and the
// ranking of 20 riders at lap 1 and at lap 4999, and the rewrite of the
// working race file's results section. Runs in a folder laid out like the
// data folder (it needs "Private").
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "bench.h"
#include "files/race_file.h"
#include "race/heat.h"
#include "race/passings.h"
#include "race/race_context.h"

namespace {

Heat heat;
RaceClockText clockText;
char countdownText[COUNTDOWN_TEXT_WIDTH];
SoundOptions soundOptions;  // every sound off: the player is not measured
CustomSoundTable customSounds;

uint32_t tickCount() { return GetTickCount(); }
int64_t perfCounter()
{
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}
int64_t perfFrequency()
{
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return f.QuadPart;
}
void noStop(void*) {}
void noRedraw(void*, BoardArea, int32_t) {}
void noPublish(void*) {}

RaceContext context = {&soundOptions, &customSounds, &clockText, countdownText,
                       {tickCount, perfCounter, perfFrequency},
                       {nullptr, noStop, noRedraw, noPublish}};

const int32_t LAP_MS = 61000;

// A running race of 20 riders, each with laps - 1 laps of about a minute.
void makeRace(int32_t laps)
{
    std::memset(&heat, 0, sizeof heat);
    setDefaultRace(heat.title, heat.durations, heat.options);
    heat.durations.durationHours = 23;  // nobody finishes by the clock
    for (int i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& r = heat.riderRecords[i];
        std::snprintf(r.name, sizeof r.name, "RIDER NUMBER %02d Firstname", i + 1);
        std::snprintf(r.transponder, sizeof r.transponder, "%06d", 1000 + i);
        std::snprintf(r.bikeNumber, sizeof r.bikeNumber, "%d", 100 + i);
    }
    resetRiderRecords(heat.riderRecords);
    for (int i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& r = heat.riderRecords[i];
        for (int k = 1; k < laps; ++k) {
            r.passingTimes[k] = k * LAP_MS + i * 100;
            r.lapTimes[k] = LAP_MS;
        }
        r.passingCount = r.laps = laps - 1;
        r.totalMs = r.passingTimes[laps - 1];
        r.bestLapMs = laps > 2 ? LAP_MS : 0;
    }
    heat.race.entrantCount = buildClassificationRows(heat.classificationRows, heat.riderRecords);
    heat.race.raceRunning = 1;
    heat.race.raceBestLapMs = NO_RACE_BEST_LAP_MS;
    heat.race.raceDurationMs = 23 * 3600000;
}

struct PassingSample {
    int32_t slot;  // 0..19, the rider who passes
    int32_t laps;  // his lap count before the passing
};

double onePassing(void* state)
{
    const PassingSample* s = (const PassingSample*)state;
    RiderRecord& r = heat.riderRecords[s->slot];
    // The rider back to where he was before the measured passing.
    r.passingCount = r.laps = s->laps;
    r.totalMs = r.passingTimes[s->laps];
    r.finished = 0;
    heat.race.raceRunning = 1;
    const double start = benchNowMs();
    processPassing(&heat, &context, r.transponder, (int64_t)r.totalMs + LAP_MS - 250);
    return benchNowMs() - start;
}

double rewriteResults(void*)
{
    const double start = benchNowMs();
    writeResultsSection(NULL, heat.riderRecords, "Grand Prix");
    return benchNowMs() - start;
}

void measureRace(std::vector<BenchFigure>* figures)
{
    PassingSample sample = {7, 0};
    makeRace(1);
    figures->push_back({"race: one passing, lap 1 (count, rank 20 riders, board texts)",
                        benchSamples(onePassing, &sample, 20, 501)});
    makeRace(4999);
    sample.laps = 4998;
    figures->push_back({"race: one passing, lap 4999 (count, rank 20 riders, board texts)",
                        benchSamples(onePassing, &sample, 20, 501)});

    // The default working race file, then the results of that long race.
    CreateDirectoryA("Private", NULL);
    int32_t written[5];
    writeDefaultRaceFile(NULL, heat.riderRecords, written);
    figures->push_back({"race: results section rewrite (20 riders, 4999 laps)",
                        benchSamples(rewriteResults, NULL, 2, 21)});
}

}  // namespace

BENCH_FIGURE(race, measureRace);
