#include "results/server_pages.h"

#include <windows.h>
#include <shellapi.h>

bool openServerPage(const char* page, const PageQueryValue* values, int count)
{
    ServerSettings server;
    readServerSettings(&server);
    std::string url;
    if (!buildServerPageUrl(server, page, values, count, &url)) return false;
    ShellExecuteA(NULL, "open", url.c_str(), NULL, NULL, SW_SHOWNORMAL);
    return true;
}
