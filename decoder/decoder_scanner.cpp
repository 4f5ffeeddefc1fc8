#include "decoder_scanner.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "decoder/interface_settings.h"

const uint8_t KX2_IDENTIFY[KX2_COMMAND_LENGTH] = {0xFF, 0xFF, 0xFF, 0x01, 0x02};
const uint8_t KX2_CLOCK_RESET[KX2_COMMAND_LENGTH] = {0xFF, 0xFF, 0xFF, 0x02, 0x00};
const uint8_t KX2_KEEP_ALIVE[KX2_COMMAND_LENGTH] = {0xFF, 0xFF, 0xFF, 0xE0, 0x04};

namespace {

const uint8_t CLOCK_RESET_ECHO[KX2_REPLY_LENGTH] = {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00};

bool startsFrame(const uint8_t* p, uint8_t type)
{
    return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF && p[3] == type;
}

// The header of any message the decoder sends: three FF and a type byte.
// No type is FF: in a run of FF the header is its last three FF.
bool startsHeader(const uint8_t* p)
{
    return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF && p[3] != 0xFF;
}

bool allFF(const uint8_t* p, int32_t length)
{
    for (int32_t i = 0; i < length; ++i)
        if (p[i] != 0xFF) return false;
    return true;
}

// The frame's bytes that tell have not come yet.
const int32_t FRAME_UNSETTLED = -1;

// How the KX2 scan moves on at a header FF FF FF F0, with available bytes of
// the stream from there (at least a frame's length): 0 when the frame is a
// passing, > 0 the bytes to pass over, FRAME_UNSETTLED while the bytes that
// settle it have not come (lineEnded: none will). A whole frame followed by
// a whole message never holds a header (of a passing, an echo, a reply or
// any other) beginning at its bytes 1 to 10: its byte 3 is F0, so at bytes
// 1 to 3 there is none; at bytes 4 to 8 it would need a transponder of
// 65535 with an hours byte of 255 (ten days on a clock reset at every race)
// or a minutes or seconds byte of 255; at its bytes 9 and 10 it would need
// the type byte among the three FF that begin the next message. A header there
// means bytes of the frame were lost on the line; what is left cannot say
// which ones, so the frame gives nothing and the scan goes on at that
// header. Minutes or seconds above 59 are no clock's: one byte, as for junk.
int32_t frameVerdict(const uint8_t* frame, int32_t available, bool lineEnded)
{
    for (int32_t k = 1; k <= 7; ++k)
        if (startsHeader(frame + k)) return k;
    if (frame[7] > 59 || frame[8] > 59) return 1;
    for (int32_t k = 8; k < KX2_FRAME_LENGTH; ++k) {
        const int32_t there = available - k;
        if (there >= 4) {
            if (startsHeader(frame + k)) return k;
        } else if (!lineEnded && allFF(frame + k, there)) {
            return FRAME_UNSETTLED;  // FF, FF FF or FF FF FF: a header may follow
        }
    }
    return 0;
}

// A reply FF FF FF 01 02 at the stream's start that lost its last bytes on
// the line: the bytes to pass over to the header that cut it, 0 when none
// shows among its seven. A whole reply never holds one: its bytes 1 to 4
// are FF FF 01 02, and from its bytes 5 and 6 on a header would need the
// type byte among the three FF that begin the next message.
int32_t replyCut(const uint8_t* reply, int32_t available)
{
    for (int32_t k = 1; k < KX2_REPLY_LENGTH && available - k >= 4; ++k)
        if (startsHeader(reply + k)) return k;
    return 0;
}

// 1 when the bytes kept end with the beginning of answer: a reply on its way.
int answerBegun(const DecoderTail* kept, const uint8_t* answer, int32_t length)
{
    const int32_t n =
        kept->length < 0 || kept->length > DECODER_TAIL_CAPACITY ? 0 : kept->length;
    for (int32_t from = 0; from < n; ++from) {
        const int32_t compared = n - from < length ? n - from : length;
        if (std::memcmp(kept->bytes + from, answer, compared) == 0) return 1;
    }
    return 0;
}

void setTransponder(DecoderPassing* passing, uint8_t high, uint8_t low)
{
    std::snprintf(passing->transponder, sizeof passing->transponder, "%06d", high * 256 + low);
}

// The stretch of the stream a scan works on: what was kept from the earlier
// reads, then the new bytes. The kept bytes are forgotten; the scan keeps
// what is left of the stretch again.
struct Stretch {
    uint8_t bytes[DECODER_TAIL_CAPACITY + DECODER_BUFFER_SIZE];
    int32_t length;
};

void joinToTail(DecoderTail* tail, const uint8_t* buffer, int32_t length, Stretch* stretch)
{
    if (length < 0) length = 0;
    if (length > DECODER_BUFFER_SIZE) length = DECODER_BUFFER_SIZE;
    const int32_t kept =
        tail->length < 0 || tail->length > DECODER_TAIL_CAPACITY ? 0 : tail->length;
    std::memcpy(stretch->bytes, tail->bytes, kept);
    std::memcpy(stretch->bytes + kept, buffer, length);
    stretch->length = kept + length;
    tail->length = 0;
    std::memset(tail->bytes, 0, sizeof tail->bytes);
}

// What is left from position p on is kept: less than a frame, or a whole
// frame with the bytes that may begin the next header.
void keepRest(DecoderTail* tail, const Stretch* stretch, int32_t p)
{
    int32_t rest = stretch->length - p;
    if (rest > DECODER_FRAME_TAIL_MAX) {
        p += rest - DECODER_FRAME_TAIL_MAX;
        rest = DECODER_FRAME_TAIL_MAX;
    }
    tail->length = rest < 0 ? 0 : rest;
    std::memcpy(tail->bytes, stretch->bytes + p, tail->length);
}

// ---- KX1 pairs ----
//
// A KX1 sends a passing as two bytes back to back, about a millisecond
// apart on the line; a noise spike on the idle line between two pairs reads
// as one byte FF. The reads cannot say how far apart their bytes came (a
// read every 10 ms tick, and a USB adapter hands bytes over in chunks up to
// 16 ms apart, so half a pair may come one or two reads after the other
// half, and a spike 15 ms before a pair in the read before it, just the
// same), but the bytes can:
// - a byte other than FF is never noise: it is in a pair, with the byte
//   after it or, as the low byte of FFxx, with the FF before it;
// - so a run of such bytes pairs from its first byte on; when it has an odd
//   number of bytes, one FF beside it is in a pair too: the one before it
//   (a number FFxx) when the line ends after the run, else the one whose
//   choice leaves fewer pairs cut apart by the reads, and when the reads
//   cannot tell, the one after it (a number xxFF: transponders numbered
//   from 1 reach FFxx last, if ever), unless that leaves a later run with
//   no FF to take;
// - any other FF is noise, except two alone that came together: the number
//   65535. A longer run of them is noise.
// A run still open at the end of what came may end with half a pair, so
// its count is not known yet: it waits, with the FF before it, for the
// bytes that close it, or for the tail rule's silence, which ends the line
// there. Each pair is timed at the read that brought its second byte,
// however long it waited.

// The FF kept before bytes still to come: enough to tell two from more.
const int32_t KX1_FF_KEPT = 4;

// How a byte followed the one before it: the reads from that one's to its
// own (0: the same read), at most KX1_LATE. Half a pair comes in the next
// read, or through a USB adapter after an empty read at most: together.
const uint8_t KX1_TOGETHER = 2;
const uint8_t KX1_LATE = 3;

// The bytes of the KX1 tail and of the new read, each with the moment of
// the read that brought it and how it followed the byte before it.
struct Kx1Stretch {
    uint8_t bytes[DECODER_TAIL_CAPACITY + DECODER_BUFFER_SIZE];
    int64_t counters[DECODER_TAIL_CAPACITY + DECODER_BUFFER_SIZE];
    uint8_t gaps[DECODER_TAIL_CAPACITY + DECODER_BUFFER_SIZE];
    int32_t length;
};

// The tail, then the read's bytes (none for a read of no bytes); the tail
// is forgotten.
void joinKx1(DecoderTail* tail, const DecoderRead* read, Kx1Stretch* stretch)
{
    const int32_t kept =
        tail->length < 0 || tail->length > DECODER_TAIL_CAPACITY ? 0 : tail->length;
    std::memcpy(stretch->bytes, tail->bytes, kept);
    std::memcpy(stretch->counters, tail->byteCounters, kept * sizeof tail->byteCounters[0]);
    std::memcpy(stretch->gaps, tail->byteGaps, kept);
    int32_t length = read->bytes ? read->length : 0;
    if (length < 0) length = 0;
    if (length > DECODER_BUFFER_SIZE) length = DECODER_BUFFER_SIZE;
    for (int32_t i = 0; i < length; ++i) {
        stretch->bytes[kept + i] = read->bytes[i];
        stretch->counters[kept + i] = read->counter;
        stretch->gaps[kept + i] =
            i > 0 ? 0 : tail->emptyReads < KX1_LATE ? (uint8_t)(tail->emptyReads + 1) : KX1_LATE;
    }
    stretch->length = kept + length;
    tail->length = 0;
    std::memset(tail->bytes, 0, sizeof tail->bytes);
}

void keepKx1(DecoderTail* tail, const Kx1Stretch* stretch, int32_t from)
{
    int32_t rest = stretch->length - from;
    if (rest > DECODER_TAIL_CAPACITY) {
        from += rest - DECODER_TAIL_CAPACITY;
        rest = DECODER_TAIL_CAPACITY;
    }
    tail->length = rest < 0 ? 0 : rest;
    std::memcpy(tail->bytes, stretch->bytes + from, tail->length);
    std::memcpy(tail->byteCounters, stretch->counters + from,
                tail->length * sizeof tail->byteCounters[0]);
    std::memcpy(tail->byteGaps, stretch->gaps + from, tail->length);
}

struct Kx1Scan {
    const Kx1Stretch* stretch;
    const DecoderHeatState* timeBase;
    DecoderConsumer* consumer;
};

// Hands over the pair of bytes i and i + 1, timed at the read of the
// second; 0 when the consumer stops the scan there.
int handKx1Pair(const Kx1Scan* scan, int32_t i)
{
    const Kx1Stretch& s = *scan->stretch;
    DecoderPassing passing;
    setTransponder(&passing, s.bytes[i], s.bytes[i + 1]);
    passing.rawTimeMs = scan->timeBase->perfFrequency == 0
                            ? 0
                            : (s.counters[i + 1] - scan->timeBase->perfReference) * 1000 /
                                  scan->timeBase->perfFrequency;
    const DecoderConsumer* consumer = scan->consumer;
    return consumer->handler ? consumer->handler(&passing, consumer->context) : 1;
}

// What the runs after an FF taken as a low byte make of it.
enum Kx1Chain {
    KX1_CHAIN_PAIRED,    // each finds its FF, or needs none
    KX1_CHAIN_STRANDED,  // the last one is left with no FF: the line ended
    KX1_CHAIN_OPEN,      // the bytes that tell have not come
};

// The FF at i is taken as the low byte of the run before it (xxFF). When it
// stands alone, the run of other bytes after it has lost the FF before it:
// with an odd number of bytes, that run too must take the FF after it, and
// so on along the line.
Kx1Chain kx1ChainAfter(const Kx1Stretch* s, int32_t i, bool lineEnded)
{
    const int32_t n = s->length;
    for (;;) {
        if (i + 1 == n) return lineEnded ? KX1_CHAIN_PAIRED : KX1_CHAIN_OPEN;
        if (s->bytes[i + 1] == 0xFF) return KX1_CHAIN_PAIRED;
        int32_t j = i + 1;
        while (j < n && s->bytes[j] != 0xFF) ++j;
        if (j == n && !lineEnded) return KX1_CHAIN_OPEN;
        if ((j - i - 1) % 2 == 0) return KX1_CHAIN_PAIRED;
        if (j == n) return KX1_CHAIN_STRANDED;
        i = j;
    }
}

// Hands over the pairs of the stretch; lineEnded: nothing follows it.
// Returns where the bytes kept for the next read begin, or -1 when the
// consumer stopped the scan (the rest of the read is dropped).
int32_t scanKx1Stretch(const Kx1Scan* scan, bool lineEnded)
{
    const Kx1Stretch& s = *scan->stretch;
    const int32_t n = s.length;
    int32_t p = 0;
    while (p < n) {
        if (s.bytes[p] != 0xFF) {
            if (p + 1 == n) return lineEnded ? n : p;  // its low byte may be on its way
            if (!handKx1Pair(scan, p)) return -1;
            p += KX1_PAIR_LENGTH;
            continue;
        }
        // The FF bytes p..q, then the run of other bytes q..r.
        int32_t q = p;
        while (q < n && s.bytes[q] == 0xFF) ++q;
        int32_t r = q;
        while (r < n && s.bytes[r] != 0xFF) ++r;
        const bool odd = (r - q) % 2 == 1;
        // Until the run is closed (by an FF, or the line's end), the bytes
        // still to come decide these FF: they wait, four at most (more are
        // noise whatever comes). A run as long as a read waits no more.
        const int32_t waiting = q - KX1_FF_KEPT > p ? q - KX1_FF_KEPT : p;
        const bool canWait = !lineEnded && n - waiting <= DECODER_TAIL_CAPACITY;
        if (canWait && r == n) return waiting;
        // Does the run's first byte take the FF before it? Between two FF,
        // the pairs of either choice whose bytes came in different reads
        // tell: a pair's bytes are seldom cut apart by a read. Else it takes
        // the FF after it, unless that leaves a run after it with no FF.
        bool needed = false;
        if (odd && r < n) {
            int32_t apartBefore = 0, apartAfter = 0;
            for (int32_t i = q; i < r; i += 2) apartBefore += s.gaps[i];
            for (int32_t i = q + 1; i <= r; i += 2) apartAfter += s.gaps[i];
            needed = apartBefore < apartAfter;
            if (!needed) {
                const Kx1Chain chain = kx1ChainAfter(&s, r, lineEnded);
                if (chain == KX1_CHAIN_OPEN && canWait) return waiting;
                needed = chain == KX1_CHAIN_STRANDED;
            }
        } else if (odd && lineEnded) {
            needed = true;
        }
        // The FF that no byte needs: exactly two that came together are 65535.
        const int32_t unneeded = (needed ? q - 1 : q) - p;
        if (unneeded == 2 && s.gaps[p + 1] <= KX1_TOGETHER && !handKx1Pair(scan, p)) return -1;
        if (needed && !handKx1Pair(scan, q - 1)) return -1;
        p = needed ? q + 1 : q;
    }
    return n;
}

}  // namespace

