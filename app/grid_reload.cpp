/*
 * Rebuilds the main window after the heat was read back. It merges the riders' texts, tests the
 * results again, turns editing off, resets the clocks and lap buttons, lays the board out again
 * and then redraws it.
 */
#include "app/grid_reload.h"

#include "app/board_relayout.h"
#include "app/command_ids.h"
#include "app/lap_buttons.h"
#include "app/main_window.h"
#include "app/main_window_state.h"
#include "race/pilot_merge.h"
#include "race/race_clock.h"

void reloadGrid(HWND window)
{
    Heat& heat = app.heat;
    mergePilotSummaries(heat.riderRecords, app.pilotSummaries, app.countries,
                        heat.title.international, heat.race.transponderMode);

    checkResultsExist(heat.riderRecords, &heat.race.resultsExist, &heat.race.readyToStart);
    // Sent, not posted, so editing mode is already off before the board is laid out again below.
    SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0);
    resetClockTexts(&heat, &app.clockText, app.countdownText);
    clearLapButtons(window);
    setLapButtonCaptions(window, heat.classificationRows, true);
    relayoutBoardRows(window);
    redrawBoardAndClocks(window);
}

void redrawBoardAndClocks(HWND window)
{
    redrawRect(window, app.layout.boardFrame);
    redrawRect(window, app.layout.titleBox);
    redrawRect(window, app.layout.clockBox);
    redrawRect(window, app.layout.countdownBox);
}
