/*
 * Runs the Start, Stop and Clear buttons. Start grays the race-locked items and arms the heat;
 * Stop enables them again and stops it. Each handler ends with commitResultsNow, so the board
 * shows the outcome whichever branch ran. Around a race the decoder input is cleaned: input
 * already waiting is thrown away before arming, and at Stop the race's unfinished tail is settled
 * and then dropped.
 */
#include "app/race_buttons.h"

#include "app/command_ids.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/main_window_state.h"
#include "app/race_window_context.h"
#include "app/results_commit_command.h"
#include "decoder/decoder_link.h"
#include "race/race_start_stop.h"
#include "resources/texts.h"
#include "results/live_publish.h"
#include "ui/message_box.h"

void setRaceLockedItemsEnabled(HWND window, bool enabled)
{
    static const UINT items[] = {
        CMD_NEW_RACE,      CMD_LOAD_RACE,        CMD_SAVE_RACE,        CMD_SAVE_RACE_AS,
        CMD_QUIT,          CMD_CATEGORIES,       CMD_CLUBS,            CMD_PILOTS,
        CMD_STARTING_GRID, CMD_RACE_DURATION,    CMD_RACE_OPTIONS,     CMD_RACE_POINTS,
        CMD_SOUNDS,        CMD_DISPLAY,          CMD_RACE_REPORT,      CMD_DETAILED_RESULTS,
        CMD_EDIT_RESULTS_ON, CMD_EDIT_RESULTS_OFF, CMD_EXPORT_RESULTS_TEXT,
    };
    for (UINT id : items) {
        // Save follows the others only for a race with a file: with enabled true and raceFileKnown
        // 0, Save stays gray.
        const bool on = enabled && (id != CMD_SAVE_RACE || app.raceFileKnown == 1);
        setMenuItemEnabled(app.menus, id, on);
    }
    // Stop is not in this list, so it stays usable while a race runs.
    static const int buttons[] = {CMD_START_RACE, CMD_CLEAR_RESULTS, CMD_MODE_PERSONAL_CHIPS,
                                  CMD_MODE_MIXED_SCAN, CMD_SCAN};
    for (int id : buttons) EnableWindow(GetDlgItem(window, id), enabled ? TRUE : FALSE);
}

void onStartRace(HWND window)
{
    // When the heat is not ready, only the commit below runs.
    if (app.heat.race.readyToStart == 1) {
        setRaceLockedItemsEnabled(window, false);
        discardDecoderInput(&app.decoderLink, 256);
        resetLivePublishReports();
        const RaceContext context = mainRaceContext(window);
        armRace(&app.heat, &context);
    }
    // Still ready to start while armed: the records are reset and the board
    // shows the grid in slot order.
    commitResultsNow(window);
}

void onStopRace(HWND window)
{
    // Disabled while a transponder test runs; the test ends by its Scan box.
    if (app.heat.race.scanMode == 1) return;
    // This runs before stopRace, even when no race was running.
    setRaceLockedItemsEnabled(window, true);
    // A passing read before Stop counts, also one whose frame still waited
    // for the bytes after it.
    if (app.heat.race.raceRunning == 1)
        settleDecoderInputTail(&app.decoderLink, DECODER_CONSUMER_RACE, &app.interfaceSettings,
                               &app.heat.race);
    const RaceContext context = mainRaceContext(window);
    stopRace(&app.heat, &context);
    // Whatever is left of the race's input is dropped after the stop, so it cannot reach a later
    // race.
    dropDecoderInputTail(&app.decoderLink, DECODER_CONSUMER_RACE);
    commitResultsNow(window);
}

void onClearResults(HWND window)
{
    // The question is asked only when a grid is loaded, because the first condition short-circuits
    // the second.
    if (app.heat.race.gridLoaded == 1 &&
        showMessageBox(window, tx(TXT_CLEAR_QUESTION), MAIN_WINDOW_TITLE,
                       MB_ICONQUESTION | MB_YESNO) == IDYES) {
        const RaceContext context = mainRaceContext(window);
        clearResults(window, &app.heat, &context);
        redrawRect(window, app.layout.clockBox);
        redrawRect(window, app.layout.countdownBox);
    }
    // The commit runs whether the results were cleared or the official answered No.
    commitResultsNow(window);
}
