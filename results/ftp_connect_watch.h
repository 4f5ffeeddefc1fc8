// How long an FTP transfer may wait for its TCP connections, each on its
// own: the control connection from the start of the transfer (the lookup of
// the server's name included), each data connection from the opening of its
// socket. The replies of the FTP login and of every later command have a
// bound of their own, per reply: libcurl's connection bound counts from the
// start of the transfer and covers the login and the data connections too,
// so that a slow but working server lost every upload; it now only stands
// behind this one.
//
// Times are milliseconds of one steady clock; sockets are numbers. No
// network: the transfer code tells it which sockets it opened, which it
// found connected and which it closed.
#pragma once
#include <cstdint>

enum { CONNECT_WATCH_SOCKETS = 8 };

struct ConnectWatch {
    uint64_t startMs;
    bool connected;  // a connection was made
    int count;       // of the sockets below
    struct Connecting {
        uint64_t socket;
        uint64_t openedMs;
    } connecting[CONNECT_WATCH_SOCKETS];  // opened, neither connected nor closed yet
};

void startConnectWatch(ConnectWatch* watch, uint64_t nowMs);
// A socket opened for a connection that has not started yet.
void watchSocketOpened(ConnectWatch* watch, uint64_t socket, uint64_t nowMs);
// A socket found connected, or closed: its connection is no longer awaited.
void watchSocketConnected(ConnectWatch* watch, uint64_t socket);
void watchSocketClosed(ConnectWatch* watch, uint64_t socket);
// True when a connection has taken longer than FTP_CONNECT_TIMEOUT_SECONDS.
bool connectWatchGivesUp(const ConnectWatch* watch, uint64_t nowMs);
