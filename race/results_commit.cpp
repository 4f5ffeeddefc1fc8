#include "race/results_commit.h"

#include "ui/message_box.h"
#include "app/command_ids.h"
#include "resources/texts.h"

void rankForResultsCommit(Heat* heat)
{
    int32_t& entrantCount = heat->race.entrantCount;
    refreshClassification(heat->riderRecords, heat->classificationRows, heat->boardRows,
                          entrantCount, heat->options.ranking);
    if (heat->race.readyToStart == 1) {
        // No race has run on this grid: nothing typed on the board may
        // survive into the heat about to start.
        resetRiderRecords(heat->riderRecords);
        entrantCount = buildClassificationRows(heat->classificationRows, heat->riderRecords);
        resetBoardRows(heat->boardRows, heat->classificationRows, entrantCount);
    }
}

int32_t commitResults(HWND window, Heat* heat, const RECT* resultsGrid)
{
    heat->race.resultsEditMode = 0;
    for (int id = IDC_EDIT_FIRST; id <= IDC_EDIT_LAST; ++id) {
        HWND field = GetDlgItem(window, id);
        if (field) DestroyWindow(field);
    }

    rankForResultsCommit(heat);

    const int32_t written = writeResultsSection(window, heat->riderRecords, heat->title.raceName);
    if (!written) showMessageBox(window, tx(TXT_ERR_RACE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);

    RedrawWindow(window, resultsGrid, NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
    return written;
}
