// Full repaints of a 20-row international board (a nation flag per row, finish
// flags) with the shipped display settings, at 1600 x 900 and 1920 x 1080,
// with two parts of it measured apart: drawing into memory and reading the
// bitmap files. Runs in a folder laid out like the data folder.
#include <windows.h>

#include <cstdio>
#include <cstring>

#include "bench.h"
#include "bench_board_window.h"
#include "board/board_bitmaps.h"
#include "board/board_painter.h"
#include "board/board_row_metrics.h"

namespace {

// The rows cycle through these codes by i % NATION_COUNT.
const char* const NATIONS[] = {"FRA", "BEL", "ITA", "NED", "GER", "ESP", "AUT", "IRL", "EST", "LUX"};
const int NATION_COUNT = sizeof NATIONS / sizeof NATIONS[0];

// Shared state of the routine. The window procedure holds a pointer to input, so input must stay
// in place while the window lives. widths is the working copy of the column widths used for layout
// and painting.
struct Board {
    DisplaySettings settings;
    int32_t widths[BOARD_COLUMN_COUNT];
    BoardRow rows[GRID_SLOTS];
    RaceClockText clock;
    BoardPaintInput input;
    HWND window;
};

Board board;

void makeRows()
{
    // Zeroing first leaves every flag and every unfilled text empty.
    std::memset(board.rows, 0, sizeof board.rows);
    for (int i = 0; i < GRID_SLOTS; ++i) {
        BoardRow& row = board.rows[i];
        std::snprintf(row.positionText, sizeof row.positionText, "%d", i + 1);
        // Spreads bike numbers over 0..299: the second row (i = 1) gets 37 + 5 = 42.
        std::snprintf(row.bikeNumber, sizeof row.bikeNumber, "%d", (i * 37 + 5) % 300);
        std::snprintf(row.name, sizeof row.name, "RIDER NUMBER %02d Firstname", i + 1);
        std::snprintf(row.category, sizeof row.category, "MX%d", 1 + i % 2);
        std::snprintf(row.club, sizeof row.club, "%s", NATIONS[i % NATION_COUNT]);
        // 14 - i / 8: rows with i 0..7 show 14 laps, 8..15 show 13, and 16 onward show 12.
        std::snprintf(row.lapsText, sizeof row.lapsText, "%d", 14 - i / 8);
        std::snprintf(row.totalText, sizeof row.totalText, "24:%02d.%03d", 10 + i, 17 * i);
        std::snprintf(row.gapToLeaderText, sizeof row.gapToLeaderText, "%d.%03d", 3 * i, 41 * i);
        std::snprintf(row.gapToPreviousText, sizeof row.gapToPreviousText, "%d.%03d", 3, 41 + i);
        std::snprintf(row.lastLapText, sizeof row.lastLapText, "1:4%d.%03d", i % 10, 7 * i);
        std::snprintf(row.bestLapText, sizeof row.bestLapText, "1:4%d.%03d", i % 10, 3 * i);
        std::snprintf(row.transponder, sizeof row.transponder, "%06d", 104200 + 37 * i);
        // Every row but the one at index 19 and beyond counts as finished.
        row.finished = i < 19;
    }
    // One row carries each special marking.
    board.rows[0].holdsRaceBest = 1;
    board.rows[3].newPersonalBest = 1;
    board.rows[7].passInProgress = 1;
    board.rows[19].retired = 1;
    std::strcpy(board.clock.durationText, "0:25:00");
    std::strcpy(board.clock.elapsedText, "0:24:51");
    std::strcpy(board.clock.remainingText, "0:00:09");
}

// Every nation of the rows gets a flag file, the finish flag's picture
// where the data folder has none.
void ensureNationFlags()
{
    CreateDirectoryA("paysDrapeaux", NULL);
    for (const char* code : NATIONS) {
        char path[64];
        std::snprintf(path, sizeof path, "paysDrapeaux/%s.bmp", code);
        // Because bFailIfExists is TRUE, existing flag files are kept and only missing ones get
        // the finish-flag picture.
        CopyFileA("images/drapeauArrivee.bmp", path, TRUE);
    }
}

// Row metrics of the program; column fonts made smaller until 20 rows fit,
// so every size is measured with a full grid.
void fitTwentyRows(int32_t W, int32_t H)
{
    for (;;) {
        // The first pass passes row height and count 0 to get the frames that the row metrics are
        // measured against.
        board.input.layout = computeBoardLayout(W, H, board.widths, 0, 0);
        int32_t rowHeight, rowsFit, rowsShown;
        computeBoardRowMetrics(board.window, &board.settings, &rowHeight, &rowsFit, &rowsShown,
                               board.input.layout.boardFrame, board.input.layout.resultsGrid, W, H,
                               GRID_SLOTS);
        board.input.rowHeight = rowHeight;
        board.input.rowsShown = rowsShown;
        // Each pass adds 1 to the heights of fonts 3 through 11. The -6 bound ends the loop even
        // if all rows never fit.
        if (rowsShown == GRID_SLOTS || board.settings.fonts[3].height >= -6) break;
        for (int k = 3; k <= 11; ++k) board.settings.fonts[k].height += 1;
    }
    // Lays out again with the chosen row height and row count.
    board.input.layout = computeBoardLayout(W, H, board.widths, board.input.rowHeight,
                                            board.input.rowsShown);
}

double repaintOnce(void*)
{
    const double start = benchNowMs();
    // With erase FALSE, UpdateWindow sends WM_PAINT at once. GdiFlush pushes out batched GDI calls
    // so their cost falls inside the sample.
    InvalidateRect(board.window, NULL, FALSE);
    UpdateWindow(board.window);
    GdiFlush();
    return benchNowMs() - start;
}

double drawInMemoryOnce(void* canvas)
{
    const double start = benchNowMs();
    // The same painter, drawn into a memory DC, so drawing is timed apart from the window repaint.
    drawResultsBoard((HDC)canvas, &board.input);
    GdiFlush();
    return benchNowMs() - start;
}

// The first paint after new settings or a new grid reads the files again.
double drawInMemoryRereadOnce(void* canvas)
{
    forgetBoardBitmaps();
    return drawInMemoryOnce(canvas);
}

void measureBoardRepaint(std::vector<BenchFigure>* figures)
{
    COLORREF custom[DISPLAY_CUSTOM_COLOR_COUNT];
    // Without the settings file, nothing is measured and no figure is added.
    if (!readDisplaySettings(DISPLAY_SETTINGS_FILE, &board.settings, custom)) {
        std::fprintf(stderr, "board repaint: no %s in this folder\n", DISPLAY_SETTINGS_FILE);
        return;
    }
    // Kept so each size starts from the shipped fonts, since fitTwentyRows changes board.settings.
    const DisplaySettings shipped = board.settings;
    makeRows();
    ensureNationFlags();

    const struct {
        int32_t W, H;
    } sizes[] = {{1600, 900}, {1920, 1080}};
    for (const auto& size : sizes) {
        board.settings = shipped;
        std::memcpy(board.widths, shipped.columnWidths, sizeof board.widths);
        // Created before the layout because computeBoardRowMetrics needs the window. Nothing is
        // painted until settleBenchWindow dispatches messages, and by then input is filled.
        board.window = createBenchBoardWindow(&board.input, size.W, size.H);
        fitTwentyRows(size.W, size.H);
        BoardPaintInput& in = board.input;
        in.settings = &board.settings;
        in.liveColumnWidths = board.widths;
        in.boardScrollPos = 0;
        in.entrantCount = GRID_SLOTS;
        in.screenWidth = size.W;
        in.screenHeight = size.H;
        in.title = "Grand Prix des Nations - MX Open";
        in.countdown = "0s";
        in.rows = board.rows;
        in.clock = &board.clock;
        in.international = 1;

        // Let the window appear before measuring.
        settleBenchWindow();

        char name[96];
        // The name shows rowsShown, so a size where the fonts hit their bound reports fewer rows.
        std::snprintf(name, sizeof name, "board repaint %dx%d, %d rows with flags", size.W, size.H,
                      in.rowsShown);
        // Five unmeasured warm-up runs, then 101 measured ones. An odd count makes the median a
        // single real sample.
        figures->push_back({name, benchSamples(repaintOnce, NULL, 5, 101)});

        HDC screen = GetDC(NULL);
        // A screen-compatible bitmap of the board's size, selected into a memory DC, takes the
        // drawing without touching the window.
        HDC memory = CreateCompatibleDC(screen);
        HBITMAP canvas = CreateCompatibleBitmap(screen, size.W, size.H);
        HGDIOBJ previous = SelectObject(memory, canvas);
        std::snprintf(name, sizeof name, "  of which drawing into memory %dx%d", size.W, size.H);
        figures->push_back({name, benchSamples(drawInMemoryOnce, memory, 5, 101)});
        std::snprintf(name, sizeof name, "  of which drawing into memory %dx%d, bitmaps read again", size.W, size.H);
        figures->push_back({name, benchSamples(drawInMemoryRereadOnce, memory, 5, 101)});
        // The same board with no bitmap to draw: a club race, no rider finished.
        BoardRow withFlags[GRID_SLOTS];
        // The rows are saved so their finished and retired marks can be cleared for the no-bitmap
        // figure and restored for the next size.
        std::memcpy(withFlags, board.rows, sizeof withFlags);
        for (BoardRow& row : board.rows) row.finished = row.retired = 0;
        in.international = 0;
        std::snprintf(name, sizeof name, "  of which drawing into memory %dx%d, no bitmaps", size.W, size.H);
        figures->push_back({name, benchSamples(drawInMemoryOnce, memory, 5, 101)});
        std::memcpy(board.rows, withFlags, sizeof withFlags);
        in.international = 1;
        // The original bitmap is selected back first, because GDI cannot delete a bitmap that is
        // still selected into a DC.
        SelectObject(memory, previous);
        DeleteObject(canvas);
        DeleteDC(memory);
        ReleaseDC(NULL, screen);
        // Each size gets its own window, destroyed once its figures are taken.
        DestroyWindow(board.window);
    }
}

}  // namespace

// Registers this routine under the name boardRepaint during static initialization.
BENCH_FIGURE(boardRepaint, measureBoardRepaint);
