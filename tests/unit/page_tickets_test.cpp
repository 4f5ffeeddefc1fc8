// The tickets of the pages that change the results server: the address the
// browser opens, the file sent by FTP beside the pages, and the hash that
// links them (the pages compute it with PHP's hash('sha256', token)).
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "files/server_settings.h"
#include "results/page_tickets.h"
#include "results/web_urls.h"

namespace {

ServerSettings server(const char* host, const char* webAddress = "")
{
    ServerSettings s;
    setDefaultServerSettings(&s);
    std::strcpy(s.host, host);
    std::strcpy(s.webAddress, webAddress);
    return s;
}

std::string sha256(const std::string& text)
{
    char hex[PAGE_TOKEN_WIDTH];
    EXPECT_TRUE(sha256Hex(text.data(), text.size(), hex));
    return hex;
}

bool isToken(const std::string& text)
{
    return text.size() == 64 && text.find_first_not_of("0123456789abcdef") == std::string::npos;
}

const PageQueryValue CREATE[] = {
    {"action", "create"}, {"payssaisie", "Pays_Bas"}, {"paysfichier", ""},
    {"eventsaisie", "A&B_01_06_2024"}, {"eventfichier", ""}};
const char CREATE_QUERY[] =
    "CreationEvent.php?action=create&payssaisie=Pays_Bas&paysfichier=&eventsaisie=A%26B_01_06_2024"
    "&eventfichier=";

TEST(PageTickets, Sha256KnownAnswers)
{
    EXPECT_EQ("e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855", sha256(""));
    EXPECT_EQ("ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad", sha256("abc"));
}

TEST(PageTickets, TheAddressCarriesTheTokenAndTheFileItsHashAndRequest)
{
    ChangingPage page;
    ASSERT_EQ(PAGE_READY, buildChangingPage(server("club.example"), "CreationEvent.php", CREATE, 5, &page));
    const std::string token = page.ticket.token;
    ASSERT_TRUE(isToken(token)) << token;
    EXPECT_EQ(std::string("http://club.example/BrenvikMotocross/") + CREATE_QUERY + "&ticket=" + token,
              page.url);
    EXPECT_EQ("BrenvikTicket_" + sha256(token) + ".php", page.ticket.fileName);
    EXPECT_EQ(std::string("<?php http_response_code(404); exit; ?>\n") + CREATE_QUERY + "\n",
              page.ticket.text);
    EXPECT_EQ(std::string::npos, page.ticket.text.find(token)) << "the file holds no token";

    std::string url;
    ASSERT_TRUE(buildPagesFileUrl(server("ftp.club.example"), page.ticket.fileName, &url));
    EXPECT_EQ("ftp://ftp.club.example/public_html/BrenvikMotocross/" + std::string(page.ticket.fileName),
              url);

    // Every page draws its own token; a web address with a path of its own
    // leaves the request in the file as the page sees it.
    ChangingPage other;
    ASSERT_EQ(PAGE_READY, buildChangingPage(server("h.example", "https://h.example/BrenvikMotocross"),
                                            "CreationEvent.php", CREATE, 5, &other));
    EXPECT_NE(token, other.ticket.token);
    EXPECT_NE(std::string(page.ticket.fileName), other.ticket.fileName);
    EXPECT_EQ(page.ticket.text, other.ticket.text);
    EXPECT_EQ(0u, other.url.find("https://h.example/BrenvikMotocross/BrenvikMotocross/CreationEvent.php?"));
}

TEST(PageTickets, AnAddressTooLongWithItsTicketIsRefused)
{
    // An address of 2,017 characters fits alone; with the ticket's 72 more it does not.
    const std::string name(650, '&');
    const PageQueryValue longName[] = {{"eventsaisie", name.c_str()}};
    std::string url;
    ASSERT_TRUE(buildServerPageUrl(server("club.example"), "CreationEvent.php", longName, 1, &url));
    ASSERT_GT(url.size() + 72, MAX_URL_LENGTH);
    ChangingPage page;
    EXPECT_EQ(PAGE_TOO_LONG, buildChangingPage(server("club.example"), "CreationEvent.php", longName, 1, &page));
    EXPECT_EQ("", page.url);
}

}  // namespace
