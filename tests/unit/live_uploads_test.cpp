// The live uploads' worker against a fake server: the newest text replaces
// one waiting, the back-off after failures, the board at Stop that goes at
// once and the later boards of a stopped race, the login of each attempt's
// moment, the outcomes posted to the window, the end at exit and the wait
// for a final board at Quit.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "files/server_settings.h"
#include "results/final_board_wait.h"
#include "live_upload_window.h"

namespace {

class LiveUploads : public LiveUploadTest {
protected:
    void handOver(const char* text, int32_t finalBoard = 0, int32_t raceNumber = 1)
    {
        static LiveUpload upload;
        std::memset(&upload, 0, sizeof upload);
        std::strcpy(upload.text, text);
        upload.length = (uint32_t)std::strlen(text);
        std::strcpy(upload.eventFolder, "Rouen_12_05_2024");
        std::strcpy(upload.countryFolder, "France");
        upload.raceNumber = raceNumber;
        upload.finalBoard = finalBoard;
        handOverLiveUpload(window, &upload);
    }
    std::string texts()
    {
        std::string all;
        for (const auto& attempt : server.seen()) all += attempt.text + (attempt.finalBoard ? "!" : "") + " ";
        return all;
    }
};

TEST_F(LiveUploads, BackOffDoublesUpToItsMostAndTheStandardOneIsAFewMinutes)
{
    const uint32_t expected[] = {15000, 30000, 60000, 120000, 120000, 120000};
    for (int32_t failures = 1; failures <= 6; ++failures)
        EXPECT_EQ(expected[failures - 1],
                  liveUploadBackOffMs(failures, LIVE_UPLOAD_FIRST_BACK_OFF_MS,
                                      LIVE_UPLOAD_MAX_BACK_OFF_MS))
            << failures;
    EXPECT_EQ(400u, liveUploadBackOffMs(3, 100, 500));
    EXPECT_EQ(500u, liveUploadBackOffMs(4, 100, 500));
}

TEST_F(LiveUploads, TheNewestTextReplacesOneStillWaiting)
{
    useFakeServer(0, 0);
    server.hold();  // a slow server: the first upload takes its time
    handOver("A");
    ASSERT_TRUE(server.waitAttempts(1, 2000));
    handOver("B");
    handOver("C");
    server.release();
    ASSERT_TRUE(waitOutcomes(2, 2000));
    EXPECT_EQ("A C ", texts());
    EXPECT_EQ(TRANSFER_DONE, outcomes[0].first);
    EXPECT_EQ(TRANSFER_DONE, outcomes[1].first);
}

TEST_F(LiveUploads, AfterAFailureTheNextTryWaitsLongerEachTimeUntilASuccess)
{
    useFakeServer(150, 600);
    server.script = {TRANSFER_FAILED, TRANSFER_FAILED, TRANSFER_FAILED, TRANSFER_FAILED,
                     TRANSFER_FAILED, TRANSFER_DONE};
    // The failed text is tried again after each wait, as nothing newer comes.
    handOver("A");
    ASSERT_TRUE(waitOutcomes(6, 10000));
    const auto attempts = server.seen();
    ASSERT_EQ(6u, attempts.size());
    const DWORD waits[] = {150, 300, 600, 600, 600};
    for (int i = 0; i < 5; ++i) {
        const DWORD waited = attempts[i + 1].tick - attempts[i].tick;
        EXPECT_GE(waited + 20, waits[i]) << "wait " << i + 1;
        // A loaded machine can wake the worker late, so the bound is loose
        // (the waits' exact lengths are the back-off table's); an uncapped
        // fifth wait, 2.4 s, still fails it.
        EXPECT_LT(waited, 2 * waits[i] + 400) << "wait " << i + 1;
        EXPECT_EQ("A", attempts[i + 1].text);
    }
    // The success ended the back-off: the next text goes at once.
    const DWORD before = GetTickCount();
    handOver("B");
    ASSERT_TRUE(waitOutcomes(7, 2000));
    EXPECT_LT(server.seen()[6].tick - before, 100u);
    for (int i = 0; i < 5; ++i) EXPECT_EQ(TRANSFER_FAILED, outcomes[i].first);
    EXPECT_EQ(TRANSFER_DONE, outcomes[5].first);
}

TEST_F(LiveUploads, DuringTheBackOffTheNewestTextWaitsButTheBoardAtStopGoesAtOnce)
{
    useFakeServer(60000, 60000);
    server.script = {TRANSFER_FAILED};
    handOver("start");
    ASSERT_TRUE(waitOutcomes(1, 2000));
    handOver("15 s");
    handOver("30 s");
    Sleep(200);
    EXPECT_EQ("start ", texts());
    handOver("stop", 1);
    ASSERT_TRUE(waitOutcomes(2, 2000));
    EXPECT_EQ("start stop! ", texts());

    // The next race: the board at Stop keeps going first when a later text of
    // the same race replaces it before it was sent (a last passing's publish
    // after the stop).
    server.script = {TRANSFER_FAILED, TRANSFER_DONE, TRANSFER_FAILED};
    server.hold();
    handOver("passing", 0, 2);
    ASSERT_TRUE(server.waitAttempts(3, 2000));
    handOver("stop 2", 1, 2);
    handOver("stop 2, again", 0, 2);
    server.release();
    ASSERT_TRUE(waitOutcomes(4, 2000));
    EXPECT_EQ("start stop! passing stop 2, again! ", texts());
}

TEST_F(LiveUploads, EveryBoardOfARaceAfterItsStopIsAFinalBoard)
{
    // A race ended by itself (its lap target, its last rider's finish): the
    // passing that ended it publishes its board just after the board at Stop.
    // The worker may have taken the board at Stop already, or be busy with an
    // earlier board. Either way, with the server down, the later board is
    // sent at once whatever the back-off, retried as a final board, and tried
    // again at exit, where the server answers.
    useFakeServer(60000, 60000);
    struct Case {
        const char* what;
        bool busyBefore;  // an earlier board is being sent when the race stops
        std::vector<TransferOutcome> script;
        const char* sent;
    };
    const Case cases[] = {
        {"the board at Stop taken first", false,
         {TRANSFER_FAILED, TRANSFER_FAILED}, "stop! passing! passing! "},
        {"the board at Stop replaced while it waited", true,
         {TRANSFER_FAILED, TRANSFER_FAILED}, "15 s passing! passing! "},
    };
    int32_t race = 10;
    for (const Case& c : cases) {
        ++race;
        server.attempts.clear();
        server.script = c.script;
        waitOutcomes(0, 0);
        const size_t posted = outcomes.size();
        server.hold();
        if (c.busyBefore) {
            handOver("15 s", 0, race);
            ASSERT_TRUE(server.waitAttempts(1, 2000)) << c.what;
            handOver("stop", 1, race);
        } else {
            handOver("stop", 1, race);
            ASSERT_TRUE(server.waitAttempts(1, 2000)) << c.what;
        }
        handOver("passing", 0, race);
        server.release();
        ASSERT_TRUE(waitOutcomes(posted + 2, 2000)) << c.what << ": " << texts();
        stopLiveUploads(1000);
        EXPECT_EQ(c.sent, texts()) << c.what;
    }
}

// The server settings and password as the server dialog saves them.
void storeLogin(const char* host, const char* userName, const char* password)
{
    ServerSettings settings;
    setDefaultServerSettings(&settings);
    std::strcpy(settings.host, host);
    std::strcpy(settings.userName, userName);
    ASSERT_EQ(1, writeServerSettings(settings));
    ASSERT_EQ(1, storeServerPassword(password));
}

TEST_F(LiveUploads, EachAttemptUsesTheServerSettingsOfItsOwnMoment)
{
    // The official finds the password changed on the server and types the
    // new one in the server dialog while the final board is being sent: its
    // retry, and in turn the try at exit, go with what was saved last.
    useFakeServer(50, 50);
    storeLogin("first.example", "alpha", "one");
    server.script = {TRANSFER_FAILED};
    server.hold();
    handOver("stop", 1, 1);
    ASSERT_TRUE(server.waitAttempts(1, 2000));
    storeLogin("second.example", "bravo", "two");
    renewLiveUploadLogin();  // as the server dialog does once saved
    server.release();
    ASSERT_TRUE(waitOutcomes(2, 2000));
    EXPECT_EQ(TRANSFER_DONE, outcomes[1].first);
    stopLiveUploads(1000);

    useFakeServer(60000, 60000);
    server.script = {TRANSFER_DONE, TRANSFER_DONE, TRANSFER_FAILED};
    server.hold();
    handOver("stop 2", 1, 2);
    ASSERT_TRUE(server.waitAttempts(3, 2000));
    storeLogin("third.example", "charlie", "three");
    renewLiveUploadLogin();
    server.release();
    ASSERT_TRUE(waitOutcomes(3, 2000));
    stopLiveUploads(1000);

    std::string logins;
    for (const auto& attempt : server.seen()) logins += attempt.login + ", ";
    EXPECT_EQ("first.example alpha one, second.example bravo two, second.example bravo two, "
              "third.example charlie three, ",
              logins);
}

TEST_F(LiveUploads, ASettingsFileHeldByAnotherProgramLeavesTheLoginAsItWas)
{
    // A virus scanner or a backup holds the server settings or the password
    // at the moment a board is handed over: the attempt goes with the login
    // held, not with none. A file that is gone empties its part.
    useFakeServer(50, 50);
    storeLogin("first.example", "alpha", "one");
    handOver("A");
    ASSERT_TRUE(waitOutcomes(1, 2000));
    const char* const heldFiles[] = {SERVER_SETTINGS_FILE, SERVER_PASSWORD_FILE};
    int posted = 1;
    for (const char* file : heldFiles) {
        SCOPED_TRACE(file);
        HeldFile holder(file);
        ASSERT_TRUE(holder.held());
        handOver("B");
        ASSERT_TRUE(waitOutcomes(++posted, 2000));
    }
    ASSERT_TRUE(DeleteFileA(SERVER_PASSWORD_FILE));
    handOver("C");
    ASSERT_TRUE(waitOutcomes(++posted, 2000));
    stopLiveUploads(1000);

    std::string logins;
    for (const auto& attempt : server.seen()) logins += attempt.login + ", ";
    EXPECT_EQ("first.example alpha one, first.example alpha one, first.example alpha one, "
              "first.example alpha , ",
              logins);
}

TEST_F(LiveUploads, AtQuitAFinalBoardOnItsWayIsWaitedForUntilItsTryEnds)
{
    useFakeServer(60000, 60000);
    EXPECT_FALSE(liveFinalBoardOnItsWay());
    // An ordinary board on its way is not waited for; the board at Stop
    // behind it is.
    server.hold();
    handOver("15 s", 0, 1);
    ASSERT_TRUE(server.waitAttempts(1, 2000));
    EXPECT_FALSE(liveFinalBoardOnItsWay());
    handOver("stop", 1, 1);
    EXPECT_TRUE(liveFinalBoardOnItsWay());
    server.release();
    ASSERT_TRUE(waitOutcomes(2, 2000));
    EXPECT_FALSE(liveFinalBoardOnItsWay());
    EXPECT_FALSE(liveFinalBoardUnsent());

    // A final board that failed waits for its retry, a minute away: at Quit
    // it goes at once, and its failure there ends the wait.
    server.script = {TRANSFER_DONE, TRANSFER_DONE, TRANSFER_FAILED, TRANSFER_FAILED};
    handOver("stop 2", 1, 2);
    ASSERT_TRUE(waitOutcomes(3, 2000));
    EXPECT_TRUE(liveFinalBoardOnItsWay());
    EXPECT_TRUE(liveFinalBoardUnsent());
    const DWORD quit = GetTickCount();
    beginClosingLiveUploads();
    while (liveFinalBoardOnItsWay() && GetTickCount() - quit < 2000) Sleep(5);
    EXPECT_FALSE(liveFinalBoardOnItsWay());
    EXPECT_TRUE(liveFinalBoardUnsent());
    EXPECT_EQ("15 s stop! stop 2! stop 2! ", texts());
}

TEST_F(LiveUploads, AtQuitAnUploadInProgressGivesWayToTheFinalBoardBehindIt)
{
    // Over an uplink that answers each reply seconds late an upload takes a
    // minute or more: the final board queued behind an older board would
    // wait for it and then outlast the wait at Quit. What waits is newer, so
    // at the close the one in progress gives up when a final board waits;
    // an ordinary board behind it lets it end.
    useFakeServer(60000, 60000);
    struct Case {
        const char* what;
        const char* inProgress;
        int32_t inProgressFinal;
        const char* behind;
        int32_t behindFinal;
        bool givesWay;
        const char* sent;
    };
    const Case cases[] = {
        {"a board of the race, the board at Stop behind it", "15 s", 0, "stop", 1, true,
         "15 s stop! "},
        {"the board at Stop, the ending passing's board behind it", "stop", 1, "passing", 0, true,
         "stop! passing! "},
        {"an ordinary board behind an ordinary board", "15 s", 0, "30 s", 0, false, "15 s 30 s "},
    };
    int32_t race = 20;
    for (const Case& c : cases) {
        ++race;
        server.attempts.clear();
        server.hold();
        handOver(c.inProgress, c.inProgressFinal, race);
        ASSERT_TRUE(server.waitAttempts(1, 2000)) << c.what;
        handOver(c.behind, c.behindFinal, race);
        beginClosingLiveUploads();
        // The server still holds every upload: only one that gave up lets
        // the next one start.
        EXPECT_EQ(c.givesWay, server.waitAttempts(2, c.givesWay ? 2000 : 300)) << c.what;
        server.release();
        const DWORD start = GetTickCount();
        while (liveUploadPending() && GetTickCount() - start < 2000) Sleep(5);
        EXPECT_FALSE(liveFinalBoardUnsent()) << c.what;
        stopLiveUploads(1000);
        EXPECT_EQ(c.sent, texts()) << c.what;
    }
}

TEST_F(LiveUploads, TheWaitAtQuitEndsWithTheTryOrItsBound)
{
    struct Case {
        bool onItsWay;
        bool unsent;
        uint32_t waitedMs;
        FinalBoardWaitEnd end;
    };
    const Case cases[] = {
        {true, false, 0, FINAL_BOARD_WAIT_GOES_ON},
        {true, true, FINAL_BOARD_QUIT_WAIT_MS - 1, FINAL_BOARD_WAIT_GOES_ON},
        {false, false, 500, FINAL_BOARD_ARRIVED},
        {false, true, 500, FINAL_BOARD_NOT_SENT},
        {true, false, FINAL_BOARD_QUIT_WAIT_MS, FINAL_BOARD_WAIT_TOO_LONG},
        {false, false, FINAL_BOARD_QUIT_WAIT_MS + 1, FINAL_BOARD_ARRIVED},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.end, judgeFinalBoardWait(c.onItsWay, c.unsent, c.waitedMs))
            << c.onItsWay << c.unsent << " " << c.waitedMs;
}

TEST_F(LiveUploads, OutcomesArePostedWithTheirRaceNumber)
{
    useFakeServer(50, 50);
    server.script = {TRANSFER_FAILED, TRANSFER_DONE};
    handOver("A", 0, 7);
    ASSERT_TRUE(waitOutcomes(2, 2000));
    EXPECT_EQ(TRANSFER_FAILED, outcomes[0].first);
    EXPECT_EQ(7, outcomes[0].second);
    EXPECT_EQ(TRANSFER_DONE, outcomes[1].first);  // the retry keeps its number
    EXPECT_EQ(7, outcomes[1].second);
    handOver("B", 0, 8);
    ASSERT_TRUE(waitOutcomes(3, 2000));
    EXPECT_EQ(8, outcomes[2].second);
}

TEST_F(LiveUploads, DroppingLeavesNoRetryNorBackOff)
{
    // A minute's back-off: whatever waits for it is seen waiting.
    useFakeServer(60000, 60000);
    server.script = {TRANSFER_FAILED, TRANSFER_DONE, TRANSFER_FAILED, TRANSFER_DONE};
    handOver("failed");
    ASSERT_TRUE(waitOutcomes(1, 2000));
    dropLiveUploads();
    // Nothing waits, not even the back-off: the next text goes at once.
    handOver("next");
    ASSERT_TRUE(waitOutcomes(2, 2000));
    // An upload in progress ends as it does; its failure leaves no back-off.
    server.hold();
    handOver("in progress");
    ASSERT_TRUE(server.waitAttempts(3, 2000));
    dropLiveUploads();
    server.release();
    ASSERT_TRUE(waitOutcomes(3, 2000));
    EXPECT_EQ(TRANSFER_FAILED, outcomes[2].first);
    handOver("last");
    ASSERT_TRUE(waitOutcomes(4, 2000));
    EXPECT_EQ("failed next in progress last ", texts());
}

TEST_F(LiveUploads, AtExitATextNeverTriedStillGoesAndAHangingUploadIsGivenUp)
{
    useFakeServer(60000, 60000);
    server.script = {TRANSFER_FAILED};
    handOver("failed");  // waits for its retry: dropped at exit
    ASSERT_TRUE(waitOutcomes(1, 2000));
    stopLiveUploads(1000);
    EXPECT_EQ("failed ", texts());

    // The board at Stop queued behind an upload in progress still goes.
    server.script.clear();
    server.attempts.clear();
    server.hold();
    handOver("running");
    ASSERT_TRUE(server.waitAttempts(1, 2000));
    handOver("stop", 1);
    const DWORD start = GetTickCount();
    server.release();
    stopLiveUploads(1000);
    EXPECT_EQ("running stop! ", texts());
    EXPECT_LT(GetTickCount() - start, 1000u);

    // A server that never answers: the close waits the grace, then the
    // upload gives up; nothing is posted once the program closes.
    waitOutcomes(0, 0);
    const size_t posted = outcomes.size();
    server.attempts.clear();
    server.hold();
    handOver("dead uplink");
    ASSERT_TRUE(server.waitAttempts(1, 2000));
    const DWORD closing = GetTickCount();
    stopLiveUploads(300);
    const DWORD waited = GetTickCount() - closing;
    EXPECT_TRUE(server.sawAbort);
    EXPECT_GE(waited + 20, 300u);
    EXPECT_LT(waited, 1000u);
    EXPECT_FALSE(waitOutcomes(posted + 1, 100));
}

TEST_F(LiveUploads, AtExitAFinalBoardThatFailedIsTriedOnceMore)
{
    // The last heat's board failed and waits for its retry when the program
    // closes: it goes once more, at once, whether the server answers then or
    // not; a failure there is not tried a third time.
    useFakeServer(60000, 60000);
    const TransferOutcome atExit[] = {TRANSFER_DONE, TRANSFER_FAILED};
    size_t posted = 0;
    for (const TransferOutcome outcome : atExit) {
        server.attempts.clear();
        server.script = {TRANSFER_FAILED, outcome};
        handOver("stop", 1);
        ASSERT_TRUE(waitOutcomes(++posted, 2000));
        const DWORD closing = GetTickCount();
        stopLiveUploads(1000);
        EXPECT_LT(GetTickCount() - closing, 1000u) << outcome;
        EXPECT_EQ("stop! stop! ", texts()) << outcome;
    }
}

}  // namespace
