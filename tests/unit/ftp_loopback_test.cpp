// FTP transfers against a real server on loopback. They run when
// tests/e2e/web_transfers_test.sh has started the servers and set:
//   BRENVIK_TEST_FTP_PORT, BRENVIK_TEST_FTP_USER, BRENVIK_TEST_FTP_PASSWORD
//   BRENVIK_TEST_WEB_ROOT     the server's public_html/BrenvikMotocross (Linux path)
//   BRENVIK_TEST_HANG_PORT    a listener that accepts and never answers
//   BRENVIK_TEST_CLOSED_PORT  a port nobody listens on
//   BRENVIK_TEST_SLOW_FTP_PORT the same server taking uploads at 4 KB a second
//   BRENVIK_TEST_CUT_FTP_PORT  the same server, dropping its connections once an
//                             upload has brought 2,048 bytes (it keeps them)
//   BRENVIK_TEST_SILENT_END_FTP_PORT the same server, never answering the end
//                             of an upload it took whole
//   BRENVIK_TEST_SILENT_QUIT_FTP_PORT the same server, never answering QUIT
//   BRENVIK_TEST_REFUSING_FTP_PORT the same server, refusing a rename onto an
//                             existing file
//   BRENVIK_TEST_BLACKHOLE_PORT a port whose connections are never made
//   BRENVIK_TEST_LATE_DATA_FTP_PORT the same server, each reply a second late and
//                             its data connections sent to the blackhole port
//   BRENVIK_TEST_MUTE_PORT    a server that takes the login and answers PWD, then no command
//   BRENVIK_TEST_FULL_FOLDER  a folder (Linux path) whose WebResults/Live.txt is /dev/full
// Without them they are skipped.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "files/server_settings.h"
#include "resources/texts.h"
#include "results/ftp_transfers.h"
#include "results/live_publish.h"
#include "results/live_results_file.h"
#include "board_row_fixture.h"
#include "live_upload_window.h"
#include "test_support.h"

using namespace std::string_literals;

namespace {

std::string env(const char* name)
{
    const char* value = std::getenv(name);
    return value ? value : "";
}

// A Linux path as seen from Wine.
std::string fromWine(const std::string& linuxPath)
{
    std::string path = "Z:" + linuxPath;
    for (char& c : path)
        if (c == '/') c = '\\';
    return path;
}

// A path under the server's event tree, as seen from Wine.
std::string onServer(const std::string& relative)
{
    return fromWine(env("BRENVIK_TEST_WEB_ROOT") + "/" + relative);
}

void makeServerFolder(const std::string& country, const std::string& event)
{
    CreateDirectoryA(onServer(country).c_str(), nullptr);
    CreateDirectoryA(onServer(country + "/" + event).c_str(), nullptr);
}

// The names in a folder on the server, sorted, separated by blanks.
std::string serverFolderNames(const std::string& relative)
{
    std::vector<std::string> names;
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(onServer(relative + "/*").c_str(), &found);
    if (search != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            if (name != "." && name != "..") names.push_back(name);
        } while (FindNextFileA(search, &found));
        FindClose(search);
    }
    std::sort(names.begin(), names.end());
    std::string joined;
    for (const std::string& name : names) joined += (joined.empty() ? "" : " ") + name;
    return joined;
}

// Bytes that no two calls give alike, as a picture of that size would be.
std::string pictureBytes(size_t size, int seed)
{
    std::string bytes = "\xFF\xD8\xFF\xE0";
    for (size_t i = 0; bytes.size() < size; ++i)
        bytes += (char)((i * 7 + i / 13 + seed * 31) & 0xFF);
    return bytes;
}

Heat heat;

class FtpLoopback : public LiveUploadTest {
protected:
    void SetUp() override
    {
        if (env("BRENVIK_TEST_FTP_PORT").empty())
            GTEST_SKIP() << "no loopback server (run by tests/e2e/web_transfers_test.sh)";
        LiveUploadTest::SetUp();
        ASSERT_TRUE(CreateDirectoryA("WebResults", nullptr));
        useServer(env("BRENVIK_TEST_FTP_PORT"), env("BRENVIK_TEST_FTP_PASSWORD"));
    }

    void useServer(const std::string& port, const std::string& password)
    {
        ServerSettings server;
        setDefaultServerSettings(&server);
        std::strcpy(server.host, "127.0.0.1");
        server.ftpPort = std::atoi(port.c_str());
        std::strcpy(server.userName, env("BRENVIK_TEST_FTP_USER").c_str());
        ASSERT_EQ(1, writeServerSettings(server));
        ASSERT_EQ(1, storeServerPassword(password.c_str()));
    }

