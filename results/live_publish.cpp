#include "live_publish.h"

#include <cstring>

#include "resources/texts.h"
#include "results/ftp_transfers.h"
#include "results/live_failure_box.h"
#include "results/live_results_file.h"
#include "results/live_uploads.h"
#include "ui/message_box.h"

namespace {

// The timer ticks on inside a box, and their steps keep publishing: the
// record keeps them from stacking more boxes.
LiveFailureBox failureBox;

LiveUpload upload;

// fileUnwritten: the publish step could not write its file; else outcome.
void tellFailure(HWND owner, int32_t raceNumber, TransferOutcome outcome, bool fileUnwritten)
{
    if (!openLiveFailureBox(&failureBox, raceNumber)) return;
    if (fileUnwritten) showMessageBox(owner, tx(TXT_WEB_ERR_LIVE_FILE), tx(TXT_ERROR_CAPTION), MB_ICONERROR);
    else reportLiveUpload(owner, outcome);
    closeLiveFailureBox(&failureBox);
}

}  // namespace

void publishLiveResults(HWND owner, const Heat* heat, const RaceClockText* clockText,
                        const WebSettings* web, const char* dataFolder, int32_t finalBoard)
{
    if (web->connected != 1 || web->activated != 1) return;

    const bool written = writeLiveResultsFile(LIVE_RESULTS_FILE, heat->boardRows, *clockText,
                                              heat->title.raceName, web->videoLink,
                                              heat->race.entrantCount) == 1;
    noteLivePublishStep(&failureBox, written);
    // Only a file written whole goes up: the server keeps the last board
    // it got rather than what a failed write left.
    const bool read = written && readLiveResultsText(LIVE_RESULTS_FILE, upload.text,
                                                     sizeof upload.text, &upload.length);
    if (read) {
        std::memcpy(upload.eventFolder, web->eventFolder, sizeof upload.eventFolder);
        std::memcpy(upload.countryFolder, web->countryFolder, sizeof upload.countryFolder);
        upload.raceNumber = failureBox.raceNumber;
        upload.finalBoard = finalBoard;
        handOverLiveUpload(owner, &upload);
    }
    SetCurrentDirectoryA(dataFolder);

    if (!written) tellFailure(owner, failureBox.raceNumber, TRANSFER_FAILED, true);
    else if (!read) tellFailure(owner, failureBox.raceNumber, TRANSFER_NO_SOURCE, false);
}

void onLiveUploadOutcome(HWND owner, WPARAM outcome, LPARAM raceNumber)
{
    if (outcome == TRANSFER_DONE) noteLiveUploadDone(&failureBox, (int32_t)raceNumber);
    else tellFailure(owner, (int32_t)raceNumber, (TransferOutcome)outcome, false);
}

void resetLivePublishReports()
{
    startLiveFailureRace(&failureBox);
}

void followLivePublishing(const WebSettings* before, const WebSettings* after)
{
    const bool wasOn = before->connected == 1 && before->activated == 1;
    if (!wasOn || (after->connected == 1 && after->activated == 1)) return;
    dropLiveUploads();
    startLiveFailureRace(&failureBox);
}
