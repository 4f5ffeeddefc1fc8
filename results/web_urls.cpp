/*
 * Builds the FTP and web addresses as strings. Each builder clears url and returns false with url
 * empty when the host or web address is refused. Otherwise it returns whether the built url fits
 * MAX_URL_LENGTH, and a url that is too long stays in place. percentEncode is applied to folder,
 * file and query values, never to query names or to the fixed folder constants.
 */
#include "web_urls.h"

#include <cstdio>

namespace {

bool isUnreserved(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '-' || c == '.' || c == '_' || c == '~';
}

// A url exactly MAX_URL_LENGTH long still fits.
bool fits(const std::string& url) { return url.size() <= MAX_URL_LENGTH; }

std::string ftpBase(const ServerSettings& server)
{
    std::string base = "ftp://";
    base += server.host;
    if (server.ftpPort != SERVER_DEFAULT_FTP_PORT) base += ":" + std::to_string(server.ftpPort);
    return base;
}

}  // namespace

std::string percentEncode(const char* text)
{
    static const char HEX[] = "0123456789ABCDEF";
    std::string encoded;
    for (const unsigned char* p = (const unsigned char*)text; *p; ++p) {
        if (isUnreserved(*p)) {
            encoded += (char)*p;
        } else {
            encoded += '%';
            // High nibble then low nibble, so '&' (0x26) becomes "%26" and a space becomes "%20".
            encoded += HEX[*p >> 4];
            encoded += HEX[*p & 15];
        }
    }
    return encoded;
}

bool buildServerRootUrl(const ServerSettings& server, std::string* url)
{
    url->clear();
    if (!serverHostIsValid(server.host)) return false;
    *url = ftpBase(server) + "/";
    return fits(*url);
}

bool buildEventFolderUrl(const ServerSettings& server, const char* countryFolder,
                         const char* eventFolder, const char* fileName, std::string* url)
{
    url->clear();
    if (!serverHostIsValid(server.host)) return false;
    *url = ftpBase(server) + "/" + SERVER_EVENTS_FOLDER + "/" + percentEncode(countryFolder) +
           "/" + percentEncode(eventFolder) + "/";
    if (fileName) *url += percentEncode(fileName);
    return fits(*url);
}

bool buildServerPageUrl(const ServerSettings& server, const char* page,
                        const PageQueryValue* values, int count, std::string* url)
{
    url->clear();
    if (!webAddressIsValid(server.webAddress)) return false;
    // An empty web address is accepted only together with a valid host.
    if (!server.webAddress[0] && !serverHostIsValid(server.host)) return false;
    char address[SERVER_WEB_ADDRESS_WIDTH + 16];
    effectiveWebAddress(server, address, sizeof address);
    *url = std::string(address) + SERVER_PAGES_PATH + pageWithQuery(page, values, count);
    return fits(*url);
}

std::string pageWithQuery(const char* page, const PageQueryValue* values, int count)
{
    std::string text = page;
    for (int i = 0; i < count; ++i) {
        // The first value is introduced by '?' and each later one by '&', so two values give
        // "page?a=1&b=2".
        text += i == 0 ? '?' : '&';
        text += values[i].name;
        text += '=';
        text += percentEncode(values[i].value);
    }
    return text;
}

bool buildPagesFileUrl(const ServerSettings& server, const char* fileName, std::string* url)
{
    url->clear();
    if (!serverHostIsValid(server.host)) return false;
    *url = ftpBase(server) + "/" + SERVER_EVENTS_FOLDER + "/" + percentEncode(fileName);
    return fits(*url);
}
