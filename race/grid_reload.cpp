/*
 * Rebuilds the heat's grid: the rider records are reset, classification and board rows rebuilt,
 * the saved laps, times and race title read back from the results section of the race file, and
 * the pilot data merged in. After that the results flags are checked, the results committed
 * through the window's own command, the clock texts reset, the lap buttons set for the grid slots
 * in use, and the board laid out and redrawn. A race file that cannot be opened, or that lacks the
 * results section, is reported in a message box and leaves the records as the reset made them.
 */
#include "race/grid_reload.h"

#include <cstdio>
#include <cstring>

#include "files/message_box.h"
#include "files/race_file.h"
#include "files/race_time.h"
#include "race/board_row_metrics.h"
#include "race/command_ids.h"
#include "race/main_window.h"
#include "race/main_window_state.h"
#include "race/pilot_merge.h"
#include "race/race_clock.h"
#include "resources/texts.h"

void rereadRaceTitle(HWND owner, Heat* heat)
{
    // Opened with "r+", so the file must already exist; the results section is only read here.
    FILE* file = std::fopen(RACE_FILE_PATH, "r+");
    if (!file) {
        showMessageBox(owner, tx(TXT_ERR_COURSE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
        return;
    }
    int first = 0;
    if (seekRaceFileSection(file, RESULTS_SECTION_NAME, &first)) {
        // Puts back the laps and times that the reset cleared.
        readResultsSection(file, first, heat->riderRecords, heat->title.raceName);
        // The title is derived only after the section was found and read.
        deriveRaceTitle(heat->title);
    } else {
        showMessageBox(owner, tx(TXT_ERR_LOAD_RESULTS_TITLE), tx(TXT_ERROR_CAPTION),
                       MB_ICONERROR);
    }
    std::fclose(file);
}

static void setLapButtonsForRows(HWND window, const ClassificationRow rows[GRID_SLOTS])
{
    static const int bases[] = {CMD_ADD_LAP_BASE, CMD_REMOVE_LAP_BASE};
    // Every add and remove button is blanked and disabled first, so slots without a rider stay
    // unusable.
    for (int k = 1; k <= GRID_SLOTS; ++k) {
        for (int base : bases) {
            HWND button = GetDlgItem(window, base + k);
            SetWindowTextA(button, "");
            EnableWindow(button, FALSE);
        }
    }
    char caption[8];
    for (int i = 0; i < GRID_SLOTS; ++i) {
        const int32_t s = rows[i].slot;
        // Rows with a slot outside 1..GRID_SLOTS, such as unused rows with slot 0, get no buttons.
        if (s < 1 || s > GRID_SLOTS) continue;
        // Bike number "12" gives the captions "12+" and "12-".
        std::snprintf(caption, sizeof caption, "%s+", rows[i].bikeNumber);
        HWND add = GetDlgItem(window, CMD_ADD_LAP_BASE + s);
        EnableWindow(add, TRUE);
        SetWindowTextA(add, caption);
        std::snprintf(caption, sizeof caption, "%s-", rows[i].bikeNumber);
        HWND remove = GetDlgItem(window, CMD_REMOVE_LAP_BASE + s);
        EnableWindow(remove, TRUE);
        SetWindowTextA(remove, caption);
    }
}

void reloadGrid(HWND window)
{
    Heat& heat = app.heat;
    resetRiderRecords(heat.riderRecords);
    heat.race.entrantCount = buildClassificationRows(heat.classificationRows, heat.riderRecords);
    // The rows and board are built from the reset records; the reread below then puts the saved
    // laps and times back into the records.
    resetBoardRows(heat.boardRows, heat.classificationRows, heat.race.entrantCount);

    rereadRaceTitle(window, &heat);
    mergePilotSummaries(heat.riderRecords, app.pilotSummaries, app.countries,
                        heat.title.international, heat.race.transponderMode);

    checkResultsExist(heat.riderRecords, &heat.race.resultsExist, &heat.race.readyToStart);
    // Sent synchronously, so its work is done before the clock texts and the buttons are set.
    SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0);
    resetClockTexts(&heat, &app.clockText, app.countdownText);
    setLapButtonsForRows(window, heat.classificationRows);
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
