// The bounds of an upload's waits, on timelines of the lines and bytes that
// libcurl reports, checked every 10 ms as a callback would be.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <vector>

#include "results/ftp_transfers.h"
#include "results/ftp_upload_watch.h"

namespace {

// One entry of a timeline. givesUpAt reads the entries in order, so they must be sorted by ms. It
// uses line only for 'R' and bytes only for 'D'.
struct Event {
    uint64_t ms;
    char kind;         // 'T' the connection made, 'C' a command sent, 'R' a reply line,
                       // 'D' bytes handed over
    const char* line;  // of a reply
    uint64_t bytes;    // handed over so far
};

// No check can fall at UINT64_MAX, since givesUpAt stops at the horizon, so this value stands for
// a watch that never gives up.
const uint64_t NEVER = UINT64_MAX;

// The first check at which the watch gives up, or NEVER within the horizon.
uint64_t givesUpAt(uint64_t total, const std::vector<Event>& events, uint64_t horizonMs)
{
    UploadWatch watch;
    startUploadWatch(&watch, total);
    // The last cumulative count from a 'D' event. It stays unchanged between such events and is
    // passed to every check.
    uint64_t handed = 0;
    size_t next = 0;
    for (uint64_t now = 0; now <= horizonMs; now += 10) {
        // Every event up to and including the current tick is delivered before that tick's check,
        // so an event at 15 ms would first count at the check at 20.
        for (; next < events.size() && events[next].ms <= now; ++next) {
            const Event& e = events[next];
            // The watch gets each event's own time, not the tick at which it is delivered.
            if (e.kind == 'T') watchConnectionMade(&watch, e.ms);
            else if (e.kind == 'C') watchCommandSent(&watch, e.ms);
            else if (e.kind == 'R') watchReplyLine(&watch, e.line, std::strlen(e.line));
            else handed = e.bytes;
        }
        // The cases expect a give-up exactly at the start of a wait plus its bound. For example, a
        // command sent at 50 gives up at the check at 50 + reply, not 10 ms later.
        if (uploadWatchGivesUp(&watch, handed, now)) return now;
    }
    // No check up to and including the horizon gave up.
    return NEVER;
}

TEST(FtpUploadWatch, EachWaitHasItsBound)
{
    // The reply bound in milliseconds, the unit of the timelines.
    const uint64_t reply = 1000 * (uint64_t)FTP_RESPONSE_TIMEOUT_SECONDS;
    // 100 KiB, that is 102400 bytes.
    const uint64_t image = 100 * 1024;
    // The time a whole image may take at the slowest rate waited for.
    const uint64_t imageAtSlowest = image * 1000 / FTP_LOW_SPEED_BYTES;
    // The login, then the upload's command and its preliminary reply.
    const std::vector<Event> login = {{0, 'R', "220 Ready.\r\n", 0},   {10, 'C', nullptr, 0},
                                      {20, 'R', "331 Password.\r\n", 0}, {30, 'C', nullptr, 0},
                                      {40, 'R', "230 Logged in.\r\n", 0}, {50, 'C', nullptr, 0}};
    // Copies the login and appends the case's events, which must come after 50 ms to keep the
    // timeline sorted.
    auto after = [&](std::vector<Event> more) {
        std::vector<Event> all = login;
        all.insert(all.end(), more.begin(), more.end());
        return all;
    };
    // givesUp is the tick of the first check expected to give up, or NEVER.
    struct Case {
        const char* what;
        uint64_t total;
        std::vector<Event> events;
        uint64_t givesUp;
    };
    // The greeting at 15000 + reply - 10 stays NEVER only if its wait is timed from the 'T' event,
    // since timed from 0 it would have run out. The 150 reply at 8000 and the unfinished reply of
    // several lines both keep the give-up at 50 + reply, the bound of the command sent at 50.
    const Case cases[] = {
        {"a connection whose greeting never comes", 5000, {{300, 'T', nullptr, 0}}, 300 + reply},
        {"a greeting that came before the connection was seen made", 5000,
         {{0, 'R', "220 Ready.\r\n", 0}, {300, 'T', nullptr, 0}}, NEVER},
        {"the greeting awaited from the connection, not from the start", 5000,
         {{15000, 'T', nullptr, 0}, {15000 + reply - 10, 'R', "220 Ready.\r\n", 0}}, NEVER},
        {"a command that never gets its reply", 5000, login, 50 + reply},
        {"a command answered: nothing waits", 5000, after({{60, 'R', "250 OK.\r\n", 0}}), NEVER},
        {"a preliminary reply is not the command's end", 5000,
         after({{8000, 'R', "150 Ready.\r\n", 0}}), 50 + reply},
        {"the first lines of a reply of several lines are not its end", 5000,
         after({{3000, 'R', "230-Welcome\r\n", 0}, {4000, 'R', " to the server\r\n", 0}}),
         50 + reply},
        {"the last line of a reply of several lines ends it", 5000,
         after({{3000, 'R', "230-Welcome\r\n", 0}, {4000, 'R', "230 Logged in.\r\n", 0}}),
         NEVER},
        {"a live board handed over: its end comes within the reply bound of its last byte", 5000,
         after({{60, 'R', "150 Ready.\r\n", 0}, {100, 'D', nullptr, 2000},
                {300, 'D', nullptr, 5000}}),
         300 + reply},
        {"an image handed over at once: its end may take the image's time at the slowest rate",
         image, after({{60, 'R', "150 Ready.\r\n", 0}, {100, 'D', nullptr, image}}),
         100 + imageAtSlowest},
        {"an image handed over slowly: its end still gets the reply bound after the last byte",
         image,
         after({{60, 'R', "150 Ready.\r\n", 0}, {100, 'D', nullptr, 1000},
                {imageAtSlowest, 'D', nullptr, image}}),
         imageAtSlowest + reply},
        {"bytes still on their way: the low-speed limit judges, not the watch", image,
         after({{60, 'R', "150 Ready.\r\n", 0}, {100, 'D', nullptr, 1000},
                {250000, 'D', nullptr, 2000}}),
         NEVER},
        {"the end answered late but within its bound", image,
         after({{60, 'R', "150 Ready.\r\n", 0}, {100, 'D', nullptr, image},
                {60000, 'R', "226 Done.\r\n", 0}}),
         NEVER},
        {"after the end, the rename's command has the reply bound again", image,
         after({{60, 'R', "150 Ready.\r\n", 0}, {100, 'D', nullptr, image},
                {60000, 'R', "226 Done.\r\n", 0}, {60010, 'C', nullptr, 0}}),
         60010 + reply},
        {"the rename answered", image,
         after({{60, 'R', "150 Ready.\r\n", 0}, {100, 'D', nullptr, image},
                {60000, 'R', "226 Done.\r\n", 0}, {60010, 'C', nullptr, 0},
                {60020, 'R', "350 Ready.\r\n", 0}, {60030, 'C', nullptr, 0},
                {60040, 'R', "250 Renamed.\r\n", 0}}),
         NEVER},
    };
    // Each case runs to a horizon of 300000 ms and is labelled by its description when it fails.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.givesUp, givesUpAt(c.total, c.events, 300000));
    }
    // libcurl's own bound stands behind every wait of the watch.
    EXPECT_GT(1000 * (uint64_t)uploadReplyBackstopSeconds(image), imageAtSlowest + reply);
    // The same margin for the 5000-byte board: libcurl's bound must outlast the latest give-up of
    // those cases, 300 + reply.
    EXPECT_GT(1000 * (uint64_t)uploadReplyBackstopSeconds(5000), reply + 300);
}

}  // namespace
