#include "ftp_transfers.h"

#include <curl/curl.h>
#include <sys/stat.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "files/server_settings.h"
#include "resources/texts.h"
#include "results/ftp_connect_watch.h"
#include "results/ftp_upload_placing.h"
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

uint64_t steadyMs() { return GetTickCount64(); }

// What a transfer's callbacks share: its connections, and for an upload its
// watch; the trace of its renames; the abort flag.
struct TransferProgress {
    ConnectWatch connect;
    bool judgesUpload;
    UploadWatch upload;
    RenameTrace rename;
    const volatile LONG* abort;
};

void startTransferProgress(TransferProgress* progress, const volatile LONG* abort)
{
    startConnectWatch(&progress->connect, steadyMs());
    progress->judgesUpload = false;
    startUploadWatch(&progress->upload, 0);
    startRenameTrace(&progress->rename);
    progress->abort = abort;
}

// libcurl's socket callbacks: each socket it opens for a connection, and
// each one it closes, is told to the connection watch.
int noteSocketOpened(void* progress, curl_socket_t socket, curlsocktype purpose)
{
    if (purpose == CURLSOCKTYPE_IPCXN)
        watchSocketOpened(&((TransferProgress*)progress)->connect, (uint64_t)socket, steadyMs());
    return CURL_SOCKOPT_OK;
}

int closeNotedSocket(void* progress, curl_socket_t socket)
{
    watchSocketClosed(&((TransferProgress*)progress)->connect, (uint64_t)socket);
    return closesocket(socket);
}

// The sockets still connecting whose connection is made by now: the system
// knows their peer.
void noteConnectionsMade(ConnectWatch* watch)
{
    for (int i = watch->count - 1; i >= 0; --i) {
        sockaddr_storage peer;
        int size = sizeof peer;
        if (getpeername((SOCKET)watch->connecting[i].socket, (sockaddr*)&peer, &size) == 0)
            watchSocketConnected(watch, watch->connecting[i].socket);
    }
}

// libcurl's progress callback, called at least once a second while the
// transfer runs, its connections included: the abort flag, the connection
// watch or the upload's watch ends it.
int judgeTransfer(void* data, curl_off_t, curl_off_t, curl_off_t, curl_off_t sent)
{
    TransferProgress* progress = (TransferProgress*)data;
    if (progress->abort && *progress->abort != 0) return 1;
    const uint64_t now = steadyMs();
    const bool wasConnected = progress->connect.connected;
    noteConnectionsMade(&progress->connect);
    if (connectWatchGivesUp(&progress->connect, now)) return 1;
    if (!progress->judgesUpload) return 0;
    if (!wasConnected && progress->connect.connected) watchConnectionMade(&progress->upload, now);
    return uploadWatchGivesUp(&progress->upload, sent > 0 ? (uint64_t)sent : 0, now) ? 1 : 0;
}

// An easy handle with the options every transfer shares, its callbacks
// given progress. Its trace, when one is asked for, goes only to a callback
// of ours: libcurl would print the login.
CURL* openTransfer(const FtpLogin& login, const std::string& url, TransferProgress* progress)
{
    if (!curlLibraryReady()) return nullptr;
    CURL* curl = curl_easy_init();
    if (!curl) return nullptr;
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_USERNAME, login.server.userName);
    curl_easy_setopt(curl, CURLOPT_PASSWORD, login.password);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "ftp");
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);
    // The connection watch bounds each connection, the reply time-out each
    // reply; libcurl's connection bound only stands behind them.
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, FTP_CONNECT_BACKSTOP_SECONDS);
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, FTP_RESPONSE_TIMEOUT_SECONDS);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_LIMIT, FTP_LOW_SPEED_BYTES);
    curl_easy_setopt(curl, CURLOPT_LOW_SPEED_TIME, FTP_LOW_SPEED_SECONDS);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTFUNCTION, noteSocketOpened);
    curl_easy_setopt(curl, CURLOPT_SOCKOPTDATA, progress);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETFUNCTION, closeNotedSocket);
    curl_easy_setopt(curl, CURLOPT_CLOSESOCKETDATA, progress);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, judgeTransfer);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, progress);
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    return curl;
}

// libcurl's trace of a session, seen only for the time of each line: of a
// command only its verb is read (the password is a command's text), of a
// reply its code.
int noteSessionLine(CURL*, curl_infotype type, char* line, size_t size, void* data)
{
    TransferProgress* progress = (TransferProgress*)data;
    if (type == CURLINFO_HEADER_OUT) {
        watchCommandSent(&progress->upload, steadyMs());
        traceCommandLine(&progress->rename, line, size);
    } else if (type == CURLINFO_HEADER_IN) {
        watchReplyLine(&progress->upload, line, size);
        traceReplyLine(&progress->rename, line, size);
    }
    return 0;
}

