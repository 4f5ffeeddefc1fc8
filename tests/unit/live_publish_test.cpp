// The publish step with the uploads' worker on a fake server: when it runs,
// what it hands over, and the failure boxes, once per run of failures, while
// publishing goes on.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "resources/texts.h"
#include "results/live_publish.h"
#include "results/live_results_file.h"
#include "ui/message_box.h"
#include "live_upload_window.h"

namespace {

Heat heat;
const RaceClockText clock = {"0:20:00", "0:05:00", "0:15:00"};
const char EMPTY_BOARD[] = "0\n0:20:00\t0:05:00\t0:15:00\t\nFinale\t\n\t\n";

class LivePublish : public LiveUploadTest {
protected:
    void SetUp() override
    {
        LiveUploadTest::SetUp();
        useFakeServer(20, 20);
        std::memset(&heat, 0, sizeof heat);
        std::strcpy(heat.title.raceName, "Finale");
        std::memset(&web, 0, sizeof web);
        web.connected = 1;
        web.activated = 1;
        std::strcpy(web.eventFolder, "Rouen_12_05_2024");
        std::strcpy(web.countryFolder, "France");
    }
    void publish(int32_t finalBoard = 0)
    {
        publishLiveResults(window, &heat, &clock, &web, folder.c_str(), finalBoard);
    }

    // Exactly count boxes so far, the last one a live transfer's failure.
    void expectTransferBoxes(size_t count)
    {
        ASSERT_EQ(count, messages.size());
        EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_TRANSFER), messages.back().text);
    }

public:
    void publishStep() { publish(); }
    size_t outcomeCount() const { return outcomes.size(); }
    void pumpOutcomes(size_t count) { EXPECT_TRUE(waitOutcomes(count, 2000)); }

protected:
    std::string currentFolder()
    {
        char now[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, now);
        return now;
    }
    WebSettings web;
};

TEST_F(LivePublish, RunsOnlyWhileConnectedAndActivatedAndHandsTheFileOver)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    const int32_t flags[][2] = {{0, 0}, {1, 0}, {0, 1}, {2, 1}};
    for (const auto& f : flags) {
        web.connected = f[0];
        web.activated = f[1];
        publish();
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES, GetFileAttributesA(LIVE_RESULTS_FILE));
    EXPECT_TRUE(messages.empty());

    web.connected = web.activated = 1;
    publish(1);
    EXPECT_EQ("0\r\n0:20:00\t0:05:00\t0:15:00\t\r\nFinale\t\r\n\t\r\n", readBytes(LIVE_RESULTS_FILE));
    ASSERT_TRUE(waitOutcomes(1, 2000));
    const auto attempts = server.seen();
    ASSERT_EQ(1u, attempts.size());
    EXPECT_EQ(EMPTY_BOARD, attempts[0].text);  // LF line ends, as the server gets it
    EXPECT_EQ(1, attempts[0].finalBoard);
    EXPECT_TRUE(messages.empty());
}

TEST_F(LivePublish, FileFailuresShowOnceUntilTheNextRaceAndTheDataFolderComesBack)
{
    // No WebResults folder: the file cannot be written, and nothing is sent.
    ASSERT_TRUE(CreateDirectoryA("Elsewhere", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryA("Elsewhere"));
    publish();
    EXPECT_EQ(folder, currentFolder());
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
    EXPECT_EQ(window, messages[0].owner);
    EXPECT_TRUE(server.seen().empty());

    // Every 15 s of the race: silent until a success...
    publish();
    EXPECT_EQ(1u, messages.size());
    // ...or a new race.
    resetLivePublishReports();
    publish();
    EXPECT_EQ(2u, messages.size());
}

TEST_F(LivePublish, AFileNotWrittenWholeIsNotSent)
{
    // The previous board stays on disk when a write fails (here another
    // program reads the file and lets nobody write it): it is not what this
    // step was to publish, so nothing goes.
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    writeBytes(LIVE_RESULTS_FILE, "1\nolder board\t\n");
    HANDLE reader = CreateFileA(LIVE_RESULTS_FILE, GENERIC_READ, FILE_SHARE_READ, nullptr,
                                OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, reader);
    publish();
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_FILE), messages[0].text);
    // The worker never got anything to send.
    EXPECT_FALSE(waitOutcomes(1, 300));
    EXPECT_TRUE(server.seen().empty());
    CloseHandle(reader);
    publish();
    ASSERT_TRUE(waitOutcomes(1, 2000));
    EXPECT_EQ(EMPTY_BOARD, server.seen().at(0).text);
}

