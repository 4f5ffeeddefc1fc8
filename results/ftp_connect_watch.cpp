#include "results/ftp_connect_watch.h"

#include "results/ftp_transfers.h"

namespace {

const uint64_t CONNECT_WAIT_MS = 1000 * (uint64_t)FTP_CONNECT_TIMEOUT_SECONDS;

void forget(ConnectWatch* watch, uint64_t socket)
{
    for (int i = 0; i < watch->count; ++i) {
        if (watch->connecting[i].socket != socket) continue;
        watch->connecting[i] = watch->connecting[--watch->count];
        return;
    }
}

}  // namespace

void startConnectWatch(ConnectWatch* watch, uint64_t nowMs)
{
    *watch = ConnectWatch{};
    watch->startMs = nowMs;
}

void watchSocketOpened(ConnectWatch* watch, uint64_t socket, uint64_t nowMs)
{
    // A number the system gave again is a new socket.
    forget(watch, socket);
    // More at once than a transfer opens: the extra one is left to libcurl's bound.
    if (watch->count == CONNECT_WATCH_SOCKETS) return;
    watch->connecting[watch->count++] = {socket, nowMs};
}

void watchSocketConnected(ConnectWatch* watch, uint64_t socket)
{
    forget(watch, socket);
    watch->connected = true;
}

void watchSocketClosed(ConnectWatch* watch, uint64_t socket)
{
    forget(watch, socket);
}

bool connectWatchGivesUp(const ConnectWatch* watch, uint64_t nowMs)
{
    if (!watch->connected && nowMs - watch->startMs >= CONNECT_WAIT_MS) return true;
    for (int i = 0; i < watch->count; ++i)
        if (nowMs - watch->connecting[i].openedMs >= CONNECT_WAIT_MS) return true;
    return false;
}
