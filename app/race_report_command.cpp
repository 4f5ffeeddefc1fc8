#include "app/race_report_command.h"

#include "app/command_ids.h"
#include "app/internet_command.h"
#include "app/main_window_state.h"
#include "results/closing_report_dialog.h"

void onRaceReport(HWND window)
{
    // The report reads the results section, so it is committed first.
    SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0);
    DialogBoxParamA(app.instance, "COURSERAPPORTCLOTURE", window, closureReportDialogProc, 0);
    // The report's server probe rewrites the publishing flags. A probe that
    // switched publishing off leaves the uploads as they are: the final board
    // of a heat that met the same outage still goes once the server answers.
    readWebSettings(window, &app.web);
    setInternetMenuPictures(app.instance, app.menus.settings, app.web);
}
