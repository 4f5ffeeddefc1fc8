#include "app/race_file_commands.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "app/board_relayout.h"
#include "app/command_ids.h"
#include "app/grid_reload.h"
#include "app/main_menus.h"
#include "app/main_window.h"
#include "app/main_window_state.h"
#include "app/race_file_chooser.h"
#include "app/results_commit_command.h"
#include "files/file_bytes.h"
#include "files/race_file.h"
#include "files/race_own_files.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "files/whole_file.h"
#include "race/heat_read_back.h"
#include "race/race_clock.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace {

void showError(HWND window, TextId text)
{
    showMessageBox(window, tx(text), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
}

int askFileQuestion(HWND window, TextId text, UINT buttons)
{
    return showMessageBox(window, tx(text), tx(TXT_FILE_ATTENTION_CAPTION),
                          buttons | MB_ICONQUESTION);
}

enum SaveChoice { SAVE_CHOICE_NONE, SAVE_CHOICE_MADE, SAVE_CHOICE_REFUSED };

// The save chooser; a name too long for the path once ".mtcr" is added is
// refused, since the race would otherwise be saved under a cut name, and so
// is one of the program's own race files, which it replaces itself.
SaveChoice chooseSavePath(HWND window, char name[RACE_PATH_WIDTH], char path[RACE_PATH_WIDTH])
{
    if (!chooseRaceFileToSave(window, app.dataFolder, name)) return SAVE_CHOICE_NONE;
    if (!raceFilePathFor(name, path)) {
        showError(window, TXT_ERR_RACE_FILE);
        return SAVE_CHOICE_REFUSED;
    }
    SetCurrentDirectoryA(app.dataFolder);  // where the program's own files are
    const RaceOwnFile own = raceOwnFileAt(path);
    if (own == NOT_A_RACE_OWN_FILE) return SAVE_CHOICE_MADE;
    showError(window, own == WORKING_RACE_FILE ? TXT_ERR_SAVE_ONTO_WORKING_FILE
                                               : TXT_ERR_SAVE_ONTO_PREVIOUS_RUN_FILE);
    path[0] = 0;
    return SAVE_CHOICE_REFUSED;
}

// Copies the working race file to the race's own file, choosing one when the
// race has none yet; the chosen file becomes the race's only once the copy is
// made. False when the save failed (reported): the command that asked for it
// must not go on and lose the race. No file chosen is no failure.
bool saveCurrentRace(HWND window)
{
    char path[RACE_PATH_WIDTH];
    copyFixedText(path, sizeof path, app.raceFilePath);
    if (path[0] == 0) {
        char name[RACE_PATH_WIDTH];
        if (chooseSavePath(window, name, path) == SAVE_CHOICE_REFUSED) return false;
    }
    SetCurrentDirectoryA(app.dataFolder);
    if (path[0] == 0) return true;  // nothing chosen: nowhere to save
    if (!copyFileWhole(RACE_FILE_PATH, path)) {
        showError(window, TXT_ERR_RACE_FILE);
        return false;
    }
    copyFixedText(app.raceFilePath, sizeof app.raceFilePath, path);
    return true;
}

void setLapButtons(HWND window, bool enabled)
{
    char caption[8];
    for (int k = 1; k <= GRID_SLOTS; ++k) {
        std::snprintf(caption, sizeof caption, "%d+", k);
        HWND add = GetDlgItem(window, CMD_ADD_LAP_BASE + k);
        SetWindowTextA(add, caption);
        EnableWindow(add, enabled ? TRUE : FALSE);
        std::snprintf(caption, sizeof caption, "%d-", k);
        HWND remove = GetDlgItem(window, CMD_REMOVE_LAP_BASE + k);
        SetWindowTextA(remove, caption);
        EnableWindow(remove, enabled ? TRUE : FALSE);
    }
}

}  // namespace

void setDefaultHeat(Heat* heat)
{
    clearRiderRecords(heat->riderRecords);
    for (RiderRecord& record : heat->riderRecords) copyFixedText(record.name, sizeof record.name, "(NA)");
    resetRiderRecords(heat->riderRecords);
    heat->race.entrantCount = buildClassificationRows(heat->classificationRows, heat->riderRecords);
    resetBoardRows(heat->boardRows, heat->classificationRows, heat->race.entrantCount);

    setDefaultRace(heat->title, heat->durations, heat->options);
}

void resetToDefaultRace(HWND window, Heat* heat)
{
    setDefaultHeat(heat);
    int32_t written[5];
    writeDefaultRaceFile(window, heat->riderRecords, written);
    for (int32_t ok : written)
        if (!ok) showError(window, TXT_ERR_RACE_FILE);
}

void onNewRace(HWND window)
{
    const int answer = askFileQuestion(window, TXT_NEW_RACE_QUESTION, MB_YESNOCANCEL);
    if (answer != IDYES && answer != IDNO) return;
    if (answer == IDYES) {
        SetCurrentDirectoryA(app.dataFolder);
        // Results that could not be written are a save that failed too: the
        // race in hand stays.
        if (!commitResultsNow(window) || !saveCurrentRace(window)) return;
    }

    SetWindowTextA(window, MAIN_WINDOW_TITLE);
    setMenuItemEnabled(app.menus, CMD_SAVE_RACE, false);
    Heat& heat = app.heat;
    app.raceFileKnown = 0;
    heat.race.readyToStart = 0;
    heat.race.gridLoaded = 0;
    heat.race.resultsEditMode = 0;
    zeroFill(app.raceFilePath, sizeof app.raceFilePath);
    zeroFill(heat.title.raceName, sizeof heat.title.raceName);
    zeroFill(heat.title.displayTitle, sizeof heat.title.displayTitle);

    resetToDefaultRace(window, &heat);
    relayoutBoardRows(window);
    setLapButtons(window, true);
    resetClockTexts(&heat, &app.clockText, app.countdownText);
    redrawBoardAndClocks(window);
}