TEST_F(LivePublish, UploadFailuresShowOnceARunAndASuccessEndsTheRun)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    server.script = {TRANSFER_FAILED, TRANSFER_FAILED, TRANSFER_DONE, TRANSFER_FAILED};
    publish();
    ASSERT_TRUE(waitOutcomes(1, 2000));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_TRANSFER), messages[0].text);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
    EXPECT_EQ(window, messages[0].owner);
    // The retry after the back-off fails too, silently, then one succeeds.
    ASSERT_TRUE(waitOutcomes(3, 2000));
    EXPECT_EQ(1u, messages.size());
    // A new run of failures: its box again.
    publish();
    ASSERT_TRUE(waitOutcomes(4, 2000));
    expectTransferBoxes(2);
}

TEST_F(LivePublish, ARetryOfAnEarlierRaceShowsNoBoxInALaterOne)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    server.script = {TRANSFER_FAILED, TRANSFER_FAILED, TRANSFER_FAILED};
    publish(1);  // the final board of a race, on a dead uplink
    ASSERT_TRUE(waitOutcomes(1, 2000));
    expectTransferBoxes(1);
    // The next race starts with publishing still on, before its first step:
    // the earlier board is still tried, and fails without a box...
    resetLivePublishReports();
    ASSERT_TRUE(waitOutcomes(2, 2000));
    EXPECT_EQ(1u, messages.size());
    // ...and goes once the server answers.
    ASSERT_TRUE(waitOutcomes(4, 2000));
    EXPECT_EQ(TRANSFER_DONE, outcomes[3].first);
    EXPECT_EQ(1u, messages.size());
    // The new race's own first failure is told.
    EnterCriticalSection(&server.lock);
    server.script.resize(4, TRANSFER_DONE);
    server.script.push_back(TRANSFER_FAILED);
    LeaveCriticalSection(&server.lock);
    publish();
    ASSERT_TRUE(waitOutcomes(5, 2000));
    expectTransferBoxes(2);
}

TEST_F(LivePublish, SwitchingPublishingOffDropsWhatWaits)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    server.script = {TRANSFER_FAILED, TRANSFER_FAILED, TRANSFER_FAILED, TRANSFER_FAILED};
    publish();
    ASSERT_TRUE(waitOutcomes(1, 2000));
    expectTransferBoxes(1);
    // Another upload in progress when publishing goes off: it ends without a
    // box, and nothing is tried again.
    server.hold();
    ASSERT_TRUE(server.waitAttempts(2, 2000));
    WebSettings off = web;
    off.activated = 0;
    followLivePublishing(&web, &off);
    resetLivePublishReports();  // a new race, publishing off
    server.release();
    ASSERT_TRUE(waitOutcomes(2, 2000));
    EXPECT_EQ(TRANSFER_FAILED, outcomes[1].first);
    EXPECT_FALSE(waitOutcomes(3, 300));  // back-offs of 20 ms: a retry would be there
    EXPECT_EQ(2u, server.seen().size());
    EXPECT_EQ(1u, messages.size());
    // Publishing on again: the new race's failure is told.
    followLivePublishing(&off, &web);
    publish();
    ASSERT_TRUE(waitOutcomes(3, 2000));
    EXPECT_EQ(3u, server.seen().size());
    expectTransferBoxes(2);
}

