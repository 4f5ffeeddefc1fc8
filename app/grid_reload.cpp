#include "app/grid_reload.h"

#include <cstdio>
#include <cstring>

#include "app/board_relayout.h"
#include "app/command_ids.h"
#include "app/lap_buttons.h"
#include "app/main_window.h"
#include "app/main_window_state.h"
#include "files/race_file.h"
#include "files/race_time.h"
#include "race/pilot_merge.h"
#include "race/race_clock.h"
#include "resources/texts.h"
#include "ui/message_box.h"

void rereadRaceTitle(HWND owner, Heat* heat)
{
    FILE* file = std::fopen(RACE_FILE_PATH, "r+");
    if (!file) {
        showMessageBox(owner, tx(TXT_ERR_COURSE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
        return;
    }
    int first = 0;
    if (seekRaceFileSection(file, RESULTS_SECTION_NAME, &first)) {
        // Puts back the laps and times that the reset cleared. Damage was
        // told at the first reading of the same file.
        readResultsSection(file, first, heat->riderRecords, heat->title.raceName);
        deriveRaceTitle(heat->title);
    } else {
        showMessageBox(owner, tx(TXT_ERR_LOAD_RESULTS_TITLE), tx(TXT_ERROR_CAPTION),
                       MB_ICONERROR);
    }
    std::fclose(file);
}

void reloadGrid(HWND window)
{
    Heat& heat = app.heat;
    resetRiderRecords(heat.riderRecords);
    heat.race.entrantCount = buildClassificationRows(heat.classificationRows, heat.riderRecords);
    resetBoardRows(heat.boardRows, heat.classificationRows, heat.race.entrantCount);

    rereadRaceTitle(window, &heat);
    mergePilotSummaries(heat.riderRecords, app.pilotSummaries, app.countries,
                        heat.title.international, heat.race.transponderMode);

    checkResultsExist(heat.riderRecords, &heat.race.resultsExist, &heat.race.readyToStart);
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