void decodePassingFrame(const uint8_t* frame, DecoderPassing* passing)
{
    setTransponder(passing, frame[4], frame[5]);
    // 46875 counts a second, 18661 at the full second; a count below that
    // gives a negative fraction, used as it comes.
    const int32_t count = frame[9] * 256 + frame[10];
    const int32_t fractionMs = (count - 18661) * 256 / 12000;
    passing->rawTimeMs = (int64_t)frame[6] * 3600000 + frame[7] * 60000 + frame[8] * 1000 +
                         fractionMs;
}

namespace {
int64_t (*readClockCounter)() = nullptr;
int64_t (*readClockFrequency)() = nullptr;
}  // namespace

void setDecoderReadClock(int64_t (*counter)(), int64_t (*frequency)())
{
    readClockCounter = counter;
    readClockFrequency = frequency;
}

void stampDecoderRead(DecoderRead* read)
{
    if (readClockCounter && readClockFrequency) {
        read->frequency = readClockFrequency();
        read->counter = readClockCounter();
        return;
    }
    LARGE_INTEGER value;
    QueryPerformanceFrequency(&value);
    read->frequency = value.QuadPart;
    QueryPerformanceCounter(&value);
    read->counter = value.QuadPart;
}

int passingHasHappened(const DecoderHeatState* timeBase, const DecoderPassing* passing,
                       int64_t counter)
{
    if (timeBase->decoderSynced != 1 || timeBase->scanMode != 0 || timeBase->perfFrequency <= 0)
        return 1;
    const int64_t sinceResetMs =
        (counter - timeBase->perfReference) * 1000 / timeBase->perfFrequency;
    const int64_t driftMs = sinceResetMs > 0 ? sinceResetMs / DECODER_DRIFT_DIVISOR : 0;
    return passing->rawTimeMs - sinceResetMs <= DECODER_TIME_AHEAD_MAX_MS + driftMs ? 1 : 0;
}

