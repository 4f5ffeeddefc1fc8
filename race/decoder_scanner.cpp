/*
 * Turns the bytes read from a timing decoder into passings handed to the consumer's handler, in
 * one of two formats chosen by the decoder keyword. KX1 input is cut into fixed-length pairs whose
 * first two bytes give the transponder, timed with the host's performance counter. KX2 input is
 * searched for passing frames, which start with a fixed marker and a type byte and carry the
 * transponder and the decoder's own time. Bytes too few for a pair or frame are kept in the
 * consumer's tail and put in front of the next buffer, so a frame split across two reads is
 * decoded once it is whole. Separate scans look for the reply to the identify command and for the
 * clock-reset echo.
 */
#include "decoder_scanner.h"

#include <windows.h>

#include <cstdio>
#include <cstring>

#include "race/interface_settings.h"

const uint8_t KX2_IDENTIFY[KX2_COMMAND_LENGTH] = {0xFF, 0xFF, 0xFF, 0x01, 0x02};
const uint8_t KX2_CLOCK_RESET[KX2_COMMAND_LENGTH] = {0xFF, 0xFF, 0xFF, 0x02, 0x00};
const uint8_t KX2_KEEP_ALIVE[KX2_COMMAND_LENGTH] = {0xFF, 0xFF, 0xFF, 0xE0, 0x04};

namespace {

// Compared byte for byte over a whole reply, so only an exact echo counts.
const uint8_t CLOCK_RESET_ECHO[KX2_REPLY_LENGTH] = {0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00};

// Reads four bytes from p; every caller first checks that at least a whole reply or frame remains.
bool startsFrame(const uint8_t* p, uint8_t type)
{
    return p[0] == 0xFF && p[1] == 0xFF && p[2] == 0xFF && p[3] == type;
}

void setTransponder(DecoderPassing* passing, uint8_t high, uint8_t low)
{
    // The two bytes form one number in six digits: high 1 and low 2 give 258, written "000258".
    std::snprintf(passing->transponder, sizeof passing->transponder, "%06d", high * 256 + low);
}

// KX1 passings are timed on the host when their pair is decoded.
int64_t hostTimeMs(const RaceState* timeBase)
{
    // With no counter frequency the passing gets time 0 instead of a division by zero; 5,000,000
    // ticks past the reference at 10,000,000 a second give 500 ms.
    if (timeBase->perfFrequency == 0) return 0;
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (now.QuadPart - timeBase->perfReference) * 1000 / timeBase->perfFrequency;
}

}  // namespace

void decodePassingFrame(const uint8_t* frame, DecoderPassing* passing)
{
    setTransponder(passing, frame[4], frame[5]);
    // 46875 counts a second, 18661 at the full second; a count below that
    // gives a negative fraction, used as it comes.
    const int32_t count = frame[9] * 256 + frame[10];
    const int32_t fractionMs = (count - 18661) * 256 / 12000;
    // Hour, minute and second bytes 1, 2 and 3 give 3,723,000 ms; a count of 30661 then adds
    // (30661 - 18661) * 256 / 12000 = 256 ms.
    passing->rawTimeMs = (int64_t)frame[6] * 3600000 + frame[7] * 60000 + frame[8] * 1000 +
                         fractionMs;
}

void dropDecoderTail(DecoderConsumer* consumer)
{
    consumer->tail.length = 0;
    std::memset(consumer->tail.bytes, 0, sizeof consumer->tail.bytes);
}

void scanDecoderInput(const uint8_t* buffer, int32_t length, const char* decoderKeyword,
                      const RaceState* timeBase, DecoderConsumer* consumer)
{
    const bool kx1 = std::strcmp(decoderKeyword, DECODER_KX1) == 0;
    const bool kx2 = std::strcmp(decoderKeyword, DECODER_KX2) == 0;
    DecoderTail& tail = consumer->tail;
    // Under an unknown keyword or a negative length the tail is dropped, so old bytes never join a
    // later stream.
    if ((!kx1 && !kx2) || length < 0) {
        dropDecoderTail(consumer);
        return;
    }
    // Clamped so that the tail and the new bytes together fit the local buffer.
    if (length > DECODER_BUFFER_SIZE) length = DECODER_BUFFER_SIZE;

    // The tail and the new bytes, as one stretch of the stream.
    uint8_t bytes[DECODER_TAIL_MAX + DECODER_BUFFER_SIZE];
    // A tail length outside 0..DECODER_TAIL_MAX is taken as empty, so the copy never reads past
    // tail.bytes.
    const int32_t kept = tail.length < 0 || tail.length > DECODER_TAIL_MAX ? 0 : tail.length;
    std::memcpy(bytes, tail.bytes, kept);
    std::memcpy(bytes + kept, buffer, length);
    const int32_t n = kept + length;
    // The tail is written again only when the scan reaches its end, so a handler that returns
    // false leaves no tail and the bytes after that passing are not kept.
    dropDecoderTail(consumer);

    DecoderPassing passing;
    int32_t p = 0;
    if (kx1) {
        while (n - p >= KX1_PAIR_LENGTH) {
            setTransponder(&passing, bytes[p], bytes[p + 1]);
            passing.rawTimeMs = hostTimeMs(timeBase);
            p += KX1_PAIR_LENGTH;
            if (consumer->handler && !consumer->handler(&passing, consumer->context)) return;
        }
    } else {
        while (n - p >= KX2_FRAME_LENGTH) {
            // Bytes before a passing-frame marker are passed over one at a time, which
            // resynchronises after noise or after replies of other types.
            if (!startsFrame(bytes + p, 0xF0)) {
                ++p;
                continue;
            }
            decodePassingFrame(bytes + p, &passing);
            p += KX2_FRAME_LENGTH;
            if (consumer->handler && !consumer->handler(&passing, consumer->context)) return;
        }
    }
    // Whatever is shorter than a pair or frame waits for the next call.
    tail.length = n - p;
    std::memcpy(tail.bytes, bytes + p, tail.length);
}

int scanIdentifyInput(const uint8_t* buffer, int32_t length, int32_t* serialNumber,
                      DecoderPassingHandler handler, void* context)
{
    int replied = 0;
    int32_t p = 0;
    while (p < length) {
        // A reply cut off at the end stops the scan; unlike the stream scan, nothing is kept for
        // the next call.
        if (length - p < KX2_REPLY_LENGTH) break;
        if (startsFrame(buffer + p, 0x01)) {
            // Any fifth byte but 0x02 is no reply, and its seven bytes are passed over.
            if (buffer[p + 4] == 0x02) {
                *serialNumber = buffer[p + 5] * 256 + buffer[p + 6];
                replied = 1;
            }
            p += KX2_REPLY_LENGTH;
        } else if (handler && startsFrame(buffer + p, 0xF0)) {
            if (length - p < KX2_FRAME_LENGTH) break;
            DecoderPassing passing;
            decodePassingFrame(buffer + p, &passing);
            p += KX2_FRAME_LENGTH;
            handler(&passing, context);
        } else {
            ++p;
        }
    }
    return replied;
}

int scanClockResetInput(const uint8_t* buffer, int32_t length)
{
    int echoed = 0;
    int32_t p = 0;
    // Returns 1 when at least one exact echo appears anywhere in the buffer; all other bytes are
    // passed over one by one.
    while (length - p >= KX2_REPLY_LENGTH) {
        if (std::memcmp(buffer + p, CLOCK_RESET_ECHO, KX2_REPLY_LENGTH) == 0) {
            echoed = 1;
            p += KX2_REPLY_LENGTH;
        } else {
            ++p;
        }
    }
    return echoed;
}
