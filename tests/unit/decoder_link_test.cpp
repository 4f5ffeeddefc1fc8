// The link's decisions without a device: no port is open in the unit tests,
// so every open fails and every write sends nothing, as with a decoder that
// was unplugged.
#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "decoder/decoder_link.h"
#include "decoder/serial_port.h"
#include "race/race_state.h"
#include "resources/texts.h"
#include "ui/message_box.h"
#include "test_support.h"

namespace {

class DecoderLinkTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::memset(&link, 0, sizeof link);
        std::memset(&settings, 0, sizeof settings);
        std::memset(&race, 0, sizeof race);
    }
    DecoderLink link;
    InterfaceSettings settings;
    RaceState race;
};

void expectBox(const Message& m, TextId text, TextId caption)
{
    EXPECT_EQ(tx(text), m.text);
    EXPECT_EQ(tx(caption), m.caption);
    EXPECT_EQ((UINT)MB_OK, m.type);
}

// ---- start-up detection ----

TEST_F(DecoderLinkTest, StartWithoutSettingsFileAndItsNextStart)
{
    detectDecoder(nullptr);
    ASSERT_EQ(2u, messages.size());
    expectBox(messages[0], TXT_ERR_INTERFACE_FILE_AT_START, TXT_ERROR_CAPTION);
    expectBox(messages[1], TXT_COM_PORT_OPEN_FAILED, TXT_MESSAGE_CAPTION);
    EXPECT_EQ("\t0\tKestrune\r\n", readBytes(INTERFACE_SETTINGS_FILE));

    // The file written then reads back as written: no port name.
    messages.clear();
    detectDecoder(nullptr);
    ASSERT_EQ(1u, messages.size());
    expectBox(messages[0], TXT_COM_PORT_OPEN_FAILED, TXT_MESSAGE_CAPTION);
    EXPECT_EQ("\t0\tKestrune\r\n", readBytes(INTERFACE_SETTINGS_FILE));
}

TEST_F(DecoderLinkTest, PortThatDoesNotOpenAtStart)
{
    writeBytes(INTERFACE_SETTINGS_FILE, "COM97\t1\tKestruneKX2\r\n");
    detectDecoder(nullptr);
    ASSERT_EQ(1u, messages.size());
    expectBox(messages[0], TXT_COM_PORT_OPEN_FAILED, TXT_MESSAGE_CAPTION);
    EXPECT_EQ("COM97\t0\tKestrune\r\n", readBytes(INTERFACE_SETTINGS_FILE));
}

TEST_F(DecoderLinkTest, SettingsFileThatCanNeitherBeReadNorWrittenAtStart)
{
    ASSERT_TRUE(CreateDirectoryA(INTERFACE_SETTINGS_FILE, nullptr));
    detectDecoder(nullptr);
    ASSERT_EQ(3u, messages.size());
    expectBox(messages[0], TXT_ERR_INTERFACE_FILE_AT_START, TXT_ERROR_CAPTION);
    expectBox(messages[1], TXT_COM_PORT_OPEN_FAILED, TXT_MESSAGE_CAPTION);
    expectBox(messages[2], TXT_ERR_INTERFACE_FILE_AT_START, TXT_ERROR_CAPTION);
}

// ---- timer step 1: settings read ----

