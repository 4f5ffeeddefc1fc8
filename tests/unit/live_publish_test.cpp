// The publish step without a reachable server: when it runs, what it shows,
// and that a timer tick inside its failure box does nothing.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "files/message_box.h"
#include "resources/texts.h"
#include "results/live_publish.h"
#include "results/live_results_file.h"
#include "test_support.h"

namespace {

Heat heat;
const RaceClockText clock = {"0:20:00", "0:05:00", "0:15:00"};

class LivePublish : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        resetLivePublishReports();
        std::memset(&heat, 0, sizeof heat);
        std::strcpy(heat.title.raceName, "Finale");
        std::memset(&web, 0, sizeof web);
        web.connected = 1;
        web.activated = 1;
        std::strcpy(web.eventFolder, "Rouen_12_05_2024");
        std::strcpy(web.countryFolder, "France");
    }
    void publish() { publishLiveResults(nullptr, &heat, &clock, &web, folder.c_str()); }
    std::string currentFolder()
    {
        char now[MAX_PATH];
        GetCurrentDirectoryA(MAX_PATH, now);
        return now;
    }
    WebSettings web;
};

TEST_F(LivePublish, RunsOnlyWhileConnectedAndActivated)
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
    publish();
    EXPECT_EQ("0\r\n0:20:00\t0:05:00\t0:15:00\t\r\nFinale\t\r\n\t\r\n", readBytes(LIVE_RESULTS_FILE));
}

TEST_F(LivePublish, FailuresShowOnceUntilTheNextRaceAndTheDataFolderComesBack)
{
    // No WebResults folder and no server settings: the file cannot be
    // written, then the upload finds no file.
    ASSERT_TRUE(CreateDirectoryA("Elsewhere", nullptr));
    ASSERT_TRUE(SetCurrentDirectoryA("Elsewhere"));
    publish();
    EXPECT_EQ(folder, currentFolder());
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_FILE), messages[0].text);
    EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[0].type);
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_SOURCE), messages[1].text);
    EXPECT_EQ((UINT)MB_OK, messages[1].type);

    // Every 15 s of a race without a server: silent until a success...
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    publish();
    publish();
    EXPECT_EQ(2u, messages.size());
    // ...or a new race.
    resetLivePublishReports();
    publish();
    ASSERT_EQ(3u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_TRANSFER), messages[2].text);
    EXPECT_EQ((UINT)MB_ICONERROR, messages[2].type);
}

// A box that lets timer ticks in, as a real message box does.
int nestedCalls = 0;
int WINAPI boxWithTicks(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    recordMessage(owner, text, caption, type);
    for (int tick = 0; tick < 3; ++tick) {
        ++nestedCalls;
        WebSettings web = {};
        web.connected = web.activated = 1;
        publishLiveResults(nullptr, &heat, &clock, &web, ".");
    }
    return IDOK;
}

TEST_F(LivePublish, TicksInsideTheFailureBoxDoNothing)
{
    ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
    setMessageBoxHandler(boxWithTicks);
    nestedCalls = 0;
    publish();
    EXPECT_EQ(3, nestedCalls);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_TRANSFER), messages[0].text);
    EXPECT_EQ(folder, currentFolder());
}

}  // namespace