void traceSession(CURL* curl, TransferProgress* progress)
{
    curl_easy_setopt(curl, CURLOPT_DEBUGFUNCTION, noteSessionLine);
    curl_easy_setopt(curl, CURLOPT_DEBUGDATA, progress);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 1L);
}

// An upload of what source holds.
void uploadFromMemory(CURL* curl, UploadSource* source)
{
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, readUploadBuffer);
    curl_easy_setopt(curl, CURLOPT_READDATA, source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)source->remaining);
}

// The connections are watched from the start of the transfer on; the
// handle's sockets are closed, and told, before progress goes.
bool performAndClose(CURL* curl, TransferProgress* progress)
{
    startConnectWatch(&progress->connect, steadyMs());
    const CURLcode result = curl_easy_perform(curl);
    curl_easy_cleanup(curl);
    return result == CURLE_OK;
}

// Commands for libcurl, freed once the transfer is over.
struct CommandList {
    curl_slist* head = nullptr;
    CommandList() = default;
    CommandList(const CommandList&) = delete;
    CommandList& operator=(const CommandList&) = delete;
    ~CommandList() { curl_slist_free_all(head); }
    bool fill(const std::vector<std::string>& commands)
    {
        for (const std::string& command : commands) {
            curl_slist* grown = curl_slist_append(head, command.c_str());
            if (!grown) return false;
            head = grown;
        }
        return true;
    }
};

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

// The upload is whole on the server under its temporary name, but the
// server refused to rename it onto the file: a session of its own deletes
// the file, renames again and removes the temporary file that still cannot
// take its place. True once the upload is in place.
bool replaceRefused(const FtpLogin& login, const char* countryFolder, const char* eventFolder,
                    const std::string& temporary, const char* fileName,
                    const volatile LONG* abort)
{
    std::string url;
    if (!buildEventFolderUrl(login.server, countryFolder, eventFolder, nullptr, &url))
        return false;
    std::vector<std::string> steps;
    replacingCommands(temporary, fileName, &steps);
    CommandList commands;
    if (!commands.fill(steps)) return false;
    TransferProgress progress;
    startTransferProgress(&progress, abort);
    CURL* curl = openTransfer(login, url, &progress);
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, commands.head);
    traceSession(curl, &progress);
    // The goodbye within the transfer, under the abort (as an upload's).
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    performAndClose(curl, &progress);
    return replacedInPlace(&progress.rename);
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
    std::vector<std::string> steps;
    placingCommands(temporary, fileName, &steps);
    CommandList commands;
    if (!commands.fill(steps)) return false;
    TransferProgress progress;
    startTransferProgress(&progress, abort);
    progress.judgesUpload = true;
    startUploadWatch(&progress.upload, size);
    CURL* curl = openTransfer(login, url, &progress);
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, reader);
    curl_easy_setopt(curl, CURLOPT_READDATA, source);
    curl_easy_setopt(curl, CURLOPT_INFILESIZE_LARGE, (curl_off_t)size);
    curl_easy_setopt(curl, CURLOPT_POSTQUOTE, commands.head);
    // The watch bounds each reply; libcurl's own bound only stands behind it.
    curl_easy_setopt(curl, CURLOPT_SERVER_RESPONSE_TIMEOUT, uploadReplyBackstopSeconds(size));
    traceSession(curl, &progress);
    // The session ends within the transfer, under the watch and the abort:
    // kept for reuse, its goodbye would wait at the cleanup as long as the
    // backstop, with neither.
    curl_easy_setopt(curl, CURLOPT_FORBID_REUSE, 1L);
    const bool sent = performAndClose(curl, &progress);
    switch (afterUploadSession(sent, &progress.rename)) {
    case PLACING_DONE:
        return true;
    case PLACING_REPLACE:
        return replaceRefused(login, countryFolder, eventFolder, temporary, fileName, abort);
    case PLACING_FAILED:
        break;
    }
    return false;
}

size_t readOpenFile(char* destination, size_t size, size_t count, void* file)
{
    return std::fread(destination, size, count, (FILE*)file);
}

// A transfer without body: login, then the folders of the URL.
bool checkWithoutBody(const FtpLogin& login, const std::string& url)
{
    TransferProgress progress;
    startTransferProgress(&progress, nullptr);
    CURL* curl = openTransfer(login, url, &progress);
    if (!curl) return false;
    curl_easy_setopt(curl, CURLOPT_NOBODY, 1L);
    return performAndClose(curl, &progress);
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
    TransferProgress progress;
    startTransferProgress(&progress, nullptr);
    CURL* curl = openTransfer(login, url, &progress);
    if (!curl) return false;
    UploadSource source = {text.data(), (uint32_t)text.size()};
    uploadFromMemory(curl, &source);
    return performAndClose(curl, &progress);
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
