// How long an FTP upload may wait, judged by its progress: the commands it
// sends, the reply lines it gets and the bytes it hands over. libcurl's own
// bound on a reply would also cut the wait for the reply that ends an
// upload, which comes only once the server has taken in what the buffers on
// the way still hold: over a weak uplink that is most of a report image.
//
// - A command without the reply that ends it gives up
//   FTP_RESPONSE_TIMEOUT_SECONDS after it was sent; so does the server's
//   greeting after the connection was made.
// - While the bytes are handed over, libcurl's low-speed limit judges.
// - Once they are all handed over, the reply that ends the upload may come
//   until FTP_RESPONSE_TIMEOUT_SECONDS after the last byte, or until the
//   whole upload has had the time its size needs at FTP_LOW_SPEED_BYTES a
//   second from its first byte, whichever is later: a slow but steady link
//   carries a whole image, and a server that takes the data and never
//   answers still ends within a bound.
//
// Times are milliseconds of one steady clock. No window, no network: the
// transfer code feeds it.
#pragma once
#include <cstddef>
#include <cstdint>

struct UploadWatch {
    uint64_t total;           // bytes of the upload
    uint64_t handedOver;      // bytes libcurl has taken so far
    uint32_t sequence;        // of the lines in and out
    uint32_t lastCommand;     // sequence of the last command sent, 0 none
    uint32_t lastFinalReply;  // sequence of the last reply that ends a command
    uint32_t dataCommand;     // the command whose data moved, 0 none yet
    uint64_t lastCommandMs;
    uint64_t firstByteMs;
    uint64_t lastByteMs;
};

void startUploadWatch(UploadWatch* watch, uint64_t total);
// The connection to the server is made: its greeting is awaited from now as
// a command's reply is, unless a line came already.
void watchConnectionMade(UploadWatch* watch, uint64_t nowMs);
void watchCommandSent(UploadWatch* watch, uint64_t nowMs);
// One line of a reply as libcurl saw it, its line end included or not.
void watchReplyLine(UploadWatch* watch, const char* line, size_t length);
// Notes how many bytes are handed over now; true when the upload gives up.
bool uploadWatchGivesUp(UploadWatch* watch, uint64_t handedOver, uint64_t nowMs);

// The code of a reply line that ends its reply ("226 text"), or 0 for any
// other line: a preliminary reply ("150 text"), a first line of several
// ("230-text") or what follows it.
int finalReplyCode(const char* line, size_t length);

// libcurl's own bound on a reply for an upload of this size, in seconds:
// longer than any wait the watch allows, so that it only stands behind it.
long uploadReplyBackstopSeconds(uint64_t total);
