/*
 * Reads the saved server settings afresh at each call and turns a page and its query into an
 * address, which is opened in the default browser through the shell.
 */
#include "results/server_pages.h"

#include <windows.h>
#include <shellapi.h>

bool openServerPage(const char* page, const PageQueryValue* values, int count)
{
    ServerSettings server;
    readServerSettings(&server);
    std::string url;
    if (!buildServerPageUrl(server, page, values, count, &url)) return false;
    // Reached only once the address fits.
    openPageAddress(url);
    return true;
}

ChangingPageOutcome prepareChangingPage(const char* page, const PageQueryValue* values, int count,
                                        ChangingPage* out)
{
    ServerSettings server;
    readServerSettings(&server);
    return buildChangingPage(server, page, values, count, out);
}

void openPageAddress(const std::string& url)
{
    ShellExecuteA(NULL, "open", url.c_str(), NULL, NULL, SW_SHOWNORMAL);
}
