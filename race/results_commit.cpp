#include "race/results_commit.h"

#include "files/message_box.h"
#include "race/command_ids.h"
#include "resources/texts.h"

void rankForResultsCommit(RiderRecord riders[GRID_SLOTS], ClassificationRow rows[GRID_SLOTS],
                          BoardRow boardRows[GRID_SLOTS], int32_t* entrantCount,
                          int32_t readyToStart, const char* ranking)
{
    refreshClassification(riders, rows, boardRows, *entrantCount, ranking);
    if (readyToStart == 1) {
        // No race has run on this grid: nothing typed on the board may
        // survive into the heat about to start.
        resetRiderRecords(riders);
        *entrantCount = buildClassificationRows(rows, riders);
        resetBoardRows(boardRows, rows, *entrantCount);
    }
}

int32_t commitResults(HWND window, int32_t* resultsEditMode, int32_t readyToStart,
                      RiderRecord riders[GRID_SLOTS], ClassificationRow rows[GRID_SLOTS],
                      BoardRow boardRows[GRID_SLOTS], int32_t* entrantCount,
                      const char* ranking, const char* raceName, const RECT* resultsGrid)
{
    *resultsEditMode = 0;
    for (int id = IDC_EDIT_FIRST; id <= IDC_EDIT_LAST; ++id) {
        HWND field = GetDlgItem(window, id);
        if (field) DestroyWindow(field);
    }

    rankForResultsCommit(riders, rows, boardRows, entrantCount, readyToStart, ranking);

    const int32_t written = writeResultsSection(window, riders, raceName);
    if (!written) showMessageBox(window, tx(TXT_ERR_RACE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);

    RedrawWindow(window, resultsGrid, NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
    return written;
}
