// The live uploads run on one worker thread of their own, so that nothing the
// race does waits on the network: the race's thread writes the live results
// file, reads it back and hands its text over; the worker sends it.
//
// - The newest text replaces one still waiting: the server gets the latest
//   board, never a queue of old ones.
// - After a failure the worker waits before it tries again, longer after each
//   failure in a row, at most LIVE_UPLOAD_MAX_BACK_OFF_MS; the first success
//   ends the wait. A failed text is tried again after the wait unless a newer
//   one came meanwhile.
// - The board at Stop is sent at once, whatever the wait. Every later board
//   of the same race (handed over with the same race number) is a final
//   board too: the heat has stopped, whatever ended it.
// - The outcome of every attempt is posted to the window given at the
//   hand-over: WM_LIVE_UPLOAD_OUTCOME, wParam the TransferOutcome, lParam the
//   race number given with the text.
// - Each attempt, a retry and the one at exit among them, uses the server
//   settings and login as they are when it starts: the official who finds
//   the password changed on the server and types the new one in the server
//   dialog gets the board through at the next retry.
// - When the official switches publishing off, what waits is dropped: no
//   retry goes on behind the next races.
// - At exit a final board that has not reached the server is tried once more;
//   the program may wait for it (final_board_wait.h).
#pragma once
#include <windows.h>

#include <cstdint>

#include "files/web_settings.h"
#include "results/ftp_transfers.h"
#include "results/live_results_file.h"

const UINT WM_LIVE_UPLOAD_OUTCOME = WM_APP + 2;

const uint32_t LIVE_UPLOAD_FIRST_BACK_OFF_MS = 15000;
const uint32_t LIVE_UPLOAD_MAX_BACK_OFF_MS = 120000;
// At exit a text never tried yet, or a final board that failed, may still go
// out once, and an upload in progress may end, within this time; then the
// program closes without them.
const DWORD LIVE_UPLOAD_EXIT_GRACE_MS = 3000;

struct LiveUpload {
    char text[LIVE_RESULTS_TEXT_BUFFER];
    uint32_t length;
    char eventFolder[WEB_EVENT_FOLDER_WIDTH];
    char countryFolder[WEB_COUNTRY_FOLDER_WIDTH];
    int32_t raceNumber;  // posted back with the outcome; one per race
    int32_t finalBoard;  // 1: the board at Stop
};

// Sends one upload with the login of its attempt; gives up as soon as
// *abort is non-zero. The worker calls it; a test may give its own.
typedef TransferOutcome (*LiveUploadSender)(const FtpLogin* login, const LiveUpload* upload,
                                            const volatile LONG* abort);

// The wait after `failures` failures in a row: first, doubled at each
// failure, at most max.
uint32_t liveUploadBackOffMs(int32_t failures, uint32_t first, uint32_t max);

// Copies the upload for the worker, started at the first hand-over; the
// outcome goes to notifyWindow. Renews the login first (renewLiveUploadLogin).
void handOverLiveUpload(HWND notifyWindow, const LiveUpload* upload);

// Reads the server settings and the stored password in the current
// directory, the data folder, for every attempt that starts from now on,
// retries of boards handed over earlier included. Called at each hand-over
// and once the server dialog has saved new settings; on any thread.
// The worker never reads a file itself: the current directory is the
// whole program's, which a file chooser may move meanwhile, and a file it
// held open would make the server dialog's save fail. The password is kept
// as it is stored, encrypted for the current user: the worker decrypts it
// at the start of each attempt and wipes it at its end.
void renewLiveUploadLogin();

// Drops the text that waits, a retry among them; an upload in progress ends
// as it does but is not tried again. The next hand-over goes at once.
void dropLiveUploads();

// True while a handed-over text has not reached the server: it waits (a
// retry among them) or is being sent.
bool liveUploadPending();
// The same for a final board.
bool liveFinalBoardOnItsWay();
// True when the last final board tried has failed and no upload has reached
// the server since.
bool liveFinalBoardUnsent();

// The close begins: a text never tried yet, or a final board that failed,
// goes now, once, with the settings of now; an upload in progress with a
// final board waiting behind it gives up, as what waits is newer; the worker
// ends once nothing is left to go. stopLiveUploads ends it.
void beginClosingLiveUploads();

// Ends the worker: a text never tried yet, or a final board that failed, is
// still sent once and an upload in progress may end, within graceMs; then an
// upload in progress is given up.
// Returns once the worker has ended, or about a second after the grace when
// it hangs in the network, so that closing never waits long on a dead
// server; a worker left hanging so is not waited for again. The next
// hand-over starts a new worker.
void stopLiveUploads(DWORD graceMs);

// For tests, before the first hand-over: another sender and other waits.
// A null sender restores the FTP upload; back-offs of 0 the standard ones.
void setLiveUploadSender(LiveUploadSender sender, uint32_t firstBackOffMs, uint32_t maxBackOffMs);