    // The publish step of a race; the upload runs on the worker.
    void publish(const WebSettings& web)
    {
        const RaceClockText clock = {"0:20:00", "0:12:34", "0:07:26"};
        publishLiveResults(window, &heat, &clock, &web, folder.c_str(), 0);
    }
    // Until an upload ends with this outcome, within timeoutMs.
    bool waitForOutcome(TransferOutcome outcome, DWORD timeoutMs)
    {
        const DWORD start = GetTickCount();
        size_t seen = outcomes.size();
        while (GetTickCount() - start < timeoutMs) {
            if (!waitOutcomes(seen + 1, 50)) continue;
            for (; seen < outcomes.size(); ++seen)
                if (outcomes[seen].first == outcome) return true;
        }
        return false;
    }
};

WebSettings publishingTo(const char* country, const char* event)
{
    WebSettings web = {};
    web.connected = web.activated = 1;
    std::strcpy(web.countryFolder, country);
    std::strcpy(web.eventFolder, event);
    return web;
}

TEST_F(FtpLoopback, ProbeAndFolderCheck)
{
    makeServerFolder("France", "Rouen_12_05_2024");
    EXPECT_TRUE(probeResultsServer());
    EXPECT_TRUE(eventFolderExists("France", "Rouen_12_05_2024"));
    EXPECT_FALSE(eventFolderExists("France", "Rouen_13_05_2024"));
    EXPECT_FALSE(eventFolderExists("Belgique", "Rouen_12_05_2024"));
    useServer(env("BRENVIK_TEST_FTP_PORT"), "wrong password");
    EXPECT_FALSE(probeResultsServer());
    EXPECT_FALSE(eventFolderExists("France", "Rouen_12_05_2024"));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FtpLoopback, LiveFileArrivesWithLfAndAShorterOneReplacesIt)
{
    makeServerFolder("Pays_Bas", "Loop_01_06_2024");
    const RaceClockText clock = {"0:20:00", "0:01:00", "0:19:00"};
    setBoardRow(heat.boardRows[0],
                {"1", "12", "Rider One", "MX2", "NED", "1", "1:01.000", "", "", "1:01.000",
                 "1:01.000"},
                0, 0);
    setBoardRow(heat.boardRows[1],
                {"2", "7", "Rider Two", "MX2", "BEL", "1", "1:02.500", "1.500", "1.500", "1:02.500",
                 "1:02.500"},
                1, 1);
    ASSERT_EQ(1, writeLiveResultsFile(LIVE_RESULTS_FILE, heat.boardRows, clock, "Finale", "v", 2));
    std::string local = readBytes(LIVE_RESULTS_FILE);
    std::string expected;
    for (char c : local)
        if (c != '\r') expected += c;
    ASSERT_NE(local, expected);  // CR LF on disk here

    uploadLiveResults(nullptr, LIVE_RESULTS_FILE, "Loop_01_06_2024", "Pays_Bas");
    EXPECT_TRUE(messages.empty());
    const std::string remote = onServer("Pays_Bas/Loop_01_06_2024/MotocrossLive.txt");
    EXPECT_EQ(expected, readBytes(remote.c_str()));

    ASSERT_EQ(1, writeLiveResultsFile(LIVE_RESULTS_FILE, heat.boardRows, clock, "2", "", 0));
    uploadLiveResults(nullptr, LIVE_RESULTS_FILE, "Loop_01_06_2024", "Pays_Bas");
    EXPECT_EQ("0\n0:20:00\t0:01:00\t0:19:00\t\n2\t\n\t\n", readBytes(remote.c_str()));
    EXPECT_TRUE(messages.empty());
}

TEST_F(FtpLoopback, ImageArrivesByteIdenticalUnderItsSeriesName)
{
    makeServerFolder("France", "Image_01_06_2024");
    std::string image = "\xFF\xD8\xFF\xE0\r\n\x1A\n\r\0\r\r\n\x1A"s;
    for (int i = 0; i < 70000; ++i) image += (char)((i * 131 + i / 7) & 0xFF);
    image += "\r\n\x1A";
    writeBytes("Archive.JPEG", image);

    uploadArchiveImage(nullptr, "Archive.JPEG", "i_n_t_Finale_A&B", "Image_01_06_2024", "France");
    EXPECT_TRUE(messages.empty());
    const std::string remote = onServer("France/Image_01_06_2024/i_n_t_Finale_A&B.JPEG");
    EXPECT_TRUE(readBytes(remote.c_str()) == image) << "the uploaded image differs";
}

