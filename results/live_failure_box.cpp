/*
 * Keeps one record per race of whether a failure was shown, whether the box is open, and whether a
 * success or a new failure came while it was open. Each upload carries its race number, so
 * outcomes from older races fall through on a mismatch.
 */
#include "results/live_failure_box.h"

void startLiveFailureRace(LiveFailureBox* box)
{
    box->raceNumber += 1;
    box->told = 0;
    box->recoveredWhileOpen = 0;
    box->failedWhileOpen = 0;
    box->fileUnwritten = 0;
}

void noteLivePublishStep(LiveFailureBox* box, bool fileWritten)
{
    box->fileUnwritten = fileWritten ? 0 : 1;
}

void noteLiveUploadDone(LiveFailureBox* box, int32_t raceNumber)
{
    if (raceNumber != box->raceNumber || box->fileUnwritten) return;
    if (box->open) {
        box->recoveredWhileOpen = 1;
        box->failedWhileOpen = 0;
    } else {
        box->told = 0;
    }
}

bool openLiveFailureBox(LiveFailureBox* box, int32_t raceNumber)
{
    if (raceNumber != box->raceNumber) return false;
    if (box->open) {
        box->failedWhileOpen = 1;
        box->recoveredWhileOpen = 0;
        return false;
    }
    if (box->told) return false;
    box->told = 1;
    box->open = 1;
    return true;
}

void closeLiveFailureBox(LiveFailureBox* box)
{
    box->open = 0;
    // Whichever of the two came last while the box was open wins: a success lets the next failure
    // show again, and a failure keeps the run told.
    if (box->recoveredWhileOpen) box->told = 0;
    else if (box->failedWhileOpen) box->told = 1;
    box->recoveredWhileOpen = 0;
    box->failedWhileOpen = 0;
}
