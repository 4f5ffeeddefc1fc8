// When a failure of live publishing is shown: in one box at a time, once per
// run of failures of the current race, so that an unattended screen never
// collects boxes.
//
// - A run ends with a success of an upload of the current race, while the
//   latest publish step wrote its file (else the server holds an older
//   board). A success while the box is open ends the run when the box
//   closes, unless a failure came after it.
// - The outcome of an upload handed over in an earlier race, or before
//   publishing was switched off, shows nothing and ends nothing.
#pragma once
#include <cstdint>

struct LiveFailureBox {
    int32_t raceNumber;  // given to each upload; its outcome brings it back
    int32_t told;        // the run's failure was shown
    int32_t open;        // the box is open
    int32_t recoveredWhileOpen;
    int32_t failedWhileOpen;
    int32_t fileUnwritten;  // the latest publish step could not write its file
};

// A new race, or publishing switched off: a new race number, nothing told.
void startLiveFailureRace(LiveFailureBox* box);
// The latest publish step wrote its file, or could not.
void noteLivePublishStep(LiveFailureBox* box, bool fileWritten);
// An upload handed over under raceNumber succeeded.
void noteLiveUploadDone(LiveFailureBox* box, int32_t raceNumber);
// A failure of an upload handed over under raceNumber (a failure of the
// publish step itself comes with box->raceNumber): true when its box is to
// show now; the caller shows it, then calls closeLiveFailureBox.
bool openLiveFailureBox(LiveFailureBox* box, int32_t raceNumber);
void closeLiveFailureBox(LiveFailureBox* box);
