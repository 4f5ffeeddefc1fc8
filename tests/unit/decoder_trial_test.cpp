// The decoder interface dialog's rules without its window: reading the
// settings line, the texts shown at opening, the refusal during a race, and a
// test on a port that does not open. Tests against a real device are the
// end-to-end ones (the decoder simulator).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "decoder/decoder_link.h"
#include "decoder/serial_port.h"
#include "resources/texts.h"
#include "setup/decoder_trial.h"
#include "setup/settings_dialog_ids.h"
#include "test_support.h"

namespace {

class DecoderTestTest : public TempFolderTest {
protected:
    void SetUp() override
    {
        TempFolderTest::SetUp();
        std::memset(&interfaceDialog, 0, sizeof interfaceDialog);
    }
};

TEST_F(DecoderTestTest, OpeningReadsTheLineWithinItsFields)
{
    struct Case {
        const char* line;
        const char* port;
        int32_t state;
        const char* keyword;
        int32_t radio;
        const char* status;
    };
    const Case cases[] = {
        {"COM3\t1\tKestruneKX2\r\n", "COM3", 1, "KestruneKX2", IDC_INTERFACE_KX2,
         tx(TXT_INTERFACE_KX2_READY)},
        {"COM12\t1\tKestrune\r\n", "COM12", 1, "Kestrune", IDC_INTERFACE_KX1,
         tx(TXT_INTERFACE_KX1_READY)},
        {"COM1\t0\tKestrune\r\n", "COM1", 0, "Kestrune", IDC_INTERFACE_KX1,
         tx(TXT_INTERFACE_PORT_NOT_OPEN)},
        {"COM1\t7\tKestrune\r\n", "COM1", 7, "Kestrune", IDC_INTERFACE_KX1, ""},
        {"COM1\t1\tOther\r\n", "COM1", 1, "Other", IDC_INTERFACE_KX2, ""},
        // Over-long tokens are cut to their fields, never stored past them.
        {"COM1234567890123456789\t1\tKestruneKX2KestruneKX2KestruneKX2\r\n", "COM12", 1,
         "KestruneKX2Kest", IDC_INTERFACE_KX2, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        writeBytes(INTERFACE_SETTINGS_FILE, c.line);
        ASSERT_EQ(1, readInterfaceDialogSettings(&interfaceDialog));
        EXPECT_STREQ(c.port, interfaceDialog.settings.portName);
        EXPECT_EQ(c.state, interfaceDialog.settings.linkState);
        EXPECT_STREQ(c.keyword, interfaceDialog.settings.decoderKeyword);
        EXPECT_EQ(c.radio, shownModelRadio(&interfaceDialog));
        EXPECT_STREQ(c.status, openingStatusText(&interfaceDialog));
    }
}

TEST_F(DecoderTestTest, MissingFileKeepsThePreviousOpening)
{
    writeBytes(INTERFACE_SETTINGS_FILE, "COM4\t1\tKestruneKX2\r\n");
    ASSERT_EQ(1, readInterfaceDialogSettings(&interfaceDialog));
    ASSERT_TRUE(DeleteFileA(INTERFACE_SETTINGS_FILE));
    const InterfaceDialogState before = interfaceDialog;
    EXPECT_EQ(0, readInterfaceDialogSettings(&interfaceDialog));
    EXPECT_EQ(0, std::memcmp(&before, &interfaceDialog, sizeof before));
}

TEST_F(DecoderTestTest, ModelRadiosChangeTheKeywordOnly)
{
    writeBytes(INTERFACE_SETTINGS_FILE, "COM4\t1\tKestrune\r\n");
    ASSERT_EQ(1, readInterfaceDialogSettings(&interfaceDialog));
    chooseDecoderModel(&interfaceDialog, IDC_INTERFACE_KX2);
    EXPECT_STREQ("KestruneKX2", interfaceDialog.settings.decoderKeyword);
    chooseDecoderModel(&interfaceDialog, IDC_INTERFACE_KX1);
    EXPECT_STREQ("Kestrune", interfaceDialog.settings.decoderKeyword);
    EXPECT_EQ("COM4\t1\tKestrune\r\n", readBytes(INTERFACE_SETTINGS_FILE));
}

// Refused only while a countdown, a race or a scan reads a working KX2: after
// a KX2 loss, with a KX1 or with no port the test is the way back.
TEST(DecoderTest, RefusedOnlyWhileAHeatReadsAWorkingKx2)
{
    struct Case {
        const char* what;
        int32_t armed, running, scan, kx2Working;
        bool refused;
    };
    const Case cases[] = {
        {"idle", 0, 0, 0, 1, false},
        {"countdown", 1, 0, 0, 1, true},
        {"race", 0, 1, 0, 1, true},
        {"transponder scan", 0, 0, 1, 1, true},
        {"countdown, no working KX2", 1, 0, 0, 0, false},
        {"race, no working KX2", 0, 1, 0, 0, false},
        {"transponder scan, no working KX2", 0, 0, 1, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RaceState race;
        std::memset(&race, 0, sizeof race);
        race.raceArmed = c.armed;
        race.raceRunning = c.running;
        race.scanMode = c.scan;
        race.resultsExist = 1;  // results on the board do not stand in the way
        const InterfaceDialogContext context = {&race, nullptr, nullptr, c.kx2Working, 0, 0};
        EXPECT_EQ(c.refused, decoderTestRefused(&context));
    }
    EXPECT_FALSE(decoderTestRefused(nullptr));
}

TEST_F(DecoderTestTest, PortThatDoesNotOpenIsWrittenNotLinked)
{
    writeBytes(INTERFACE_SETTINGS_FILE, "COM4\t1\tKestruneKX2\r\n");
    ASSERT_EQ(1, readInterfaceDialogSettings(&interfaceDialog));
    char status[256];

    // COM0 names no device.
    EXPECT_EQ(1, runDecoderTest(&interfaceDialog, "COM0", nullptr, status, sizeof status));
    EXPECT_STREQ(tx(TXT_INTERFACE_OPEN_FAILED), status);
    EXPECT_EQ(0, interfaceDialog.settings.linkState);
    EXPECT_STREQ("Kestrune", interfaceDialog.settings.decoderKeyword);
    EXPECT_EQ("COM0\t0\tKestrune\r\n", readBytes(INTERFACE_SETTINGS_FILE));

    // No entry chosen: nothing opens and the file keeps the port it named.
    writeBytes(INTERFACE_SETTINGS_FILE, "COM4\t1\tKestruneKX2\r\n");
    ASSERT_EQ(1, readInterfaceDialogSettings(&interfaceDialog));
    EXPECT_EQ(1, runDecoderTest(&interfaceDialog, nullptr, nullptr, status, sizeof status));
    EXPECT_STREQ(tx(TXT_INTERFACE_OPEN_FAILED), status);
    EXPECT_EQ("COM4\t0\tKestrune\r\n", readBytes(INTERFACE_SETTINGS_FILE));

    // A file that cannot be written is told by the result; the test ran.
    ASSERT_TRUE(DeleteFileA(INTERFACE_SETTINGS_FILE));
    ASSERT_TRUE(CreateDirectoryA(INTERFACE_SETTINGS_FILE, nullptr));
    EXPECT_EQ(0, runDecoderTest(&interfaceDialog, "COM0", nullptr, status, sizeof status));
    EXPECT_STREQ(tx(TXT_INTERFACE_OPEN_FAILED), status);
    closeSerialPort();
}

// A test during a heat read from a KX2 that does not hear the KX2 (here its
// port does not even open, as with a decoder still unplugged) leaves the
// heat on its KX2, its link lost and looked for. Outside such a heat the
// file says KX1, as ever.
TEST_F(DecoderTestTest, ATestThatMissesTheKx2OfAHeatLeavesItsModel)
{
    struct Case {
        const char* what;
        int32_t armed, running, scan;
        const char* heatModel;
        const char* line;
        int32_t stillLost;
    };
    const Case cases[] = {
        {"race on a KX2", 0, 1, 0, "KestruneKX2", "COM0\t0\tKestruneKX2\r\n", 1},
        {"countdown on a KX2", 1, 0, 0, "KestruneKX2", "COM0\t0\tKestruneKX2\r\n", 1},
        {"transponder scan on a KX2", 0, 0, 1, "KestruneKX2", "COM0\t0\tKestruneKX2\r\n", 1},
        {"race on a KX1", 0, 1, 0, "Kestrune", "COM0\t0\tKestrune\r\n", 0},
        {"no heat, a KX2 before", 0, 0, 0, "KestruneKX2", "COM0\t0\tKestrune\r\n", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(INTERFACE_SETTINGS_FILE, "COM4\t0\tKestruneKX2\r\n");
        ASSERT_EQ(1, readInterfaceDialogSettings(&interfaceDialog));
        RaceState race;
        std::memset(&race, 0, sizeof race);
        race.raceArmed = c.armed;
        race.raceRunning = c.running;
        race.scanMode = c.scan;
        DecoderLink link;
        std::memset(&link, 0, sizeof link);
        InterfaceSettings heat;
        std::memset(&heat, 0, sizeof heat);
        std::strcpy(heat.decoderKeyword, c.heatModel);
        InterfaceDialogContext context = {&race, &link, &heat, 0, 0, 0};
        char status[256];
        EXPECT_EQ(1, runDecoderTest(&interfaceDialog, "COM0", &context, status, sizeof status));
        EXPECT_STREQ(tx(TXT_INTERFACE_OPEN_FAILED), status);
        EXPECT_EQ(c.line, readBytes(INTERFACE_SETTINGS_FILE));
        EXPECT_EQ(c.stillLost, context.kx2StillLost);
        EXPECT_EQ(0, serialPortIsOpen());
    }
}

// What the port holds when a test closes it under a heat is the heat's: the
// bytes are read as its passings first, not purged.
std::string portBytes;
int readPortBytes(uint8_t* buffer, uint32_t count, uint32_t* got)
{
    *got = (uint32_t)std::min<size_t>(count, portBytes.size());
    std::memcpy(buffer, portBytes.data(), *got);
    portBytes.erase(0, *got);
    return 1;
}
int writeNowhere(const uint8_t*, uint32_t count, uint32_t* sent)
{
    *sent = count;
    return 1;
}
const SerialPortStandIn heldBytes = {readPortBytes, writeNowhere, nullptr};

int countPassings(const DecoderPassing*, void* count)
{
    ++*(int*)count;
    return 1;
}

TEST_F(DecoderTestTest, WhatThePortHoldsUnderAHeatIsReadAsItsPassings)
{
    const std::string frame("\xFF\xFF\xFF\xF0\x00\x65\x00\x00\x05\x48\xE5", KX2_FRAME_LENGTH);
    for (int32_t running : {1, 0}) {
        SCOPED_TRACE(running ? "during a race" : "no heat");
        RaceState race;
        std::memset(&race, 0, sizeof race);
        race.raceRunning = running;
        DecoderLink link;
        std::memset(&link, 0, sizeof link);
        int passings = 0;
        setDecoderConsumer(&link, DECODER_CONSUMER_RACE, countPassings, &passings);
        InterfaceSettings heat;
        std::memset(&heat, 0, sizeof heat);
        std::strcpy(heat.decoderKeyword, "KestruneKX2");
        InterfaceDialogContext context = {&race, &link, &heat, 0, 0, 0};
        portBytes = std::string(300, '\x55') + frame + frame;  // more than one read
        setSerialPortStandIn(&heldBytes);
        char status[256];
        runDecoderTest(&interfaceDialog, "COM0", &context, status, sizeof status);
        setSerialPortStandIn(nullptr);
        EXPECT_EQ(running ? 2 : 0, passings);
    }
}

}  // namespace
