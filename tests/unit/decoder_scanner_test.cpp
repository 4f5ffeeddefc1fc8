#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>
#include <vector>

#include "race/decoder_scanner.h"
#include "race/interface_settings.h"

namespace {

typedef std::vector<uint8_t> Bytes;

struct Seen {
    std::string transponder;
    int64_t rawTimeMs;
};

// A consumer that records its passings and can stop the scan after a number of them.
struct Recorder {
    std::vector<Seen> seen;
    size_t stopAfter = 0;  // 0: never stop
    DecoderConsumer consumer;
    RaceState timeBase;

    Recorder()
    {
        std::memset(&consumer, 0, sizeof consumer);
        std::memset(&timeBase, 0, sizeof timeBase);
        consumer.handler = take;
        consumer.context = this;
    }
    static int take(const DecoderPassing* passing, void* context)
    {
        Recorder* self = (Recorder*)context;
        self->seen.push_back({passing->transponder, passing->rawTimeMs});
        return self->stopAfter == 0 || self->seen.size() < self->stopAfter;
    }
    void scan(const Bytes& read, const char* keyword = DECODER_KX2)
    {
        scanDecoderInput(read.data(), (int32_t)read.size(), keyword, &timeBase, &consumer);
    }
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
    std::vector<std::string> got;
    for (const Seen& s : r.seen) got.push_back(s.transponder);
    EXPECT_EQ((std::vector<std::string>{"001234", "000007", "065535", "000001"}), got);
    EXPECT_EQ(0, r.consumer.tail.length);
}

TEST(DecoderScanner, Kx1PassingsAreTimedFromTheReference)
{
    Recorder r;
    LARGE_INTEGER frequency, now;
    QueryPerformanceFrequency(&frequency);
    QueryPerformanceCounter(&now);
    r.timeBase.perfFrequency = frequency.QuadPart;
    r.timeBase.perfReference = now.QuadPart - 2 * frequency.QuadPart;  // two seconds ago
    r.scan({0x00, 0x05}, DECODER_KX1);
    ASSERT_EQ(1u, r.seen.size());
    EXPECT_GE(r.seen[0].rawTimeMs, 2000);
    EXPECT_LT(r.seen[0].rawTimeMs, 3000);
}

// ---- identify and clock reset exchanges ----

struct IdentifyCase {
    const char* what;
    Bytes read;
    int replied;
    int32_t serial;
};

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
        EXPECT_EQ(c.replied, scanIdentifyInput(c.read.data(), (int32_t)c.read.size(), &serial,
                                               nullptr, nullptr))
            << c.what;
        EXPECT_EQ(c.serial, serial) << c.what;
    }
}

// During a reconnection the wait also takes whole passing frames.
TEST(DecoderScanner, IdentifyWaitHandsOverWholeFrames)
{
    Recorder r;
    const Bytes reply = {0xFF, 0xFF, 0xFF, 0x01, 0x02, 0x00, 0x09};
    const Bytes read = frame(101, 0, 0, 1, FULL_SECOND) + reply + frame(202, 0, 0, 2, FULL_SECOND);
    int32_t serial = 0;
    EXPECT_EQ(1, scanIdentifyInput(read.data(), (int32_t)read.size(), &serial, Recorder::take, &r));
    EXPECT_EQ(9, serial);
    ASSERT_EQ(2u, r.seen.size());
    EXPECT_EQ("000101", r.seen[0].transponder);
    EXPECT_EQ(2000, r.seen[1].rawTimeMs);

    // A frame cut short at the end of the read gives nothing.
    const Bytes whole = reply + frame(303, 0, 0, 3, FULL_SECOND);
    const Bytes cut(whole.begin(), whole.end() - 1);
    Recorder none;
    EXPECT_EQ(1, scanIdentifyInput(cut.data(), (int32_t)cut.size(), &serial, Recorder::take, &none));
    EXPECT_TRUE(none.seen.empty());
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
    for (const auto& c : cases)
        EXPECT_EQ(c.echoed, scanClockResetInput(c.read.data(), (int32_t)c.read.size())) << c.what;
}

}  // namespace
