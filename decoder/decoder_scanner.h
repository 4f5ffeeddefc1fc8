// The two decoder byte protocols: the KX2 commands and frames, the KX1 byte
// pairs, and the scanners that turn the bytes of port reads into passings.
// No port access here: the link (decoder_link.h) reads and hands the bytes over.
#pragma once
#include <cstdint>

#include "decoder/decoder_heat_state.h"

enum {
    DECODER_READ_SIZE = 255,  // every port read asks for this many bytes
    DECODER_BUFFER_SIZE = 256,
    KX2_COMMAND_LENGTH = 5,
    KX2_REPLY_LENGTH = 7,   // identify reply, clock reset echo
    KX2_FRAME_LENGTH = 11,  // passing frame
    KX1_PAIR_LENGTH = 2,
    PASSING_TRANSPONDER_WIDTH = 7,  // "%06d" of a 16-bit number
    // What a scan keeps of bytes that may begin a frame, a reply or a pair.
    DECODER_TAIL_MAX = KX2_FRAME_LENGTH - 1,
    // A whole frame is kept too when its last bytes may begin the next
    // header (FF, FF FF) and the bytes that tell have not come: the frame
    // and up to two of those bytes.
    DECODER_FRAME_TAIL_MAX = KX2_FRAME_LENGTH + 2,
    // KX1 bytes whose pairs the bytes still to come decide: up to a read's.
    DECODER_TAIL_CAPACITY = DECODER_BUFFER_SIZE,
};

// Host commands, written in one write each.
extern const uint8_t KX2_IDENTIFY[KX2_COMMAND_LENGTH];     // FF FF FF 01 02
extern const uint8_t KX2_CLOCK_RESET[KX2_COMMAND_LENGTH];  // FF FF FF 02 00
extern const uint8_t KX2_KEEP_ALIVE[KX2_COMMAND_LENGTH];   // FF FF FF E0 04

// One passing as the link delivers it.
struct DecoderPassing {
    char transponder[PASSING_TRANSPONDER_WIDTH];
    // KX2: the decoder's time since its last clock reset; KX1: host time in ms
    // since perfReference. Consumers subtract raceOffsetMs themselves.
    int64_t rawTimeMs;
};

// Takes one passing; returns 1 to go on with the read, 0 to stop there (the
// first-bike start): the bytes left in that read are then dropped.
typedef int (*DecoderPassingHandler)(const DecoderPassing* passing, void* context);

// A frame lasts about 11 ms on the wire, and a USB adapter holds bytes back
// for 16 ms at most: a kept tail whose next byte has not come after this
// long of silence belongs to no frame (line noise, a frame start never
// finished, half a KX1 pair whose other half a throw-away read took).
// A KX2 answer (identify reply, clock reset echo) that has begun is read to
// its end the same way: until this long passes without a byte.
enum { DECODER_TAIL_SILENCE_MS = 40 };

// The decoder's clock starts at the clock reset and the host's reference is
// taken when the echo is read, some tens of ms later; then the two quartz
// clocks drift apart, by up to 100 ppm between them (8.64 s over the day a
// race by laps may last). A passing further ahead of the host's time since
// the reset than a few seconds plus 1/10000 of that time has not happened
// yet: its hours or minutes byte was damaged on the line.
enum {
    DECODER_TIME_AHEAD_MAX_MS = 5000,
    DECODER_DRIFT_DIVISOR = 10000,  // 100 ppm
};

// The bytes at the end of a read that could still begin a frame (KX2, up to
// 10, or a whole frame and the bytes after it that may begin the next
// header) or whose pairs the bytes after them decide (KX1), kept for the
// same consumer's next read: a frame takes longer on the wire than the
// 10 ms between reads. A polled wait keeps what its reads leave the same
// way, for its own next read.
struct DecoderTail {
    uint8_t bytes[DECODER_TAIL_CAPACITY];
    // KX1: the moment of the read that brought each byte (a pair is timed at
    // the read of its second byte) and how it followed the byte before it.
    int64_t byteCounters[DECODER_TAIL_CAPACITY];
    uint8_t byteGaps[DECODER_TAIL_CAPACITY];
    int32_t length;
    uint32_t portOpenCount;   // the connection the bytes came from
    int64_t lastByteCounter;  // counter of the read that brought the last byte
    int32_t emptyReads;       // reads that brought nothing since then
};

// A reader of passings (the race, the transponder test) with its own tail.
struct DecoderConsumer {
    DecoderPassingHandler handler;  // NULL: passings are thrown away
    void* context;
    DecoderTail tail;
};

