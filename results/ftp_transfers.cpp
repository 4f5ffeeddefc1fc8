#include "ftp_transfers.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "files/server_settings.h"
#include "resources/texts.h"
#include "results/ftp_upload_watch.h"
#include "results/live_results_file.h"
#include "results/web_urls.h"
#include "ui/message_box.h"

namespace {

// The login of one transfer on the program's thread, wiped when it is over.
struct ScopedLogin : FtpLogin {
    ScopedLogin() { loadFtpLogin(this); }
    ~ScopedLogin() { wipeFtpLogin(this); }
};

// An easy handle with the options every transfer shares. Its trace, when an
// upload follows it, goes only to a callback of ours: libcurl would print the
// login.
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
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, FTP_CONNECT_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, FTP_RESPONSE_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, FTP_LOW_SPEED_BYTES);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, FTP_LOW_SPEED_SECONDS);
    return curl;
}

// An upload of what source holds.
void uploadFromMemory(CURL* curl, UploadSource* source)
{
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUploadBuffer);
    curl_easy_setopt(curl, CURLOPT_READDATA, source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)source->remaining);
}

bool performAndClose(CURL* curl)
{
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}

// What an upload's callbacks share: its watch and the abort flag.
struct UploadProgress {
    UploadWatch watch;
    const volatile LONG* abort;
};

uint64_t steadyMs() { return GetTickCount64(); }

// libcurl's trace of an upload, seen only for the time of each line: a
// command's text (the password among them) is never read, a reply's only for
// its code.
int noteUploadLine(CURL*, curl_infotype type, char* data, size_t size, void* progress)
{
    UploadWatch* watch = &((UploadProgress*)progress)->watch;
    if (type == CURLINFO_HEADER_OUT) watchCommandSent(watch, steadyMs());
    else if (type == CURLINFO_HEADER_IN) watchReplyLine(watch, data, size);
    return 0;
}

// libcurl's progress callback, called at least once a second while the
// upload runs: the abort flag or the watch ends it.
int judgeUpload(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
    UploadProgress* progress = (UploadProgress*)data;
    if (progress->abort && *progress->abort != 0) return 1;
    return uploadWatchGivesUp(&progress->watch, sent > 0 ? (uint64_t)sent : 0, steadyMs()) ? 1 : 0;
}

// The name an upload travels under beside the file it replaces.
std::string temporaryName(const char* fileName)
{
    return std::string(fileName) + UPLOAD_TEMPORARY_SUFFIX;
}

// A name that cannot end a command line early.
bool fitsOneCommand(const char* name)
{
    if (!name[0]) return false;
    for (const unsigned char* p = (const unsigned char*)name; *p; ++p)
        if (*p < 0x20 || *p == 0x7F) return false;
    return true;
}

// Sends size bytes from reader into the event folder under a temporary name,
// then renames it to fileName: a cut upload never takes the place of a whole
// file, and the next upload replaces what it left.
bool uploadWhole(const FtpLogin& login, const char* countryFolder, const char* eventFolder,
                 const char* fileName, curl_read_callback reader, void* source, uint64_t size,
                 const volatile LONG* abort)
{
    if (!fitsOneCommand(fileName)) return false;
    const std::string temporary = temporaryName(fileName);
    std::string url;
    if (!buildEventFolderUrl(login.server, countryFolder, eventFolder, temporary.c_str(), &url))
        return false;
    CURL* curl = openTransfer(login, url);
    if (!curl) return false;
    const std::string renameFrom = "RNFR " + temporary, renameTo = "RNTO " + std::string(fileName);
    curl_slist* rename = curl_slist_append(nullptr, renameFrom.c_str());
    curl_slist* both = rename ? curl_slist_append(rename, renameTo.c_str()) : nullptr;
    if (!both) {
        curl_slist_free_all(rename);
        curl_easy_cleanup(curl);
        return false;
    }
    UploadProgress progress;
    startUploadWatch(&progress.watch, size);
    progress.abort = abort;
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, reader);
    curl_easy_setopt(curl, CURLOPT_READDATA, source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)size);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, both);
    // The watch bounds each reply; libcurl's own bound only stands behind it.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, uploadReplyBackstopSeconds(size));
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, noteUploadLine);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, &progress);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, judgeUpload);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &progress);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    // The session ends within the transfer, under the watch and the abort:
    // kept for reuse, its goodbye would wait at the cleanup as long as the
    // backstop, with neither.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    const bool sent = performAndClose(curl);
    curl_slist_free_all(both);
    return sent;
}

