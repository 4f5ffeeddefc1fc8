/*
 * Loads the starting grid's state from the pilot database and from the results and details
 * sections of the race file, stores typed race names and texts, and on Ok writes both sections
 * back. loadStartingGrid must run first. It clears every buffer, records whether the race file was
 * there but unread, and keeps the names as read in namesAtOpen. commitStartingGrid compares
 * against those names to decide whether to ask before resetting results. The international prefix
 * is removed at loading and put back by composeStoredRaceName just before writing.
 */
#include "setup/starting_grid.h"

#include <cstring>

#include "files/file_bytes.h"
#include "files/race_file_section.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "race/rider_records.h"
#include "resources/texts.h"
#include "ui/message_box.h"

static void showOpeningError(HWND owner, TextId text)
{
    showMessageBox(owner, tx(text), tx(TXT_ERROR_CAPTION), MB_OK);
}

void takeInternationalPrefix(char raceName[RACE_NAME_WIDTH], int32_t* international)
{
    // With no prefix, *international is left as it was; loadStartingGrid sets it to 0 beforehand.
    if (!hasInternationalPrefix(raceName)) return;
    *international = 1;
    const int32_t length = INTERNATIONAL_PREFIX_LENGTH;
    // The source and destination overlap, so memmove is needed. Zeroing the freed tail keeps the
    // buffer padded with zeros: with "i_n_t_Coupe", "Coupe" moves to the start and the last
    // prefix-length bytes become zero.
    std::memmove(raceName, raceName + length, RACE_NAME_WIDTH - length);
    zeroFill(raceName + RACE_NAME_WIDTH - length, length);
}

static void readGridSections(HWND owner, StartingGrid* grid)
{
    FILE* file = std::fopen(RACE_FILE_PATH, "r+");
    if (!file) {
        grid->raceFileUnread = fileThereButUnread(RACE_FILE_PATH, "r+");
        showOpeningError(owner, TXT_ERR_COURSE_FILE);
        return;
    }
    int first = EOF;
    if (seekRaceFileSection(file, RESULTS_SECTION_NAME, &first)) {
        readResultsSectionTold(owner, 0, file, first, grid->places, grid->raceName);
        // The prefix is removed only when the results section was read; otherwise the race name
        // stays all zeros.
        takeInternationalPrefix(grid->raceName, &grid->international);
    } else {
        showOpeningError(owner, TXT_ERR_LOAD_RESULTS_TITLE);
    }
    RaceDetails& details = grid->details;
    if (seekRaceFileSection(file, DETAILS_SECTION_NAME, &first))
        readDetailsSection(file, first, details.championship, details.circuit,
                           details.raceDate, details.raceDirector, details.organisingClub);
    else
        showOpeningError(owner, TXT_ERR_DETAILS_TITLE);
    // The file is closed whichever sections were found; the write functions below take no file
    // handle.
    std::fclose(file);
}

void loadStartingGrid(HWND owner, StartingGrid* grid)
{
    // grid is a static of the dialog and is reused at each opening, so every field is reset here.
    grid->international = 0;
    grid->raceFileUnread = 0;
    zeroFill(grid->pilotNames, (int32_t)sizeof grid->pilotNames);
    // On failure the names stay zero, and the first empty name ends the list, so the lists offer
    // no rider.
    if (!readPilotNames(grid->pilotNames)) showOpeningError(owner, TXT_ERR_PILOTS_DB);

    clearRiderRecords(grid->places);
    zeroFill(grid->raceName, (int32_t)sizeof grid->raceName);
    zeroFill(&grid->details, (int32_t)sizeof grid->details);
    readGridSections(owner, grid);

    // Filled after the sections are read, so a failed results section leaves every name at open
    // empty.
    zeroFill(grid->namesAtOpen, (int32_t)sizeof grid->namesAtOpen);
    for (int32_t i = 0; i < GRID_SLOTS; ++i)
        copyFixedText(grid->namesAtOpen[i], RIDER_NAME_WIDTH, grid->places[i].name);
}

bool storeGuardedText(char* buffer, int32_t width, const char* text)
{
    zeroFill(buffer, width);
    // The test covers the whole text and is case-sensitive. The buffer stays all zeros and true
    // tells the caller to empty the control.
    if (std::strstr(text, "Course1")) return true;
    copyTypedText(buffer, (size_t)width, text);
    return false;
}

bool storeRaceNameText(char raceName[RACE_NAME_WIDTH], const char* text)
{
    const bool refused = storeGuardedText(raceName, RACE_NAME_WIDTH, text);
    // It runs even on a refused text, so an emptied name is stored in the empty-name form too.
    settleRaceName(raceName, RACE_NAME_WIDTH);
    return refused;
}

void composeStoredRaceName(char raceName[RACE_NAME_WIDTH], int32_t international)
{
    if (!international) return;
    // A stored name may be longer than what one can type; the prefix must fit.
    char name[RACE_NAME_TYPED_LIMIT + 1];
    copyFixedText(name, sizeof name, raceName);
    zeroFill(raceName, RACE_NAME_WIDTH);
    std::strcpy(raceName, INTERNATIONAL_PREFIX);
    std::strcat(raceName, name);
}

static void showWriteError(HWND owner)
{
    showMessageBox(owner, tx(TXT_ERR_RACE_FILE), tx(TXT_ERROR_CAPTION), MB_OK | MB_ICONERROR);
}

bool commitStartingGrid(HWND owner, StartingGrid* grid, const char* const chosen[GRID_SLOTS])
{
    // Returns before any buffer changes, so the dialog stays open with its state intact.
    if (grid->raceFileUnread) {
        showMessageBox(owner, tx(TXT_ERR_RACE_FILE_NOT_REPLACED), tx(TXT_ERROR_CAPTION),
                       MB_OK | MB_ICONERROR);
        return false;
    }
    composeStoredRaceName(grid->raceName, grid->international);

    bool changed = false;
    for (int32_t i = 0; i < GRID_SLOTS; ++i) {
        RiderRecord& place = grid->places[i];
        // The comparison is case-sensitive: "élodie" replaced by the database's "Élodie" counts as
        // a change and asks the question.
        if (chosen[i]) copyFixedText(place.name, sizeof place.name, chosen[i]);
        if (std::strcmp(place.name, grid->namesAtOpen[i]) != 0) changed = true;
    }

    bool writeGrid = true;
    if (changed) {
        const int answer =
            showMessageBox(owner, tx(TXT_GRID_CHANGE_QUESTION), tx(TXT_GRID_ATTENTION_CAPTION),
                           MB_ICONQUESTION | MB_YESNO);
        // On No, neither the reset nor the results write happens, though the new names remain in
        // memory.
        writeGrid = answer == IDYES;
        // Results are reset before the write, so the section holds the new names with cleared
        // results.
        if (writeGrid) resetRiderRecords(grid->places);
    }
    if (writeGrid && !writeResultsSection(owner, grid->places, grid->raceName))
        showWriteError(owner);

    const RaceDetails& details = grid->details;
    if (!writeDetailsSection(owner, details.championship, details.circuit, details.raceDate,
                             details.raceDirector, details.organisingClub))
        showWriteError(owner);
    // True even when a write failed; that error was already shown, and the dialog closes.
    return true;
}
