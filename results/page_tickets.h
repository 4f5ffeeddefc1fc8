// Tickets of the pages that change the results server (create, rename,
// archive). The pages run a request only with a ticket the program placed
// for it: a file in the pages' folder, sent by FTP just before the page is
// opened, named after the SHA-256 of a random token and holding the page and
// its query; the token travels only in the page's address. A page takes a
// ticket once and within minutes by the server's own clock, so a link made
// elsewhere, or kept in a browser's history, changes nothing. Nothing secret
// is kept: the token is drawn afresh for each page and the file holds only
// its hash.
#pragma once
#include <string>

#include "files/server_settings.h"
#include "results/web_urls.h"

constexpr char PAGE_TICKET_PREFIX[] = "BrenvikTicket_";
// The first line of a ticket file: requested as a page, it shows nothing.
constexpr char PAGE_TICKET_GUARD[] = "<?php http_response_code(404); exit; ?>";

enum { PAGE_TOKEN_WIDTH = 65, PAGE_TICKET_NAME_WIDTH = 96 };

struct PageTicket {
    char token[PAGE_TOKEN_WIDTH];           // 64 hex digits, the address's ticket= value
    char fileName[PAGE_TICKET_NAME_WIDTH];  // PAGE_TICKET_PREFIX + SHA-256 of the token + ".php"
    std::string text;                       // the guard line, then page?query, each ending in LF
};

// A page that changes the server, ready to open once its ticket is placed.
struct ChangingPage {
    std::string url;  // the page's address with its ticket
    PageTicket ticket;
};

enum ChangingPageOutcome {
    PAGE_READY,
    PAGE_TOO_LONG,   // the address would be too long: nothing to place or open
    PAGE_NO_TICKET,  // the system gave no random token
};

// The SHA-256 of size bytes as 64 lower-case hex digits and a zero. False
// when the system cannot hash.
bool sha256Hex(const void* data, size_t size, char out[PAGE_TOKEN_WIDTH]);

// A fresh ticket for "page?query" as it stands in the page's address.
bool makePageTicket(const std::string& pageAndQuery, PageTicket* ticket);

// The page with its query (buildServerPageUrl) on this server, and its ticket.
ChangingPageOutcome buildChangingPage(const ServerSettings& server, const char* page,
                                      const PageQueryValue* values, int count,
                                      ChangingPage* out);
