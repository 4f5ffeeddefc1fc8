/*
 * Commits the results. It leaves results editing, ranks the riders, writes the results section and
 * repaints the grid. commitResultsNow sends the window its own command and synchronously takes the
 * handler's result as success.
 */
#include "app/results_commit_command.h"

#include "app/board_editing.h"
#include "app/command_ids.h"
#include "files/race_file.h"
#include "race/results_commit.h"
#include "resources/texts.h"
#include "ui/message_box.h"

int32_t commitResults(HWND window, Heat* heat, const RECT* resultsGrid)
{
    heat->race.resultsEditMode = 0;
    destroyBoardEditFields(window);

    rankForResultsCommit(heat);

    const int32_t written = writeResultsSection(window, heat->riderRecords, heat->title.raceName);
    // A failed write is reported, but the grid is still repainted and 0 is returned.
    if (!written) showMessageBox(window, tx(TXT_ERR_RACE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);

    RedrawWindow(window, resultsGrid, NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
    return written;
}

bool commitResultsNow(HWND window)
{
    // SendMessage returns only after the window's handler has finished.
    return SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0) != 0;
}
