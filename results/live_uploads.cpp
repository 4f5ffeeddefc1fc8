#include "results/live_uploads.h"

#include <cstring>

#include "files/file_bytes.h"
#include "files/server_settings.h"

namespace {

TransferOutcome sendOverFtp(const FtpLogin* login, const LiveUpload* upload,
                            const volatile LONG* abort)
{
    return sendLiveText(*login, upload->text, upload->length, upload->eventFolder,
                        upload->countryFolder, abort);
}

// The server settings and the password as stored.
struct SealedLogin {
    ServerSettings server;
    SealedPassword password;
};

// The worker and what the program's thread shares with it. The fields under
// "guarded" are read and written only inside the critical section.
struct LiveUploader {
    // Ready before any thread may renew the login.
    LiveUploader() { InitializeCriticalSection(&lock); }
    CRITICAL_SECTION lock;
    HANDLE wake = NULL;    // auto-reset: a hand-over, or the close
    HANDLE thread = NULL;
    LiveUploadSender send = sendOverFtp;
    uint32_t firstBackOffMs = LIVE_UPLOAD_FIRST_BACK_OFF_MS;
    uint32_t maxBackOffMs = LIVE_UPLOAD_MAX_BACK_OFF_MS;
    volatile LONG abort = 0;  // the upload in progress gives up: ABORT_*
    bool givenUp = false;     // the program's thread: the worker hangs at exit

    // guarded
    HWND notify = NULL;
    LiveUpload waiting;
    bool hasWaiting = false;
    bool waitingTried = false;  // it failed once: it waits for the back-off
    int32_t failures = 0;       // in a row
    DWORD retryTick = 0;        // the back-off ends
    bool closing = false;
    bool sendingDropped = false;  // the upload in progress is not tried again
    bool sendingNow = false;      // an upload is in progress
    bool sendingFinal = false;    // it is a final board
    bool finalUnsent = false;     // the last final board tried failed, nothing went since
    bool raceStopped = false;     // stoppedRace's board at Stop was handed over
    int32_t stoppedRace = 0;
    SealedLogin login;            // as last renewed

    // the worker's own
    LiveUpload sending;
    SealedLogin sendingLogin;
};

LiveUploader uploader;

// Why the upload in progress gives up: the program closes (every later
// attempt gives up too), or only this attempt does.
const LONG ABORT_ALL = 1;
const LONG ABORT_THIS_ATTEMPT = 2;

void lock() { EnterCriticalSection(&uploader.lock); }
void unlock() { LeaveCriticalSection(&uploader.lock); }

void copyUpload(LiveUpload* to, const LiveUpload* from)
{
    std::memcpy(to->text, from->text, from->length + 1);
    to->length = from->length;
    std::memcpy(to->eventFolder, from->eventFolder, sizeof to->eventFolder);
    std::memcpy(to->countryFolder, from->countryFolder, sizeof to->countryFolder);
    to->raceNumber = from->raceNumber;
    to->finalBoard = from->finalBoard;
}

// Under the lock: whether the waiting text goes now, else how long to sleep.
bool waitingGoesNow(DWORD* sleepMs)
{
    *sleepMs = INFINITE;
    if (!uploader.hasWaiting) return false;
    // At the close what was never tried still goes, without waiting, and so
    // does a final board that failed: the public would keep a mid-race board.
    // Each goes once (a failure at the close is not queued again).
    if (uploader.closing) return !uploader.waitingTried || uploader.waiting.finalBoard == 1;
    if (uploader.waiting.finalBoard == 1 && !uploader.waitingTried) return true;
    if (uploader.failures == 0) return true;
    const LONG left = (LONG)(uploader.retryTick - GetTickCount());
    if (left <= 0) return true;
    *sleepMs = (DWORD)left;
    return false;
}

DWORD WINAPI runWorker(void*)
{
    for (;;) {
        lock();
        DWORD sleepMs;
        const bool go = waitingGoesNow(&sleepMs);
        const bool done = !go && uploader.closing;
        if (go) {
            copyUpload(&uploader.sending, &uploader.waiting);
            uploader.sendingLogin = uploader.login;
            uploader.hasWaiting = false;
            uploader.sendingDropped = false;
            uploader.sendingNow = true;
            uploader.sendingFinal = uploader.sending.finalBoard == 1;
            InterlockedCompareExchange(&uploader.abort, 0, ABORT_THIS_ATTEMPT);
        }
        unlock();
        if (done) return 0;
        if (!go) {
            WaitForSingleObject(uploader.wake, sleepMs);
            continue;
        }

        // The login of this attempt's moment, in the clear only while it runs.
        FtpLogin login;
        login.server = uploader.sendingLogin.server;
        unsealServerPassword(uploader.sendingLogin.password, login.password, sizeof login.password);
        const TransferOutcome outcome = uploader.send(&login, &uploader.sending, &uploader.abort);
        wipeFtpLogin(&login);
        lock();
        uploader.sendingNow = false;
        if (outcome == TRANSFER_DONE) {
            uploader.failures = 0;
            uploader.finalUnsent = false;
        } else if (uploader.sendingFinal && !uploader.sendingDropped) {
            uploader.finalUnsent = true;
        }
        if (outcome != TRANSFER_DONE && !uploader.sendingDropped && !uploader.closing) {
            uploader.failures += 1;
            uploader.retryTick = GetTickCount() + liveUploadBackOffMs(uploader.failures,
                                                                       uploader.firstBackOffMs,
                                                                       uploader.maxBackOffMs);
            // Tried again after the back-off, unless a newer text came.
            if (!uploader.hasWaiting) {
                copyUpload(&uploader.waiting, &uploader.sending);
                uploader.hasWaiting = true;
                uploader.waitingTried = true;
            }
        }
        const HWND notify = uploader.closing ? NULL : uploader.notify;
        unlock();
        if (notify)
            PostMessageA(notify, WM_LIVE_UPLOAD_OUTCOME, (WPARAM)outcome,
                         (LPARAM)uploader.sending.raceNumber);
    }
}

bool startWorker()
{
    if (!uploader.wake) uploader.wake = CreateEventA(NULL, FALSE, FALSE, NULL);
    if (!uploader.wake) return false;
    uploader.closing = false;
    uploader.abort = 0;
    uploader.thread = CreateThread(NULL, 0, runWorker, NULL, 0, NULL);
    return uploader.thread != NULL;
}

}  // namespace

