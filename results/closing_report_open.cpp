// The closing report's opening: everything read from the data files, the
// results server probed, then the classification built once.
#include "results/closing_report_open.h"

#include <cstring>

#include "files/display_settings.h"
#include "files/race_file_section.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "results/closing_report_server.h"
#include "ui/message_box.h"

namespace {

void showError(HWND dialog, TextId text)
{
    showMessageBox(dialog, tx(text), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
}

// The rows and the race name from the results section of the open file.
void readResultsRows(HWND dialog, FILE* file, ClosureReport* r)
{
    int first = 0;
    if (!seekRaceFileSection(file, RESULTS_SECTION_NAME, &first)) {
        showError(dialog, TXT_ERR_LOAD_RESULTS_TITLE);
        return;
    }
    // A cut file or a bad count ends the reading: the riders after it would
    // vanish from the signed sheet without a word.
    int32_t damagedPlace = RESULTS_NOT_DAMAGED;
    if (!readReportRows(file, first, r->rows, r->title.raceName, &damagedPlace)) {
        r->resultsDamaged = 1;
        showResultsDamage(dialog, MB_ICONERROR, damagedPlace);
    }
    deriveRaceTitle(r->title);
}

// Each section found by name; a missing one is reported and left cleared.
// The results are the heat's own when it is given.
void readRaceFile(HWND dialog, ClosureReport* r, const ReportResultsInHand* inHand)
{
    if (inHand) {
        reportRowsFromRecords(inHand->riders, r->rows);
        copyFixedText(r->title.raceName, sizeof r->title.raceName, inHand->raceName);
        deriveRaceTitle(r->title);
    }
    FILE* file = std::fopen(RACE_FILE_PATH, "r+");
    if (!file) {
        showError(dialog, TXT_ERR_COURSE_FILE);
        return;
    }
    if (!inHand) readResultsRows(dialog, file, r);
    int first = 0;
    RaceDetails& d = r->details;
    if (seekRaceFileSection(file, DETAILS_SECTION_NAME, &first))
        readDetailsSection(file, first, d.championship, d.circuit, d.raceDate, d.raceDirector,
                           d.organisingClub);
    else
        showError(dialog, TXT_REPORT_ERR_DETAILS_SECTION);
    if (seekRaceFileSection(file, DURATIONS_SECTION_NAME, &first))
        readDurationsRecord(file, first, &r->durations);
    else
        showError(dialog, TXT_ERR_LOAD_DURATIONS_TITLE);
    if (seekRaceFileSection(file, OPTIONS_SECTION_NAME, &first))
        readOptionsRecord(file, first, &r->options);
    else
        showError(dialog, TXT_ERR_OPTIONS_SECTION_MISSING);
    if (seekRaceFileSection(file, POINTS_SECTION_NAME, &first))
        readPointsRecord(file, first, &r->points);
    else
        showError(dialog, TXT_REPORT_ERR_POINTS_SECTION);
    std::fclose(file);
}

}  // namespace

int32_t readReportLogoPath(char logoPath[REPORT_LOGO_PATH_WIDTH])
{
    FILE* file = std::fopen(DISPLAY_SETTINGS_FILE, "r");
    if (!file) return 0;
    if (skipLine(file) == '\n') readTabField(file, logoPath, REPORT_LOGO_PATH_WIDTH);
    std::fclose(file);
    return 1;
}

void openClosureReport(HWND dialog, ClosureReport* r, const ReportResultsInHand* inHand)
{
    zeroFill(r, (int32_t)sizeof *r);
    GetCurrentDirectoryA(sizeof r->savedDirectory, r->savedDirectory);

    readWebSettings(dialog, &r->web);
    if (!readCountryNames(r->countries)) showError(dialog, TXT_ERR_COUNTRY_NAMES);
    if (!readCountryCodes(r->countries)) showError(dialog, TXT_ERR_COUNTRY_CODES);
    if (!readPilotSummaries(r->pilots)) showError(dialog, TXT_ERR_PILOTS_DB);
    readRaceFile(dialog, r, inHand);
    if (!readReportLogoPath(r->logoPath)) showError(dialog, TXT_ERR_DISPLAY_SETTINGS);

    // The official learns once that publishing went off, when the file says so.
    const bool switchedOff = probeReportServer(dialog, &r->web);
    if (writeWebSettings(dialog, r->web) && switchedOff) tellPublishingSwitchedOff(dialog);

    mergePilotSummaries(r->rows, r->pilots, r->countries, r->title.international);
    classifyClosureReport(r);
}