// One port read as the link hands it over, with the moment it returned on
// the high-resolution clock: every KX1 pair of the read is timed by it, and
// the silence that ends a kept tail is measured with it.
struct DecoderRead {
    const uint8_t* bytes;
    int32_t length;      // at most DECODER_BUFFER_SIZE
    int64_t counter;     // QueryPerformanceCounter as the read returned
    int64_t frequency;   // QueryPerformanceFrequency
};

// Takes the moment of a read that has just returned.
void stampDecoderRead(DecoderRead* read);

// Replaces the clock stampDecoderRead reads (QueryPerformanceCounter and
// QueryPerformanceFrequency) with a unit test's fake time; NULL restores it.
void setDecoderReadClock(int64_t (*counter)(), int64_t (*frequency)());

// Scans one read behind the consumer's tail and hands each passing to its
// handler at once, in order of arrival. KX2 ("KestruneKX2"): FF FF FF F0
// frames; other bytes (replies, echoes, junk) are skipped one by one, and so
// are damaged frames: one in which a header (FF FF FF and a type byte other
// than FF: a passing, an echo, a reply, a keep-alive's bytes coming back)
// begins at its bytes 1 to 10 was cut short (bytes lost on the line), gives
// nothing, and the scan goes on at that header; one whose minutes or
// seconds are above 59 is no passing; one whose time lies ahead of the
// read's time since the clock reset (passingHasHappened) is dropped. A
// whole frame whose last bytes may begin a header waits in the tail for the
// bytes that tell. KX1 ("Kestrune"): two bytes that follow each other are a
// transponder number, high byte first, timed at the moment of the read that
// brought the second against perfFrequency and perfReference of timeBase; a
// lone FF that no pair needs is line noise (the source tells how the two
// are told apart). Any other keyword: the bytes and the tail are thrown
// away. What remains too short for a frame or a pair, or is not settled
// yet, becomes the new tail; a read that finds no byte more than
// DECODER_TAIL_SILENCE_MS after the tail's last one ends it as
// settleDecoderTail does.
void scanDecoderInput(const DecoderRead* read, const char* decoderKeyword,
                      const DecoderHeatState* timeBase, DecoderConsumer* consumer);

// Nothing more follows the consumer's tail (the line fell silent, or the
// connection ends): a whole KX2 frame kept for the bytes after it is handed
// over as it stands, and so are the KX1 pairs that waited for what followed
// them; the rest is forgotten.
void settleDecoderTail(const DecoderRead* read, const char* decoderKeyword,
                       const DecoderHeatState* timeBase, DecoderConsumer* consumer);

// Forgets the consumer's tail (the consumer started or stopped, or the input
// was thrown away).
void dropDecoderTail(DecoderConsumer* consumer);

// The passing of an 11-byte frame that starts with FF FF FF F0.
void decodePassingFrame(const uint8_t* frame, DecoderPassing* passing);

// 0 when a KX2 passing read at counter (the read's moment) lies more than
// DECODER_TIME_AHEAD_MAX_MS and 1/DECODER_DRIFT_DIVISOR of the time since
// this heat's clock reset ahead of that time; 1 otherwise, and always while
// no race reads the decoder on its reset clock (not synced, or a transponder
// test, which times passings itself).
int passingHasHappened(const DecoderHeatState* timeBase, const DecoderPassing* passing,
                       int64_t counter);

// The identify scan of one read of a wait, behind what the wait's earlier
// reads left in kept (zeroed when the wait starts), so that a reply or a
// frame cut across two reads is whole: a reply FF FF FF 01 02 SERhi SERlo
// sets *serialNumber (a later reply overrides it). With a handler, passing
// frames are handed to it too (the reconnection wait), damaged ones passed
// over as scanDecoderInput does (a reply's header at the bytes 1 to 10 of a
// frame cuts it as any other header does). A reply cut short after its
// fifth byte by the header of the next message is still a reply; whatever
// its length, the scan goes on at that header: a passing behind it counts,
// a whole reply behind it gives its number. Returns 1 when a reply was found.
int scanIdentifyInput(DecoderTail* kept, const uint8_t* buffer, int32_t length,
                      int32_t* serialNumber, DecoderPassingHandler handler, void* context);

// The clock reset scan of one read of the wait, behind what kept holds: 1
// when the stream holds the echo FF FF FF 02 00 00 00.
int scanClockResetInput(DecoderTail* kept, const uint8_t* buffer, int32_t length);

// 1 when what a wait kept ends with the beginning of an identify reply
// (FF, FF FF, FF FF FF, FF FF FF 01 ...) or of a clock reset echo: its rest
// is still on its way.
int identifyReplyBegun(const DecoderTail* kept);
int clockResetEchoBegun(const DecoderTail* kept);