uint32_t liveUploadBackOffMs(int32_t failures, uint32_t first, uint32_t max)
{
    uint32_t wait = first;
    for (int32_t i = 1; i < failures && wait < max; ++i) wait *= 2;
    return wait < max ? wait : max;
}

void renewLiveUploadLogin()
{
    // Read outside the lock: a slow disk holds up no attempt. A file that is
    // there but cannot be read (another program holds it) leaves the login
    // held as it was; a file that is gone, or opens but holds nothing of
    // ours, empties its part.
    ServerSettings server;
    const bool serverRead =
        readServerSettings(&server) || !fileThereButUnread(SERVER_SETTINGS_FILE, "r");
    SealedPassword password;
    const bool passwordRead =
        readSealedServerPassword(&password) || !fileThereButUnread(SERVER_PASSWORD_FILE, "rb");
    lock();
    if (serverRead) uploader.login.server = server;
    if (passwordRead) uploader.login.password = password;
    unlock();
}

void handOverLiveUpload(HWND notifyWindow, const LiveUpload* upload)
{
    renewLiveUploadLogin();
    // libcurl is set up here, on the program's thread, before any transfer
    // runs on the worker.
    if (!curlLibraryReady() || (!uploader.thread && !startWorker())) {
        PostMessageA(notifyWindow, WM_LIVE_UPLOAD_OUTCOME, (WPARAM)TRANSFER_FAILED,
                     (LPARAM)upload->raceNumber);
        return;
    }
    lock();
    // Once a heat has stopped, every board of it is its final board: the one
    // that its last passing publishes just after the Stop goes at once, is
    // retried and goes at exit as the board at Stop does, whether the worker
    // had taken the board at Stop already or not.
    if (upload->finalBoard == 1) {
        uploader.raceStopped = true;
        uploader.stoppedRace = upload->raceNumber;
    }
    copyUpload(&uploader.waiting, upload);
    if (uploader.raceStopped && upload->raceNumber == uploader.stoppedRace)
        uploader.waiting.finalBoard = 1;
    uploader.hasWaiting = true;
    uploader.waitingTried = false;
    uploader.notify = notifyWindow;
    unlock();
    SetEvent(uploader.wake);
}

void dropLiveUploads()
{
    if (!uploader.thread) return;
    lock();
    uploader.hasWaiting = false;
    uploader.sendingDropped = true;
    uploader.failures = 0;
    uploader.finalUnsent = false;
    unlock();
}

bool liveUploadPending()
{
    if (!uploader.thread) return false;
    lock();
    const bool pending = uploader.hasWaiting || uploader.sendingNow;
    unlock();
    return pending;
}

bool liveFinalBoardOnItsWay()
{
    if (!uploader.thread) return false;
    lock();
    const bool onItsWay = (uploader.hasWaiting && uploader.waiting.finalBoard == 1) ||
                          (uploader.sendingNow && uploader.sendingFinal);
    unlock();
    return onItsWay;
}

bool liveFinalBoardUnsent()
{
    lock();
    const bool unsent = uploader.finalUnsent;
    unlock();
    return unsent;
}

void beginClosingLiveUploads()
{
    if (!uploader.thread) return;
    lock();
    uploader.closing = true;
    // A final board waiting behind an upload in progress is newer: the one
    // in progress gives way to it, so that the board reaches the server
    // within the wait at Quit over an uplink that takes a minute an upload.
    if (uploader.sendingNow && uploader.hasWaiting && uploader.waiting.finalBoard == 1)
        InterlockedCompareExchange(&uploader.abort, ABORT_THIS_ATTEMPT, 0);
    unlock();
    SetEvent(uploader.wake);
}

void stopLiveUploads(DWORD graceMs)
{
    if (!uploader.thread || uploader.givenUp) return;
    beginClosingLiveUploads();
    DWORD ended = WaitForSingleObject(uploader.thread, graceMs);
    if (ended != WAIT_OBJECT_0) {
        InterlockedExchange(&uploader.abort, ABORT_ALL);
        ended = WaitForSingleObject(uploader.thread, 1000);
    }
    if (ended != WAIT_OBJECT_0) {
        // Still inside libcurl: the process ends around it.
        keepCurlLibraryAtExit();
        uploader.givenUp = true;
        return;
    }
    CloseHandle(uploader.thread);
    uploader.thread = NULL;
    lock();
    uploader.hasWaiting = false;
    uploader.failures = 0;
    uploader.raceStopped = false;
    uploader.finalUnsent = false;
    unlock();
}

void setLiveUploadSender(LiveUploadSender sender, uint32_t firstBackOffMs, uint32_t maxBackOffMs)
{
    uploader.send = sender ? sender : sendOverFtp;
    uploader.firstBackOffMs = firstBackOffMs ? firstBackOffMs : LIVE_UPLOAD_FIRST_BACK_OFF_MS;
    uploader.maxBackOffMs = maxBackOffMs ? maxBackOffMs : LIVE_UPLOAD_MAX_BACK_OFF_MS;
}
