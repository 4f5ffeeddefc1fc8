// The race as the detailed results viewer shows it: the records read back
// from "DetailResultats.res", their lap times, the place of every record after
// every lap, the riders moved to the front, and the arithmetic of the views
// (scroll ranges, chart coordinates). No window here.
#pragma once
#include <cstdint>

#include "files/detailed_results.h"
#include "files/rider_record.h"
#include "results/detailed_viewer_ids.h"
#include "ui/scroll_requests.h"

// The three views, by the ids of their radio buttons.
enum ViewerView {
    VIEW_RACE_TIMES = IDC_VIEWER_RACE_TIMES,
    VIEW_LAP_TIMES = IDC_VIEWER_LAP_TIMES,
    VIEW_POSITION_CHART = IDC_VIEWER_POSITIONS,
};

enum {
    VIEWER_TABLE_ROWS = 20,     // laps a table shows at once
    VIEWER_TABLE_COLUMNS = 10,  // riders a table shows at once
    VIEWER_CHART_LAPS = 10,     // laps the chart shows at once
};

// One opening of the viewer.
struct ViewerRace {
    RiderRecord records[GRID_SLOTS];
    char rankingKeyword[DETAILED_RANKING_WIDTH];
    int32_t riderCount;   // riders on the grid, at the front of records
    int32_t columnCount;  // min(riderCount, 10)
    int32_t mostLaps;     // the largest passingCount
};

// A place the viewer leaves out: "(NA)", or a record nothing was read into
// (no name and no passing), as an unreadable or short file leaves them.
bool isViewerEmptyPlace(const RiderRecord& record);

// lapTimes[0] = passingTimes[0], lapTimes[j] = passingTimes[j] - passingTimes[j-1].
void computeLapTimes(RiderRecord records[GRID_SLOTS]);

// positions[k] of the 20 records = their places 1..20 after lap k+1: by time at
// that lap, records without one after every timed record; ties and untimed
// records go later grid place first. Only positions changes.
void computeLapPositions(RiderRecord records[GRID_SLOTS]);

// Moves the riders to the front in grid order (slot = their grid place) and
// empties the places behind them; returns how many riders there are.
int32_t compactRecords(RiderRecord records[GRID_SLOTS]);

// Everything the viewer computes once the records are read (or cleared):
// lap times, places, compaction, riderCount, columnCount, mostLaps.
void prepareViewerRace(ViewerRace* race);

// The text of a table cell: the rider's race time (VIEW_RACE_TIMES) or lap
// time (VIEW_LAP_TIMES) at lap index k, as the board writes times.
void viewerCellText(char* out, const RiderRecord& rider, int32_t view, int32_t k);

// One opening: clears the race, reads "DetailResultats.res" into it and
// prepares it. 0 when the file cannot be opened: the race is then empty.
int32_t loadViewerRace(ViewerRace* race);

// A scroll bar of one view: hidden bars have the empty range 0..0.
struct ViewerScrollRange {
    int32_t shown;
    int32_t minimum;
    int32_t maximum;
};

// The vertical (laps of the tables) and horizontal (riders of the tables, laps
// of the chart) bars of a view.
void viewerScrollRanges(int32_t view, int32_t riderCount, int32_t mostLaps,
                        ViewerScrollRange* vertical, ViewerScrollRange* horizontal);

// Chart coordinates: y of place p (1..riderCount, riderCount > 1) and x of the
// lap column l (0..9), in the dialog's client pixels.
int32_t chartPlaceY(int32_t place, int32_t riderCount);
int32_t chartLapX(int32_t column);
