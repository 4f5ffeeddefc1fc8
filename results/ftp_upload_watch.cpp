#include "results/ftp_upload_watch.h"

#include "results/ftp_transfers.h"

namespace {

const uint64_t REPLY_WAIT_MS = 1000 * (uint64_t)FTP_RESPONSE_TIMEOUT_SECONDS;

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The time the whole upload may take from its first byte at the slowest rate
// still waited for.
uint64_t slowestUploadMs(uint64_t total)
{
    return total * 1000 / (uint64_t)FTP_LOW_SPEED_BYTES;
}

}  // namespace

void startUploadWatch(UploadWatch* watch, uint64_t total)
{
    *watch = UploadWatch{};
    watch->total = total;
}

void watchConnectionMade(UploadWatch* watch, uint64_t nowMs)
{
    if (watch->sequence == 0) watchCommandSent(watch, nowMs);
}

void watchCommandSent(UploadWatch* watch, uint64_t nowMs)
{
    watch->lastCommand = ++watch->sequence;
    watch->lastCommandMs = nowMs;
}

int finalReplyCode(const char* line, size_t length)
{
    // "226 text" ends a command; "150 text" only tells that it goes on, and
    // "230-text" opens a reply of several lines.
    const bool coded = length >= 4 && isDigit(line[0]) && isDigit(line[1]) && isDigit(line[2]);
    if (!coded || line[3] != ' ' || line[0] == '1') return 0;
    return (line[0] - '0') * 100 + (line[1] - '0') * 10 + (line[2] - '0');
}

void watchReplyLine(UploadWatch* watch, const char* line, size_t length)
{
    ++watch->sequence;
    if (finalReplyCode(line, length) != 0) watch->lastFinalReply = watch->sequence;
}

bool uploadWatchGivesUp(UploadWatch* watch, uint64_t handedOver, uint64_t nowMs)
{
    if (handedOver > watch->handedOver) {
        if (watch->handedOver == 0) {
            watch->firstByteMs = nowMs;
            watch->dataCommand = watch->lastCommand;
        }
        watch->handedOver = handedOver;
        watch->lastByteMs = nowMs;
    }
    if (watch->lastCommand <= watch->lastFinalReply) return false;  // no reply awaited
    if (watch->dataCommand != 0 && watch->lastCommand == watch->dataCommand) {
        if (watch->handedOver < watch->total) return false;  // the low-speed limit judges
        uint64_t deadline = watch->lastByteMs + REPLY_WAIT_MS;
        const uint64_t slowest = watch->firstByteMs + slowestUploadMs(watch->total);
        if (slowest > deadline) deadline = slowest;
        return nowMs >= deadline;
    }
    return nowMs - watch->lastCommandMs >= REPLY_WAIT_MS;
}

long uploadReplyBackstopSeconds(uint64_t total)
{
    return (long)(slowestUploadMs(total) / 1000) + 2 * FTP_RESPONSE_TIMEOUT_SECONDS;
}