TEST_F(FtpLoopback, NamesWithReservedCharactersReachTheirFolder)
{
    const char event[] = "A&B #1 50%_01_06_2024";
    makeServerFolder("France", event);
    EXPECT_TRUE(eventFolderExists("France", event));
    ASSERT_EQ(1, writeLiveResultsFile(LIVE_RESULTS_FILE, heat.boardRows,
                                      RaceClockText{"a", "b", "c"}, "2", "", 0));
    uploadLiveResults(nullptr, LIVE_RESULTS_FILE, event, "France");
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ("0\na\tb\tc\t\n2\t\n\t\n",
              readBytes(onServer(std::string("France/") + event + "/MotocrossLive.txt").c_str()));
}

TEST_F(FtpLoopback, FailureBoxes)
{
    makeServerFolder("France", "Fail_01_06_2024");
    // A folder in the place of each file: the upload arrives whole, its rename
    // into place is refused.
    makeServerFolder("France", "Refused_01_06_2024");
    for (const char* name : {"Finale.JPEG", "MotocrossLive.txt"}) {
        const std::string place = onServer(std::string("France/Refused_01_06_2024/") + name);
        CreateDirectoryA(place.c_str(), nullptr);
    }
    writeBytes("Archive.JPEG", "\xFF\xD8 image");
    ASSERT_EQ(1, writeLiveResultsFile(LIVE_RESULTS_FILE, heat.boardRows,
                                      RaceClockText{"a", "b", "c"}, "2", "", 0));
    const std::string port = env("BRENVIK_TEST_FTP_PORT");
    const std::string password = env("BRENVIK_TEST_FTP_PASSWORD");
    struct Case {
        const char* what;
        std::string port, password;
        bool image;
        const char* file;
        const char* event;
        TextId text;
        UINT icon;
    };
    const Case cases[] = {
        {"live, wrong password", port, "nope", false, LIVE_RESULTS_FILE, "Fail_01_06_2024",
         TXT_WEB_ERR_LIVE_TRANSFER, MB_ICONERROR},
        {"live, missing folder", port, password, false, LIVE_RESULTS_FILE, "None_01_06_2024",
         TXT_WEB_ERR_LIVE_TRANSFER, MB_ICONERROR},
        {"live, missing file", port, password, false, "WebResults/None.txt", "Fail_01_06_2024",
         TXT_WEB_ERR_LIVE_SOURCE, MB_OK},
        {"live, closed port", env("BRENVIK_TEST_CLOSED_PORT"), password, false, LIVE_RESULTS_FILE,
         "Fail_01_06_2024", TXT_WEB_ERR_LIVE_TRANSFER, MB_ICONERROR},
        {"image, wrong password", port, "nope", true, "Archive.JPEG", "Fail_01_06_2024",
         TXT_WEB_ERR_IMAGE_TRANSFER, MB_ICONERROR},
        {"image, missing folder", port, password, true, "Archive.JPEG", "None_01_06_2024",
         TXT_WEB_ERR_IMAGE_TRANSFER, MB_ICONERROR},
        {"image, missing file", port, password, true, "None.JPEG", "Fail_01_06_2024",
         TXT_WEB_ERR_IMAGE_SOURCE, MB_OK},
        {"image, closed port", env("BRENVIK_TEST_CLOSED_PORT"), password, true, "Archive.JPEG",
         "Fail_01_06_2024", TXT_WEB_ERR_IMAGE_TRANSFER, MB_ICONERROR},
        {"live, rename refused", port, password, false, LIVE_RESULTS_FILE, "Refused_01_06_2024",
         TXT_WEB_ERR_LIVE_TRANSFER, MB_ICONERROR},
        {"image, rename refused", port, password, true, "Archive.JPEG", "Refused_01_06_2024",
         TXT_WEB_ERR_IMAGE_TRANSFER, MB_ICONERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        useServer(c.port, c.password);
        messages.clear();
        if (c.image) uploadArchiveImage(nullptr, c.file, "Finale", c.event, "France");
        else uploadLiveResults(nullptr, c.file, c.event, "France");
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(tx(c.text), messages[0].text);
        EXPECT_EQ(tx(TXT_ERROR_CAPTION), messages[0].caption);
        EXPECT_EQ(c.icon, messages[0].type);
    }
    EXPECT_EQ(INVALID_FILE_ATTRIBUTES,
              GetFileAttributesA(onServer("France/Fail_01_06_2024/Finale.JPEG").c_str()));
    // An upload that cannot take its place leaves no temporary file.
    EXPECT_EQ("Finale.JPEG MotocrossLive.txt", serverFolderNames("France/Refused_01_06_2024"));

    // A name that would end a command line early (a race file made by hand)
    // sends no command of its own.
    useServer(port, password);
    messages.clear();
    writeBytes(onServer("France/Fail_01_06_2024/Keep.txt").c_str(), "kept");
    EXPECT_FALSE(uploadArchiveImage(nullptr, "Archive.JPEG", "Finale\r\nDELE Keep.txt",
                                    "Fail_01_06_2024", "France"));
    EXPECT_EQ(1u, messages.size());
    EXPECT_EQ("kept", readBytes(onServer("France/Fail_01_06_2024/Keep.txt").c_str()));
}

TEST_F(FtpLoopback, AServerThatNeverAnswersHoldsUpNeitherThePublishStepNorTheClosing)
{
    useServer(env("BRENVIK_TEST_HANG_PORT"), env("BRENVIK_TEST_FTP_PASSWORD"));
    setLiveUploadSender(nullptr, 100, 100);
    const DWORD start = GetTickCount();
    publish(publishingTo("France", "Hang_01_06_2024"));
    EXPECT_LT(GetTickCount() - start, 1000u);
    // The connection is made at once; the worker gives up when the greeting
    // has not come within a reply's bound. Its failure is told once.
    ASSERT_TRUE(waitOutcomes(1, 1000 * FTP_RESPONSE_TIMEOUT_SECONDS + 10000));
    const DWORD elapsed = GetTickCount() - start;
    EXPECT_GE(elapsed, 1000u * FTP_RESPONSE_TIMEOUT_SECONDS - 200);
    EXPECT_LE(elapsed, 1000u * FTP_RESPONSE_TIMEOUT_SECONDS + 4000);
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_TRANSFER), messages[0].text);
    // Closing while the retry hangs: the transfer is given up at once after
    // the grace.
    Sleep(500);
    const DWORD closing = GetTickCount();
    stopLiveUploads(300);
    EXPECT_LT(GetTickCount() - closing, 1200u);
}

