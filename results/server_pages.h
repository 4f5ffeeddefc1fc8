// Pages of the results server opened in the operator's browser.
#pragma once
#include "results/web_urls.h"

// Opens the page with its query on the server of the saved settings. False,
// with nothing opened, when the address would be too long: the caller says so
// in its own box.
bool openServerPage(const char* page, const PageQueryValue* values, int count);
