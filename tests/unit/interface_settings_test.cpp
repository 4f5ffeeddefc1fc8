/*
 * Checks the interface settings file, a single line of a port name, a link state and a decoder
 * keyword, written with TABs and a CRLF and read back field by field. Reading keeps each field
 * within its width and accepts blanks as separators. Where no number is found, it leaves the link
 * state as it was, and it still returns 1 for an empty or malformed line. A missing file makes the
 * read return 0 and change nothing, and a file that cannot be created makes the write return 0.
 * isKx1 and isKx2 compare the keyword exactly.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "decoder/interface_settings.h"
#include "test_support.h"

namespace {

class InterfaceSettingsTest : public TempFolderTest {};

// Zeroes the whole record before filling it. The strings must fit, and the truncation cases put
// the widths at 5 characters for the port and 15 for the keyword.
InterfaceSettings make(const char* port, int32_t state, const char* keyword)
{
    InterfaceSettings s;
    std::memset(&s, 0, sizeof s);
    std::strcpy(s.portName, port);
    s.linkState = state;
    std::strcpy(s.decoderKeyword, keyword);
    return s;
}

TEST_F(InterfaceSettingsTest, WrittenLinesReadBackAsWritten)
{
    const struct {
        InterfaceSettings settings;
        const char* onDisk;
    } cases[] = {
        {make("COM3", 1, "KestruneKX2"), "COM3\t1\tKestruneKX2\r\n"},
        {make("COM12", 0, "Kestrune"), "COM12\t0\tKestrune\r\n"},
        // After a start without a settings file: no port name at all.
        {make("", 0, "Kestrune"), "\t0\tKestrune\r\n"},
        {make("COM1", -7, ""), "COM1\t-7\t\r\n"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(1, writeInterfaceSettings(&c.settings));
        EXPECT_EQ(c.onDisk, readBytes(INTERFACE_SETTINGS_FILE));
        // Prefilled with other values of full width, so a field the read left alone would fail its
        // check.
        InterfaceSettings back = make("XXXXX", 99, "YYYYYYYYYYYYYYY");
        ASSERT_EQ(1, readInterfaceSettings(&back));
        EXPECT_STREQ(c.settings.portName, back.portName) << c.onDisk;
        EXPECT_EQ(c.settings.linkState, back.linkState) << c.onDisk;
        EXPECT_STREQ(c.settings.decoderKeyword, back.decoderKeyword) << c.onDisk;
    }
}

// The record between guard bytes, so that an overflowing field shows.
struct Guarded {
    char before[16];
    InterfaceSettings settings;
    char after[16];
    Guarded()
    {
        // Fills the guards and the record alike, then sets linkState to 42, the value that a line
        // without a number must leave in place.
        std::memset(this, 0x5A, sizeof *this);
        settings.linkState = 42;
    }
    bool intact() const
    {
        for (int i = 0; i < 16; ++i)
            if (before[i] != 0x5A || after[i] != 0x5A) return false;
        return true;
    }
};

// Each field within its width, whatever the line holds; a line edited by
// hand may hold blanks where the program writes TABs.
TEST_F(InterfaceSettingsTest, LinesAreReadWithinTheirFields)
{
    // 300 characters with no separator: the port takes its first 5, and neither a state nor a
    // keyword is found.
    const std::string longLine(300, 'C');
    // The empty line shows that both strings are cleared even when absent, since the 0x5A fill
    // would otherwise show in them, while the state stays 42.
    const struct {
        const char* line;
        const char* port;
        int32_t state;
        const char* keyword;
    } cases[] = {
        {"COM123456789\t1\tKestruneKX2ABCDEFGHIJKLMNOP\r\n", "COM12", 1, "KestruneKX2ABCD"},
        {"COM4\tone\tKestrune\r\n", "COM4", 42, "Kestrune"},  // not a number: kept
        {"COM4\r\n", "COM4", 42, ""},
        {"", "", 42, ""},
        {"COM5\t1\tKestruneKX2\tmore\r\n", "COM5", 1, "KestruneKX2"},
        {longLine.c_str(), "CCCCC", 42, ""},
        {"COM3 1 KestruneKX2\r\n", "COM3", 1, "KestruneKX2"},
        {"  COM3   0  Kestrune  \r\n", "COM3", 0, "Kestrune"},
        {"COM3 1\tKestruneKX2\r\n", "COM3", 1, "KestruneKX2"},
        {"COM3\t 1 \tKestrune\r\n", "COM3", 1, "Kestrune"},
        {"COM123456789 1 KestruneKX2ABCDEFGHIJKLMNOP more\r\n", "COM12", 1, "KestruneKX2ABCD"},
        {"COM4 one Kestrune\r\n", "COM4", 42, "Kestrune"},
    };
    for (const auto& c : cases) {
        writeBytes(INTERFACE_SETTINGS_FILE, c.line);
        Guarded g;
        ASSERT_EQ(1, readInterfaceSettings(&g.settings));
        EXPECT_TRUE(g.intact()) << c.line;
        EXPECT_STREQ(c.port, g.settings.portName) << c.line;
        EXPECT_EQ(c.state, g.settings.linkState) << c.line;
        EXPECT_STREQ(c.keyword, g.settings.decoderKeyword) << c.line;
    }
}

TEST_F(InterfaceSettingsTest, MissingFileChangesNothing)
{
    InterfaceSettings s = make("COM7", 1, "KestruneKX2");
    EXPECT_EQ(0, readInterfaceSettings(&s));
    EXPECT_STREQ("COM7", s.portName);
    EXPECT_EQ(1, s.linkState);
    EXPECT_STREQ("KestruneKX2", s.decoderKeyword);
}

TEST_F(InterfaceSettingsTest, FileThatCannotBeCreated)
{
    // A folder under the file's name makes creating the file fail. The folder is removed
    // afterwards.
    ASSERT_TRUE(CreateDirectoryA(INTERFACE_SETTINGS_FILE, nullptr));
    const InterfaceSettings s = make("COM1", 1, "Kestrune");
    EXPECT_EQ(0, writeInterfaceSettings(&s));
    RemoveDirectoryA(INTERFACE_SETTINGS_FILE);
}

TEST_F(InterfaceSettingsTest, KeywordsAreWholeAndCaseSensitive)
{
    InterfaceSettings s = make("COM1", 1, "KestruneKX2");
    EXPECT_TRUE(isKx2(&s));
    EXPECT_FALSE(isKx1(&s));
    std::strcpy(s.decoderKeyword, "Kestrune");
    EXPECT_TRUE(isKx1(&s));
    EXPECT_FALSE(isKx2(&s));
    // A lower-case, shorter or blank-padded keyword, or none at all, names neither decoder.
    for (const char* other : {"kestrune", "KestruneKX", "Kestrune ", ""}) {
        std::strcpy(s.decoderKeyword, other);
        EXPECT_FALSE(isKx1(&s) || isKx2(&s)) << other;
    }
}

}  // namespace