TEST_F(FtpLoopback, ACommandThatNeverGetsAReplyEndsEveryTransferWithinTheBound)
{
    // The login and its PWD are answered, CWD never: without a bound on the
    // reply libcurl waits two minutes.
    useServer(env("BRENVIK_TEST_MUTE_PORT"), env("BRENVIK_TEST_FTP_PASSWORD"));
    writeBytes("Archive.JPEG", "\xFF\xD8 image");
    const char text[] = "0\na\tb\tc\t\n2\t\n\t\n";
    FtpLogin login;
    loadFtpLogin(&login);
    EXPECT_TRUE(probeResultsServer(login));
    // And a server that takes an upload whole, then never answers its end.
    makeServerFolder("France", "Mute_01_06_2024");
    FtpLogin silentEnd = login;
    silentEnd.server.ftpPort = std::atoi(env("BRENVIK_TEST_SILENT_END_FTP_PORT").c_str());
    struct Ended {
        bool result = true;
        DWORD ms = 0;
    } folder, live, image, unanswered;
    // All three at once, so that the wait is paid once.
    const DWORD start = GetTickCount();
    auto timed = [start](Ended* e, bool result) {
        e->result = result;
        e->ms = GetTickCount() - start;
    };
    std::thread threads[] = {
        std::thread([&] { timed(&folder, eventFolderExists(login, "France", "Mute_01_06_2024")); }),
        std::thread([&] {
            timed(&live, sendLiveText(login, text, (uint32_t)std::strlen(text), "Mute_01_06_2024",
                                      "France", nullptr) == TRANSFER_DONE);
        }),
        std::thread([&] {
            timed(&unanswered, sendLiveText(silentEnd, text, (uint32_t)std::strlen(text),
                                            "Mute_01_06_2024", "France", nullptr) == TRANSFER_DONE);
        }),
    };
    timed(&image, uploadArchiveImage(nullptr, "Archive.JPEG", "Finale", "Mute_01_06_2024", "France"));
    for (auto& t : threads) t.join();
    wipeFtpLogin(&login);
    wipeFtpLogin(&silentEnd);

    const struct {
        const char* what;
        const Ended& ended;
        long boundSeconds;
    } transfers[] = {{"folder check", folder, FTP_RESPONSE_TIMEOUT_SECONDS},
                     {"live upload", live, FTP_RESPONSE_TIMEOUT_SECONDS},
                     {"image upload", image, FTP_RESPONSE_TIMEOUT_SECONDS},
                     {"live upload whose end is never answered", unanswered,
                      FTP_RESPONSE_TIMEOUT_SECONDS}};
    for (const auto& t : transfers) {
        const DWORD bound = 1000 * t.boundSeconds;
        EXPECT_FALSE(t.ended.result) << t.what;
        EXPECT_GE(t.ended.ms + 200, bound) << t.what;
        EXPECT_LT(t.ended.ms, bound + 5000) << t.what;
        std::printf("%s given up after %lu ms\n", t.what, (unsigned long)t.ended.ms);
    }
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_IMAGE_TRANSFER), messages[0].text);
    // Not known whole, it never took the live board's name.
    EXPECT_EQ("MotocrossLive.txt.part", serverFolderNames("France/Mute_01_06_2024"));
}