void raceFileAfterLoad(const char* chosen, int32_t readWhole, char path[RACE_PATH_WIDTH])
{
    zeroFill(path, RACE_PATH_WIDTH);
    if (readWhole && raceOwnFileAt(chosen) == NOT_A_RACE_OWN_FILE)
        copyFixedText(path, RACE_PATH_WIDTH, chosen);
}

void onLoadRace(HWND window)
{
    char chosen[RACE_PATH_WIDTH];
    if (!chooseRaceFileToOpen(window, app.dataFolder, chosen)) return;
    char title[RACE_PATH_WIDTH];
    raceWindowTitle(chosen, title);

    if (askFileQuestion(window, TXT_SAVE_CURRENT_QUESTION, MB_YESNO) == IDYES) {
        SetCurrentDirectoryA(app.dataFolder);
        // Results that could not be written are a save that failed too.
        if (!writeResultsSection(window, app.heat.riderRecords, app.heat.title.raceName)) {
            showError(window, TXT_ERR_RACE_FILE);
            return;  // the race in hand stays
        }
        if (!saveCurrentRace(window)) return;
    }

    SetCurrentDirectoryA(app.dataFolder);
    const HeatReadBack read = loadRaceFileIn(window, chosen, takeUpWorkingRace);
    if (read == HEAT_NOT_READ) return;
    SetWindowTextA(window, title);
    zeroFill(app.raceFilePath, sizeof app.raceFilePath);
    setMenuItemEnabled(app.menus, CMD_SAVE_RACE, true);
    app.raceFileKnown = 1;
    raceFileAfterLoad(chosen, read == HEAT_READ_WHOLE, app.raceFilePath);
}

HeatReadBack loadRaceFileIn(HWND owner, const char* chosen, HeatReadBack (*takeUp)(HWND owner))
{
    // The race in hand as its file holds it, to be put back when the chosen
    // race cannot be read once copied in.
    std::string inHand;
    const int32_t inHandKept = readFileBytes(RACE_FILE_PATH, &inHand);
    // A file that cannot be copied in is not adopted: a later Save would
    // overwrite it with the race still in hand.
    if (!copyRaceFileIn(chosen)) {
        showError(owner, TXT_ERR_RACE_FILE);
        return HEAT_NOT_READ;
    }
    const HeatReadBack read = takeUp(owner);
    // Told; the race in hand stays, and its file with it, so that what the
    // program writes there next is not laid over the chosen race.
    if (read == HEAT_NOT_READ && (!inHandKept || !writeFileBytes(RACE_FILE_PATH, inHand)))
        showError(owner, TXT_ERR_RACE_FILE);
    return read;
}

HeatReadBack takeUpWorkingRace(HWND window)
{
    const HeatReadBack read = readLoadedRace(window, &app.heat);
    if (read != HEAT_NOT_READ) reloadGrid(window);
    return read;
}

void onSaveRace(HWND window)
{
    // A race loaded from a file it must not be written over has no file of
    // its own: Save asks for one.
    if (app.raceFileKnown == 1 && app.raceFilePath[0] == 0) {
        onSaveRaceAs(window);
        return;
    }
    app.lastSaveFailed = 0;
    if (askFileQuestion(window, TXT_SAVE_CONFIRM_QUESTION, MB_YESNO) != IDYES ||
        app.raceFilePath[0] == 0)
        return;
    // Results that could not be written leave the working race file behind
    // the race in hand: copying it would save an older race as this one.
    if (!commitResultsNow(window)) {
        app.lastSaveFailed = 1;
        return;
    }
    // The choosers never change the current directory.
    if (!copyFileWhole(RACE_FILE_PATH, app.raceFilePath)) {
        showError(window, TXT_ERR_RACE_FILE);
        app.lastSaveFailed = 1;
    }
}

void onSaveRaceAs(HWND window)
{
    app.lastSaveFailed = 0;
    char name[RACE_PATH_WIDTH];
    char path[RACE_PATH_WIDTH];
    const SaveChoice choice = chooseSavePath(window, name, path);
    if (choice != SAVE_CHOICE_MADE) {
        app.lastSaveFailed = choice == SAVE_CHOICE_REFUSED ? 1 : 0;
        return;
    }

    SetCurrentDirectoryA(app.dataFolder);
    // The file is written from the heat in memory, so that a race whose
    // commit failed (the data folder's disk full) can still be saved where
    // there is room; after a commit that worked it is the working race file's
    // copy.
    commitResultsNow(window);
    // A file that could not be written is not the race's: a later Save would
    // go on failing there, or the title would name a file without the race.
    if (!writeRaceFileWithResults(window, path, app.heat.riderRecords, app.heat.title.raceName)) {
        showError(window, TXT_ERR_RACE_FILE);
        app.lastSaveFailed = 1;
        return;
    }
    char title[RACE_PATH_WIDTH];
    raceWindowTitle(name, title);
    SetWindowTextA(window, title);
    copyFixedText(app.raceFilePath, sizeof app.raceFilePath, path);
    setMenuItemEnabled(app.menus, CMD_SAVE_RACE, true);
    app.raceFileKnown = 1;
}
