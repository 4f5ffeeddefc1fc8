#include "ftp_transfers.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/message_box.h"
#include "files/server_settings.h"
#include "resources/texts.h"
#include "results/web_urls.h"

namespace {

const size_t LIVE_TEXT_BUFFER = 10000;

// The server and its login for one transfer; the password is wiped when the
// transfer is over.
struct FtpLogin {
    ServerSettings server;
    char password[SERVER_PASSWORD_WIDTH];

    FtpLogin()
    {
        readServerSettings(&server);
        loadServerPassword(password, sizeof password);
    }
    ~FtpLogin() { SecureZeroMemory(password, sizeof password); }
};

// An easy handle with the options every transfer shares. Never verbose:
// libcurl's trace would print the login.
CURL* openTransfer(const FtpLogin& login, const std::string& url)
{
    if (!curlLibraryReady()) return nullptr;
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, login.server.userName);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, login.password);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, FTP_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, FTP_TIMEOUT_SECONDS);
    return curl;
}

bool performAndClose(CURL* curl)
{
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}

// A transfer without body: login, then the folders of the URL.
bool checkWithoutBody(const FtpLogin& login, const std::string& url)
{
    CURL* curl = openTransfer(login, url);
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    return performAndClose(curl);
}

void showError(HWND owner, TextId text, UINT icon)
{
    showMessageBox(owner, tx(text), tx(TXT_ERROR_CAPTION), icon);
}

void cleanUpLibrary() { curl_global_cleanup(); }

}  // namespace

size_t readUploadBuffer(char* destination, size_t size, size_t count, void* source)
{
    UploadSource* upload = (UploadSource*)source;
    const size_t wanted = size * count;
    if (wanted == 0 || upload->remaining == 0) return 0;
    const size_t copied = wanted < upload->remaining ? wanted : upload->remaining;
    std::memcpy(destination, upload->next, copied);
    upload->next += copied;
    upload->remaining -= (uint32_t)copied;
    return copied;
}

bool curlLibraryReady()
{
    static bool ready = false;
    if (!ready && curl_global_init(CURL_GLOBAL_ALL) == CURLE_OK) {
        ready = true;
        std::atexit(cleanUpLibrary);
    }
    return ready;
}

TransferOutcome sendLiveResults(const char* path, const char* eventFolder,
                                const char* countryFolder)
{
    static char text[LIVE_TEXT_BUFFER];
    std::memset(text, 0, sizeof text);
    FILE* file = std::fopen(path, "r+");
    if (!file) return TRANSFER_NO_SOURCE;
    // Text mode turns CR LF back into LF: the server gets LF line ends. The
    // runtime squeezes the line ends inside the buffer and leaves raw bytes
    // behind the count it returns: the text ends at that count.
    const size_t length = std::fread(text, 1, sizeof text - 1, file);
    text[length] = '\0';
    std::fclose(file);

    UploadSource source = {text, (uint32_t)std::strlen(text)};
    FtpLogin login;
    std::string url;
    if (!buildEventFolderUrl(login.server, countryFolder, eventFolder, LIVE_RESULTS_REMOTE_NAME,
                             &url))
        return TRANSFER_FAILED;
    CURL* curl = openTransfer(login, url);
    if (!curl) return TRANSFER_FAILED;
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUploadBuffer);
    curl_easy_setopt(curl, CURLOPT_READDATA, &source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)source.remaining);
    return performAndClose(curl) ? TRANSFER_DONE : TRANSFER_FAILED;
}

void reportLiveUpload(HWND owner, TransferOutcome outcome)
{
    if (outcome == TRANSFER_NO_SOURCE) showError(owner, TXT_WEB_ERR_LIVE_SOURCE, MB_OK);
    else if (outcome == TRANSFER_FAILED) showError(owner, TXT_WEB_ERR_LIVE_TRANSFER, MB_ICONERROR);
}

void uploadLiveResults(HWND owner, const char* path, const char* eventFolder,
                       const char* countryFolder)
{
    reportLiveUpload(owner, sendLiveResults(path, eventFolder, countryFolder));
}

void uploadArchiveImage(HWND owner, const char* path, const char* seriesName,
                        const char* eventFolder, const char* countryFolder)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        showError(owner, TXT_WEB_ERR_IMAGE_SOURCE, MB_OK);
        return;
    }
    struct _stat status;
    if (_fstat(_fileno(file), &status) != 0) {
        // Without its size the file cannot be sent: stop here.
        std::fclose(file);
        showError(owner, TXT_WEB_ERR_IMAGE_TRANSFER, MB_ICONERROR);
        return;
    }
    const std::string remoteName = std::string(seriesName) + ".JPEG";
    bool sent = false;
    {
        FtpLogin login;
        std::string url;
        CURL* curl = nullptr;
        if (buildEventFolderUrl(login.server, countryFolder, eventFolder, remoteName.c_str(),
                                &url))
            curl = openTransfer(login, url);
        if (curl) {
            curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
            curl_easy_setopt(curl, CURLOPT_READDATA, file);
            curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)status.st_size);
            sent = performAndClose(curl);
        }
    }
    std::fclose(file);
    if (!sent) showError(owner, TXT_WEB_ERR_IMAGE_TRANSFER, MB_ICONERROR);
}

bool probeResultsServer()
{
    FtpLogin login;
    std::string url;
    return buildServerRootUrl(login.server, &url) && checkWithoutBody(login, url);
}

bool eventFolderExists(const char* countryFolder, const char* eventFolder)
{
    FtpLogin login;
    std::string url;
    return buildEventFolderUrl(login.server, countryFolder, eventFolder, nullptr, &url) &&
           checkWithoutBody(login, url);
}
