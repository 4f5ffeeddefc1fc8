// The results commit as the program runs it at the end of a heat and after
// results edits (never per passing): the riders ranked again and the working
// race file rewritten whole, that is copied, its results section put in, put
// on the disk and then in place of the file. The board's repaint has figures
// of its own: here the commit's window is a message-only window.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "bench.h"
#include "app/results_commit_command.h"
#include "files/race_file.h"
#include "race/heat.h"

namespace {

Heat heat;
HWND commitWindow;
const RECT NO_GRID = {0, 0, 0, 0};

// 20 riders who have all done laps - 1 laps of a little over a minute.
void makeFinishedHeat(int32_t laps)
{
    std::memset(&heat, 0, sizeof heat);
    setDefaultRace(heat.title, heat.durations, heat.options);
    std::snprintf(heat.title.raceName, sizeof heat.title.raceName, "Grand Prix MX2");
    for (int i = 0; i < GRID_SLOTS; ++i)
        std::snprintf(heat.riderRecords[i].name, sizeof heat.riderRecords[i].name,
                      "Rider %02d of the heat", i + 1);
    resetRiderRecords(heat.riderRecords);
    for (int i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& r = heat.riderRecords[i];
        for (int k = 1; k < laps; ++k) {
            r.lapTimes[k] = 60000 + 37 * i + k % 900;
            r.passingTimes[k] = r.passingTimes[k - 1] + r.lapTimes[k];
        }
        r.passingCount = r.laps = laps - 1;
        r.totalMs = r.passingTimes[laps - 1];
        r.bestLapMs = 60000 + 37 * i;
        r.finished = 1;
    }
    heat.race.entrantCount = buildClassificationRows(heat.classificationRows, heat.riderRecords);
}

double commitOnce(void*)
{
    const double start = benchNowMs();
    commitResults(commitWindow, &heat, &NO_GRID);
    return benchNowMs() - start;
}

void measureResultsCommit(std::vector<BenchFigure>* figures)
{
    commitWindow = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
    makeFinishedHeat(1);
    int32_t written[5];
    writeDefaultRaceFile(NULL, heat.riderRecords, written);

    makeFinishedHeat(21);
    figures->push_back({"results commit: file rewritten whole (20 riders, 20 laps)",
                        benchSamples(commitOnce, NULL, 2, 21)});
    makeFinishedHeat(5000);
    figures->push_back({"results commit: file rewritten whole (20 riders, 4999 laps)",
                        benchSamples(commitOnce, NULL, 2, 21)});
    DestroyWindow(commitWindow);
}

}  // namespace

BENCH_FIGURE(resultsCommit, measureResultsCommit);
