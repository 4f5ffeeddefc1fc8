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
#include "files/race_file_section.h"
#include "files/race_time.h"
#include "race/pilot_merge_heat.h"
#include "race/race_clock.h"
#include "race/starting_grid_reload.h"
#include "setup/setup_dialogs.h"
#include "ui/message_box.h"

static void runDialog(HWND window, const char* resource, DLGPROC procedure)
{
    DialogBoxParamA(app.instance, resource, window, procedure, 0);
}

static void onPilots(HWND window)
{
    runDialog(window, PILOTS_DIALOG, pilotsDialogProc);
    zeroFill(app.pilotSummaries, (int32_t)sizeof app.pilotSummaries);
    if (!readPilotSummaries(app.pilotSummaries))
        showDialogError(window, TXT_ERR_PILOTS_DB, MB_ICONERROR);
    mergePilotSummariesIntoHeat(&app.heat, app.pilotSummaries, app.countries);
    setLapButtonCaptions(window, app.heat.classificationRows, false);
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
    readStartingGridBack(window, &heat);
    reloadGrid(window);
}

// A section of the working race file into the main window's record.
static void readBack(HWND window, const char* section, TextId notFound, RaceSectionReader read,
                     void* record)
{
    readRaceFileSection(window, section, TXT_ERR_COURSE_FILE, notFound, MB_ICONERROR, read, record);
}

static void onRaceDuration(HWND window)
{
    runDialog(window, RACE_DURATION_DIALOG, raceDurationDialogProc);
    RaceDurations& durations = app.heat.durations;
    // A failed read leaves no mode: the clocks then read as a race by laps.
    zeroFill(durations.raceMode, (int32_t)sizeof durations.raceMode);
    readBack(window, DURATIONS_SECTION_NAME, TXT_ERR_LOAD_DURATIONS_TITLE, readDurationsRecord,
             &durations);
    resetClockTexts(&app.heat, &app.clockText, app.countdownText);
    redrawRect(window, app.layout.clockBox);
    redrawRect(window, app.layout.countdownBox);
}

static void onRaceOptions(HWND window)
{
    runDialog(window, RACE_OPTIONS_DIALOG, raceOptionsDialogProc);
    // The keywords are read afresh; the protection time keeps its value when
    // the section cannot be read.
    RaceOptions& options = app.heat.options;
    char* keywords[] = {options.ranking, options.startRule, options.endRuleTime,
                        options.endRuleLaps};
    const int32_t widths[] = {RANKING_WIDTH, START_RULE_WIDTH, END_RULE_TIME_WIDTH,
                              END_RULE_LAPS_WIDTH};
    for (int32_t k = 0; k < 4; ++k) zeroFill(keywords[k], widths[k]);
    readBack(window, OPTIONS_SECTION_NAME, TXT_ERR_OPTIONS_SECTION_MISSING, readOptionsRecord,
             &options);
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