void dropDecoderTail(DecoderConsumer* consumer)
{
    consumer->tail.length = 0;
    std::memset(consumer->tail.bytes, 0, sizeof consumer->tail.bytes);
}

void scanDecoderInput(const DecoderRead* read, const char* decoderKeyword,
                      const DecoderHeatState* timeBase, DecoderConsumer* consumer)
{
    const bool kx1 = std::strcmp(decoderKeyword, DECODER_KX1) == 0;
    const bool kx2 = std::strcmp(decoderKeyword, DECODER_KX2) == 0;
    DecoderTail& tail = consumer->tail;
    if ((!kx1 && !kx2) || read->length < 0) {
        dropDecoderTail(consumer);
        return;
    }
    if (read->length == 0) {
        if (tail.emptyReads < INT32_MAX) tail.emptyReads += 1;
        // Silence: nothing follows the bytes kept once it lasts longer than
        // the rest of a frame could take.
        if (tail.length > 0 && read->frequency > 0 &&
            (read->counter - tail.lastByteCounter) * 1000 / read->frequency >
                DECODER_TAIL_SILENCE_MS)
            settleDecoderTail(read, decoderKeyword, timeBase, consumer);
        return;
    }

    if (kx1) {
        // Every pair is timed at the read that brought its second byte: the
        // passings before it in the read (each painted on the board) add
        // nothing to its time.
        Kx1Stretch stretch;
        joinKx1(&tail, read, &stretch);
        const Kx1Scan scan = {&stretch, timeBase, consumer};
        const int32_t keep = scanKx1Stretch(&scan, false);
        if (keep < 0) return;
        keepKx1(&tail, &stretch, keep);
        tail.lastByteCounter = read->counter;
        tail.emptyReads = 0;
        return;
    }

    Stretch stretch;
    joinToTail(&tail, read->bytes, read->length, &stretch);
    const uint8_t* bytes = stretch.bytes;
    const int32_t n = stretch.length;
    DecoderPassing passing;
    int32_t p = 0;
    while (n - p >= KX2_FRAME_LENGTH) {
        if (!startsFrame(bytes + p, 0xF0)) {
            ++p;
            continue;
        }
        const int32_t verdict = frameVerdict(bytes + p, n - p, false);
        if (verdict == FRAME_UNSETTLED) break;
        if (verdict > 0) {
            p += verdict;
            continue;
        }
        decodePassingFrame(bytes + p, &passing);
        p += KX2_FRAME_LENGTH;
        if (!passingHasHappened(timeBase, &passing, read->counter)) continue;
        if (consumer->handler && !consumer->handler(&passing, consumer->context)) return;
    }
    keepRest(&tail, &stretch, p);
    tail.lastByteCounter = read->counter;
    tail.emptyReads = 0;
}

