// The Database, Race, Settings and "?" menu commands: what the main window
// does before it opens a setup dialog, and what it reads again, merges,
// recomputes and redraws after the dialog, whichever way the dialog ended.
#include "app/dialog_commands.h"

#include "app/command_ids.h"
#include "app/grid_reload.h"
#include "app/help_document.h"
#include "app/lap_buttons.h"
#include "app/main_window.h"
#include "app/main_window_state.h"
#include "app/results_commit_command.h"
#include "app/settings_commands.h"
#include "board/board_row_metrics.h"
#include "files/race_time.h"
#include "race/heat_read_back.h"
#include "race/pilot_merge_heat.h"
#include "race/race_clock.h"
#include "setup/setup_dialogs.h"
#include "ui/message_box.h"

static void runDialog(HWND window, const char* resource, DLGPROC procedure)
{
    DialogBoxParamA(app.instance, resource, window, procedure, 0);
}

static void onPilots(HWND window)
{
    runDialog(window, PILOTS_DIALOG, pilotsDialogProc);
    // A database another program holds leaves the riders' texts and
    // transponders of the heat as they were: emptied, the next heat would
    // count no passing.
    if (readPilotSummariesAfresh(app.pilotSummaries)) {
        mergePilotSummariesIntoHeat(&app.heat, app.pilotSummaries, app.countries);
        setLapButtonCaptions(window, app.heat.classificationRows, false);
    } else {
        showDialogError(window, TXT_ERR_PILOTS_DB, MB_ICONERROR);
    }
    commitResultsNow(window);
}

static void onStartingGrid(HWND window)
{
    Heat& heat = app.heat;
    // The dialog takes the grid from the working race file and the heat is
    // read back from it: a file that could not take the heat in hand would
    // give back an older one. The heat stays in memory, and nothing the
    // dialog writes could reach that file either.
    if (!writeResultsSection(window, heat.riderRecords, heat.title.raceName)) {
        showDialogError(window, TXT_ERR_RACE_FILE, MB_ICONERROR);
        return;
    }
    runDialog(window, STARTING_GRID_DIALOG, startingGridDialogProc);
    // A grid that cannot be read back (the file held by another program)
    // leaves the heat in hand, not an empty one that Save would write over
    // the race.
    if (readStartingGridBack(window, &heat) == HEAT_NOT_READ) return;
    reloadGrid(window);
}

static void onRaceDuration(HWND window)
{
    runDialog(window, RACE_DURATION_DIALOG, raceDurationDialogProc);
    // Kept as they were when the section cannot be read: a race by time
    // without its mode would read as a race by laps.
    if (!readDurationsBack(window, &app.heat.durations)) return;
    resetClockTexts(&app.heat, &app.clockText, app.countdownText);
    redrawRect(window, app.layout.clockBox);
    redrawRect(window, app.layout.countdownBox);
}

static void onRaceOptions(HWND window)
{
    runDialog(window, RACE_OPTIONS_DIALOG, raceOptionsDialogProc);
    // Kept as they were when the section cannot be read: a heat without its
    // rules would be armed and never start its clock.
    readOptionsBack(window, &app.heat.options);
    RaceState& race = app.heat.race;
    checkResultsExist(app.heat.riderRecords, &race.resultsExist, &race.readyToStart);
    race.resultsEditMode = 0;
    // Ranks again under the rule just read.
    commitResultsNow(window);
}

static void onCategories(HWND window)
{
    runDialog(window, CATEGORIES_DIALOG, categoriesDialogProc);
}

static void onClubs(HWND window)
{
    runDialog(window, CLUBS_DIALOG, clubsDialogProc);
}

static void onRacePoints(HWND window)
{
    // Only the closing report reads the points.
    runDialog(window, RACE_POINTS_DIALOG, racePointsDialogProc);
}

static void onHelp(HWND window)
{
    openHelpDocument(window, app.dataFolder);
}

struct DialogCommand {
    int32_t id;
    void (*run)(HWND window);
};

static const DialogCommand dialogCommands[] = {
    {CMD_CATEGORIES, onCategories},   {CMD_CLUBS, onClubs},
    {CMD_PILOTS, onPilots},           {CMD_STARTING_GRID, onStartingGrid},
    {CMD_RACE_DURATION, onRaceDuration}, {CMD_RACE_OPTIONS, onRaceOptions},
    {CMD_RACE_POINTS, onRacePoints},  {CMD_SOUNDS, onSoundsCommand},
    {CMD_DISPLAY, onDisplayCommand},  {CMD_INTERFACE, onInterfaceCommand},
    {CMD_HELP, onHelp},
};

bool onDialogCommand(HWND window, int32_t id)
{
    for (const DialogCommand& command : dialogCommands) {
        if (command.id != id) continue;
        command.run(window);
        return true;
    }
    return false;
}
