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
    // No WebResults folder: the file cannot be written, nor read back.
    ASSERT_TRUE(CreateDirectoryA("Elsewhere", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryA("Elsewhere"));
    publish();
    EXPECT_EQ(folder, currentFolder());
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
    EXPECT_EQ(window, messages[0].owner);
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_SOURCE), messages[1].text);
    EXPECT_EQ((UINT)MB_OK, messages[1].type);
    EXPECT_TRUE(server.seen().empty());

    // Every 15 s of the race: silent until a success...
    publish();
    EXPECT_EQ(2u, messages.size());
    // ...or a new race.
    resetLivePublishReports();
    publish();
    EXPECT_EQ(4u, messages.size());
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
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_TRANSFER), messages[1].text);
}

TEST_F(LivePublish, TheUploadOfAnOlderFileDoesNotEndTheRun)
{
    // After a step that could not write its file, the previous file goes up:
    // its success leaves the failure told, so that a full disk is not told
    // again at every step.
    onLiveUploadOutcome(window, TRANSFER_FAILED, 1);
    onLiveUploadOutcome(window, TRANSFER_DONE, 0);
    onLiveUploadOutcome(window, TRANSFER_FAILED, 0);
    EXPECT_EQ(1u, messages.size());
    onLiveUploadOutcome(window, TRANSFER_DONE, 1);
    onLiveUploadOutcome(window, TRANSFER_FAILED, 1);
    EXPECT_EQ(2u, messages.size());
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
