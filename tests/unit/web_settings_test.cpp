/*
 * These tests read and write the web settings file, which holds two flags and three texts: the
 * event folder, the country folder and the video link. writeWebSettings writes "connected TAB
 * activated TAB" and CRLF, then one CRLF-ended line per text. readWebSettings fills caller
 * buffers, cutting each line to its field width less one. The TempFolderTest fixture supplies the
 * working folder and the list of message boxes shown. Guarded wraps every output buffer in guard
 * bytes, so a reader writing past a field is caught.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/web_settings.h"
#include "resources/texts.h"
#include "ui/message_box.h"
#include "test_support.h"

namespace {

bool folderExists(const char* name)
{
    // Gives true only for an existing directory; a plain file of that name gives false.
    const DWORD a = GetFileAttributesA(name);
    return a != INVALID_FILE_ATTRIBUTES && (a & FILE_ATTRIBUTE_DIRECTORY);
}

class WebSettingsTest : public TempFolderTest {};

// The record's texts and flags, each between guard bytes.
const char GUARD = (char)0xA7;
// Each text field sits between runs of 32 GUARD bytes. A write past the end of a field lands in
// the next guard, and guardsIntact then fails.
struct Guarded {
    char g0[32];
    char eventFolder[WEB_EVENT_FOLDER_WIDTH];
    char g1[32];
    char countryFolder[WEB_COUNTRY_FOLDER_WIDTH];
    char g2[32];
    char videoLink[WEB_VIDEO_LINK_WIDTH];
    char g3[32];
    int32_t connected, activated;
    void fill(const char* text, int32_t flags)
    {
        // Fills the whole record with GUARD, padding included, before setting the texts and flags.
        // This lets the byte-for-byte compare in the missing-file test see any change.
        std::memset(this, GUARD, sizeof *this);
        std::strcpy(eventFolder, text);
        std::strcpy(countryFolder, text);
        std::strcpy(videoLink, text);
        connected = activated = flags;
    }
    int read()
    {
        // The owner is nullptr here. Through the tests the reader returns 1 when the file was read
        // and 0 when it is missing.
        return readWebSettings(nullptr, eventFolder, countryFolder, videoLink, &connected,
                               &activated);
    }
    bool guardsIntact() const
    {
        for (int i = 0; i < 32; ++i)
            if (g0[i] != GUARD || g1[i] != GUARD || g2[i] != GUARD || g3[i] != GUARD) return false;
        return true;
    }
};

// ---- round trips ----

TEST_F(WebSettingsTest, RoundTripTable)
{
    // Lengths 40, 34 and 199 are the most each field keeps, matching the width-minus-one cut in
    // the hostile-file table.
    const std::string longEvent(40, 'E'), longCountry(34, 'C'), longLink(199, 'v');
    struct Case {
        const char* what;
        int32_t connected, activated;
        std::string eventFolder, countryFolder, videoLink;
        // nullptr means the bytes on disk are not compared, only the round trip.
        const char* onDisk;
    };
    const Case cases[] = {
        {"folders and an empty link", 1, 0, "Rouen_12_05_2024", "Pays_Bas", "",
         "1\t0\t\r\nRouen_12_05_2024\r\nPays_Bas\r\n\r\n"},
        {"empty event folder and a link with blanks", 0, 1, "", "France",
         "https://video.example/live  heat 2", "0\t1\t\r\n\r\nFrance\r\nhttps://video.example/live  heat 2\r\n"},
        {"everything empty, publishing off", 0, 0, "", "", "", "0\t0\t\r\n\r\n\r\n\r\n"},
        {"longest values", 1, 1, longEvent, longCountry, longLink, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(1, writeWebSettings(nullptr, c.eventFolder.c_str(), c.countryFolder.c_str(),
                                      c.videoLink.c_str(), c.connected, c.activated));
        if (c.onDisk) {
            EXPECT_EQ(c.onDisk, readBytes(WEB_SETTINGS_FILE));
        }
        Guarded g;
        // Flags start at 7, a value neither case writes, so a flag the reader left alone would
        // show.
        g.fill("old", 7);
        ASSERT_EQ(1, g.read());
        EXPECT_EQ(c.connected, g.connected);
        EXPECT_EQ(c.activated, g.activated);
        EXPECT_EQ(c.eventFolder, g.eventFolder);
        EXPECT_EQ(c.countryFolder, g.countryFolder);
        EXPECT_EQ(c.videoLink, g.videoLink);
        EXPECT_TRUE(g.guardsIntact());
    }
    EXPECT_TRUE(messages.empty());
}

TEST_F(WebSettingsTest, RecordFormsAgree)
{
    WebSettings written = {1, 1, "Namur_01_09_2024", "Belgique", "stream 1"};
    ASSERT_EQ(1, writeWebSettings(nullptr, written));
    WebSettings read;
    // A 0x55 fill, so a field the record form of the reader did not set fails the compare.
    std::memset(&read, 0x55, sizeof read);
    ASSERT_EQ(1, readWebSettings(nullptr, &read));
    EXPECT_EQ(1, read.connected);
    EXPECT_EQ(1, read.activated);
    EXPECT_STREQ(written.eventFolder, read.eventFolder);
    EXPECT_STREQ(written.countryFolder, read.countryFolder);
    EXPECT_STREQ(written.videoLink, read.videoLink);
}

// ---- hostile files ----

TEST_F(WebSettingsTest, ReaderOnHostileFiles)
{
    const std::string longLine(500, 'x');
    struct Case {
        const char* what;
        std::string file;
        // An expected 7 means the reader left that flag as it found it.
        int32_t connected, activated;  // the flags start at 7
        std::string eventFolder, countryFolder, videoLink;
    };
    // For "one flag", "1\r\nEv\r\n" gives connected 1, while activated stays 7. The event folder
    // becomes "Ev" and the two texts with no line are emptied. Flags that are not numbers are
    // skipped, yet the text lines are still read, and LF-only endings work as CRLF does.
    const Case cases[] = {
        {"empty event folder stays empty", "1\t1\t\r\n\r\nItalie\r\nlien video\r\n", 1, 1, "",
         "Italie", "lien video"},
        {"empty country folder stays empty", "0\t1\t\r\nEvent_01_01_2025\r\n\r\nlink\r\n", 0, 1,
         "Event_01_01_2025", "", "link"},
        {"empty file: texts cleared, flags kept", "", 7, 7, "", "", ""},
        {"flags only", "1\t0\t\r\n", 1, 0, "", "", ""},
        {"one flag", "1\r\nEv\r\n", 1, 7, "Ev", "", ""},
        {"flags that are not numbers", "oui\tnon\t\r\nEv\r\nPays\r\nlink\r\n", 7, 7, "Ev", "Pays",
         "link"},
        {"truncated inside the country line", "1\t1\t\r\nEv\r\nPay", 1, 1, "Ev", "Pay", ""},
        {"over-long lines cut to width - 1",
         "1\t1\t" + longLine + "\r\n" + longLine + "\r\n" + longLine + "\r\n" + longLine, 1, 1,
         std::string(40, 'x'), std::string(34, 'x'), std::string(199, 'x')},
        {"stray CR and surrounding blanks kept in the link",
         "0\t0\t\r\nEv\r\r\nPays\r\n  a b  \r\n", 0, 0, "Ev", "Pays", "  a b  "},
        {"lines past the fourth are ignored", "0\t0\t\nA\nB\nC\nD\n", 0, 0, "A", "B", "C"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Its result is not checked, since the call fails when the folder is already there.
        CreateDirectoryA(WEB_SETTINGS_FOLDER, nullptr);
        writeBytes(WEB_SETTINGS_FILE, c.file);
        Guarded g;
        g.fill("old", 7);
        ASSERT_EQ(1, g.read());
        EXPECT_EQ(c.connected, g.connected);
        EXPECT_EQ(c.activated, g.activated);
        EXPECT_EQ(c.eventFolder, g.eventFolder);
        EXPECT_EQ(c.countryFolder, g.countryFolder);
        EXPECT_EQ(c.videoLink, g.videoLink);
        EXPECT_TRUE(g.guardsIntact());
    }
}

TEST_F(WebSettingsTest, MissingFileChangesNothingAndMakesTheFolder)
{
    Guarded g, before;
    g.fill("kept", 1);
    // A full copy, guards included, for the memcmp below: a missing file must leave every byte
    // unchanged.
    before = g;
    EXPECT_EQ(0, g.read());
    EXPECT_EQ(0, std::memcmp(&before, &g, sizeof g));
    // The reader still creates the settings folder even though it reads nothing.
    EXPECT_TRUE(folderExists(WEB_SETTINGS_FOLDER));
    EXPECT_TRUE(messages.empty());
}

TEST_F(WebSettingsTest, WriterMakesTheFolder)
{
    ASSERT_FALSE(folderExists(WEB_SETTINGS_FOLDER));
    EXPECT_EQ(1, writeWebSettings(nullptr, "E", "C", "L", 0, 0));
    EXPECT_EQ("0\t0\t\r\nE\r\nC\r\nL\r\n", readBytes(WEB_SETTINGS_FILE));
}

TEST_F(WebSettingsTest, WriterThatCannotCreateTheFileShowsItsErrorAndWritesNothing)
{
    // A folder in the file's place cannot be opened for writing.
    ASSERT_TRUE(CreateDirectoryA(WEB_SETTINGS_FOLDER, nullptr));
    // A directory with the file's name, so the writer's open fails.
    ASSERT_TRUE(CreateDirectoryA(WEB_SETTINGS_FILE, nullptr));
    // This handle is only compared with the owner recorded for the box.
    const HWND owner = (HWND)(intptr_t)0x1234;
    EXPECT_EQ(0, writeWebSettings(owner, "E", "C", "L", 1, 1));
    ASSERT_EQ(1u, messages.size());
    EXPECT_EQ(owner, messages[0].owner);
    EXPECT_EQ(BY_LANG("Erreur: impossible d'ouvrir le fichier des coordonnées web",
                      "Error: File of the web site information not found",
                      "Error: File of the web site information not found"),
              messages[0].text);
    EXPECT_EQ(BY_LANG("Erreur", "Error", "Error"), messages[0].caption);
    // The box type is MB_OK alone, with no icon flag added.
    EXPECT_EQ((UINT)MB_OK, messages[0].type);  // no icon in any build
    EXPECT_TRUE(folderExists(WEB_SETTINGS_FILE));
}

// ---- the file the data folder ships with ----

TEST_F(WebSettingsTest, ShippedFileHasPublishingOff)
{
    const std::string data = shippedDataFolder();
    if (data.empty()) GTEST_SKIP() << "BRENVIK_SOURCE_DIR not set";
    // The read runs inside the source tree's data folder.
    ASSERT_TRUE(SetCurrentDirectoryA(data.c_str())) << data;
    Guarded g;
    g.fill("old", 7);
    const int read = g.read();
    const std::string bytes = readBytes(WEB_SETTINGS_FILE);
    // The test returns to its own folder before any ASSERT below can end the test early.
    SetCurrentDirectoryA(folder.c_str());

    ASSERT_EQ(1, read);
    EXPECT_EQ(0, g.connected);
    EXPECT_EQ(0, g.activated);
    EXPECT_STREQ("", g.eventFolder);
    EXPECT_STREQ("", g.countryFolder);
    EXPECT_STREQ("", g.videoLink);
    EXPECT_EQ("0\t0\t\r\n\r\n\r\n\r\n", bytes);
}

}  // namespace