void settleDecoderTail(const DecoderRead* read, const char* decoderKeyword,
                       const DecoderHeatState* timeBase, DecoderConsumer* consumer)
{
    if (std::strcmp(decoderKeyword, DECODER_KX1) == 0) {
        // Forgotten as it is read: what a pair sets off starts afresh.
        Kx1Stretch stretch;
        const DecoderRead none = {nullptr, 0, read->counter, read->frequency};
        joinKx1(&consumer->tail, &none, &stretch);
        const Kx1Scan scan = {&stretch, timeBase, consumer};
        scanKx1Stretch(&scan, true);
        return;
    }
    const DecoderTail& tail = consumer->tail;
    DecoderPassing passing;
    const bool whole = std::strcmp(decoderKeyword, DECODER_KX2) == 0 &&
                       tail.length >= KX2_FRAME_LENGTH && tail.length <= DECODER_FRAME_TAIL_MAX &&
                       startsFrame(tail.bytes, 0xF0) &&
                       frameVerdict(tail.bytes, tail.length, true) == 0;
    if (whole) decodePassingFrame(tail.bytes, &passing);
    // Forgotten before the handler runs: what it sets off starts afresh.
    dropDecoderTail(consumer);
    if (whole && consumer->handler && passingHasHappened(timeBase, &passing, read->counter))
        consumer->handler(&passing, consumer->context);
}

