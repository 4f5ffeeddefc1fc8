#include "app/race_report_command.h"

#include "app/internet_command.h"
#include "app/main_window_state.h"
#include "app/results_commit_command.h"
#include "results/closing_report_dialog.h"
#include "results/closing_report_open.h"

void onRaceReport(HWND window)
{
    // The report reads the results section, so it is committed first. When
    // the commit fails the file holds an older heat: the report then takes
    // the results of the heat in memory, so that the sheet is the real one.
    const bool committed = commitResultsNow(window);
    const ReportResultsInHand inHand = {app.heat.riderRecords, app.heat.title.raceName};
    DialogBoxParamA(app.instance, "COURSERAPPORTCLOTURE", window, closureReportDialogProc,
                    committed ? 0 : (LPARAM)&inHand);
    // The report's server probe rewrites the publishing flags. A probe that
    // switched publishing off leaves the uploads as they are: the final board
    // of a heat that met the same outage still goes once the server answers.
    readWebSettingsBack(window, &app.web);
    setInternetMenuPictures(app.instance, app.menus.settings, app.web);
}
