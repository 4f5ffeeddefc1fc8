// FTP transfers to the results server on libcurl's easy interface: the
// reachability probe, the event folder check, the live results upload from
// memory and the report image upload. Each runs synchronously on the thread
// that calls it; the live uploads of a race run on their own worker thread
// (live_uploads.h). The server's address and FTP login are read from the
// server settings; the password is never logged or shown.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/server_settings.h"

// A TCP connection not made within this many seconds is given up: the
// control connection from the start of the transfer, each data connection
// from its own start (ftp_connect_watch.h).
const long FTP_CONNECT_TIMEOUT_SECONDS = 10;
// A reply that has not come within this many seconds of its command (the
// greeting: of the connection) is given up, in every transfer, each reply on
// its own: a server that answers each one late over a slow uplink still
// takes every upload, and one that takes the login and then falls silent
// holds a transfer no longer. The reply that ends an upload comes only once
// the server has taken in what the buffers held, which over a weak uplink
// takes longer: its wait is judged by the upload's size (ftp_upload_watch.h).
const long FTP_RESPONSE_TIMEOUT_SECONDS = 20;
// libcurl's own connection bound counts from the start of the transfer and
// covers the FTP login and the data connection too. It is set long enough
// for both connections and the replies before the data connection
// (greeting, login, the folders, EPSV, PASV, TYPE: twelve at most), each at
// its own bound, so that it only stands behind them.
const long FTP_CONNECT_BACKSTOP_SECONDS =
    2 * FTP_CONNECT_TIMEOUT_SECONDS + 12 * FTP_RESPONSE_TIMEOUT_SECONDS;
// An upload slower than this many bytes a second for this many seconds is
// given up; a slow but steady one (a report image over a weak uplink) takes
// the time it needs: up to its size at this rate.
const long FTP_LOW_SPEED_BYTES = 500;
const long FTP_LOW_SPEED_SECONDS = 30;

// The server and its FTP login. A transfer made on another thread gets a
// copy read on the program's thread, where the current directory is the
// data folder.
struct FtpLogin {
    ServerSettings server;
    char password[SERVER_PASSWORD_WIDTH];
};
// The server settings and the stored password of the data folder.
void loadFtpLogin(FtpLogin* login);
void wipeFtpLogin(FtpLogin* login);

// Every upload travels under its name followed by this, in the same folder,
// and is renamed to its name once the server has it whole
// (ftp_upload_placing.h); the next upload of the same file replaces what a
// cut one left. The pages never list it.
constexpr char UPLOAD_TEMPORARY_SUFFIX[] = ".part";

// What is left to send of an in-memory upload.
struct UploadSource {
    const char* next;
    uint32_t remaining;
};

// libcurl's read callback of the in-memory upload: copies up to size * count
// bytes and returns how many; 0 at the end.
size_t readUploadBuffer(char* destination, size_t size, size_t count, void* source);

// One libcurl global initialisation for the whole process, retried until it
// succeeds; made on the program's thread before any other thread transfers.
// False when libcurl cannot be initialised.
bool curlLibraryReady();
// At exit libcurl is left as it is: a transfer may still run on another
// thread when the process ends.
void keepCurlLibraryAtExit();

enum TransferOutcome {
    TRANSFER_DONE,
    TRANSFER_NO_SOURCE,  // the file to send cannot be opened
    TRANSFER_FAILED,     // libcurl, the settings, the address or the server failed
};

// Sends text (length bytes) as "MotocrossLive.txt" into the event folder
// with this login. Gives up as soon as *abort is non-zero (null: never).
// Shows nothing.
TransferOutcome sendLiveText(const FtpLogin& login, const char* text, uint32_t length,
                             const char* eventFolder, const char* countryFolder,
                             const volatile LONG* abort);
// Sends the text of the file at path (text mode, so LF line ends, at most
// 9,999 bytes) as "MotocrossLive.txt" into the event folder. Shows nothing.
TransferOutcome sendLiveResults(const char* path, const char* eventFolder,
                                const char* countryFolder);
// The box of a live upload outcome, owned by owner; nothing when done.
void reportLiveUpload(HWND owner, TransferOutcome outcome);

// sendLiveResults, then its box.
void uploadLiveResults(HWND owner, const char* path, const char* eventFolder,
                       const char* countryFolder);

// Uploads the file at path unchanged as seriesName + ".JPEG" into the event
// folder; failures are shown to owner. True once the whole file is on the
// server.
bool uploadArchiveImage(HWND owner, const char* path, const char* seriesName,
                        const char* eventFolder, const char* countryFolder);

// Sends text as fileName into the folder of the server's pages (a page's
// ticket, page_tickets.h). True once it is there.
bool sendPagesFile(const FtpLogin& login, const char* fileName, const std::string& text);
bool sendPagesFile(const char* fileName, const std::string& text);

// True when the server answers and accepts the FTP login.
bool probeResultsServer();
bool probeResultsServer(const FtpLogin& login);
// True when the event folder exists on the server.
bool eventFolderExists(const char* countryFolder, const char* eventFolder);
bool eventFolderExists(const FtpLogin& login, const char* countryFolder, const char* eventFolder);
