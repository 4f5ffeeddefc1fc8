// Pages of the results server opened in the operator's browser.
#pragma once
#include <string>

#include "results/page_tickets.h"
#include "results/web_urls.h"

// Opens the page with its query on the server of the saved settings. False,
// with nothing opened, when the address would be too long: the caller says so
// in its own box.
bool openServerPage(const char* page, const PageQueryValue* values, int count);

// A page that changes the server, with its ticket, on the server of the
// saved settings (buildChangingPage). The caller places the ticket by FTP,
// then opens the address.
ChangingPageOutcome prepareChangingPage(const char* page, const PageQueryValue* values, int count,
                                        ChangingPage* out);
void openPageAddress(const std::string& url);
