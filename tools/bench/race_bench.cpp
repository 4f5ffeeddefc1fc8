// The race engine's figures: one KX2 passing from its frame to the board
// texts (decode, lap rules, ranking of 20 riders) at lap 1 and at lap 4999;
// the rewrite of the working race file's results section; one timer tick
// whose read holds 20 passings, each painted on the board before the next is
// decoded; and the program's start-up up to its message loop. Runs in a
// folder laid out like the data folder.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "bench.h"
#include "bench_board_window.h"
#include "files/display_settings.h"
#include "files/race_file.h"
#include "board/board_painter.h"
#include "board/board_row_metrics.h"
#include "app/command_ids.h"
#include "decoder/decoder_scanner.h"
#include "race/heat.h"
#include "app/main_menus.h"
#include "app/main_window_open.h"
#include "app/main_window.h"
#include "app/main_window_state.h"
#include "race/passings.h"
#include "race/race_clock.h"
#include "race/race_context.h"
#include "app/race_window_context.h"

namespace {

Heat heat;
RaceClockText clockText;
char countdownText[COUNTDOWN_TEXT_WIDTH] = "0s";
SoundOptions soundOptions;  // every sound off: the sound player is not measured
CustomSoundTable customSounds;

void noStop(void*) {}
void noRedraw(void*, BoardArea, int32_t) {}
void noPublish(void*, int32_t) {}

// A counted passing paints the board at once, as in the program.
struct BoardWindow {
    HWND window;
    DisplaySettings settings;
    BoardPaintInput input;
};
BoardWindow board;

void paintNow(void*, BoardArea, int32_t)
{
    RedrawWindow(board.window, &board.input.layout.boardFrame, NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_NOCHILDREN | RDW_UPDATENOW);
}

RaceContext context = {&soundOptions, &customSounds, &clockText, countdownText,
                       systemTimeSource(), {nullptr, noStop, noRedraw, noPublish}};

const int32_t LAP_MS = 61000;

// A running race by time of 23 hours, 20 riders with laps - 1 laps of about
// a minute each.
void makeRace(int32_t laps)
{
    std::memset(&heat, 0, sizeof heat);
    setDefaultRace(heat.title, heat.durations, heat.options);
    heat.durations.durationHours = 23;
    for (int i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& r = heat.riderRecords[i];
        std::snprintf(r.name, sizeof r.name, "RIDER NUMBER %02d Firstname", i + 1);
        std::snprintf(r.transponder, sizeof r.transponder, "%06d", 1000 + i);
        std::snprintf(r.bikeNumber, sizeof r.bikeNumber, "%d", 100 + i);
        std::snprintf(r.club, sizeof r.club, "MC %d", i % 4);
        std::snprintf(r.category, sizeof r.category, "MX%d", 1 + i % 2);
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
    refreshClassification(heat.riderRecords, heat.classificationRows, heat.boardRows,
                          heat.race.entrantCount, heat.options.ranking);
    heat.race.raceRunning = 1;
    heat.race.raceBestLapMs = NO_RACE_BEST_LAP_MS;
    setClockDuration(&heat);
    heat.race.raceStartTick = (int32_t)GetTickCount();
    heat.race.remainingSeconds = 1;
}

// The KX2 frame of a passing.
void putFrame(uint8_t* frame, int32_t transponder, int32_t ms)
{
    const int32_t seconds = ms / 1000, millis = ms % 1000;
    const int32_t count = 18661 + (millis * 12000 + 255) / 256;
    const uint8_t bytes[KX2_FRAME_LENGTH] = {
        0xFF, 0xFF, 0xFF, 0xF0, (uint8_t)(transponder >> 8), (uint8_t)transponder,
        (uint8_t)(seconds / 3600), (uint8_t)(seconds / 60 % 60), (uint8_t)(seconds % 60),
        (uint8_t)(count >> 8), (uint8_t)count};
    std::memcpy(frame, bytes, sizeof bytes);
}

int takePassing(const DecoderPassing* passing, void*)
{
    processPassing(&heat, &context, passing->transponder, passing->rawTimeMs);
    return 1;
}

// The riders back to their laps before the measured read, each passing
// again a lap later.
int32_t rewindRiders(int32_t laps, int32_t riders, uint8_t* read)
{
    for (int i = 0; i < riders; ++i) {
        RiderRecord& r = heat.riderRecords[i];
        r.passingCount = r.laps = laps;
        r.totalMs = r.passingTimes[laps];
        r.finished = 0;
        putFrame(read + i * KX2_FRAME_LENGTH, 1000 + i, r.totalMs + LAP_MS - 250);
    }
    heat.race.raceRunning = 1;
    return riders * KX2_FRAME_LENGTH;
}

struct ReadSample {
    int32_t laps;    // the riders' laps before the read
    int32_t riders;  // passings in the read, one per rider
    bool tick;       // the whole tick: race clock, read, end checks
};

double oneRead(void* state)
{
    const ReadSample* s = (const ReadSample*)state;
    uint8_t read[DECODER_BUFFER_SIZE];
    const int32_t length = rewindRiders(s->laps, s->riders, read);
    DecoderConsumer consumer = {takePassing, nullptr, {}};
    DecoderRead bytes = {read, length, 0, 0};
    const double start = benchNowMs();
    stampDecoderRead(&bytes);
    if (s->tick) raceClockStep(&heat, &context);
    scanDecoderInput(&bytes, "KestruneKX2", &heat.race, &consumer);
    if (s->tick) raceEndChecks(&heat, &context);
    return benchNowMs() - start;
}

double rewriteResults(void*)
{
    const double start = benchNowMs();
    writeResultsSection(NULL, heat.riderRecords, "Grand Prix");
    return benchNowMs() - start;
}

// A screen-sized window painting the heat's board, 20 rows shown.
void openBoardWindow()
{
    const int32_t W = GetSystemMetrics(SM_CXSCREEN), H = GetSystemMetrics(SM_CYSCREEN);
    COLORREF customColors[DISPLAY_CUSTOM_COLOR_COUNT];
    readDisplaySettings(DISPLAY_SETTINGS_FILE, &board.settings, customColors);
    board.window = createBenchBoardWindow(&board.input, W, H);
    BoardPaintInput& in = board.input;
    in.settings = &board.settings;
    in.liveColumnWidths = board.settings.columnWidths;
    in.layout = computeBoardLayout(W, H, board.settings.columnWidths, 0, 0);
    int32_t rowsFit;
    computeBoardRowMetrics(board.window, &board.settings, &in.rowHeight, &rowsFit, &in.rowsShown,
                           in.layout.boardFrame, in.layout.resultsGrid, W, H, GRID_SLOTS);
    in.layout = computeBoardLayout(W, H, board.settings.columnWidths, in.rowHeight, in.rowsShown);
    in.entrantCount = GRID_SLOTS;
    in.screenWidth = W;
    in.screenHeight = H;
    in.title = "Grand Prix";
    in.countdown = countdownText;
    in.rows = heat.boardRows;
    in.clock = &clockText;
    settleBenchWindow();
}

void measureRace(std::vector<BenchFigure>* figures)
{
    ReadSample sample = {0, 1, false};
    makeRace(1);
    figures->push_back({"race: one passing, lap 1 (decode, count, rank 20, board texts)",
                        benchSamples(oneRead, &sample, 20, 501)});
    makeRace(4999);
    sample.laps = 4998;
    figures->push_back({"race: one passing, lap 4999 (decode, count, rank 20, board texts)",
                        benchSamples(oneRead, &sample, 20, 501)});

    // The results of that long race over the default working race file.
    CreateDirectoryA("Private", NULL);
    int32_t written[5];
    writeDefaultRaceFile(NULL, heat.riderRecords, written);
    figures->push_back({"race: results section rewrite (20 riders, 4999 laps)",
                        benchSamples(rewriteResults, NULL, 2, 21)});

    makeRace(12);
    openBoardWindow();
    context.hooks.redraw = paintNow;
    sample = {11, GRID_SLOTS, true};
    figures->push_back({"race: tick with a read of 20 passings, each painted",
                        benchSamples(oneRead, &sample, 3, 31)});
    context.hooks.redraw = noRedraw;
    figures->push_back({"  of which without the paints",
                        benchSamples(oneRead, &sample, 3, 31)});
    DestroyWindow(board.window);
}

// WinMain's start-up without the decoder detection (whose identify wait is
// 100 ms by design) and without the printing warning: menus, class, the main
// window with its start-up loading, shown maximised and painted.
double startUpOnce(void*)
{
    const double start = benchNowMs();
    HWND window = openMainWindow(GetModuleHandleA(NULL));
    const double took = benchNowMs() - start;

    // The next sample starts afresh: no window, no class, no quit message left.
    DestroyWindow(window);
    DestroyMenu(app.menus.bar);
    DestroyMenu(app.menus.resultsPopup);
    UnregisterClassA(MAIN_WINDOW_CLASS, app.instance);
    MSG message;
    while (PeekMessageA(&message, NULL, 0, 0, PM_REMOVE)) {
    }
    return took;
}

void measureStartUp(std::vector<BenchFigure>* figures)
{
    char folder[MAX_PATH];
    GetCurrentDirectoryA(sizeof folder, folder);
    figures->push_back({"race: start-up to the message loop (no decoder detection)",
                        benchSamples(startUpOnce, NULL, 1, 7)});
    SetCurrentDirectoryA(folder);
}

}  // namespace

BENCH_FIGURE(race, measureRace);
BENCH_FIGURE(raceStartUp, measureStartUp);
