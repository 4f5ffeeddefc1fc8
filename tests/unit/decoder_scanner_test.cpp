#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "decoder/decoder_scanner.h"
#include "decoder/interface_settings.h"
#include "race/race_state.h"

namespace {

typedef std::vector<uint8_t> Bytes;

struct Seen {
    std::string transponder;
    int64_t rawTimeMs;
};

std::vector<std::string> transpondersOf(const std::vector<Seen>& seen)
{
    std::vector<std::string> got;
    for (const Seen& s : seen) got.push_back(s.transponder);
    return got;
}

// A consumer that records its passings and can stop the scan after a number
// of them. Its reads happen at nowMs on a clock of 1000 counts a second, the
// KX1 time base set at 0 on that clock.
struct Recorder {
    std::vector<Seen> seen;
    size_t stopAfter = 0;  // 0: never stop
    DecoderConsumer consumer;
    RaceState timeBase;
    int64_t nowMs = 0;
    int sleepMsPerPassing = 0;  // a board repaint after each passing

    Recorder()
    {
        std::memset(&consumer, 0, sizeof consumer);
        std::memset(&timeBase, 0, sizeof timeBase);
        timeBase.perfFrequency = 1000;
        consumer.handler = take;
        consumer.context = this;
    }
    static int take(const DecoderPassing* passing, void* context)
    {
        Recorder* self = (Recorder*)context;
        self->seen.push_back({passing->transponder, passing->rawTimeMs});
        if (self->sleepMsPerPassing) Sleep(self->sleepMsPerPassing);
        return self->stopAfter == 0 || self->seen.size() < self->stopAfter;
    }
    void scan(const Bytes& bytes, const char* keyword = DECODER_KX2)
    {
        const DecoderRead read = {bytes.data(), (int32_t)bytes.size(), nowMs, 1000};
        scanDecoderInput(&read, keyword, &timeBase, &consumer);
    }
    std::vector<std::string> transponders() const { return transpondersOf(seen); }
};

Bytes frame(int transponder, int h, int m, int s, int count)
{
    return {0xFF, 0xFF, 0xFF, 0xF0, (uint8_t)(transponder >> 8), (uint8_t)transponder,
            (uint8_t)h, (uint8_t)m, (uint8_t)s, (uint8_t)(count >> 8), (uint8_t)count};
}

Bytes operator+(Bytes a, const Bytes& b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const int FULL_SECOND = 18661;  // the count at the start of a second

// ---- KX2 frames ----

TEST(DecoderScanner, ReferenceFrame)
{
    Recorder r;
    r.scan({0xFF, 0xFF, 0xFF, 0xF0, 0x04, 0xD2, 0x00, 0x01, 0x05, 0xA4, 0x73});
    ASSERT_EQ(1u, r.seen.size());
    EXPECT_EQ("001234", r.seen[0].transponder);
    EXPECT_EQ(65500, r.seen[0].rawTimeMs);
    EXPECT_EQ(0, r.consumer.tail.length);
}

TEST(DecoderScanner, SubSecondCounts)
{
    const struct {
        int count;
        int64_t ms;
    } cases[] = {{18661, 0}, {42098, 499}, {42099, 500}, {65535, 999}, {0, -398}};
    for (const auto& c : cases) {
        Recorder r;
        r.scan(frame(7, 0, 0, 10, c.count));
        // A count that ends in FF (65535) waits for what follows it: here
        // the line stays quiet.
        r.nowMs = 41;
        r.scan({});
        ASSERT_EQ(1u, r.seen.size()) << c.count;
        EXPECT_EQ(10000 + c.ms, r.seen[0].rawTimeMs) << "count " << c.count;
    }
}

TEST(DecoderScanner, HoursMinutesSecondsAndHighTransponders)
{
    Recorder r;
    r.scan(frame(65535, 2, 59, 59, FULL_SECOND));
    ASSERT_EQ(1u, r.seen.size());
    EXPECT_EQ("065535", r.seen[0].transponder);
    EXPECT_EQ(2 * 3600000 + 59 * 60000 + 59 * 1000, r.seen[0].rawTimeMs);
}

// One read each; the passings expected in order.
TEST(DecoderScanner, ReadsOfOneStream)
{
    const Bytes a = frame(101, 0, 1, 2, FULL_SECOND);
    const Bytes b = frame(202, 0, 1, 3, FULL_SECOND);
    const Bytes identifyReply = {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x12, 0x34};
    const Bytes clockEcho = {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00};
    const Bytes keepAliveEcho = {0xFF, 0xFF, 0xFF, 0xE0, 0x04};
    const struct {
        const char* what;
        std::vector<Bytes> reads;
        std::vector<std::string> passings;
    } cases[] = {
        {"two frames in one read", {a + b}, {"000101", "000202"}},
        {"junk before a frame", {Bytes{0x00, 0xFF, 0x13, 0xFF, 0xFF} + a}, {"000101"}},
        {"identify reply and clock echo in the stream", {identifyReply + a + clockEcho + b},
         {"000101", "000202"}},
        {"keep-alive bytes coming back", {keepAliveEcho + a + keepAliveEcho}, {"000101"}},
        {"a frame split 5 + 6 across reads",
         {Bytes(a.begin(), a.begin() + 5), Bytes(a.begin() + 5, a.end())}, {"000101"}},
        {"a frame split 10 + 1, then the next one whole",
         {Bytes(a.begin(), a.begin() + 10), Bytes(a.begin() + 10, a.end()) + b},
         {"000101", "000202"}},
        {"a frame in three pieces", {Bytes(a.begin(), a.begin() + 3),
                                     Bytes(a.begin() + 3, a.begin() + 4),
                                     Bytes(a.begin() + 4, a.end())}, {"000101"}},
        {"a frame after 255 junk bytes, split", {Bytes(250, 0x55) + Bytes(a.begin(), a.begin() + 5),
                                                Bytes(a.begin() + 5, a.end())}, {"000101"}},
        {"empty reads between the pieces",
         {Bytes(a.begin(), a.begin() + 6), Bytes{}, Bytes(a.begin() + 6, a.end())}, {"000101"}},
    };
    for (const auto& c : cases) {
        Recorder r;
        for (const Bytes& read : c.reads) r.scan(read);
        std::vector<std::string> got;
        for (const Seen& s : r.seen) got.push_back(s.transponder);
        EXPECT_EQ(c.passings, got) << c.what;
    }
}

TEST(DecoderScanner, TailNeverHoldsMoreThanAFrameLessOne)
{
    Recorder r;
    r.scan(Bytes(255, 0xFF));
    EXPECT_EQ(DECODER_TAIL_MAX, r.consumer.tail.length);
    EXPECT_TRUE(r.seen.empty());
}

TEST(DecoderScanner, DroppedTailGivesNoPassing)
{
    const Bytes a = frame(101, 0, 1, 2, FULL_SECOND);
    Recorder r;
    r.scan(Bytes(a.begin(), a.begin() + 5));
    dropDecoderTail(&r.consumer);
    r.scan(Bytes(a.begin() + 5, a.end()) + frame(303, 0, 2, 0, FULL_SECOND));
    ASSERT_EQ(1u, r.seen.size());
    EXPECT_EQ("000303", r.seen[0].transponder);
}

// A frame lasts about 11 ms on the wire: the bytes kept from a read whose
// continuation has not come after DECODER_TAIL_SILENCE_MS of empty reads
// belong to no frame, and must not spoil the frames and pairs that follow.
TEST(DecoderScanner, SilenceEndsAKeptTail)
{
    const Bytes a = frame(101, 0, 1, 2, FULL_SECOND);
    const Bytes b = frame(1234, 0, 1, 5, FULL_SECOND);
    const Bytes aStart(a.begin(), a.begin() + 5), aRest(a.begin() + 5, a.end());
    struct Read {
        int64_t atMs;
        Bytes bytes;
    };
    const struct {
        const char* what;
        const char* keyword;
        std::vector<Read> reads;
        std::vector<std::string> passings;
    } cases[] = {
        {"a frame start never finished, silence, then a frame", DECODER_KX2,
         {{0, aStart}, {10, {}}, {20, {}}, {30, {}}, {41, {}}, {500, b}}, {"001234"}},
        {"a stray KX1 byte, silence, then pairs", DECODER_KX1,
         {{0, {0x55}}, {10, {}}, {45, {}}, {1000, {0x04, 0xD2}}, {2000, {0x04, 0xD3}}},
         {"001234", "001235"}},
        {"the rest of a frame within the silence", DECODER_KX2,
         {{0, aStart}, {10, {}}, {20, {}}, {40, {}}, {40, aRest}}, {"000101"}},
        {"the rest of a frame in a late read: it waited in the queue", DECODER_KX2,
         {{0, aStart}, {400, aRest}}, {"000101"}},
        {"the rest of a KX1 pair after a short pause", DECODER_KX1,
         {{0, {0x04}}, {10, {}}, {30, {0xD2}}}, {"001234"}},
    };
    for (const auto& c : cases) {
        Recorder r;
        for (const Read& read : c.reads) {
            r.nowMs = read.atMs;
            r.scan(read.bytes, c.keyword);
        }
        EXPECT_EQ(c.passings, r.transponders()) << c.what;
    }
}

// A frame cut short on the line (bytes lost, a USB packet dropped) and the
// next rider's frame behind it: the scan goes on at the new header, so the
// cut frame gives nothing and the whole one its passing. Before, the cut
// frame took the new header's bytes as its last bytes (a passing at about
// 255 hours, or one whose sub-second count was the next header's FF bytes)
// and the next frame was lost. Cut at every byte, with the whole frame in
// the same read or in the next one, 20 ms later.
TEST(DecoderScanner, ACutFrameGivesWayToTheFrameThatFollowsIt)
{
    const Bytes b = frame(202, 0, 1, 3, FULL_SECOND);
    // A count of 0xFFxx: its high byte alone could pass for the next header's.
    for (const Bytes& a : {frame(101, 0, 1, 2, FULL_SECOND), frame(101, 0, 1, 2, 0xFF40)}) {
        for (int32_t cut = 1; cut < KX2_FRAME_LENGTH; ++cut) {
            SCOPED_TRACE("first " + std::to_string(cut) + " bytes of a frame, count " +
                         std::to_string(a[9] * 256 + a[10]));
            const Bytes start(a.begin(), a.begin() + cut);
            Recorder oneRead;
            oneRead.scan(start + b);
            EXPECT_EQ((std::vector<std::string>{"000202"}), oneRead.transponders());
            EXPECT_EQ(63000, oneRead.seen.empty() ? -1 : oneRead.seen[0].rawTimeMs);
            // The start came 20 ms before the whole frame, in a read of its own.
            Recorder twoReads;
            twoReads.scan(start);
            twoReads.nowMs = 20;
            twoReads.scan(b);
            EXPECT_EQ((std::vector<std::string>{"000202"}), twoReads.transponders());
            EXPECT_EQ(63000, twoReads.seen.empty() ? -1 : twoReads.seen[0].rawTimeMs);
            // The whole frame's own bytes may come in two reads as well.
            for (int32_t split = 1; split < KX2_FRAME_LENGTH; ++split) {
                Recorder threeReads;
                threeReads.scan(start);
                threeReads.nowMs = 20;
                threeReads.scan(Bytes(b.begin(), b.begin() + split));
                threeReads.nowMs = 30;
                threeReads.scan(Bytes(b.begin() + split, b.end()));
                EXPECT_EQ((std::vector<std::string>{"000202"}), threeReads.transponders())
                    << "the whole frame split after " << split << " bytes";
            }
        }
    }
}

// Any message the decoder sends begins with a header FF FF FF and its type:
// a frame that lost its last bytes and is followed by a clock reset echo,
// an identify reply, a keep-alive's bytes coming back or a message of a
// type this program does not know was cut as surely as one followed by a
// passing. Before, the cut frame took the header's FF bytes as its count
// and its rider was timed up to 999 ms late. Cut after every byte, the
// header in the same read or in the next one, with and without another
// rider's frame behind it, for the race's scan and the reconnection's.
TEST(DecoderScanner, ACutFrameEndsAtAHeaderOfAnyKind)
{
    const Bytes a = frame(101, 0, 1, 2, FULL_SECOND);
    const Bytes b = frame(202, 0, 1, 3, FULL_SECOND);
    const struct {
        const char* what;
        Bytes header;
    } kinds[] = {
        {"a clock reset echo", {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}},
        {"an identify reply", {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x12, 0x34}},
        {"a keep-alive coming back", {0xFF, 0xFF, 0xFF, 0xE0, 0x04}},
        {"a message of an unknown type", {0xFF, 0xFF, 0xFF, 0x33, 0x00, 0x00}},
    };
    for (const auto& kind : kinds) {
        for (int32_t cut = 1; cut < KX2_FRAME_LENGTH; ++cut) {
            SCOPED_TRACE(std::string(kind.what) + " after the first " + std::to_string(cut) +
                         " bytes of a frame");
            const Bytes start(a.begin(), a.begin() + cut);
            for (const bool followed : {false, true}) {
                const Bytes after = followed ? kind.header + b : kind.header;
                const std::vector<std::string> want =
                    followed ? std::vector<std::string>{"000202"} : std::vector<std::string>{};
                Recorder oneRead;
                oneRead.scan(start + after);
                oneRead.nowMs = 100;
                oneRead.scan({});
                EXPECT_EQ(want, oneRead.transponders()) << "one read";
                if (followed && !oneRead.seen.empty()) {
                    EXPECT_EQ(63000, oneRead.seen[0].rawTimeMs);
                }
                Recorder twoReads;
                twoReads.scan(start);
                twoReads.nowMs = 20;
                twoReads.scan(after);
                twoReads.nowMs = 100;
                twoReads.scan({});
                EXPECT_EQ(want, twoReads.transponders()) << "the header in the next read";
                // The reconnection's identify wait, which reads every millisecond.
                Recorder wait;
                DecoderTail kept;
                std::memset(&kept, 0, sizeof kept);
                int32_t serial = 0;
                scanIdentifyInput(&kept, start.data(), (int32_t)start.size(), &serial,
                                  Recorder::take, &wait);
                scanIdentifyInput(&kept, after.data(), (int32_t)after.size(), &serial,
                                  Recorder::take, &wait);
                EXPECT_EQ(want, wait.transponders()) << "the reconnection's wait";
            }
        }
    }
}

// Valid frames back to back, among them counts whose bytes are FF: a whole
// frame never holds a header at its bytes 8 to 10 when a whole frame follows
// it, so every one is a passing with its own time. A frame whose last bytes
// could begin the next header is handed over once the bytes after it tell,
// or once the line has been silent for the tail rule's time: never dropped,
// never later than that.
TEST(DecoderScanner, ValidFramesBackToBackWithCountBytesOfFF)
{
    const struct {
        int transponder, count;
        int64_t ms;  // the sub-second part of the count
    } frames[] = {
        {101, 0x48E5, 0},   {102, 0x48FF, 0},   {103, 0xFFFF, 999}, {104, 0xFF10, 994},
        {65535, 0xFFFF, 999}, {105, 0x49FF, 6}, {106, 0xFFFF, 999},
    };
    Bytes row;
    std::vector<std::string> all;
    std::vector<int64_t> times;
    for (const auto& f : frames) {
        row = row + frame(f.transponder, 0, 2, 7, f.count);
        char text[8];
        std::snprintf(text, sizeof text, "%06d", f.transponder);
        all.push_back(text);
        times.push_back(127000 + f.ms);
    }
    const Bytes keepAliveEcho = {0xFF, 0xFF, 0xFF, 0xE0, 0x04};
    const Bytes noise = {0xFF};
    // The row cut in two reads 10 ms apart at every byte; then silence.
    for (size_t cut = 0; cut < row.size(); ++cut) {
        SCOPED_TRACE("row cut after " + std::to_string(cut) + " bytes");
        Recorder r;
        r.scan(Bytes(row.begin(), row.begin() + cut));
        r.nowMs = 10;
        r.scan(Bytes(row.begin() + cut, row.end()));
        // All but the last, which ends in FF FF: the next header may follow.
        EXPECT_EQ(std::vector<std::string>(all.begin(), all.end() - 1), r.transponders());
        r.nowMs = 50;
        r.scan({});
        EXPECT_EQ(all.size() - 1, r.seen.size()) << "handed over before the tail rule's time";
        r.nowMs = 51;
        r.scan({});
        EXPECT_EQ(all, r.transponders());
        for (size_t k = 0; k < r.seen.size() && k < times.size(); ++k)
            EXPECT_EQ(times[k], r.seen[k].rawTimeMs) << all[k];
        EXPECT_EQ(0, r.consumer.tail.length);
    }
    // Whatever follows the row settles its last frame at once: another
    // frame, the bytes a keep-alive brings back, a lone FF then a frame.
    const Bytes next = frame(107, 0, 2, 8, FULL_SECOND);
    for (const Bytes& after : {next, keepAliveEcho, noise + next, Bytes{0x00}}) {
        SCOPED_TRACE("followed by " + std::to_string(after.size()) + " bytes");
        Recorder r;
        r.scan(row);
        r.nowMs = 10;
        r.scan(after);
        const std::vector<std::string> got = r.transponders();
        ASSERT_LE(all.size(), got.size());
        EXPECT_EQ(all, std::vector<std::string>(got.begin(), got.begin() + all.size()));
        EXPECT_EQ(after == Bytes{0x00} || after == keepAliveEcho ? all.size() : all.size() + 1,
                  r.seen.size());
    }
}

TEST(DecoderScanner, MinutesOrSecondsAbove59AreNoPassing)
{
    const struct {
        const char* what;
        Bytes read;
        std::vector<std::string> passings;
    } cases[] = {
        {"minutes 60", frame(101, 0, 60, 0, FULL_SECOND), {}},
        {"seconds 60", frame(101, 0, 0, 60, FULL_SECOND), {}},
        {"minutes 255, seconds 255", frame(101, 0, 255, 255, FULL_SECOND), {}},
        {"59:59 is a time", frame(101, 0, 59, 59, FULL_SECOND), {"000101"}},
        {"a damaged frame, then a good one",
         frame(101, 0, 1, 99, FULL_SECOND) + frame(202, 0, 1, 3, FULL_SECOND), {"000202"}},
    };
    for (const auto& c : cases) {
        Recorder r;
        r.scan(c.read);
        EXPECT_EQ(c.passings, r.transponders()) << c.what;
    }
}

// A race reads the decoder on its clock reset: a passing can lie only a few
// seconds ahead of the time since the reset, and a little more as the two
// clocks drift apart (100 ppm: 8.64 s in a day). A corrupted hours byte puts
// it hours ahead: it must never become a rider's last passing.
TEST(DecoderScanner, APassingAheadOfTheClockResetHasNotHappened)
{
    const int64_t DAY = 24 * 3600000LL;
    const int COUNT_4_MS = FULL_SECOND + 188;  // 4 ms past the second
    const struct {
        const char* what;
        int32_t synced, scanMode;
        int64_t sinceResetMs;
        Bytes read;
        std::vector<std::string> passings;
    } cases[] = {
        {"on time", 1, 0, 30000, frame(101, 0, 0, 30, FULL_SECOND), {"000101"}},
        {"5 s ahead: the clocks' margin", 1, 0, 30000, frame(101, 0, 0, 35, FULL_SECOND),
         {"000101"}},
        {"5.003 s ahead after 30 s", 1, 0, 30000, frame(101, 0, 0, 35, FULL_SECOND + 141),
         {"000101"}},
        {"5.004 s ahead after 30 s", 1, 0, 30000, frame(101, 0, 0, 35, COUNT_4_MS), {}},
        {"hours byte 1", 1, 0, 30000, frame(101, 1, 0, 30, FULL_SECOND), {}},
        {"hours byte 255, then a good frame", 1, 0, 30000,
         frame(101, 255, 0, 30, FULL_SECOND) + frame(202, 0, 0, 29, FULL_SECOND), {"000202"}},
        {"the transponder test times passings itself", 1, 1, 30000,
         frame(101, 1, 0, 30, FULL_SECOND), {"000101"}},
        {"no clock reset for this heat", 0, 0, 30000, frame(101, 1, 0, 30, FULL_SECOND),
         {"000101"}},
        {"a day in, 8.64 s ahead: 100 ppm", 1, 0, DAY, frame(101, 24, 0, 8, FULL_SECOND + 30000),
         {"000101"}},
        {"a day in, 13.64 s ahead", 1, 0, DAY, frame(101, 24, 0, 13, FULL_SECOND + 30000),
         {"000101"}},
        {"a day in, 13.65 s ahead", 1, 0, DAY, frame(101, 24, 0, 13, FULL_SECOND + 30469), {}},
        {"a day in, an hour ahead", 1, 0, DAY, frame(101, 25, 0, 0, FULL_SECOND), {}},
        {"twelve hours in, a minute ahead", 1, 0, DAY / 2, frame(101, 12, 1, 0, FULL_SECOND),
         {}},
    };
    for (const auto& c : cases) {
        Recorder r;
        r.timeBase.decoderSynced = c.synced;
        r.timeBase.scanMode = c.scanMode;
        r.timeBase.perfReference = 1000;  // the reset, a second into the fake clock
        r.nowMs = 1000 + c.sinceResetMs;
        r.scan(c.read);
        EXPECT_EQ(c.passings, r.transponders()) << c.what;
    }
}

// The first-bike start stops the scan: what is left of that read never comes back.
TEST(DecoderScanner, StoppedScanDropsTheRestOfTheRead)
{
    const Bytes a = frame(101, 0, 1, 2, FULL_SECOND);
    const Bytes b = frame(202, 0, 1, 3, FULL_SECOND);
    Recorder r;
    r.stopAfter = 1;
    r.scan(a + b + Bytes(b.begin(), b.begin() + 4));
    ASSERT_EQ(1u, r.seen.size());
    EXPECT_EQ(0, r.consumer.tail.length);
    r.stopAfter = 0;
    r.scan(Bytes(b.begin() + 4, b.end()));
    EXPECT_EQ(1u, r.seen.size());
}

TEST(DecoderScanner, UnknownKeywordThrowsEverythingAway)
{
    const Bytes a = frame(101, 0, 1, 2, FULL_SECOND);
    for (const char* keyword : {"", "kestruneKX2", "KestruneKX2 ", "Kestrune KX1"}) {
        Recorder r;
        r.scan(Bytes(a.begin(), a.begin() + 5));
        r.scan(a, keyword);
        EXPECT_TRUE(r.seen.empty()) << keyword;
        EXPECT_EQ(0, r.consumer.tail.length) << keyword;
    }
}

TEST(DecoderScanner, ConsumerWithoutHandlerKeepsItsTailOnly)
{
    const Bytes a = frame(101, 0, 1, 2, FULL_SECOND);
    Recorder r;
    r.consumer.handler = nullptr;
    r.scan(a + Bytes(a.begin(), a.begin() + 3));
    EXPECT_TRUE(r.seen.empty());
    EXPECT_EQ(3, r.consumer.tail.length);
}

// ---- KX1 pairs ----

TEST(DecoderScanner, Kx1PairsAndAnOddByteCompletedByTheNextRead)
{
    Recorder r;
    r.scan({0x04, 0xD2, 0x00, 0x07, 0xFF}, DECODER_KX1);
    r.scan({0xFF, 0x00}, DECODER_KX1);
    r.scan({0x01}, DECODER_KX1);
    // The pairs behind FF bytes wait until the line tells whether those were
    // noise: here it falls quiet.
    r.nowMs = 50;
    r.scan({}, DECODER_KX1);
    std::vector<std::string> got;
    for (const Seen& s : r.seen) got.push_back(s.transponder);
    EXPECT_EQ((std::vector<std::string>{"001234", "000007", "065535", "000001"}), got);
    EXPECT_EQ(0, r.consumer.tail.length);
}

TEST(DecoderScanner, Kx1PassingsAreTimedFromTheReference)
{
    Recorder r;
    const uint8_t pair[] = {0x00, 0x05};
    DecoderRead read = {pair, 2, 0, 0};
    stampDecoderRead(&read);
    r.timeBase.perfFrequency = read.frequency;
    r.timeBase.perfReference = read.counter - 2 * read.frequency;  // two seconds before the read
    scanDecoderInput(&read, DECODER_KX1, &r.timeBase, &r.consumer);
    ASSERT_EQ(1u, r.seen.size());
    EXPECT_EQ(2000, r.seen[0].rawTimeMs);
}

// A bunch crossing together comes in one read: each rider's passing is
// painted on the board before the next pair is decoded, and none of those
// repaints may be added to the times of the riders behind.
TEST(DecoderScanner, Kx1PairsOfOneReadAllTakeTheReadsTime)
{
    Recorder r;
    r.nowMs = 61250;
    r.sleepMsPerPassing = 30;
    r.scan({0x00, 0x01, 0x00, 0x02, 0x00, 0x03, 0x00}, DECODER_KX1);
    r.sleepMsPerPassing = 0;
    r.nowMs = 61290;
    r.scan({0x04}, DECODER_KX1);  // the second half of a pair: the time of its read
    ASSERT_EQ(4u, r.seen.size());
    for (int i = 0; i < 3; ++i) EXPECT_EQ(61250, r.seen[i].rawTimeMs) << "pair " << i;
    EXPECT_EQ("000004", r.seen[3].transponder);
    EXPECT_EQ(61290, r.seen[3].rawTimeMs);
}

// ---- KX1 pairs on a noisy line ----

// The line as the program reads it: each byte at the moment its stop bit
// ends (10 bits at 9600 baud: 1042 us a byte); a read every 10 ms tick
// takes what reached the host before it. Bytes reach the host as they come
// through a serial port of the computer's own, and through a USB adapter in
// the chunk its latency timer hands over every 16 ms.
const int64_t BYTE_US = 1042;
const int64_t TICK_US = 10000;
const int64_t USB_LATENCY_US = 16000;

struct LineByte {
    int64_t atUs;
    uint8_t value;
    bool highByte;  // the first of a pair
};

struct Line {
    std::vector<LineByte> bytes;
    Line& pair(int64_t atUs, int transponder)
    {
        bytes.push_back({atUs, (uint8_t)(transponder >> 8), true});
        bytes.push_back({atUs + BYTE_US, (uint8_t)transponder, false});
        return *this;
    }
    // A spike on the idle line: never within a pair's bytes.
    Line& noise(int64_t atUs)
    {
        for (const LineByte& b : bytes)
            if (b.highByte && atUs > b.atUs - BYTE_US && atUs < b.atUs + 2 * BYTE_US) return *this;
        bytes.push_back({atUs, 0xFF, false});
        return *this;
    }
};

// How the bytes reach the program: readPhaseUs, the first tick's moment;
// usbPhaseUs, the first chunk's (-1: no adapter).
struct Reading {
    int64_t readPhaseUs;
    int64_t usbPhaseUs;
};

int64_t reachesHost(const LineByte& b, const Reading& how)
{
    if (how.usbPhaseUs < 0) return b.atUs;
    const int64_t since = b.atUs - how.usbPhaseUs;
    return how.usbPhaseUs + (since <= 0 ? 0 : (since + USB_LATENCY_US - 1) / USB_LATENCY_US) *
                                USB_LATENCY_US;
}

// The passings the KX1 scan gives for the line, read at every tick until
// 200 ms after its last byte, with their times in ms; pairsCut counts the
// pairs cut by a read (its first byte read, its second not yet).
std::vector<Seen> readLine(Line line, const Reading& how, int* pairsCut = nullptr)
{
    std::stable_sort(line.bytes.begin(), line.bytes.end(),
                     [](const LineByte& a, const LineByte& b) { return a.atUs < b.atUs; });
    Recorder r;
    r.timeBase.perfFrequency = 1000000;  // a microsecond clock
    const int64_t end = line.bytes.empty() ? 0 : line.bytes.back().atUs + 200000;
    size_t next = 0;
    for (int64_t t = how.readPhaseUs; t < end; t += TICK_US) {
        Bytes got;
        while (next < line.bytes.size() && reachesHost(line.bytes[next], how) <= t)
            got.push_back(line.bytes[next++].value);
        if (pairsCut && next > 0 && line.bytes[next - 1].highByte) ++*pairsCut;
        const DecoderRead read = {got.data(), (int32_t)got.size(), t, 1000000};
        scanDecoderInput(&read, DECODER_KX1, &r.timeBase, &r.consumer);
    }
    return r.seen;
}

// The moment (ms) of the read that brings the byte at atUs.
int64_t readTimeMs(int64_t atUs, const Reading& how)
{
    const int64_t host = reachesHost({atUs, 0, false}, how);
    const int64_t ticks =
        host <= how.readPhaseUs ? 0 : (host - how.readPhaseUs + TICK_US - 1) / TICK_US;
    return (how.readPhaseUs + ticks * TICK_US) / 1000;
}

// Every way of reading: ticks at every half millisecond of their period,
// at once and through an adapter whose chunks come at every millisecond of
// theirs.
std::vector<Reading> everyReading()
{
    std::vector<Reading> ways;
    for (int64_t read = 0; read < TICK_US; read += 500) {
        ways.push_back({read, -1});
        for (int64_t usb = 0; usb < USB_LATENCY_US; usb += 1000) ways.push_back({read, usb});
    }
    return ways;
}

std::string readingText(const Reading& how)
{
    return "reads at " + std::to_string(how.readPhaseUs) + " us" +
           (how.usbPhaseUs < 0 ? std::string(", at once")
                               : ", USB chunks at " + std::to_string(how.usbPhaseUs) + " us");
}

const int64_t T0 = 100000;  // the first pair, 100 ms into the line
const int ALPHA = 0x04D2, BRAVO = 0x04D3;

// A noise spike (a lone FF) before a pair, at every distance, in the same
// read as the pair or in a read before it, however the reads fall, and the
// pair itself cut by a read: the passing counts, timed at the read of its
// second byte, and the next rider's a second later too. Before, a spike
// read on its own became the high byte of the pair after it (a number
// FFxx for no rider, the real low byte thrown away).
TEST(DecoderScanner, Kx1NoiseBeforeAPairCostsNoPassing)
{
    const int64_t distancesUs[] = {BYTE_US, 2000, 5000, 9000, 10000, 15000, 20000, 25000,
                                   35000, 45000, 60000};
    int pairsCut = 0;
    for (const int64_t d : distancesUs) {
        for (const Reading& how : everyReading()) {
            SCOPED_TRACE("FF " + std::to_string(d) + " us before the pair, " + readingText(how));
            Line line;
            line.noise(T0 - d).pair(T0, ALPHA).pair(T0 + 1000000, BRAVO);
            const std::vector<Seen> seen = readLine(line, how, &pairsCut);
            ASSERT_EQ((std::vector<std::string>{"001234", "001235"}), transpondersOf(seen));
            EXPECT_EQ(readTimeMs(T0 + BYTE_US, how), seen[0].rawTimeMs);
            EXPECT_EQ(readTimeMs(T0 + 1000000 + BYTE_US, how), seen[1].rawTimeMs);
        }
    }
    EXPECT_GT(pairsCut, 0) << "some reads cut a pair";
}

// Noise around passings as a race brings it: a spike just after a rider's
// pair and the next rider's pair 20 ms after the first; steady noise, a
// lone FF every 10 ms (and every 9.7 ms, so that the spikes fall at every
// moment of the ticks) for 5 s while the riders pass. Every passing counts
// once, at its time, and the noise makes none.
TEST(DecoderScanner, Kx1PassingsInTheNoise)
{
    for (const Reading& how : everyReading()) {
        SCOPED_TRACE(readingText(how));
        Line close;
        close.pair(T0, ALPHA).noise(T0 + 5000).pair(T0 + 20000, BRAVO);
        const std::vector<Seen> seen = readLine(close, how);
        EXPECT_EQ((std::vector<std::string>{"001234", "001235"}), transpondersOf(seen))
            << "a spike 5 ms after a pair, the next pair 20 ms after the first";
        for (const int64_t every : {10000, 9700}) {
            Line noisy;
            std::vector<std::string> want;
            for (int k = 0; k < 12; ++k) {
                noisy.pair(T0 + 3000 + k * 410000, k % 2 ? BRAVO : ALPHA);
                want.push_back(k % 2 ? "001235" : "001234");
            }
            for (int64_t t = T0; t < T0 + 5000000; t += every) noisy.noise(t);
            const std::vector<Seen> got = readLine(noisy, how);
            EXPECT_EQ(want, transpondersOf(got)) << "a FF every " << every << " us";
            for (size_t k = 0; k < got.size() && k < want.size(); ++k)
                EXPECT_EQ(readTimeMs(T0 + 3000 + k * 410000 + BYTE_US, how), got[k].rawTimeMs);
        }
    }
}

// Numbers with a byte FF are pairs too, read whole or cut by a read at any
// moment; and a spike before a number FFxx is told from its high byte.
TEST(DecoderScanner, Kx1NumbersWithFFBytes)
{
    const struct {
        const char* what;
        int transponder;
        int64_t noiseBeforeUs;  // 0: none
        const char* passing;
    } cases[] = {
        {"FFD2", 0xFFD2, 0, "065490"},   {"12FF", 0x12FF, 0, "004863"},
        {"FFFF", 0xFFFF, 0, "065535"},   {"FF00", 0xFF00, 0, "065280"},
        {"FFD2, a spike 2 ms before", 0xFFD2, 2000, "065490"},
        {"FFD2, a spike 5 ms before", 0xFFD2, 5000, "065490"},
        {"FFD2, a spike 15 ms before", 0xFFD2, 15000, "065490"},
        {"FFD2, a spike 35 ms before", 0xFFD2, 35000, "065490"},
        {"FFD2, a spike 60 ms before", 0xFFD2, 60000, "065490"},
    };
    for (const auto& c : cases) {
        for (const Reading& how : everyReading()) {
            SCOPED_TRACE(std::string(c.what) + ", " + readingText(how));
            Line line;
            if (c.noiseBeforeUs) line.noise(T0 - c.noiseBeforeUs);
            line.pair(T0, c.transponder).pair(T0 + 1000000, ALPHA);
            const std::vector<Seen> seen = readLine(line, how);
            ASSERT_EQ((std::vector<std::string>{c.passing, "001234"}), transpondersOf(seen));
            EXPECT_EQ(readTimeMs(T0 + BYTE_US, how), seen[0].rawTimeMs);
        }
    }
}

// Reads that tell a number with an FF byte from a spike beside it: a pair's
// two bytes come in one read far more often than cut apart by one. Reads
// 10 ms apart (or after a held thread, with no empty read between), then
// the line falls quiet.
TEST(DecoderScanner, Kx1ReadsTellAnFFNumberFromASpike)
{
    const struct {
        const char* what;
        std::vector<Bytes> reads;
        std::vector<std::string> passings;
    } cases[] = {
        {"FF24 alone, then a pair and a spike", {{0xFF, 0x24}, {0x98, 0xDC, 0xFF}},
         {"065316", "039132"}},
        {"FF24, then a spike in the next read", {{0xFF, 0x24}, {0xFF}}, {"065316"}},
        {"a spike, then 12FF in the next read", {{0xFF}, {0x12, 0xFF}}, {"004863"}},
        {"a spike, 12FF, another spike, in the next read", {{0xFF}, {0x12, 0xFF, 0xFF}},
         {"004863"}},
        // A thread held up finds passings queued, on a line with no noise.
        {"a pair, then FF12 and FF34, in one read", {{0x04, 0xD2, 0xFF, 0x12, 0xFF, 0x34}},
         {"001234", "065298", "065332"}},
        {"FF12, then FF34 and 5678, in one read", {{0xFF, 0x12, 0xFF, 0x34, 0x56, 0x78}},
         {"065298", "065332", "022136"}},
        // Held up, the thread finds a bunch in the queue, cut by its reads:
        // only the end of the run of bytes says what the FF was.
        {"FFE2 heading a bunch read in pieces",
         {{0xFF, 0xE2, 0xED, 0xC1, 0xD8, 0x75}, {0x67, 0xEE, 0x6B, 0xD8, 0x2C}, {0xAB}},
         {"065506", "060865", "055413", "026606", "027608", "011435"}},
        {"a spike heading a bunch read in pieces",
         {{0xFF, 0xE2, 0xED, 0xC1, 0xD8}, {0x67, 0xEE, 0x6B, 0xD8, 0x2C}, {0xAB}},
         {"058093", "049624", "026606", "027608", "011435"}},
    };
    for (const auto& c : cases) {
        Recorder r;
        for (const Bytes& read : c.reads) {
            r.scan(read, DECODER_KX1);
            r.nowMs += 10;
        }
        r.nowMs += 41;
        r.scan({}, DECODER_KX1);
        EXPECT_EQ(c.passings, r.transponders()) << c.what;
    }
}

// Lines drawn at random from a fixed seed: passings alone or in a bunch a
// few ms apart, spikes from every 1 ms to every 240 ms or none, read at
// once or through an adapter, by ticks that come late or early and a
// thread held up to 300 ms now and then (a read then takes a queue of
// passings and spikes). Every passing counts once, in order, timed at the
// read of its second byte; a number with an FF byte counts too on a line
// with no noise. What the noise may add is a number 065535, when exactly
// two spikes come together (it cannot be told from that number's pair).
TEST(DecoderScanner, Kx1RandomLines)
{
    uint32_t seed = 12345;
    auto draw = [&](uint32_t n) {
        seed = seed * 1103515245u + 12345u;
        return (int64_t)((seed >> 8) % n);
    };
    // A number with no FF byte, or one with one.
    auto number = [&](bool withFF) {
        if (withFF) return draw(2) ? 0xFF00 | (int)draw(255) : ((int)draw(255) << 8) | 0xFF;
        return (int)(draw(255) << 8 | draw(255));
    };
    for (int trial = 0; trial < 3000; ++trial) {
        const bool noisy = trial % 3 != 0;
        const bool bunch = draw(3) == 0;
        Line line;
        std::vector<std::string> want;
        int64_t t = 50000;
        for (int k = 0; k < 8; ++k) {
            t += bunch ? 2100 + draw(40000) : 30000 + draw(300000);
            const int transponder = number(!noisy && k == trial % 8);
            line.pair(t, transponder);
            char text[8];
            std::snprintf(text, sizeof text, "%06d", transponder);
            want.push_back(text);
        }
        const int64_t spacing[] = {1000, 9000, 5000, 40000};
        const int64_t spread[] = {3000, 3000, 60000, 200000};
        const int kind = (int)draw(4);
        for (int64_t u = 0; noisy && u < t + 100000;) {
            u += spacing[kind] + draw((uint32_t)spread[kind]);
            line.noise(u);
        }
        std::stable_sort(line.bytes.begin(), line.bytes.end(),
                         [](const LineByte& a, const LineByte& b) { return a.atUs < b.atUs; });
        const Reading how = {0, draw(2) ? draw(16000) : -1};
        Recorder r;
        r.timeBase.perfFrequency = 1000000;
        std::vector<int64_t> readOf(line.bytes.size());
        size_t next = 0;
        int64_t tick = draw(10000);
        const int64_t end = line.bytes.back().atUs + 300000;
        while (tick < end || next < line.bytes.size()) {
            Bytes got;
            for (; next < line.bytes.size() && reachesHost(line.bytes[next], how) <= tick; ++next) {
                got.push_back(line.bytes[next].value);
                readOf[next] = tick;
            }
            const DecoderRead read = {got.data(), (int32_t)got.size(), tick, 1000000};
            scanDecoderInput(&read, DECODER_KX1, &r.timeBase, &r.consumer);
            const int64_t late = draw(100);
            tick += late < 2    ? 100000 + draw(200000)  // a held thread
                    : late < 10 ? 1000 + draw(9000)
                                : 10000 + draw(6000);
        }
        for (const int64_t quiet : {50000, 100000}) {
            const DecoderRead read = {nullptr, 0, tick + quiet, 1000000};
            scanDecoderInput(&read, DECODER_KX1, &r.timeBase, &r.consumer);
        }
        std::vector<int64_t> wantTimes;
        for (size_t i = 1; i < line.bytes.size(); ++i)
            if (line.bytes[i - 1].highByte) wantTimes.push_back(readOf[i] / 1000);
        std::vector<std::string> got;
        std::vector<int64_t> gotTimes;
        for (const Seen& s : r.seen) {
            if (noisy && s.transponder == "065535") continue;
            got.push_back(s.transponder);
            gotTimes.push_back(s.rawTimeMs);
        }
        SCOPED_TRACE("line " + std::to_string(trial) +
                     (noisy ? ", spikes of kind " + std::to_string(kind) : "") +
                     (bunch ? ", a bunch" : "") + ", " + readingText(how));
        ASSERT_EQ(want, got);
        ASSERT_EQ(wantTimes, gotTimes);
    }
}

// ---- identify and clock reset exchanges ----

struct IdentifyCase {
    const char* what;
    Bytes read;
    int replied;
    int32_t serial;
};

DecoderTail emptyTail()
{
    DecoderTail kept;
    std::memset(&kept, 0, sizeof kept);
    return kept;
}

TEST(DecoderScanner, IdentifyReplies)
{
    const IdentifyCase cases[] = {
        {"reply", {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x12, 0x34}, 1, 0x1234},
        {"reply after junk", {0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x02, 0x01}, 1, 513},
        {"a later reply overrides", {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x00, 0x01,
                                     0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x00, 0x02}, 1, 2},
        {"fifth byte not 0x02", {0xFF, 0xFF, 0xFF, 0x01, 0x03, 0x12, 0x34}, 0, -1},
        {"reply cut short", {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x12}, 0, -1},
        {"clock echo is no reply", {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00}, 0, -1},
    };
    for (const IdentifyCase& c : cases) {
        int32_t serial = -1;
        DecoderTail kept = emptyTail();
        EXPECT_EQ(c.replied, scanIdentifyInput(&kept, c.read.data(), (int32_t)c.read.size(),
                                               &serial, nullptr, nullptr))
            << c.what;
        EXPECT_EQ(c.serial, serial) << c.what;
    }
}

// The waits read about every millisecond and a reply takes about 7 ms on the
// wire: cut anywhere across two reads of one wait, it is still the reply.
TEST(DecoderScanner, RepliesCutAcrossTwoReadsOfAWait)
{
    const Bytes reply = {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x12, 0x34};
    const Bytes echo = {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00};
    for (int32_t cut = 1; cut < KX2_REPLY_LENGTH; ++cut) {
        SCOPED_TRACE(cut);
        const int32_t rest = KX2_REPLY_LENGTH - cut;
        DecoderTail kept = emptyTail();
        int32_t serial = -1;
        EXPECT_EQ(0, scanIdentifyInput(&kept, reply.data(), cut, &serial, nullptr, nullptr));
        EXPECT_EQ(0, scanIdentifyInput(&kept, nullptr, 0, &serial, nullptr, nullptr));
        EXPECT_EQ(1, scanIdentifyInput(&kept, reply.data() + cut, rest, &serial, nullptr, nullptr));
        EXPECT_EQ(0x1234, serial);
        DecoderTail keptEcho = emptyTail();
        EXPECT_EQ(0, scanClockResetInput(&keptEcho, echo.data(), cut));
        EXPECT_EQ(1, scanClockResetInput(&keptEcho, echo.data() + cut, rest));
    }
}

// During a reconnection the wait also takes whole passing frames.
TEST(DecoderScanner, IdentifyWaitHandsOverWholeFrames)
{
    Recorder r;
    const Bytes reply = {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x00, 0x09};
    const Bytes read = frame(101, 0, 0, 1, FULL_SECOND) + reply + frame(202, 0, 0, 2, FULL_SECOND);
    int32_t serial = 0;
    DecoderTail kept = emptyTail();
    EXPECT_EQ(1, scanIdentifyInput(&kept, read.data(), (int32_t)read.size(), &serial,
                                   Recorder::take, &r));
    EXPECT_EQ(9, serial);
    ASSERT_EQ(2u, r.seen.size());
    EXPECT_EQ("000101", r.seen[0].transponder);
    EXPECT_EQ(2000, r.seen[1].rawTimeMs);

    // A frame cut at the end of a read waits for the wait's next read.
    const Bytes whole = reply + frame(303, 0, 0, 3, FULL_SECOND);
    Recorder cutFrame;
    kept = emptyTail();
    EXPECT_EQ(1, scanIdentifyInput(&kept, whole.data(), (int32_t)whole.size() - 4, &serial,
                                   Recorder::take, &cutFrame));
    EXPECT_TRUE(cutFrame.seen.empty());
    EXPECT_EQ(0, scanIdentifyInput(&kept, whole.data() + whole.size() - 4, 4, &serial,
                                   Recorder::take, &cutFrame));
    EXPECT_EQ((std::vector<std::string>{"000303"}), cutFrame.transponders());
}

// The reconnection wait passes over damaged frames as the race's scan does.
TEST(DecoderScanner, IdentifyWaitPassesOverDamagedFrames)
{
    const Bytes reply = {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x00, 0x09};
    const Bytes a = frame(101, 0, 0, 1, FULL_SECOND);
    const Bytes read = Bytes(a.begin(), a.begin() + 6) + frame(202, 0, 0, 2, FULL_SECOND) + reply +
                       frame(303, 0, 60, 0, FULL_SECOND) + frame(404, 0, 0, 4, FULL_SECOND);
    Recorder r;
    int32_t serial = 0;
    DecoderTail kept = emptyTail();
    EXPECT_EQ(1, scanIdentifyInput(&kept, read.data(), (int32_t)read.size(), &serial,
                                   Recorder::take, &r));
    EXPECT_EQ((std::vector<std::string>{"000202", "000404"}), r.transponders());
}

// A reply that lost its last bytes on the line, followed by a rider's frame
// or by the decoder's next reply: what follows it keeps its first bytes,
// and a cut reply that still holds its fifth byte says the decoder
// answered. Before, the cut reply took seven bytes whatever they were: the
// frame behind it was lost, or the next reply read with half of it as
// serial number 65535. Cut after every byte, what follows in the same read
// or in the next one; a whole reply whose serial number holds FF bytes,
// followed by a frame, is still a reply.
TEST(DecoderScanner, ACutReplyGivesWayToTheMessageAfterIt)
{
    const Bytes reply = {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x12, 0x34};
    const Bytes next = {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x56, 0x78};
    const Bytes b = frame(202, 0, 1, 3, FULL_SECOND);
    for (int32_t cut = 1; cut < KX2_REPLY_LENGTH; ++cut) {
        const Bytes start(reply.begin(), reply.begin() + cut);
        for (const bool sameRead : {true, false}) {
            SCOPED_TRACE("the first " + std::to_string(cut) + " bytes of a reply, " +
                         (sameRead ? "in the same read" : "then a read"));
            Recorder frameAfter;
            DecoderTail kept = emptyTail();
            int32_t serial = -1;
            const Bytes all = start + b;
            const int32_t first = sameRead ? (int32_t)all.size() : cut;
            int replied = scanIdentifyInput(&kept, all.data(), first, &serial, Recorder::take,
                                            &frameAfter);
            replied |= scanIdentifyInput(&kept, all.data() + first, (int32_t)all.size() - first,
                                         &serial, Recorder::take, &frameAfter);
            EXPECT_EQ(cut > 4 ? 1 : 0, replied) << "a frame after it";
            EXPECT_EQ((std::vector<std::string>{"000202"}), frameAfter.transponders());

            kept = emptyTail();
            serial = -1;
            const Bytes both = start + next;
            const int32_t firstOfBoth = sameRead ? (int32_t)both.size() : cut;
            replied = scanIdentifyInput(&kept, both.data(), firstOfBoth, &serial, nullptr, nullptr);
            replied |= scanIdentifyInput(&kept, both.data() + firstOfBoth,
                                         (int32_t)both.size() - firstOfBoth, &serial, nullptr,
                                         nullptr);
            EXPECT_EQ(1, replied) << "the next reply after it";
            EXPECT_EQ(0x5678, serial);
        }
    }
    for (const int serialNumber : {0xFFFF, 0x12FF, 0xFF12}) {
        SCOPED_TRACE("serial number " + std::to_string(serialNumber));
        const Bytes whole = {0xFF, 0xFF, 0xFF, 0x01, 0x02, (uint8_t)(serialNumber >> 8),
                             (uint8_t)serialNumber};
        Recorder r;
        DecoderTail kept = emptyTail();
        int32_t serial = -1;
        const Bytes read = whole + b;
        EXPECT_EQ(1, scanIdentifyInput(&kept, read.data(), (int32_t)read.size(), &serial,
                                       Recorder::take, &r));
        EXPECT_EQ(serialNumber, serial);
        EXPECT_EQ((std::vector<std::string>{"000202"}), r.transponders());
    }
}

// The start of an answer still on its way when a wait's window ends.
TEST(DecoderScanner, AnswersBegun)
{
    const struct {
        Bytes kept;
        int identify, echo;
    } cases[] = {
        {{}, 0, 0},
        {{0xFF}, 1, 1},
        {{0x12, 0xFF, 0xFF}, 1, 1},
        {{0xFF, 0xFF, 0xFF, 0x01}, 1, 0},
        {{0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x12}, 1, 0},
        {{0xFF, 0xFF, 0xFF, 0x02, 0x00}, 0, 1},
        {{0xFF, 0xFF, 0xFF, 0x02, 0x01}, 0, 0},
        {{0xFF, 0xFF, 0xFF, 0xF0, 0x00}, 0, 0},  // a frame, not an answer
        {{0x55}, 0, 0},
    };
    for (const auto& c : cases) {
        DecoderTail kept = emptyTail();
        std::memcpy(kept.bytes, c.kept.data(), c.kept.size());
        kept.length = (int32_t)c.kept.size();
        EXPECT_EQ(c.identify, identifyReplyBegun(&kept)) << c.kept.size();
        EXPECT_EQ(c.echo, clockResetEchoBegun(&kept)) << c.kept.size();
    }
}

TEST(DecoderScanner, ClockResetEcho)
{
    const Bytes echo = {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00};
    const struct {
        const char* what;
        Bytes read;
        int echoed;
    } cases[] = {
        {"echo", echo, 1},
        {"echo behind a passing frame", frame(5, 0, 0, 0, FULL_SECOND) + echo, 1},
        {"echo cut short", Bytes(echo.begin(), echo.begin() + 6), 0},
        {"identify reply", {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x00, 0x00}, 0},
        {"nothing", {}, 0},
    };
    for (const auto& c : cases) {
        DecoderTail kept = emptyTail();
        EXPECT_EQ(c.echoed, scanClockResetInput(&kept, c.read.data(), (int32_t)c.read.size()))
            << c.what;
    }
}

}  // namespace
