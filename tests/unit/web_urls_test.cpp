// Addresses of the results server and the in-memory upload's read callback.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/server_settings.h"
#include "results/ftp_transfers.h"
#include "results/web_urls.h"

namespace {

ServerSettings server(const char* host, int32_t port, const char* webAddress = "")
{
    ServerSettings s;
    setDefaultServerSettings(&s);
    std::strcpy(s.host, host);
    s.ftpPort = port;
    std::strcpy(s.webAddress, webAddress);
    std::strcpy(s.userName, "organiser");
    return s;
}

TEST(WebUrls, EveryReservedByteOfANameIsEncoded)
{
    // libcurl decodes %XX in FTP paths and stops at '#': names must reach
    // the server as they stand.
    EXPECT_EQ("A%26B%20%231%2050%25%2F%3F%5C%3A%E9", percentEncode("A&B #1 50%/?\\:\xE9"));
    EXPECT_EQ("Grand_Prix__Nord_01_06_2024-v2.0~", percentEncode("Grand_Prix__Nord_01_06_2024-v2.0~"));
    EXPECT_EQ("", percentEncode(""));
}

TEST(WebUrls, FtpAddresses)
{
    std::string url;
    // Port 21 is left out of the address, and any other port follows the host after ':'.
    ASSERT_TRUE(buildServerRootUrl(server("ftp.club.example", 21), &url));
    EXPECT_EQ("ftp://ftp.club.example/", url);
    ASSERT_TRUE(buildServerRootUrl(server("127.0.0.1", 2121), &url));
    EXPECT_EQ("ftp://127.0.0.1:2121/", url);

    // The path is public_html/BrenvikMotocross/, then the encoded country and event, each ending
    // in '/'. A nullptr file name leaves the trailing '/'; a given name follows it.
    ASSERT_TRUE(buildEventFolderUrl(server("h.example", 21), "Pays_Bas", "A&B_01_06_2024", nullptr,
                                    &url));
    EXPECT_EQ("ftp://h.example/public_html/BrenvikMotocross/Pays_Bas/A%26B_01_06_2024/", url);
    ASSERT_TRUE(buildEventFolderUrl(server("h.example", 21), "C\xF4te_d'Ivoire", "E_01_06_2024",
                                    "MotocrossLive.txt", &url));
    EXPECT_EQ("ftp://h.example/public_html/BrenvikMotocross/C%F4te_d%27Ivoire/E_01_06_2024/"
              "MotocrossLive.txt",
              url);

    // A host that would change the meaning of the URL is refused.
    for (const char* host : {"", "ftp://h.example", "user@h.example", "h.example/x", "h example",
                             "h.example:21", "h.example#"}) {
        SCOPED_TRACE(host);
        EXPECT_FALSE(buildServerRootUrl(server(host, 21), &url));
        EXPECT_FALSE(buildEventFolderUrl(server(host, 21), "P", "E", nullptr, &url));
    }
}

TEST(WebUrls, PageAddressesEncodeEveryQueryValue)
{
    const PageQueryValue create[] = {
        {"action", "create"}, {"payssaisie", "Pays_Bas"}, {"paysfichier", ""},
        {"eventsaisie", "A&B_01_06_2024"}, {"eventfichier", ""}};
    std::string url;
    // Each query value is percent-encoded and the pairs are joined by '&'. An empty value gives
    // "key=".
    ASSERT_TRUE(buildServerPageUrl(server("club.example", 21), "CreationEvent.php", create, 5, &url));
    EXPECT_EQ("http://club.example/BrenvikMotocross/CreationEvent.php?action=create&payssaisie="
              "Pays_Bas&paysfichier=&eventsaisie=A%26B_01_06_2024&eventfichier=",
              url);

    // The web address, when set, replaces http:// + host; its trailing '/' goes.
    const PageQueryValue list[] = {{"lang", "GB"}, {"country", "_"}, {"event", "_"}};
    // The port is ignored here: 2121 does not appear in the result.
    ASSERT_TRUE(buildServerPageUrl(server("10.0.0.1", 2121, "https://results.club.example/"),
                                   "ListeEvents.php", list, 3, &url));
    EXPECT_EQ("https://results.club.example/BrenvikMotocross/ListeEvents.php?lang=GB&country=_&event=_",
              url);

    // No fixed buffer: a long address is built whole, then refused past the limit.
    const std::string longName(700, '&');  // 2,100 characters once encoded
    const PageQueryValue tooLong[] = {{"eventsaisie", longName.c_str()}};
    EXPECT_FALSE(buildServerPageUrl(server("club.example", 21), "CreationEvent.php", tooLong, 1, &url));
    const std::string fitting(600, '&');
    const PageQueryValue fits[] = {{"eventsaisie", fitting.c_str()}};
    ASSERT_TRUE(buildServerPageUrl(server("club.example", 21), "CreationEvent.php", fits, 1, &url));
    // With one pair whose '&'s are all encoded, no raw '&' may follow the '?'.
    EXPECT_EQ(std::string::npos, url.find('&', url.find('?') + 1));
    EXPECT_FALSE(buildEventFolderUrl(server("h.example", 21), "P", longName.c_str(), nullptr, &url));

    // A web address with an ftp scheme is refused for a page address.
    EXPECT_FALSE(buildServerPageUrl(server("club.example", 21, "ftp://club.example"),
                                    "ListeEvents.php", list, 3, &url));
}

TEST(UploadReadCallback, TenBytesInFourByteRequests)
{
    const char text[] = "0123456789";
    UploadSource source = {text, 10};
    char destination[8];
    std::string sent;
    size_t got[4];
    for (size_t& n : got) {
        std::memset(destination, '#', sizeof destination);
        n = readUploadBuffer(destination, 1, 4, &source);
        sent.append(destination, n);
        // The byte just past those returned must still be the '#' fill.
        EXPECT_EQ('#', destination[n]) << "wrote past the bytes it returned";
    }
    EXPECT_EQ(4u, got[0]);
    EXPECT_EQ(4u, got[1]);
    EXPECT_EQ(2u, got[2]);
    EXPECT_EQ(0u, got[3]);
    EXPECT_EQ("0123456789", sent);
    EXPECT_EQ(0u, source.remaining);

    UploadSource more = {text, 3};
    // A size of 0 asks for nothing and leaves the source as it was.
    EXPECT_EQ(0u, readUploadBuffer(destination, 0, 4, &more));
    EXPECT_EQ(3u, more.remaining);
    // With size 2 and count 4, 8 bytes are asked. Only 3 remain, and 3 bytes are returned, not a
    // count of items.
    EXPECT_EQ(3u, readUploadBuffer(destination, 2, 4, &more));  // size * count bytes asked
}

}  // namespace