TEST_F(FtpLoopback, AnUplinkThatDiesOnceAnUploadIsDoneHoldsItNoLongerThanAReply)
{
    // Each upload arrives whole; only the goodbye that closes the session is
    // never answered. The goodbye is waited for like any reply, and the abort
    // still ends it.
    useServer(env("BRENVIK_TEST_SILENT_QUIT_FTP_PORT"), env("BRENVIK_TEST_FTP_PASSWORD"));
    makeServerFolder("France", "Quit_01_06_2024");
    makeServerFolder("France", "Quit_02_06_2024");
    const std::string image = pictureBytes(50 * 1024, 6);
    writeBytes("Archive.JPEG", image);
    const char text[] = "0\na\tb\tc\t\n2\t\n\t\n";
    FtpLogin login;
    loadFtpLogin(&login);
    struct Ended {
        bool result = false;
        DWORD ms = 0;
    } live, aborted, sent;
    volatile LONG abort = 0;
    const DWORD start = GetTickCount();
    auto timed = [start](Ended* e, bool result) {
        e->result = result;
        e->ms = GetTickCount() - start;
    };
    std::thread threads[] = {
        std::thread([&] {
            timed(&live, sendLiveText(login, text, (uint32_t)std::strlen(text), "Quit_01_06_2024",
                                      "France", nullptr) == TRANSFER_DONE);
        }),
        std::thread([&] {
            timed(&aborted, sendLiveText(login, text, (uint32_t)std::strlen(text),
                                         "Quit_02_06_2024", "France", &abort) == TRANSFER_DONE);
        }),
        std::thread([&] {
            Sleep(3000);
            InterlockedExchange(&abort, 1);
        }),
    };
    timed(&sent, uploadArchiveImage(nullptr, "Archive.JPEG", "Finale", "Quit_01_06_2024", "France"));
    for (auto& t : threads) t.join();
    wipeFtpLogin(&login);

    // The aborted one may end either way, as the abort finds it.
    const struct {
        const char* what;
        const Ended& ended;
        DWORD boundMs;
        bool done;
    } transfers[] = {{"live upload", live, 1000 * FTP_RESPONSE_TIMEOUT_SECONDS + 5000, true},
                     {"image upload", sent, 1000 * FTP_RESPONSE_TIMEOUT_SECONDS + 5000, true},
                     {"live upload aborted after 3 s", aborted, 3000 + 2000, aborted.result}};
    for (const auto& t : transfers) {
        EXPECT_EQ(t.done, t.ended.result) << t.what;
        EXPECT_LT(t.ended.ms, t.boundMs) << t.what;
        std::printf("%s ended after %lu ms\n", t.what, (unsigned long)t.ended.ms);
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(readBytes(onServer("France/Quit_01_06_2024/Finale.JPEG").c_str()) == image);
    EXPECT_EQ("Finale.JPEG MotocrossLive.txt", serverFolderNames("France/Quit_01_06_2024"));
}

TEST_F(FtpLoopback, AfterAFailureTheNextBoxWaitsForASuccess)
{
    makeServerFolder("France", "Again_01_06_2024");
    const WebSettings web = publishingTo("France", "Again_01_06_2024");
    const std::string password = env("BRENVIK_TEST_FTP_PASSWORD");
    setLiveUploadSender(nullptr, 50, 50);
    useServer(env("BRENVIK_TEST_CLOSED_PORT"), password);
    publish(web);
    ASSERT_TRUE(waitForOutcome(TRANSFER_FAILED, 5000));
    publish(web);
    ASSERT_TRUE(waitForOutcome(TRANSFER_FAILED, 5000));
    EXPECT_EQ(1u, messages.size());
    useServer(env("BRENVIK_TEST_FTP_PORT"), password);
    publish(web);
    ASSERT_TRUE(waitForOutcome(TRANSFER_DONE, 5000));
    EXPECT_EQ(1u, messages.size());
    EXPECT_NE("", readBytes(onServer("France/Again_01_06_2024/MotocrossLive.txt").c_str()));
    useServer(env("BRENVIK_TEST_CLOSED_PORT"), password);
    publish(web);
    ASSERT_TRUE(waitForOutcome(TRANSFER_FAILED, 5000));
    ASSERT_EQ(2u, messages.size());
    EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_TRANSFER), messages[1].text);
}