int scanIdentifyInput(DecoderTail* kept, const uint8_t* buffer, int32_t length,
                      int32_t* serialNumber, DecoderPassingHandler handler, void* context)
{
    Stretch stretch;
    joinToTail(kept, buffer, length, &stretch);
    const uint8_t* bytes = stretch.bytes;
    const int32_t n = stretch.length;
    int replied = 0;
    int32_t p = 0;
    // What is too short for a reply, or for a frame that has begun, waits
    // for the wait's next read.
    while (n - p >= KX2_REPLY_LENGTH) {
        if (startsFrame(bytes + p, 0x01)) {
            // Any fifth byte but 0x02 is no reply: its bytes are passed over
            // one by one, as a header may begin among them.
            if (bytes[p + 4] != 0x02) {
                ++p;
                continue;
            }
            *serialNumber = bytes[p + 5] * 256 + bytes[p + 6];
            replied = 1;
            // A reply cut short by the next message's header still says the
            // decoder answered; the scan goes on at that header, which may
            // be a rider's passing or a whole reply (its number then holds).
            const int32_t cut = replyCut(bytes + p, n - p);
            p += cut ? cut : KX2_REPLY_LENGTH;
        } else if (handler && startsFrame(bytes + p, 0xF0)) {
            if (n - p < KX2_FRAME_LENGTH) break;
            const int32_t verdict = frameVerdict(bytes + p, n - p, false);
            if (verdict == FRAME_UNSETTLED) break;
            if (verdict > 0) {
                p += verdict;
                continue;
            }
            DecoderPassing passing;
            decodePassingFrame(bytes + p, &passing);
            p += KX2_FRAME_LENGTH;
            handler(&passing, context);
        } else {
            ++p;
        }
    }
    keepRest(kept, &stretch, p);
    return replied;
}

int scanClockResetInput(DecoderTail* kept, const uint8_t* buffer, int32_t length)
{
    Stretch stretch;
    joinToTail(kept, buffer, length, &stretch);
    int echoed = 0;
    int32_t p = 0;
    while (stretch.length - p >= KX2_REPLY_LENGTH) {
        if (std::memcmp(stretch.bytes + p, CLOCK_RESET_ECHO, KX2_REPLY_LENGTH) == 0) {
            echoed = 1;
            p += KX2_REPLY_LENGTH;
        } else {
            ++p;
        }
    }
    keepRest(kept, &stretch, p);
    return echoed;
}

int identifyReplyBegun(const DecoderTail* kept)
{
    return answerBegun(kept, KX2_IDENTIFY, 4);  // FF FF FF 01: any fifth byte ends it
}

int clockResetEchoBegun(const DecoderTail* kept)
{
    return answerBegun(kept, CLOCK_RESET_ECHO, KX2_REPLY_LENGTH);
}
