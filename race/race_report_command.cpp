#include "race/race_report_command.h"

#include "race/command_ids.h"

void onRaceReport(HWND window)
{
    // The report reads the results section, so it is committed first.
    SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0);
}
