// The link's decisions without a device: no port is open in the unit tests,
// so every open fails and every write sends nothing, as with a decoder that
// was unplugged.
#include <gtest/gtest.h>
#include <windows.h>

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
