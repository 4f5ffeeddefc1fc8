// The addresses of the results server: FTP URLs of the event folders and
// files, and the web pages opened in the browser. Every folder, file and query
// value is percent-encoded, so that a name such as "A&B" or "50%" reaches the
// server as it stands.
#pragma once
#include <string>

#include "files/server_settings.h"

// Longer addresses are refused: browsers and the shell cut them.
const size_t MAX_URL_LENGTH = 2083;

constexpr char SERVER_EVENTS_FOLDER[] = "public_html/BrenvikMotocross";
constexpr char SERVER_PAGES_PATH[] = "/BrenvikMotocross/";
constexpr char LIVE_RESULTS_REMOTE_NAME[] = "MotocrossLive.txt";

// Every byte but the unreserved letters, digits, '-', '.', '_' and '~' as %XX.
std::string percentEncode(const char* text);

// "ftp://host[:port]/", the probe's address. False when the host is not valid
// or the URL is too long.
bool buildServerRootUrl(const ServerSettings& server, std::string* url);
// The event folder's URL, ending with '/'; with a file name, the file's URL.
bool buildEventFolderUrl(const ServerSettings& server, const char* countryFolder,
                         const char* eventFolder, const char* fileName, std::string* url);

// One query value of a page.
struct PageQueryValue {
    const char* name;
    const char* value;
};
// The server's web address, "/BrenvikMotocross/", the page, then
// "?name=value&..." with every value encoded. False when too long.
bool buildServerPageUrl(const ServerSettings& server, const char* page,
                        const PageQueryValue* values, int count, std::string* url);
// "page?name=value&...", the part of the address after "/BrenvikMotocross/".
std::string pageWithQuery(const char* page, const PageQueryValue* values, int count);
// A file's URL in the pages' folder itself (beside the pages).
bool buildPagesFileUrl(const ServerSettings& server, const char* fileName, std::string* url);