TEST_F(FtpLoopback, OnlyABoardWrittenWholeGoesUp)
{
    makeServerFolder("France", "Full_01_06_2024");
    const WebSettings web = publishingTo("France", "Full_01_06_2024");
    const std::string remote = onServer("France/Full_01_06_2024/MotocrossLive.txt");
    const RaceClockText before = {"0:20:00", "0:05:00", "0:15:00"};
    publishLiveResults(window, &heat, &before, &web, folder.c_str(), 0);
    ASSERT_TRUE(waitForOutcome(TRANSFER_DONE, 10000));
    const std::string previous = readBytes(remote.c_str());
    ASSERT_NE("", previous);

    // The next step in a data folder whose disk is full: its live results
    // file is the device that refuses every write and reads as nothing.
    ASSERT_TRUE(SetCurrentDirectoryA(fromWine(env("BRENVIK_TEST_FULL_FOLDER")).c_str()));
    const RaceClockText after = {"0:20:00", "0:05:15", "0:14:45"};
    const size_t seen = outcomes.size();
    publishLiveResults(window, &heat, &after, &web, folder.c_str(), 0);
    if (!messages.empty()) {
        // The write failed: the server keeps the last whole board.
        ASSERT_EQ(1u, messages.size());
        EXPECT_EQ(tx(TXT_WEB_ERR_LIVE_FILE), messages[0].text);
        EXPECT_FALSE(waitOutcomes(seen + 1, 1000));
        EXPECT_EQ(previous, readBytes(remote.c_str()));
    } else {
        // A writer that put a whole file in the device's place: that board goes up.
        ASSERT_TRUE(waitForOutcome(TRANSFER_DONE, 10000));
        EXPECT_NE(std::string::npos, readBytes(remote.c_str()).find("0:05:15\t0:14:45\t"));
    }
}

TEST_F(FtpLoopback, ASlowButSteadyImageUploadIsNotCutShort)
{
    // A report image of a few riders over a weak uplink: about 25 s, of which
    // more than 20 s after the program has handed its last byte over, since
    // the buffers on the way hold most of it.
    useServer(env("BRENVIK_TEST_SLOW_FTP_PORT"), env("BRENVIK_TEST_FTP_PASSWORD"));
    makeServerFolder("France", "Slow_01_06_2024");
    const std::string image = pictureBytes(100 * 1024, 1);
    writeBytes("Archive.JPEG", image);
    const DWORD start = GetTickCount();
    EXPECT_TRUE(uploadArchiveImage(nullptr, "Archive.JPEG", "Finale", "Slow_01_06_2024", "France"));
    std::printf("a 100 KiB image took %lu ms over the slow link\n",
                (unsigned long)(GetTickCount() - start));
    EXPECT_GE(GetTickCount() - start, 20000u);
    EXPECT_TRUE(messages.empty());
    EXPECT_TRUE(readBytes(onServer("France/Slow_01_06_2024/Finale.JPEG").c_str()) == image)
        << "the uploaded image differs";
    EXPECT_EQ("Finale.JPEG", serverFolderNames("France/Slow_01_06_2024"));
}

