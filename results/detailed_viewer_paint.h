// The three views of the detailed results viewer, painted into the dialog's
// device context at fixed client pixels: the race-times table, the lap-times
// table and the position chart. Fonts and pens live for one paint.
#pragma once
#include <windows.h>

#include <cstdint>

#include "results/detailed_viewer_race.h"

// The legend on the left and the table or chart beside it; both are repainted
// together whenever the view or a scroll position changes.
const RECT VIEWER_LEGEND_RECT = {0, 50, 250, 600};
const RECT VIEWER_TABLE_RECT = {250, 50, 950, 600};

// v: first lap shown (vertical bar), h: first rider shown (horizontal bar).
void paintElapsedTimesTable(HDC dc, const ViewerRace* race, int32_t v, int32_t h);
void paintLapTimesTable(HDC dc, const ViewerRace* race, int32_t v, int32_t h);

// h: first lap shown (horizontal bar). Only the two backgrounds unless the
// race has two riders or more and is ranked by laps and time.
void paintPositionChart(HDC dc, const ViewerRace* race, int32_t h);

// The chart's line and label colours of the rider at index k (grid order).
COLORREF chartLineColor(int32_t k);
COLORREF chartLabelColor(int32_t k);
