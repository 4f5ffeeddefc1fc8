// The results server settings and the FTP password kept for the current user.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "files/server_settings.h"
#include "test_support.h"

namespace {

// Each test runs in a fresh temporary folder, so neither the settings file nor the password file
// exists at the start.
class ServerSettingsTest : public TempFolderTest {};

TEST_F(ServerSettingsTest, RoundTripAndDefaults)
{
    ServerSettings read;
    // Filled with a non-zero pattern, so the failing read must still set every field: it returns 0
    // with an empty host, port 21 and empty texts.
    std::memset(&read, 0x55, sizeof read);
    EXPECT_EQ(0, readServerSettings(&read));
    EXPECT_STREQ("", read.host);
    EXPECT_EQ(21, read.ftpPort);
    EXPECT_STREQ("", read.webAddress);
    EXPECT_STREQ("", read.userName);

    ServerSettings s;
    setDefaultServerSettings(&s);
    std::strcpy(s.host, "ftp.club-mx.example");
    s.ftpPort = 2121;
    std::strcpy(s.webAddress, "https://resultats.club-mx.example");
    std::strcpy(s.userName, "club@club-mx.example");
    ASSERT_EQ(1, writeServerSettings(s));  // makes Private
    // Four CRLF-ended lines: host, port, web address and user name; the password is kept
    // elsewhere.
    EXPECT_EQ("ftp.club-mx.example\r\n2121\r\nhttps://resultats.club-mx.example\r\n"
              "club@club-mx.example\r\n",
              readBytes(SERVER_SETTINGS_FILE));
    ASSERT_EQ(1, readServerSettings(&read));
    EXPECT_STREQ(s.host, read.host);
    EXPECT_EQ(2121, read.ftpPort);
    EXPECT_STREQ(s.webAddress, read.webAddress);
    EXPECT_STREQ(s.userName, read.userName);

    // A port out of range falls back to 21; overlong lines are cut to the field.
    writeBytes(SERVER_SETTINGS_FILE, std::string(300, 'h') + "\n70000\n\n");
    // LF-only endings are read as well; the 300 h's are cut to SERVER_HOST_WIDTH - 1, and the
    // empty third line and the missing fourth leave the user name empty.
    ASSERT_EQ(1, readServerSettings(&read));
    EXPECT_EQ(std::string(SERVER_HOST_WIDTH - 1, 'h'), read.host);
    EXPECT_EQ(21, read.ftpPort);
    EXPECT_STREQ("", read.userName);
}

TEST_F(ServerSettingsTest, PasswordIsStoredEncryptedAndReadBack)
{
    char password[SERVER_PASSWORD_WIDTH];
    std::strcpy(password, "stale");
    EXPECT_FALSE(serverPasswordStored());
    // Nothing stored yet: the load returns 0 and empties the buffer, overwriting "stale".
    EXPECT_EQ(0, loadServerPassword(password, sizeof password));
    EXPECT_STREQ("", password);

    // A non-ASCII byte and punctuation check the round trip beyond plain letters; the file must
    // not contain the plain text "secret".
    const char secret[] = "Tr\xE8s:secret@42 !";
    ASSERT_EQ(1, storeServerPassword(secret));
    EXPECT_TRUE(serverPasswordStored());
    const std::string onDisk = readBytes(SERVER_PASSWORD_FILE);
    EXPECT_FALSE(onDisk.empty());
    EXPECT_EQ(std::string::npos, onDisk.find("secret"));
    ASSERT_EQ(1, loadServerPassword(password, sizeof password));
    EXPECT_STREQ(secret, password);

    // Too small a buffer gets nothing rather than a cut password.
    char small[4] = "xyz";
    // The stored password needs more than 4 bytes, so the load returns 0 and empties the buffer
    // instead of cutting the password.
    EXPECT_EQ(0, loadServerPassword(small, sizeof small));
    EXPECT_STREQ("", small);

    // A damaged file is no password.
    writeBytes(SERVER_PASSWORD_FILE, "not a protected blob");
    EXPECT_EQ(0, loadServerPassword(password, sizeof password));
    EXPECT_STREQ("", password);
}

TEST(ServerSettingsChecks, HostsAndWebAddresses)
{
    // Bare names and addresses pass; a scheme, a user part, a path, a space, a port, a query, a
    // fragment, a non-ASCII byte or an empty text is refused.
    for (const char* host : {"ftp.club.example", "127.0.0.1", "my-host_2"}) {
        SCOPED_TRACE(host);
        EXPECT_TRUE(serverHostIsValid(host));
    }
    for (const char* host : {"", "ftp://h", "u@h", "h/x", "h x", "h:21", "h?", "h#", "h\xE9"}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(serverHostIsValid(host));
    }
    // An empty web address passes; any other needs http or https, a host after the "//" and no
    // blanks.
    for (const char* address : {"", "http://h", "https://h.example/sub", "http://127.0.0.1:8080"}) {
        SCOPED_TRACE(address);
        EXPECT_TRUE(webAddressIsValid(address));
    }
    for (const char* address : {"h.example", "ftp://h", "http://", "http:///x", "http://h x",
                                "https://h\tx"}) {
        SCOPED_TRACE(address);
        EXPECT_FALSE(webAddressIsValid(address));
    }

    ServerSettings s;
    setDefaultServerSettings(&s);
    std::strcpy(s.host, "club.example");
    char address[SERVER_WEB_ADDRESS_WIDTH + 16];
    effectiveWebAddress(s, address, sizeof address);
    EXPECT_STREQ("http://club.example", address);
    std::strcpy(s.webAddress, "https://results.example//");
    effectiveWebAddress(s, address, sizeof address);
    EXPECT_STREQ("https://results.example", address);
}

}  // namespace