TEST_F(LivePublish, OnlyTheOfficialsSwitchOffDropsTheBoardThatWaits)
{
    // A final board failed and waits for its retry when the web publishing
    // dialog closes: only publishing switched off there drops it; publishing
    // that the race report's failed probe had switched off already keeps it.
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    useFakeServer(60000, 60000);
    server.script.assign(8, TRANSFER_FAILED);
    WebSettings off = web;
    off.connected = 0;
    off.activated = 0;
    const struct {
        const char* what;
        const WebSettings* before;
        const WebSettings* after;
        bool kept;
    } cases[] = {{"off before and after", &off, &off, true},
                 {"on before and after", &web, &web, true},
                 {"switched on", &off, &web, true},
                 {"switched off", &web, &off, false}};
    size_t seen = 0;
    for (const auto& c : cases) {
        publish(1);
        ASSERT_TRUE(waitOutcomes(++seen, 2000)) << c.what;
        ASSERT_TRUE(liveUploadPending()) << c.what;
        followLivePublishing(c.before, c.after);
        EXPECT_EQ(c.kept, liveUploadPending()) << c.what;
    }
}

// A box during which the uplink recovers and fails again: each step's outcome
// comes in while the box is open, as the timer ticks on inside it.
LivePublish* boxTest;
int WINAPI boxWhileTheUplinkComesAndGoes(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    recordMessage(owner, text, caption, type);
    const size_t seen = boxTest->outcomeCount();
    for (size_t step = 1; step <= 2; ++step) {
        boxTest->publishStep();
        boxTest->pumpOutcomes(seen + step);
    }
    return IDOK;
}

TEST_F(LivePublish, OneBoxAtATimeOnAnUplinkThatFailsRecoversAndFailsAgain)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    server.script = {TRANSFER_FAILED, TRANSFER_DONE, TRANSFER_FAILED, TRANSFER_FAILED};
    boxTest = this;
    setMessageBoxHandler(boxWhileTheUplinkComesAndGoes);
    publish();
    ASSERT_TRUE(waitOutcomes(3, 2000));
    EXPECT_EQ(TRANSFER_DONE, outcomes[1].first);
    EXPECT_EQ(TRANSFER_FAILED, outcomes[2].first);
    EXPECT_EQ(1u, messages.size());
    // Still failing when the box was closed: no box at the next failure.
    setMessageBoxHandler(recordMessage);
    publish();
    ASSERT_TRUE(waitOutcomes(4, 2000));
    EXPECT_EQ(1u, messages.size());
}

// A box that lets timer ticks in, as a real message box does: each tick's
// publish step goes on.
WebSettings tickWeb;
std::string tickFolder;
int WINAPI boxWithTicks(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    recordMessage(owner, text, caption, type);
    for (int tick = 0; tick < 3; ++tick) {
        std::strcpy(heat.title.raceName, ("Tick " + std::to_string(tick)).c_str());
        publishLiveResults(owner, &heat, &clock, &tickWeb, tickFolder.c_str(), 0);
        Sleep(50);
    }
    return IDOK;
}

TEST_F(LivePublish, PublishingGoesOnWhileTheFailureBoxIsOpen)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    tickWeb = web;
    tickFolder = folder;
    server.script = {TRANSFER_FAILED};
    setMessageBoxHandler(boxWithTicks);
    publish();
    ASSERT_TRUE(waitOutcomes(1, 2000));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_TRANSFER), messages[0].text);
    // The last tick's board reaches the server; no second box.
    ASSERT_TRUE(server.waitAttempts(2, 2000));
    const DWORD start = GetTickCount();
    while (server.seen().back().text.find("Tick 2\t") == std::string::npos &&
           GetTickCount() - start < 2000)
        Sleep(10);
    EXPECT_NE(std::string::npos, server.seen().back().text.find("Tick 2\t"));
    waitOutcomes(server.seen().size(), 2000);
    EXPECT_EQ(1u, messages.size());
    EXPECT_EQ(folder, currentFolder());
}

}  // namespace