size_t readOpenFile(char* destination, size_t size, size_t count, void* file)
{
    return std::fread(destination, size, count, (FILE*)file);
}

// A transfer without body: login, then the folders of the URL.
bool checkWithoutBody(const FtpLogin& login, const std::string& url)
{
    CURL* curl = openTransfer(login, url);
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, FTP_CHECK_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, FTP_CHECK_TIMEOUT_SECONDS);
    return performAndClose(curl);
}

void showError(HWND owner, TextId text, UINT icon)
{
    showMessageBox(owner, tx(text), tx(TXT_ERROR_CAPTION), icon);
}

bool libraryKeptAtExit = false;

void cleanUpLibrary()
{
    if (!libraryKeptAtExit) curl_global_cleanup();
}

}  // namespace

void loadFtpLogin(FtpLogin* login)
{
    readServerSettings(&login->server);
    loadServerPassword(login->password, sizeof login->password);
}

void wipeFtpLogin(FtpLogin* login)
{
    SecureZeroMemory(login->password, sizeof login->password);
}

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

void keepCurlLibraryAtExit()
{
    libraryKeptAtExit = true;
}

TransferOutcome sendLiveText(const FtpLogin& login, const char* text, uint32_t length,
                             const char* eventFolder, const char* countryFolder,
                             const volatile LONG* abort)
{
    UploadSource source = {text, length};
    return uploadWhole(login, countryFolder, eventFolder, LIVE_RESULTS_REMOTE_NAME,
                       readUploadBuffer, &source, length, abort)
               ? TRANSFER_DONE
               : TRANSFER_FAILED;
}

TransferOutcome sendLiveResults(const char* path, const char* eventFolder,
                                const char* countryFolder)
{
    static char text[LIVE_RESULTS_TEXT_BUFFER];
    uint32_t length = 0;
    if (!readLiveResultsText(path, text, sizeof text, &length)) return TRANSFER_NO_SOURCE;
    ScopedLogin login;
    return sendLiveText(login, text, length, eventFolder, countryFolder, nullptr);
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

bool uploadArchiveImage(HWND owner, const char* path, const char* seriesName,
                        const char* eventFolder, const char* countryFolder)
{
    FILE* file = std::fopen(path, "rb");
    if (!file) {
        showError(owner, TXT_WEB_ERR_IMAGE_SOURCE, MB_OK);
        return false;
    }
    struct _stat status;
    if (_fstat(_fileno(file), &status) != 0) {
        // Without its size the file cannot be sent: stop here.
        std::fclose(file);
        showError(owner, TXT_WEB_ERR_IMAGE_TRANSFER, MB_ICONERROR);
        return false;
    }
    const std::string remoteName = std::string(seriesName) + ".JPEG";
    bool sent;
    {
        ScopedLogin login;
        sent = uploadWhole(login, countryFolder, eventFolder, remoteName.c_str(), readOpenFile,
                           file, (uint64_t)status.st_size, nullptr);
    }
    std::fclose(file);
    if (!sent) showError(owner, TXT_WEB_ERR_IMAGE_TRANSFER, MB_ICONERROR);
    return sent;
}

bool sendPagesFile(const FtpLogin& login, const char* fileName, const std::string& text)
{
    std::string url;
    if (!buildPagesFileUrl(login.server, fileName, &url)) return false;
    CURL* curl = openTransfer(login, url);
    if (!curl) return false;
    UploadSource source = {text.data(), (uint32_t)text.size()};
    uploadFromMemory(curl, &source);
    // A few hundred bytes: bounded in all like a check, so that the web
    // dialog's waits keep their length.
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, FTP_CHECK_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, FTP_CHECK_TIMEOUT_SECONDS);
    return performAndClose(curl);
}

bool sendPagesFile(const char* fileName, const std::string& text)
{
    return sendPagesFile(ScopedLogin(), fileName, text);
}

bool probeResultsServer()
{
    return probeResultsServer(ScopedLogin());
}

bool probeResultsServer(const FtpLogin& login)
{
    std::string url;
    return buildServerRootUrl(login.server, &url) && checkWithoutBody(login, url);
}

bool eventFolderExists(const char* countryFolder, const char* eventFolder)
{
    return eventFolderExists(ScopedLogin(), countryFolder, eventFolder);
}

bool eventFolderExists(const FtpLogin& login, const char* countryFolder, const char* eventFolder)
{
    std::string url;
    return buildEventFolderUrl(login.server, countryFolder, eventFolder, nullptr, &url) &&
           checkWithoutBody(login, url);
}
