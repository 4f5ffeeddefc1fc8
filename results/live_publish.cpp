#include "live_publish.h"

#include <cstring>

#include "resources/texts.h"
#include "results/ftp_transfers.h"
#include "results/live_results_file.h"
#include "results/live_uploads.h"
#include "ui/message_box.h"

namespace {

// A failure was shown and no upload has succeeded since. Set before the box
// opens: the timer ticks on inside it, and their steps keep publishing
// without stacking more boxes.
bool failureShown = false;

LiveUpload upload;

}  // namespace

void publishLiveResults(HWND owner, const Heat* heat, const RaceClockText* clockText,
                        const WebSettings* web, const char* dataFolder, int32_t finalBoard)
{
    if (web->connected != 1 || web->activated != 1) return;

    const bool written = writeLiveResultsFile(LIVE_RESULTS_FILE, heat->boardRows, *clockText,
                                              heat->title.raceName, web->videoLink,
                                              heat->race.entrantCount) == 1;
    // Sent even when the write failed: the previous file is better than none.
    const bool read = readLiveResultsText(LIVE_RESULTS_FILE, upload.text, sizeof upload.text,
                                          &upload.length);
    if (read) {
        loadFtpLogin(&upload.login);
        std::memcpy(upload.eventFolder, web->eventFolder, sizeof upload.eventFolder);
        std::memcpy(upload.countryFolder, web->countryFolder, sizeof upload.countryFolder);
        upload.fileWritten = written ? 1 : 0;
        upload.finalBoard = finalBoard;
        handOverLiveUpload(owner, &upload);
        wipeFtpLogin(&upload.login);
    }
    SetCurrentDirectoryA(dataFolder);

    if (failureShown || (written && read)) return;
    failureShown = true;
    if (!written) showMessageBox(owner, tx(TXT_WEB_ERR_LIVE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
    if (!read) reportLiveUpload(owner, TRANSFER_NO_SOURCE);
}

void onLiveUploadOutcome(HWND owner, WPARAM outcome, LPARAM fileWritten)
{
    if (outcome == TRANSFER_DONE) {
        if (fileWritten == 1) failureShown = false;
        return;
    }
    if (failureShown) return;
    failureShown = true;
    reportLiveUpload(owner, (TransferOutcome)outcome);
}

void resetLivePublishReports()
{
    failureShown = false;
}