TEST_F(DecoderLinkTest, SettingsReadTurnsSupervisionOnForAConnectedKx2Only)
{
    const struct {
        const char* line;
        int32_t supervised;
    } cases[] = {
        {"COM3\t1\tKestruneKX2\r\n", 1},
        {"COM3\t0\tKestruneKX2\r\n", 0},
        {"COM3\t1\tKestrune\r\n", 0},
        {"COM3\t1\tkestruneKX2\r\n", 0},
    };
    for (const auto& c : cases) {
        std::memset(&link, 0, sizeof link);
        writeBytes(INTERFACE_SETTINGS_FILE, c.line);
        const DWORD before = GetTickCount();
        readInterfaceSettingsStep(nullptr, &link, &settings);
        EXPECT_EQ(1, link.interfaceSettingsLoaded) << c.line;
        EXPECT_EQ(c.supervised, link.linkSupervision) << c.line;
        EXPECT_STREQ("COM3", settings.portName);
        if (c.supervised) {
            EXPECT_EQ(0, link.keepAliveFailures);
            EXPECT_LE(link.lastKeepAliveTick - before, 1000u);  // taken now
        }
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(DecoderLinkTest, SettingsAreReadOnceUntilTheFlagIsCleared)
{
    writeBytes(INTERFACE_SETTINGS_FILE, "COM3\t1\tKestrune\r\n");
    readInterfaceSettingsStep(nullptr, &link, &settings);
    writeBytes(INTERFACE_SETTINGS_FILE, "COM4\t1\tKestruneKX2\r\n");
    readInterfaceSettingsStep(nullptr, &link, &settings);
    EXPECT_STREQ("COM3", settings.portName);
    link.interfaceSettingsLoaded = 0;
    readInterfaceSettingsStep(nullptr, &link, &settings);
    EXPECT_STREQ("COM4", settings.portName);
    EXPECT_EQ(1, link.linkSupervision);
}

TEST_F(DecoderLinkTest, UnreadableSettingsKeepTheFieldsAndSayItOnce)
{
    std::strcpy(settings.portName, "COM3");
    settings.linkState = 1;
    std::strcpy(settings.decoderKeyword, "KestruneKX2");
    readInterfaceSettingsStep(nullptr, &link, &settings);
    readInterfaceSettingsStep(nullptr, &link, &settings);
    ASSERT_EQ(1u, messages.size());
    expectBox(messages[0], TXT_ERR_INTERFACE_FILE, TXT_ERROR_CAPTION);
    EXPECT_STREQ("COM3", settings.portName);
    EXPECT_EQ(1, link.linkSupervision);  // the values kept still name a connected KX2
}

// ---- timer step 2: keep-alive and link loss ----

class KeepAliveTest : public DecoderLinkTest {
protected:
    void SetUp() override
    {
        DecoderLinkTest::SetUp();
        std::strcpy(settings.portName, "COM3");
        settings.linkState = 1;
        std::strcpy(settings.decoderKeyword, "KestruneKX2");
        link.linkSupervision = 1;
    }
    // A keep-alive that is due now.
    void tick()
    {
        link.lastKeepAliveTick = GetTickCount() - 500;
        keepAliveStep(nullptr, &link, &settings, &race);
    }
};

TEST_F(KeepAliveTest, NotDueBefore400Ms)
{
    link.lastKeepAliveTick = GetTickCount();
    keepAliveStep(nullptr, &link, &settings, &race);
    keepAliveStep(nullptr, &link, &settings, &race);
    EXPECT_EQ(0, link.keepAliveFailures);
}

TEST_F(KeepAliveTest, LossAtTheSecondFailedKeepAlive)
{
    tick();
    EXPECT_EQ(1, link.keepAliveFailures);
    EXPECT_EQ(1, link.linkSupervision);
    EXPECT_EQ("", readBytes(INTERFACE_SETTINGS_FILE));

    const DWORD before = GetTickCount();
    tick();
    EXPECT_EQ(2, link.keepAliveFailures);
    EXPECT_EQ(0, link.linkSupervision);
    EXPECT_EQ(1, link.reconnectPending);
    EXPECT_EQ(0, settings.linkState);
    EXPECT_GE(link.lastReconnectTick, before);
    // The KX2 keyword stays, so that the reconnection knows what to look for.
    EXPECT_EQ("COM3\t0\tKestruneKX2\r\n", readBytes(INTERFACE_SETTINGS_FILE));
    EXPECT_STREQ("", link.linkReportText);  // no race: no report
    EXPECT_TRUE(messages.empty());

    // No more keep-alives once lost.
    tick();
    EXPECT_EQ(2, link.keepAliveFailures);
}

TEST_F(KeepAliveTest, LossDuringARaceStartsTheReportWithTheRaceTime)
{
    std::strcpy(link.linkReportText, "an older report");
    race.raceRunning = 1;
    race.raceStartTick = (int32_t)(GetTickCount() - (1 * 60000 + 5 * 1000 + 340));
    tick();
    tick();
    char expected[LINK_REPORT_WIDTH];
    std::snprintf(expected, sizeof expected, tx(TXT_LINK_LOST_AT), "1:05.300");
    EXPECT_STREQ(expected, link.linkReportText);
}

TEST_F(KeepAliveTest, LossWithASettingsFileThatCannotBeWritten)
{
    ASSERT_TRUE(CreateDirectoryA(INTERFACE_SETTINGS_FILE, nullptr));
    tick();
    tick();
    EXPECT_EQ(1, link.reconnectPending);
    ASSERT_EQ(1u, messages.size());
    expectBox(messages[0], TXT_ERR_INTERFACE_FILE, TXT_ERROR_CAPTION);
}

// ---- timer step 3: reconnection ----

TEST_F(DecoderLinkTest, ReconnectionWhilePortStaysAwayIsSilent)
{
    std::strcpy(settings.portName, "COM98");
    std::strcpy(settings.decoderKeyword, "KestruneKX2");
    link.reconnectPending = 1;

    link.lastReconnectTick = GetTickCount() - 4000;  // not yet
    reconnectionStep(nullptr, &link, &settings, &race);
    EXPECT_GE(GetTickCount() - link.lastReconnectTick, 4000u);

    link.lastReconnectTick = GetTickCount() - 5000;
    const DWORD before = GetTickCount();
    reconnectionStep(nullptr, &link, &settings, &race);
    EXPECT_GE(link.lastReconnectTick, before);
    EXPECT_EQ(1, link.reconnectPending);
    EXPECT_EQ(0, settings.linkState);
    EXPECT_TRUE(messages.empty());
    EXPECT_STREQ("", link.linkReportText);
}

TEST_F(DecoderLinkTest, NoReconnectionWithoutALostKx2)
{
    const struct {
        const char* keyword;
        int32_t linkState;
        int32_t pending;
    } cases[] = {{"Kestrune", 0, 1}, {"KestruneKX2", 1, 1}, {"KestruneKX2", 0, 0}};
    for (const auto& c : cases) {
        std::strcpy(settings.decoderKeyword, c.keyword);
        settings.linkState = c.linkState;
        link.reconnectPending = c.pending;
        link.lastReconnectTick = GetTickCount() - 10000;
        const uint32_t last = link.lastReconnectTick;
        reconnectionStep(nullptr, &link, &settings, &race);
        EXPECT_EQ(last, link.lastReconnectTick) << c.keyword << " " << c.linkState;
    }
}

// ---- the link report text ----

TEST(LinkReport, SentencesThatNoLongerFitAreLeftOut)
{
    char report[LINK_REPORT_WIDTH];
    std::snprintf(report, sizeof report, tx(TXT_LINK_LOST_AT), "1:23:45.600");
    const std::string loss = report;
    const std::string failed = tx(TXT_LINK_NOT_RESTORED);
    std::string expected = loss;
    for (int attempt = 0; attempt < 10; ++attempt) {
        appendLinkReport(report, failed.c_str());
        if (expected.size() + failed.size() <= LINK_REPORT_WIDTH - 1) expected += failed;
        EXPECT_EQ(expected, report) << "attempt " << attempt;
        EXPECT_LE(std::strlen(report), (size_t)LINK_REPORT_WIDTH - 1);
    }
    // A short sentence may still fit behind a long one that did not.
    const std::string room(LINK_REPORT_WIDTH - 1 - expected.size(), 'x');
    appendLinkReport(report, room.c_str());
    EXPECT_EQ(expected + room, report);
}

// A loss, failed attempts, then the recovery: the recovery sentence is always
// told, whatever the language and however long the race time.
TEST(LinkReport, TheRecoverySentenceAlwaysFindsRoom)
{
    const std::string failed = tx(TXT_LINK_NOT_RESTORED);
    for (const char* time : {"5.300", "12:34.500", "1:23:45.600", "23:59:59.900"}) {
        char loss[LINK_REPORT_WIDTH], recovery[LINK_REPORT_WIDTH];
        std::snprintf(loss, sizeof loss, tx(TXT_LINK_LOST_AT), time);
        std::snprintf(recovery, sizeof recovery, tx(TXT_LINK_RESTORED_AT), time);
        // The loss line down to the tenths of its time.
        const std::string lossKept =
            std::string(loss).substr(0, std::string(loss).find(time) + std::strlen(time) - 2);
        for (int attempts = 0; attempts <= 3; ++attempts) {
            SCOPED_TRACE(std::string(time) + ", failed attempts " + std::to_string(attempts));
            char report[LINK_REPORT_WIDTH];
            std::snprintf(report, sizeof report, "%s", loss);
            for (int k = 0; k < attempts; ++k) appendLinkReport(report, failed.c_str());
            appendLinkRecovery(report, recovery, failed.c_str());
            const std::string text = report;
            EXPECT_LE(text.size(), (size_t)LINK_REPORT_WIDTH - 1);
            ASSERT_GE(text.size(), std::strlen(recovery));
            EXPECT_EQ(recovery, text.substr(text.size() - std::strlen(recovery)));
            EXPECT_EQ(0u, text.find(lossKept)) << text;
            EXPECT_NE(std::string::npos, text.find('\n')) << text;
            // Where the two lines fit and no failure besides them, they are the report.
            const size_t both = std::strlen(loss) + std::strlen(recovery);
            if (both <= LINK_REPORT_WIDTH - 1 && both + failed.size() > LINK_REPORT_WIDTH - 1) {
                EXPECT_EQ(std::string(loss) + recovery, text);
            }
        }
    }
}

// A report made behind the open box is held back, then shown once it closes.
DecoderLink* heldLink;
std::vector<std::string> shownTexts, shownCaptions;
int WINAPI reportDuringTheBox(HWND, LPCSTR text, LPCSTR caption, UINT)
{
    shownTexts.push_back(text);
    shownCaptions.push_back(caption);
    if (shownTexts.size() == 1) {
        // A later tick behind the box: its attempt succeeds.
        appendLinkReport(heldLink->linkReportText, "Back.");
        showLinkReport(nullptr, heldLink, TXT_MESSAGE_CAPTION);
    }
    return IDOK;
}

TEST(LinkReport, AReportHeldBackBehindTheOpenBoxShowsWhenItCloses)
{
    DecoderLink link;
    std::memset(&link, 0, sizeof link);
    heldLink = &link;
    shownTexts.clear();
    shownCaptions.clear();
    std::strcpy(link.linkReportText, "Lost.");
    setMessageBoxHandler(reportDuringTheBox);
    showLinkReport(nullptr, &link, TXT_ERROR_CAPTION);
    setMessageBoxHandler(nullptr);
    EXPECT_EQ((std::vector<std::string>{"Lost.", "Lost.Back."}), shownTexts);
    EXPECT_EQ((std::vector<std::string>{tx(TXT_ERROR_CAPTION), tx(TXT_MESSAGE_CAPTION)}),
              shownCaptions);
    EXPECT_EQ(0, link.linkReportOpen);
}

// ---- consumers and the idle drain ----

int countPassing(const DecoderPassing*, void* context)
{
    ++*(int*)context;
    return 1;
}

void scanRead(DecoderConsumer* consumer, const uint8_t* bytes, int32_t length, const RaceState* race)
{
    DecoderRead read = {bytes, length, 0, 0};
    stampDecoderRead(&read);
    scanDecoderInput(&read, "KestruneKX2", race, consumer);
}

TEST_F(DecoderLinkTest, IdleDrainForgetsEveryTail)
{
    int passings = 0;
    setDecoderConsumer(&link, DECODER_CONSUMER_RACE, countPassing, &passings);
    setDecoderConsumer(&link, DECODER_CONSUMER_TEST, countPassing, &passings);
    const uint8_t frame[KX2_FRAME_LENGTH] = {0xFF, 0xFF, 0xFF, 0xF0, 0x00, 0x01,
                                             0x00, 0x00, 0x01, 0x48, 0xE5};
    for (DecoderConsumer& consumer : link.consumers) scanRead(&consumer, frame, 5, &race);
    idleDrainStep(&link);
    for (DecoderConsumer& consumer : link.consumers) {
        EXPECT_EQ(0, consumer.tail.length);
        scanRead(&consumer, frame + 5, 6, &race);
    }
    EXPECT_EQ(0, passings);
}

// The timer asks for its consumer at every tick: asking again for the same
// handler keeps the half frame of the last read, another context drops it.
TEST_F(DecoderLinkTest, EnsuringTheSameConsumerKeepsItsTail)
{
    int passings = 0, other = 0;
    const uint8_t frame[KX2_FRAME_LENGTH] = {0xFF, 0xFF, 0xFF, 0xF0, 0x00, 0x01,
                                             0x00, 0x00, 0x01, 0x48, 0xE5};
    DecoderConsumer& consumer = link.consumers[DECODER_CONSUMER_RACE];
    ensureDecoderConsumer(&link, DECODER_CONSUMER_RACE, countPassing, &passings);
    scanRead(&consumer, frame, 5, &race);
    ensureDecoderConsumer(&link, DECODER_CONSUMER_RACE, countPassing, &passings);
    EXPECT_EQ(5, consumer.tail.length);
    ensureDecoderConsumer(&link, DECODER_CONSUMER_RACE, countPassing, &other);
    EXPECT_EQ(0, consumer.tail.length);
}

TEST_F(DecoderLinkTest, ClockResetSyncsAKx1AtOnceAndNothingElseWithoutAnEcho)
{
    std::strcpy(settings.decoderKeyword, "Kestrune");
    resetDecoderClock(&race, &settings);
    EXPECT_EQ(1, race.decoderSynced);
    EXPECT_NE(0, race.perfFrequency);
    EXPECT_NE(0, race.perfReference);

    for (const char* keyword : {"KestruneKX2", "Other"}) {
        std::memset(&race, 0, sizeof race);
        std::strcpy(settings.decoderKeyword, keyword);
        resetDecoderClock(&race, &settings);
        EXPECT_EQ(0, race.decoderSynced) << keyword;
        EXPECT_EQ(0, race.perfReference) << keyword;
    }
}

// ---- waits in the driver, on a line with a clock ----

// Bytes that reach the port at given times (ms) of a fake clock. A read
// returns what has come, or waits as its time-outs say: for the first byte
// up to the total, then until the line has been quiet for the interval.
// The thread may be held after a read (heldAfterReadMs), as a loaded machine
// does between a read and what follows it.
struct Arrival {
    int64_t atMs;
    std::string bytes;
};
std::vector<Arrival> arrivals;
int64_t lineMs;
int64_t heldAfterReadMs;
SerialReadTimeouts lineTimeouts;
std::vector<SerialReadTimeouts> timeoutsSet;
int lineReads;
std::string lineWritten;

int64_t lineCounter() { return lineMs; }
int64_t lineFrequency() { return 1000; }

int lineSetTimeouts(const SerialReadTimeouts* timeouts)
{
    lineTimeouts = *timeouts;
    timeoutsSet.push_back(*timeouts);
    return 1;
}

int64_t heldAfterWriteMs;

int lineWrite(const uint8_t* buffer, uint32_t count, uint32_t* sent)
{
    lineWritten.append((const char*)buffer, count);
    *sent = count;
    lineMs += heldAfterWriteMs;
    heldAfterWriteMs = 0;
    return 1;
}

// Reads begun before this time fail at once, a millisecond each (a USB
// adapter's passing error, or a port gone).
int64_t failReadsUntilMs;

int lineRead(uint8_t* buffer, uint32_t count, uint32_t* got)
{
    ++lineReads;
    if (lineMs < failReadsUntilMs) {
        lineMs += 1;
        *got = 0;
        return 0;
    }
    const int64_t end = lineMs + lineTimeouts.totalMs;
    std::string taken;
    int64_t last = lineMs;
    while (!arrivals.empty() && arrivals[0].atMs <= end &&
           (taken.empty() || arrivals[0].atMs <= last + lineTimeouts.intervalMs) &&
           taken.size() + arrivals[0].bytes.size() <= count) {
        last = std::max(lineMs, arrivals[0].atMs);
        taken += arrivals[0].bytes;
        arrivals.erase(arrivals.begin());
    }
    lineMs = taken.empty() ? end : std::min(end, last + lineTimeouts.intervalMs);
    std::memcpy(buffer, taken.data(), taken.size());
    *got = (uint32_t)taken.size();
    lineMs += heldAfterReadMs;
    heldAfterReadMs = 0;
    return 1;
}

const SerialPortStandIn timedLine = {lineRead, lineWrite, lineSetTimeouts};

class DecoderWaitTest : public DecoderLinkTest {
protected:
    void SetUp() override
    {
        DecoderLinkTest::SetUp();
        freshLine();
        setSerialPortStandIn(&timedLine);
        setDecoderReadClock(lineCounter, lineFrequency);
    }
    // A quiet line at time 0 and a heat on a KX2 that has not started.
    void freshLine()
    {
        std::memset(&race, 0, sizeof race);
        arrivals.clear();
        lineMs = 0;
        heldAfterReadMs = 0;
        heldAfterWriteMs = 0;
        failReadsUntilMs = -1;
        lineTimeouts = SERIAL_POLLING_READS;
        timeoutsSet.clear();
        lineReads = 0;
        lineWritten.clear();
        std::strcpy(settings.decoderKeyword, "KestruneKX2");
        settings.linkState = 1;
    }
    void TearDown() override
    {
        setSerialPortStandIn(nullptr);
        setDecoderReadClock(nullptr, nullptr);
        DecoderLinkTest::TearDown();
    }
    // Every wait gives the port its polling reads back.
    void expectPollingAgain()
    {
        ASSERT_FALSE(timeoutsSet.empty());
        EXPECT_EQ(SERIAL_POLLING_READS.intervalMs, timeoutsSet.back().intervalMs);
        EXPECT_EQ(SERIAL_POLLING_READS.totalMs, timeoutsSet.back().totalMs);
    }
};

const std::string REPLY("\xFF\xFF\xFF\x01\x02\x12\x34", 7);
const std::string ECHO("\xFF\xFF\xFF\x02\x00\x00\x00", 7);

std::string passingFrame(int transponder, int seconds)
{
    const char bytes[KX2_FRAME_LENGTH] = {'\xFF', '\xFF', '\xFF', '\xF0', (char)(transponder >> 8),
                                          (char)transponder, 0, 0, (char)seconds, '\x48', '\xE5'};
    return std::string(bytes, sizeof bytes);
}

// The identify wait waits in the driver for the rest of its 100 ms, and a
// reply that began inside the window is read to its end, as a USB adapter
// may hand it over in two packets.
TEST_F(DecoderWaitTest, IdentifyWaitsInTheDriverAndCompletesAReplyBegunInTime)
{
    const struct {
        const char* what;
        std::vector<Arrival> line;
        int replied;
        int64_t endsByMs;
        int64_t heldMs = 0;
    } cases[] = {
        {"a reply at 30 ms", {{30, REPLY}}, 1, 40},
        {"a reply cut 4 + 3 across the end of the wait", {{95, REPLY.substr(0, 4)},
                                                           {112, REPLY.substr(4)}}, 1, 120},
        {"a reply begun at 99 ms, its rest 30 ms later", {{99, REPLY.substr(0, 1)},
                                                          {129, REPLY.substr(1)}}, 1, 135},
        {"a reply begun whose rest never comes", {{95, REPLY.substr(0, 3)}}, 0, 147},
        {"a reply after the wait", {{130, REPLY}}, 0, 110},
        {"nothing", {}, 0, 110},
        {"a passing frame at the end of the wait is no reply", {{98, passingFrame(7, 1).substr(0, 5)}},
         0, 110},
        {"a reply at 28 ms, the thread held up 150 ms after the command", {{28, REPLY}}, 1, 160, 150},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshLine();
        arrivals = c.line;
        heldAfterWriteMs = c.heldMs;
        int32_t serial = 0;
        EXPECT_EQ(c.replied, identifyDecoder(&serial, nullptr));
        if (c.replied) {
            EXPECT_EQ(0x1234, serial);
        }
        EXPECT_EQ(std::string((const char*)KX2_IDENTIFY, KX2_COMMAND_LENGTH), lineWritten);
        EXPECT_LE(lineMs, c.endsByMs);
        EXPECT_GE(lineMs, c.replied ? 0 : 100);
        // Reads that wait, not a spin of reads of a millisecond.
        EXPECT_LE(lineReads, 4);
        expectPollingAgain();
    }
}

// The echo of the clock reset takes about 12.5 ms at 9600 baud, more with a
// USB adapter's latency: the wait lasts long enough for it, and the time
// base is taken once it is read.
TEST_F(DecoderWaitTest, ClockResetWaitsForTheEchosRoundTrip)
{
    const struct {
        const char* what;
        std::vector<Arrival> line;
        int synced;
        int64_t heldMs = 0;
    } cases[] = {
        {"the echo after its round trip at 9600 baud", {{13, ECHO}}, 1},
        {"the echo held back by the adapter", {{35, ECHO}}, 1},
        {"the echo cut across the end of the wait", {{38, ECHO.substr(0, 3)}, {50, ECHO.substr(3)}}, 1},
        {"the echo too late", {{55, ECHO}}, 0},
        {"the echo in time, the thread held up past the wait", {{13, ECHO}}, 1, 60},
        {"an identify reply is no echo", {{13, REPLY}}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshLine();
        arrivals = c.line;
        heldAfterWriteMs = c.heldMs;
        resetDecoderClock(&race, &settings);
        EXPECT_EQ(c.synced, race.decoderSynced);
        EXPECT_EQ(std::string((const char*)KX2_CLOCK_RESET, KX2_COMMAND_LENGTH), lineWritten);
        if (c.synced) {
            EXPECT_EQ(lineMs, race.perfReference);  // taken as the echo was read
            EXPECT_EQ(1000, race.perfFrequency);
        }
        EXPECT_LE(lineReads, 4);
        expectPollingAgain();
    }
}

// A lone FF every 10 ms: what noise spikes on an idle line read as, engines
// revving near the cable.
std::vector<Arrival> loneFFs(int64_t fromMs, int64_t toMs, std::vector<Arrival> among = {})
{
    for (int64_t at = fromMs; at < toMs; at += 10) among.push_back({at, "\xFF"});
    std::stable_sort(among.begin(), among.end(),
                     [](const Arrival& a, const Arrival& b) { return a.atMs < b.atMs; });
    return among;
}

// No wait runs past its window and the time the rest of an answer begun at
// its end needs (identify 100 + 40 ms, clock reset 40 + 40 ms), however long
// the noise lasts, and an answer among it is found. A failed read (a USB
// adapter's passing error) brings no bytes and ends nothing: the wait goes
// on to the end of its window. Before, noise held a wait for as long as it
// lasted, and one failed read ended the identify wait, so a KX2 was taken
// for a KX1 until the program started again.
TEST_F(DecoderWaitTest, EveryWaitEndsWithinItsBound)
{
    const int64_t NONE = -1;
    const struct {
        const char* what;
        bool identify;
        std::vector<Arrival> line;
        int64_t failReadsUntilMs;
        int answered;
        int64_t endsByMs;
    } cases[] = {
        {"identify, 10 s of noise", true, loneFFs(5, 10000), NONE, 0, 140},
        {"identify, a reply among the noise", true, loneFFs(5, 10000, {{57, REPLY}}), NONE, 1, 70},
        {"identify, a reply begun at 99 ms ended at 129 ms among the noise", true,
         loneFFs(5, 10000, {{99, REPLY.substr(0, 2)}, {129, REPLY.substr(2)}}), NONE, 1, 140},
        {"clock reset, 10 s of noise", false, loneFFs(5, 10000), NONE, 0, 80},
        {"clock reset, noise from the end of its window", false, loneFFs(38, 10000), NONE, 0, 80},
        {"clock reset, the echo among the noise", false, loneFFs(5, 10000, {{22, ECHO}}), NONE, 1,
         40},
        {"identify: a failed read, then the reply", true, {{30, REPLY}}, 3, 1, 40},
        {"identify: reads failing for 60 ms, the reply within them", true, {{30, REPLY}}, 60, 1,
         70},
        {"identify: every read fails", true, {}, 1000000, 0, 140},
        {"clock reset: a failed read, then the echo", false, {{13, ECHO}}, 3, 1, 20},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        freshLine();
        arrivals = c.line;
        failReadsUntilMs = c.failReadsUntilMs;
        int32_t serial = 0;
        if (c.identify) {
            EXPECT_EQ(c.answered, identifyDecoder(&serial, nullptr));
        } else {
            resetDecoderClock(&race, &settings);
            EXPECT_EQ(c.answered, race.decoderSynced);
        }
        EXPECT_LE(lineMs, c.endsByMs);
        if (!c.answered) {
            EXPECT_GE(lineMs, c.identify ? 100 : 40);
        }
        expectPollingAgain();
    }
}

struct SeenPassings {
    std::vector<std::string> transponders;
    std::vector<int64_t> times;
};

int recordPassing(const DecoderPassing* passing, void* context)
{
    SeenPassings* seen = (SeenPassings*)context;
    seen->transponders.push_back(passing->transponder);
    seen->times.push_back(passing->rawTimeMs);
    return 1;
}

// The decoder back during a race: its reply and the first bytes of a rider's
// frame come in one USB packet. The wait ends at the reply; the start of the
// frame goes on to the race's next read, which gets its rest.
TEST_F(DecoderWaitTest, ReconnectionHandsWhatFollowsTheReplyToTheRace)
{
    race.raceRunning = 1;
    SeenPassings seen;
    setDecoderConsumer(&link, DECODER_CONSUMER_RACE, recordPassing, &seen);
    const std::string frame = passingFrame(101, 3);
    arrivals = {{20, REPLY + frame.substr(0, 5)}, {35, frame.substr(5)}};
    const HeatReader reader = {&link, &race};
    int32_t serial = 0;
    ASSERT_EQ(1, identifyDecoder(&serial, &reader));
    EXPECT_TRUE(seen.transponders.empty());
    lineMs = 40;  // the race's next tick
    readDecoderInput(&link, DECODER_CONSUMER_RACE, &settings, &race);
    EXPECT_EQ((std::vector<std::string>{"000101"}), seen.transponders);
}

// The decoder back during a race, its reply cut short on the line (its last
// one to three bytes lost) and a rider's frame right behind it in the same
// packet: the rider's passing reaches the race, and a reply that kept its
// fifth byte still brings the link back. Before, the cut reply took the
// frame's first bytes with it.
TEST_F(DecoderWaitTest, AReplyCutShortInAReconnectionCostsNoPassing)
{
    for (size_t kept = 4; kept < REPLY.size(); ++kept) {
        SCOPED_TRACE("the reply's first " + std::to_string(kept) + " bytes");
        freshLine();
        race.raceRunning = 1;
        SeenPassings seen;
        setDecoderConsumer(&link, DECODER_CONSUMER_RACE, recordPassing, &seen);
        arrivals = {{20, REPLY.substr(0, kept) + passingFrame(101, 3)}};
        const HeatReader reader = {&link, &race};
        int32_t serial = 0;
        EXPECT_EQ(kept > 4 ? 1 : 0, identifyDecoder(&serial, &reader));
        lineMs += 10;  // the race's next tick
        readDecoderInput(&link, DECODER_CONSUMER_RACE, &settings, &race);
        EXPECT_EQ((std::vector<std::string>{"000101"}), seen.transponders);
    }
}

// The passings a reconnection wait reads whole go to the race at once, but
// not one whose time lies hours ahead of the race's clock reset.
TEST_F(DecoderWaitTest, ReconnectionPassesOnlyPassingsThatHappened)
{
    race.raceRunning = 1;
    race.decoderSynced = 1;
    race.perfFrequency = 1000;
    race.perfReference = 0;
    lineMs = 30000;
    SeenPassings seen;
    setDecoderConsumer(&link, DECODER_CONSUMER_RACE, recordPassing, &seen);
    std::string corrupted = passingFrame(102, 20);
    corrupted[6] = 1;  // one hour
    arrivals = {{30010, passingFrame(101, 20) + corrupted + REPLY}};
    const HeatReader reader = {&link, &race};
    int32_t serial = 0;
    ASSERT_EQ(1, identifyDecoder(&serial, &reader));
    EXPECT_EQ((std::vector<std::string>{"000101"}), seen.transponders);
}

// A tail is judged by the time taken before its read: an empty read, then
// the thread held 50 ms while the rest of the frame comes, is no silence.
TEST_F(DecoderWaitTest, ATailIsJudgedByTheTimeBeforeItsRead)
{
    race.raceRunning = 1;
    SeenPassings seen;
    setDecoderConsumer(&link, DECODER_CONSUMER_RACE, recordPassing, &seen);
    const std::string frame = passingFrame(101, 3);
    arrivals = {{0, frame.substr(0, 6)}, {30, frame.substr(6)}};
    readDecoderInput(&link, DECODER_CONSUMER_RACE, &settings, &race);
    lineMs = 10;
    heldAfterReadMs = 50;
    readDecoderInput(&link, DECODER_CONSUMER_RACE, &settings, &race);
    EXPECT_EQ(6, link.consumers[DECODER_CONSUMER_RACE].tail.length);
    lineMs = 70;
    readDecoderInput(&link, DECODER_CONSUMER_RACE, &settings, &race);
    EXPECT_EQ((std::vector<std::string>{"000101"}), seen.transponders);
}

// A whole frame kept for the bytes after it (its count ends in FF FF, which
// could begin the next header) is the race's once the line goes quiet, and
// as well when the port fails: the device gone, nothing more follows it.
TEST_F(DecoderWaitTest, AFrameKeptForWhatFollowsIsHandedOverWhenTheLineEnds)
{
    std::string frame = passingFrame(101, 3);
    frame[9] = frame[10] = '\xFF';
    for (const bool portFails : {false, true}) {
        SCOPED_TRACE(portFails ? "the port fails" : "the line is quiet");
        freshLine();
        race.raceRunning = 1;
        SeenPassings seen;
        setDecoderConsumer(&link, DECODER_CONSUMER_RACE, recordPassing, &seen);
        arrivals = {{0, frame}};
        readDecoderInput(&link, DECODER_CONSUMER_RACE, &settings, &race);
        if (portFails) failReadsUntilMs = 1000000;
        for (lineMs = 10; lineMs <= 60 && seen.transponders.empty(); lineMs += 10)
            readDecoderInput(&link, DECODER_CONSUMER_RACE, &settings, &race);
        EXPECT_EQ((std::vector<std::string>{"000101"}), seen.transponders);
        EXPECT_EQ((std::vector<int64_t>{3999}), seen.times);
    }
}

TEST(SerialPort, WithoutAnOpenPort)
{
    uint8_t buffer[DECODER_BUFFER_SIZE];
    uint32_t count = 99;
    EXPECT_EQ(0, readSerialPort(buffer, DECODER_READ_SIZE, &count));
    EXPECT_EQ(0u, count);
    count = 99;
    EXPECT_EQ(0, writeSerialPort(KX2_KEEP_ALIVE, KX2_COMMAND_LENGTH, &count));
    EXPECT_EQ(0u, count);
    EXPECT_EQ(1, closeSerialPort());
    EXPECT_EQ(1, closeSerialPort());
    // An empty name is the bare "\\.\" path.
    const uint32_t opens = serialPortOpenCount();
    EXPECT_EQ(0, openSerialPort(""));
    EXPECT_EQ(0, openSerialPort("COM96"));
    EXPECT_EQ(opens, serialPortOpenCount());
}

}  // namespace