TEST_F(FtpLoopback, AnUploadCutMidWayLeavesThePreviousWholeFile)
{
    makeServerFolder("France", "Cut_01_06_2024");
    const std::string port = env("BRENVIK_TEST_FTP_PORT");
    const std::string password = env("BRENVIK_TEST_FTP_PASSWORD");
    struct Case {
        const char* what;
        const char* remoteName;
        bool image;
    };
    const Case cases[] = {{"report image", "Finale.JPEG", true},
                          {"live board", "MotocrossLive.txt", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string remote = onServer(std::string("France/Cut_01_06_2024/") + c.remoteName);
        // Each upload is longer than what the cutting server takes.
        auto send = [&](const std::string& bytes) {
            if (c.image) {
                writeBytes("Archive.JPEG", bytes);
                return uploadArchiveImage(nullptr, "Archive.JPEG", "Finale", "Cut_01_06_2024",
                                          "France");
            }
            FtpLogin login;
            loadFtpLogin(&login);
            const TransferOutcome outcome =
                sendLiveText(login, bytes.c_str(), (uint32_t)bytes.size(), "Cut_01_06_2024",
                             "France", nullptr);
            wipeFtpLogin(&login);
            return outcome == TRANSFER_DONE;
        };
        const size_t size = c.image ? 60 * 1024 : 4000;
        const std::string good = pictureBytes(size, 2), cut = pictureBytes(size, 3),
                          next = pictureBytes(size - 100, 4);
        useServer(port, password);
        ASSERT_TRUE(send(good));
        ASSERT_TRUE(readBytes(remote.c_str()) == good);

        useServer(env("BRENVIK_TEST_CUT_FTP_PORT"), password);
        messages.clear();
        EXPECT_FALSE(send(cut));
        EXPECT_TRUE(readBytes(remote.c_str()) == good) << "the cut upload replaced the whole file";
        if (c.image) {
            ASSERT_EQ(1u, messages.size());
            EXPECT_EQ(tx(TXT_WEB_ERR_IMAGE_TRANSFER), messages[0].text);
        }

        // The next whole upload takes the place of the previous file and of
        // what the cut one left.
        useServer(port, password);
        messages.clear();
        EXPECT_TRUE(send(next));
        EXPECT_TRUE(readBytes(remote.c_str()) == next) << "the next upload did not arrive whole";
        EXPECT_TRUE(messages.empty());
    }
    EXPECT_EQ("Finale.JPEG MotocrossLive.txt", serverFolderNames("France/Cut_01_06_2024"));
}

TEST_F(FtpLoopback, ARenameRefusedOntoAFileDeletesItAndRenamesAgain)
{
    // As Windows servers do: each upload after the first is refused its
    // rename onto the file it replaces.
    useServer(env("BRENVIK_TEST_REFUSING_FTP_PORT"), env("BRENVIK_TEST_FTP_PASSWORD"));
    makeServerFolder("France", "Refusing_01_06_2024");
    const std::string live = onServer("France/Refusing_01_06_2024/MotocrossLive.txt");
    const std::string image = onServer("France/Refusing_01_06_2024/Finale.JPEG");
    FtpLogin login;
    loadFtpLogin(&login);
    for (const char* board : {"0\nstart\t\n", "1\nlap\t\n", "2\nfinal\t\n"}) {
        EXPECT_EQ(TRANSFER_DONE, sendLiveText(login, board, (uint32_t)std::strlen(board),
                                              "Refusing_01_06_2024", "France", nullptr));
        EXPECT_EQ(board, readBytes(live.c_str()));
    }
    wipeFtpLogin(&login);
    for (int seed : {7, 8}) {
        const std::string bytes = pictureBytes(30 * 1024, seed);
        writeBytes("Archive.JPEG", bytes);
        EXPECT_TRUE(uploadArchiveImage(nullptr, "Archive.JPEG", "Finale", "Refusing_01_06_2024",
                                       "France"));
        EXPECT_TRUE(readBytes(image.c_str()) == bytes) << "image " << seed;
    }
    EXPECT_TRUE(messages.empty());
    EXPECT_EQ("Finale.JPEG MotocrossLive.txt", serverFolderNames("France/Refusing_01_06_2024"));
}

TEST_F(FtpLoopback, EachConnectionHasItsOwnBound)
{
    // A server whose connections are never made: given up after the
    // connection bound. A server answering each reply a second late, whose
    // data connections are never made: its data connection starts some
    // nine replies into the upload and has the whole bound from there.
    const std::string password = env("BRENVIK_TEST_FTP_PASSWORD");
    makeServerFolder("France", "Late_01_06_2024");
    useServer(env("BRENVIK_TEST_BLACKHOLE_PORT"), password);
    FtpLogin dead;
    loadFtpLogin(&dead);
    useServer(env("BRENVIK_TEST_LATE_DATA_FTP_PORT"), password);
    FtpLogin lateData;
    loadFtpLogin(&lateData);
    const char text[] = "0\na\tb\tc\t\n2\t\n\t\n";
    struct Ended {
        bool result = true;
        DWORD ms = 0;
    } probe, upload, data;
    const DWORD start = GetTickCount();
    auto timed = [start](Ended* e, bool result) {
        e->result = result;
        e->ms = GetTickCount() - start;
    };
    std::thread threads[] = {
        std::thread([&] { timed(&probe, probeResultsServer(dead)); }),
        std::thread([&] {
            timed(&upload, sendLiveText(dead, text, (uint32_t)std::strlen(text), "Late_01_06_2024",
                                        "France", nullptr) == TRANSFER_DONE);
        }),
    };
    timed(&data, sendLiveText(lateData, text, (uint32_t)std::strlen(text), "Late_01_06_2024",
                              "France", nullptr) == TRANSFER_DONE);
    for (auto& t : threads) t.join();
    wipeFtpLogin(&dead);
    wipeFtpLogin(&lateData);

    const DWORD bound = 1000 * FTP_CONNECT_TIMEOUT_SECONDS;
    const struct {
        const char* what;
        const Ended& ended;
        DWORD fromMs, toMs;
    } transfers[] = {{"probe of a server never connected", probe, bound - 200, bound + 3000},
                     {"upload to a server never connected", upload, bound - 200, bound + 3000},
                     {"upload whose data connection is never made", data, bound + 7000,
                      bound + 16000}};
    for (const auto& t : transfers) {
        EXPECT_FALSE(t.ended.result) << t.what;
        EXPECT_GE(t.ended.ms, t.fromMs) << t.what;
        EXPECT_LE(t.ended.ms, t.toMs) << t.what;
        std::printf("%s given up after %lu ms\n", t.what, (unsigned long)t.ended.ms);
    }
    EXPECT_EQ("", serverFolderNames("France/Late_01_06_2024"));
}

// Leaves a heat in progress on the server for the live page's screenshots.
TEST_F(FtpLoopback, FixtureHeatInProgressForTheLivePage)
{
    makeServerFolder("Pays_Bas", "Grand_Prix__Nord_01_06_2024");
    std::memset(&heat, 0, sizeof heat);
    // Near the end of a timed heat: the leader has finished, one rider retired.
    const struct {
        const char* texts[11];
        int finished, retired;
    } riders[] = {
        {{"1", "12", "Van den Berg Jeffrey", "MX2", "NED", "9", "19:02.418", "", "", "2:04.310",
          "2:01.877"}, 1, 0},
        {{"2", "7", "Lef\xE8vre Maxime", "MX2", "FRA", "9", "19:07.903", "5.485", "5.485",
          "2:05.020", "2:02.114"}, 0, 0},
        {{"3", "101", "Jensen S\xF8ren", "MX2", "DEN", "9", "19:15.260", "12.842", "7.357",
          "2:06.771", "2:03.005"}, 0, 0},
        {{"4", "33", "Rossi Andrea", "MX2", "ITA", "9", "19:31.004", "28.586", "15.744",
          "2:07.300", "2:03.950"}, 0, 0},
        {{"5", "88", "M\xFCller Jonas", "MX2", "GER", "8", "17:40.115", "1t", "1t", "2:08.415",
          "2:04.731"}, 0, 0},
        {{"6", "5", "Garc\xED" "a Pablo", "MX2", "ESP", "8", "17:52.640", "1t", "12.525",
          "2:10.002", "2:05.880"}, 0, 0},
        {{"7", "21", "O'Neill Liam", "MX2", "GBR", "8", "18:03.309", "1t", "10.669", "2:11.490",
          "2:06.212"}, 0, 0},
        {{"8", "64", "Peeters Thomas", "MX2", "BEL", "3", "6:35.820", "6t", "5t", "2:14.003",
          "2:09.517"}, 0, 1},
    };
    for (int i = 0; i < 8; ++i)
        setBoardRow(heat.boardRows[i], riders[i].texts, riders[i].finished, riders[i].retired);
    heat.race.entrantCount = 8;
    std::strcpy(heat.title.raceName, "i_n_t_Grand Prix des Nations \x97 MX2");
    WebSettings web = publishingTo("Pays_Bas", "Grand_Prix__Nord_01_06_2024");
    std::strcpy(web.videoLink, "https://video.example/live/mx2");
    publish(web);
    ASSERT_TRUE(waitOutcomes(1, 10000));
    EXPECT_EQ(TRANSFER_DONE, outcomes[0].first);
    EXPECT_TRUE(messages.empty());
    EXPECT_NE("", readBytes(onServer("Pays_Bas/Grand_Prix__Nord_01_06_2024/MotocrossLive.txt").c_str()));
}

}  // namespace
