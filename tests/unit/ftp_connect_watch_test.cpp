// The bound on a transfer's TCP connections, on timelines of the sockets
// that libcurl opens, finds connected and closes, checked every 10 ms as its
// progress callback would.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "results/ftp_connect_watch.h"
#include "results/ftp_transfers.h"

namespace {

// One step of a socket's timeline; givesUpAt replays the events in order, so each list must be
// sorted by ms.
struct Event {
    uint64_t ms;
    char kind;  // 'O' opened, 'C' found connected, 'X' closed
    uint64_t socket;
};

// Means the watch did not give up; no check in a 300000 ms horizon can reach it.
const uint64_t NEVER = UINT64_MAX;

// The first check at which the watch gives up, or NEVER within the horizon.
uint64_t givesUpAt(const std::vector<Event>& events, uint64_t horizonMs)
{
    ConnectWatch watch;
    startConnectWatch(&watch, 0);
    size_t next = 0;
    // One check every 10 ms, horizon included; an event is applied at the first check at or after
    // its time, so an event at 305 ms is seen at 310.
    for (uint64_t now = 0; now <= horizonMs; now += 10) {
        for (; next < events.size() && events[next].ms <= now; ++next) {
            const Event& e = events[next];
            // The event's own time is passed, not the check's, so a socket's start is exact to the
            // millisecond.
            if (e.kind == 'O') watchSocketOpened(&watch, e.socket, e.ms);
            else if (e.kind == 'C') watchSocketConnected(&watch, e.socket);
            else watchSocketClosed(&watch, e.socket);
        }
        // The check follows the tick's events, so a connection found at bound - 10 is counted
        // before that tick's check.
        if (connectWatchGivesUp(&watch, now)) return now;
    }
    return NEVER;
}

TEST(FtpConnectWatch, EachConnectionHasItsOwnBound)
{
    // Expected results in ms: with nothing connected yet the bound runs from the watch's start at
    // 0 (opened at 300, given up at bound); a later connection has it from its own opening (60000
    // + bound).
    const uint64_t bound = 1000 * (uint64_t)FTP_CONNECT_TIMEOUT_SECONDS;
    struct Case {
        const char* what;
        std::vector<Event> events;
        uint64_t givesUp;
    };
    const Case cases[] = {
        {"a name that never resolves: no socket at all", {}, bound},
        {"a connection that never completes", {{300, 'O', 7}}, bound},
        {"the connection made: the login's replies are not its to bound",
         {{300, 'O', 7}, {400, 'C', 7}}, NEVER},
        {"made just before its bound", {{300, 'O', 7}, {bound - 10, 'C', 7}}, NEVER},
        {"a data connection after a slow login has its bound from its own start",
         {{300, 'O', 7}, {400, 'C', 7}, {60000, 'O', 9}, {60000 + bound - 10, 'C', 9}}, NEVER},
        {"a data connection that never completes",
         {{300, 'O', 7}, {400, 'C', 7}, {60000, 'O', 9}}, 60000 + bound},
        {"an address refused, the next one connects in time",
         {{300, 'O', 7}, {500, 'X', 7}, {600, 'O', 8}, {900, 'C', 8}}, NEVER},
        {"a refused address closed does not count, the next one hangs",
         {{300, 'O', 7}, {500, 'X', 7}, {2000, 'O', 8}, {9000, 'X', 8}}, bound},
        {"a socket number given again is a new socket",
         {{300, 'O', 7}, {400, 'C', 7}, {50000, 'X', 7}, {50000, 'O', 7}}, 50000 + bound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.givesUp, givesUpAt(c.events, 300000));
    }
}

TEST(FtpConnectWatch, SocketsBeyondItsTableAreLeftToLibcurl)
{
    ConnectWatch watch;
    startConnectWatch(&watch, 0);
    // Two sockets more than the table holds, opened 100 ms apart.
    for (uint64_t socket = 1; socket <= CONNECT_WATCH_SOCKETS + 2; ++socket)
        watchSocketOpened(&watch, socket, socket * 100);
    for (uint64_t socket = 1; socket <= CONNECT_WATCH_SOCKETS; ++socket)
        watchSocketConnected(&watch, socket);
    // Only the sockets the table holds are found connected; the two beyond it must leave nothing
    // pending and never trigger a give-up.
    EXPECT_EQ(0, watch.count);
    EXPECT_FALSE(connectWatchGivesUp(&watch, 100000));
}

}  // namespace
