// FTP transfers to the results server on libcurl's easy interface, run
// synchronously on the program's thread: the reachability probe, the event
// folder check, the live results upload from memory and the report image
// upload. The server's address and FTP login are read from the server
// settings at each transfer; the password is never logged or shown.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

// Each transfer gives up after this many seconds (connection, then whole).
const long FTP_TIMEOUT_SECONDS = 10;

// What is left to send of an in-memory upload.
struct UploadSource {
    const char* next;
    uint32_t remaining;
};

// libcurl's read callback of the in-memory upload: copies up to size * count
// bytes and returns how many; 0 at the end.
size_t readUploadBuffer(char* destination, size_t size, size_t count, void* source);

// One libcurl global initialisation for the whole process, retried until it
// succeeds. False when libcurl cannot be initialised.
bool curlLibraryReady();

enum TransferOutcome {
    TRANSFER_DONE,
    TRANSFER_NO_SOURCE,  // the file to send cannot be opened
    TRANSFER_FAILED,     // libcurl, the settings, the address or the server failed
};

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
// folder; failures are shown to owner.
void uploadArchiveImage(HWND owner, const char* path, const char* seriesName,
                        const char* eventFolder, const char* countryFolder);

// True when the server answers and accepts the FTP login.
bool probeResultsServer();
// True when the event folder exists on the server.
bool eventFolderExists(const char* countryFolder, const char* eventFolder);
