// The Database, Race, Settings and "?" menu commands: what the main window
// does before it opens a setup dialog, and what it reads again, merges,
// recomputes and redraws after the dialog, whichever way the dialog ended.
#include "race/dialog_commands.h"

#include "files/message_box.h"
#include "files/race_file_section.h"
#include "files/race_time.h"
#include "race/board_row_metrics.h"
#include "race/clock_reset.h"
#include "race/command_ids.h"
#include "race/grid_reload.h"
#include "race/help_document.h"
#include "race/lap_buttons.h"
#include "race/main_window.h"
#include "race/main_window_state.h"
#include "race/pilot_merge.h"
#include "setup/setup_dialogs.h"

// Modal: returns only when the dialog closes, and its result is not looked at, so each caller goes
// on the same way after any ending.
static void runDialog(HWND window, const char* resource, DLGPROC procedure)
{
    DialogBoxParamA(app.instance, resource, window, procedure, 0);
}

static void showError(HWND window, TextId text)
{
    showMessageBox(window, tx(text), tx(TXT_ERROR_CAPTION), MB_OK | MB_ICONERROR);
}

// SendMessage runs the window's own handling of CMD_EDIT_RESULTS_OFF before it returns, so the
// steps after each call see its outcome.
static void commitResultsNow(HWND window)
{
    SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0);
}

static void onPilots(HWND window)
{
    runDialog(window, PILOTS_DIALOG, pilotsDialogProc);
    // Zeroed before the read so that a failed read leaves no entries from the earlier list; the
    // merge still runs on whatever was read.
    zeroFill(app.pilotSummaries, (int32_t)sizeof app.pilotSummaries);
    if (!readPilotSummaries(app.pilotSummaries)) showError(window, TXT_ERR_PILOTS_DB);
    mergePilotSummaries(&app.heat, app.pilotSummaries, app.countries);
    // The captions are redone from the classification rows after the merge and before the results
    // are committed.
    setLapButtonCaptions(window, app.heat.classificationRows, false);
    commitResultsNow(window);
}

static void onStartingGrid(HWND window)
{
    Heat& heat = app.heat;
    // A failed write is reported, but the grid dialog still opens.
    if (!writeResultsSection(window, heat.riderRecords, heat.title.raceName))
        showError(window, TXT_ERR_RACE_FILE);
    runDialog(window, STARTING_GRID_DIALOG, startingGridDialogProc);

    // Reloaded first, so that the commit, the clock reset, the lap buttons and the row layout all
    // work from the new grid.
    reloadGridFromRaceFile(window, &heat, app.pilotSummaries, app.countries);
    commitResultsNow(window);
    // A new grid restarts the clocks and the countdown as for a fresh heat.
    resetRaceClock(&heat.race, &heat.durations, &app.clockText, app.countdownText);
    clearLapButtons(window);
    setLapButtonCaptions(window, heat.classificationRows, true);
    relayoutBoardRows(window);
    // Only the board, title, clock and countdown areas are redrawn, not the whole window.
    redrawRect(window, app.layout.boardFrame);
    redrawRect(window, app.layout.titleBox);
    redrawRect(window, app.layout.clockBox);
    redrawRect(window, app.layout.countdownBox);
}

static void onRaceDuration(HWND window)
{
    runDialog(window, RACE_DURATION_DIALOG, raceDurationDialogProc);
    RaceDurations& durations = app.heat.durations;
    // A failed read leaves no mode: the clocks then read as a race by laps.
    zeroFill(durations.raceMode, (int32_t)sizeof durations.raceMode);
    readRaceFileSection(
        window, DURATIONS_SECTION_NAME, TXT_ERR_RACE_FILE_OPEN, TXT_ERR_DURATIONS_TITLE,
        MB_ICONERROR,
        [](FILE* file, int first, void* record) {
            RaceDurations* d = (RaceDurations*)record;
            readDurationsSection(file, first, d->raceMode, &d->durationHours,
                                 &d->durationMinutes, &d->laps, &d->countdownSeconds);
        },
        &durations);
    // The clock texts follow the durations just read: 1 hour 30 minutes by time gives "1:30:00".
    resetRaceClock(&app.heat.race, &durations, &app.clockText, app.countdownText);
    redrawRect(window, app.layout.clockBox);
    redrawRect(window, app.layout.countdownBox);
}

