#include "live_publish.h"

#include "files/message_box.h"
#include "resources/texts.h"
#include "results/ftp_transfers.h"
#include "results/live_results_file.h"

namespace {

// Timer ticks go on inside a failure box; they must not start another
// transfer or stack another box.
bool publishing = false;
// A failure was shown and no upload has succeeded since.
bool failureShown = false;

}  // namespace

void publishLiveResults(HWND owner, const Heat* heat, const RaceClockText* clockText,
                        const WebSettings* web, const char* dataFolder)
{
    if (web->connected != 1 || web->activated != 1 || publishing) return;
    publishing = true;

    const bool written = writeLiveResultsFile(LIVE_RESULTS_FILE, heat->boardRows, *clockText,
                                              heat->title.raceName, web->videoLink,
                                              heat->race.entrantCount) == 1;
    const bool report = !failureShown;
    if (!written && report) {
        failureShown = true;
        showMessageBox(owner, tx(TXT_WEB_ERR_LIVE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
    }
    // Sent even when the write failed: the previous file is better than none.
    const TransferOutcome outcome = sendLiveResults(LIVE_RESULTS_FILE, web->eventFolder,
                                                    web->countryFolder);
    if (outcome == TRANSFER_DONE && written) {
        failureShown = false;
    } else if (outcome != TRANSFER_DONE && report) {
        failureShown = true;
        reportLiveUpload(owner, outcome);
    }
    SetCurrentDirectoryA(dataFolder);
    publishing = false;
}

void resetLivePublishReports()
{
    failureShown = false;
}
