// The live uploads' outcomes as the main window gets them: a message-only
// window of the test's thread, whose posted outcomes waitOutcomes pumps and
// hands to onLiveUploadOutcome (boxes recorded by the fixture), and a fixture
// base that ends the uploads' worker after each test.
#pragma once
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <utility>
#include <vector>

#include "results/live_publish.h"
#include "results/live_uploads.h"
#include "test_support.h"

// A results server for the worker, in place of the FTP upload: it records
// what it gets, answers each attempt with the next scripted outcome (then
// TRANSFER_DONE), and while held answers nothing until released or aborted.
struct FakeLiveServer {
    struct Attempt {
        std::string text;
        int32_t finalBoard;
        DWORD tick;
        std::string login;  // host, user name and password
    };
    CRITICAL_SECTION lock;
    HANDLE answering;  // manual reset: reset holds every attempt
    std::vector<Attempt> attempts;
    std::vector<TransferOutcome> script;
    bool sawAbort = false;

    FakeLiveServer()
    {
        InitializeCriticalSection(&lock);
        answering = CreateEventA(NULL, TRUE, TRUE, NULL);
    }
    ~FakeLiveServer()
    {
        CloseHandle(answering);
        DeleteCriticalSection(&lock);
    }
    void hold() { ResetEvent(answering); }
    void release() { SetEvent(answering); }
    std::vector<Attempt> seen()
    {
        EnterCriticalSection(&lock);
        std::vector<Attempt> copy = attempts;
        LeaveCriticalSection(&lock);
        return copy;
    }
    // Until `count` attempts were made, or timeoutMs passed: false then.
    bool waitAttempts(size_t count, DWORD timeoutMs)
    {
        const DWORD start = GetTickCount();
        while (seen().size() < count) {
            if (GetTickCount() - start > timeoutMs) return false;
            Sleep(5);
        }
        return true;
    }
};

inline FakeLiveServer* fakeServer = nullptr;

inline TransferOutcome sendToFakeServer(const FtpLogin* login, const LiveUpload* upload,
                                        const volatile LONG* abort)
{
    FakeLiveServer& server = *fakeServer;
    EnterCriticalSection(&server.lock);
    const size_t attempt = server.attempts.size();
    server.attempts.push_back({std::string(upload->text, upload->length), upload->finalBoard,
                               GetTickCount(),
                               std::string(login->server.host) + " " + login->server.userName +
                                   " " + login->password});
    const TransferOutcome outcome =
        attempt < server.script.size() ? server.script[attempt] : TRANSFER_DONE;
    LeaveCriticalSection(&server.lock);
    while (WaitForSingleObject(server.answering, 5) == WAIT_TIMEOUT) {
        if (*abort) {
            server.sawAbort = true;
            return TRANSFER_FAILED;
        }
    }
    return outcome;
}

class LiveUploadTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        resetLivePublishReports();
        window = CreateWindowExA(0, "STATIC", "", 0, 0, 0, 0, 0, HWND_MESSAGE, NULL, NULL, NULL);
        ASSERT_NE(nullptr, window);
    }
    // The fake server in place of FTP, with these back-offs.
    void useFakeServer(uint32_t firstBackOffMs, uint32_t maxBackOffMs)
    {
        fakeServer = &server;
        setLiveUploadSender(sendToFakeServer, firstBackOffMs, maxBackOffMs);
    }
    void TearDown() override
    {
        server.release();
        stopLiveUploads(LIVE_UPLOAD_EXIT_GRACE_MS);
        setLiveUploadSender(nullptr, 0, 0);
        fakeServer = nullptr;
        DestroyWindow(window);
        TempFolderTest::TearDown();
    }

    // Until `count` outcomes came in all, or timeoutMs passed: false then.
    bool waitOutcomes(size_t count, DWORD timeoutMs)
    {
        const DWORD start = GetTickCount();
        for (;;) {
            MSG msg;
            while (PeekMessageA(&msg, window, WM_LIVE_UPLOAD_OUTCOME, WM_LIVE_UPLOAD_OUTCOME,
                                PM_REMOVE)) {
                outcomes.push_back({(TransferOutcome)msg.wParam, (int32_t)msg.lParam});
                onLiveUploadOutcome(window, msg.wParam, msg.lParam);
            }
            if (outcomes.size() >= count) return true;
            if (GetTickCount() - start > timeoutMs) return false;
            MsgWaitForMultipleObjects(0, NULL, FALSE, 20, QS_POSTMESSAGE);
        }
    }

    HWND window = NULL;
    FakeLiveServer server;
    // Outcome and fileWritten of each upload, in order.
    std::vector<std::pair<TransferOutcome, int32_t>> outcomes;
};