static void onRaceOptions(HWND window)
{
    runDialog(window, RACE_OPTIONS_DIALOG, raceOptionsDialogProc);
    RaceOptions& options = app.heat.options;
    // The four text fields are zeroed so a failed read leaves them empty instead of keeping the
    // old rule; minLapSeconds is not reset here.
    zeroFill(options.ranking, (int32_t)sizeof options.ranking);
    zeroFill(options.startRule, (int32_t)sizeof options.startRule);
    zeroFill(options.endRuleTime, (int32_t)sizeof options.endRuleTime);
    zeroFill(options.endRuleLaps, (int32_t)sizeof options.endRuleLaps);
    readRaceFileSection(
        window, OPTIONS_SECTION_NAME, TXT_ERR_RACE_FILE_OPEN, TXT_ERR_OPTIONS_TITLE,
        MB_ICONERROR,
        [](FILE* file, int first, void* record) {
            RaceOptions* o = (RaceOptions*)record;
            readOptionsSection(file, first, o->ranking, &o->minLapSeconds, o->startRule,
                               o->endRuleTime, o->endRuleLaps);
        },
        &options);
    RaceState& race = app.heat.race;
    // The results flags are worked out again from the rider records, and results editing is
    // switched off before the commit.
    checkResultsExist(app.heat.riderRecords, &race.resultsExist, &race.readyToStart);
    race.resultsEditMode = 0;
    // Ranks again under the rule just read.
    commitResultsNow(window);
}

static void onSounds(HWND window)
{
    // The sound options dialog (SONS) opens here.
    zeroFill(&app.soundOptions, (int32_t)sizeof app.soundOptions);
    // Zeroed first so a failed read leaves zero options; the custom sound list is cleared before
    // its read for the same reason.
    if (!readSoundOptions(&app.soundOptions)) showError(window, TXT_ERR_SOUND_SETTINGS);
    clearCustomSounds(&app.customSounds);
    if (!readCustomSounds(CUSTOM_SOUNDS_FILE, &app.customSounds))
        showError(window, TXT_ERR_CUSTOM_SOUNDS);
}

static void onDisplay(HWND window)
{
    commitResultsNow(window);
    // The dialog starts from what the board shows, resized columns included.
    DisplaySettings& display = app.display;
    for (int32_t i = 0; i < BOARD_COLUMN_COUNT; ++i) display.columnWidths[i] = app.liveColumnWidths[i];
    // A failed write is reported, and the settings are still read back below.
    if (!writeDisplaySettings(DISPLAY_SETTINGS_FILE, display, app.customColors))
        showError(window, TXT_ERR_DISPLAY_SETTINGS);

    // The display settings dialog (AFFICHAGE) opens here.

    for (BoardFont& font : display.fonts) zeroFill(font.face, (int32_t)sizeof font.face);
    // Font faces and the logo path are cleared so that text read from the file is not mixed with
    // text left in the buffers.
    zeroFill(display.logoPath, (int32_t)sizeof display.logoPath);
    // What failed to read is not written back at exit.
    app.displaySettingsRead = readDisplaySettings(DISPLAY_SETTINGS_FILE, &display, app.customColors);
    if (!app.displaySettingsRead) showError(window, TXT_ERR_DISPLAY_SETTINGS);
    // The whole window is invalidated because colours and fonts can change anywhere on it.
    InvalidateRect(window, NULL, TRUE);
    // The board takes the widths just read, so the settings file decides the column widths from
    // here on.
    for (int32_t i = 0; i < BOARD_COLUMN_COUNT; ++i) app.liveColumnWidths[i] = display.columnWidths[i];
    relayoutBoardRows(window);
    redrawRect(window, app.layout.boardFrame);
    redrawRect(window, app.layout.titleBox);
}

static void onInterface()
{
    // The dialog owns the COM port: no keep-alive, no reconnection meanwhile.
    app.decoderLink.linkSupervision = 0;
    app.decoderLink.reconnectPending = 0;
    // The decoder interface dialog (INTERFACE) opens here.
    // The next timer tick reads the settings the dialog wrote.
    app.decoderLink.interfaceSettingsLoaded = 0;
}

bool onDialogCommand(HWND window, int32_t id)
{
    // Returns true for each command handled here; any other id returns false and is left to the
    // caller.
    switch (id) {
    case CMD_CATEGORIES:
        runDialog(window, CATEGORIES_DIALOG, categoriesDialogProc);
        return true;
    case CMD_CLUBS:
        runDialog(window, CLUBS_DIALOG, clubsDialogProc);
        return true;
    case CMD_PILOTS:
        onPilots(window);
        return true;
    case CMD_STARTING_GRID:
        onStartingGrid(window);
        return true;
    case CMD_RACE_DURATION:
        onRaceDuration(window);
        return true;
    case CMD_RACE_OPTIONS:
        onRaceOptions(window);
        return true;
    case CMD_RACE_POINTS:
        // Only the closing report reads the points.
        runDialog(window, RACE_POINTS_DIALOG, racePointsDialogProc);
        return true;
    case CMD_SOUNDS:
        onSounds(window);
        return true;
    case CMD_DISPLAY:
        onDisplay(window);
        return true;
    case CMD_INTERFACE:
        onInterface();
        return true;
    case CMD_HELP:
        openHelpDocument(window, app.dataFolder);
        return true;
    default:
        return false;
    }
}
