#include "decoder_link.h"

#include <cstdio>
#include <cstring>

#include "decoder/serial_port.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace {

// A wait for a KX2 answer. Each read waits in the driver for what is left
// of the window; an answer that has begun when the window ends is read on
// until DECODER_TAIL_SILENCE_MS pass without a byte, but never past the
// wait's bound, its window and DECODER_ANSWER_FINISH_MS: a lone FF, which
// is what a noise spike reads as, looks like the start of an answer, and
// spikes every few ms would otherwise hold the main thread for as long as
// they last. Times come from the clock that stamps the reads.
struct AnswerWait {
    int64_t start;
    int64_t frequency;
    int32_t windowMs;
    DecoderTail kept;  // what the reads left; lastByteCounter: when one last brought bytes
};

// A read in a wait returns this long after the bytes stopped coming.
const uint32_t WAIT_READ_INTERVAL_MS = 2;
// The read that closes a wait gets what came within it; it is given a few
// ms, as a read given 1 ms on a loaded machine may time out before it looks.
const int32_t CLOSING_READ_MS = 10;

// What a wait does with each read: 1 when the answer it waits for was found.
typedef int (*AnswerScan)(DecoderTail* kept, const uint8_t* bytes, int32_t length, void* scan);
typedef int (*AnswerBegun)(const DecoderTail* kept);

int32_t msBetween(const AnswerWait* wait, int64_t from, int64_t to)
{
    return wait->frequency > 0 ? (int32_t)((to - from) * 1000 / wait->frequency) : 0;
}

int64_t clockNow(int64_t* frequency)
{
    DecoderRead now = {nullptr, 0, 0, 0};
    stampDecoderRead(&now);
    if (frequency) *frequency = now.frequency;
    return now.counter;
}

// Reads until the answer is found or the window is over with no answer on
// its way, and never past the bound. A failed read (a USB adapter's passing
// error) brings no bytes and ends nothing. What came within the window is
// read even when the thread was held up past its end: the wait ends only
// after a read begun once the window was over, given a millisecond at least.
// The port's polling reads are set again afterwards.
int waitForAnswer(AnswerWait* wait, AnswerScan scan, AnswerBegun begun, void* context)
{
    uint8_t buffer[DECODER_BUFFER_SIZE];
    const int32_t boundMs = wait->windowMs + DECODER_ANSWER_FINISH_MS;
    int found = 0;
    int closingRead = 0;
    while (!found) {
        // The time is taken before each read.
        const int64_t now = clockNow(nullptr);
        const int32_t elapsed = msBetween(wait, wait->start, now);
        int32_t left = wait->windowMs - elapsed;
        if (left <= 0 && begun(&wait->kept)) {
            // The rest of an answer begun, while it keeps coming; the
            // closing read still fits in the bound.
            const int32_t room = boundMs - CLOSING_READ_MS - elapsed;
            left = DECODER_TAIL_SILENCE_MS - msBetween(wait, wait->kept.lastByteCounter, now);
            if (left > room) left = room;
        }
        if (left <= 0) {
            if (closingRead) break;
            closingRead = 1;
            left = boundMs - elapsed;
            if (left > CLOSING_READ_MS) left = CLOSING_READ_MS;
            if (left < 1) left = 1;
        }
        const SerialReadTimeouts timeouts = {WAIT_READ_INTERVAL_MS, (uint32_t)left};
        setSerialReadTimeouts(&timeouts);
        uint32_t got = 0;
        zeroFill(buffer, sizeof buffer);
        if (!readSerialPort(buffer, DECODER_READ_SIZE, &got)) got = 0;
        if (got > 0) wait->kept.lastByteCounter = clockNow(nullptr);
        found = scan(&wait->kept, buffer, (int32_t)got, context);
    }
    setSerialReadTimeouts(&SERIAL_POLLING_READS);
    traceSerialEvent(found ? "wait-end answered" : "wait-end");
    return found;
}

void startAnswerWait(AnswerWait* wait, int32_t windowMs)
{
    zeroFill(wait, sizeof *wait);
    wait->start = clockNow(&wait->frequency);
    wait->windowMs = windowMs;
}

// The time base of the host-timed passings: now, on the clock that times
// the reads.
void takeTimeBase(DecoderHeatState* race)
{
    DecoderRead now = {nullptr, 0, 0, 0};
    stampDecoderRead(&now);
    race->perfFrequency = now.frequency;
    race->perfReference = now.counter;
}

void writeCommand(const uint8_t* command, uint32_t* sent)
{
    writeSerialPort(command, KX2_COMMAND_LENGTH, sent);
}

// The race time of the link texts, down to the tenth of a second.
void formatLinkTime(char* out, const DecoderHeatState* race)
{
    const uint32_t e = GetTickCount() - (uint32_t)race->raceStartTick;
    formatRaceTime(out, (int32_t)(e / 3600000), (int32_t)(e % 3600000 / 60000),
                   (int32_t)(e % 60000 / 1000), (int32_t)(e % 1000 / 100 * 100));
}

void writeLinkSettings(HWND owner, const InterfaceSettings* settings)
{
    if (!writeInterfaceSettings(settings))
        showMessageBox(owner, tx(TXT_ERR_INTERFACE_FILE), tx(TXT_ERROR_CAPTION), MB_OK);
}

// The reader the heat's passings go to now.
DecoderConsumerId heatConsumerId(const DecoderHeatState* heat)
{
    if (heat->raceArmed || heat->raceRunning) return DECODER_CONSUMER_RACE;
    if (heat->scanMode) return DECODER_CONSUMER_TEST;
    return DECODER_CONSUMER_COUNT;
}

// A passing that an identify wait read goes to the heat's reader at once.
int routeHeatPassing(const DecoderPassing* passing, void* context)
{
    const HeatReader* reader = (const HeatReader*)context;
    const DecoderConsumerId id = heatConsumerId(reader->heat);
    if (id == DECODER_CONSUMER_COUNT) return 1;
    const DecoderConsumer* consumer = &reader->link->consumers[id];
    if (consumer->handler && passingHasHappened(reader->heat, passing, clockNow(nullptr)))
        consumer->handler(passing, consumer->context);
    return 1;
}

struct IdentifyScan {
    int32_t* serialNumber;
    const HeatReader* reader;
};

int scanIdentifyRead(DecoderTail* kept, const uint8_t* bytes, int32_t length, void* context)
{
    const IdentifyScan* scan = (const IdentifyScan*)context;
    return scanIdentifyInput(kept, bytes, length, scan->serialNumber,
                             scan->reader ? routeHeatPassing : nullptr, (void*)scan->reader);
}

int scanClockResetRead(DecoderTail* kept, const uint8_t* bytes, int32_t length, void*)
{
    return scanClockResetInput(kept, bytes, length);
}

}  // namespace

void appendLinkReport(char* report, const char* sentence)
{
    const size_t used = strnlen(report, LINK_REPORT_WIDTH - 1);
    const size_t length = std::strlen(sentence);
    if (used + length > LINK_REPORT_WIDTH - 1) return;
    std::memcpy(report + used, sentence, length + 1);
}

void appendLinkRecovery(char* report, const char* sentence, const char* failedSentence)
{
    const size_t room = LINK_REPORT_WIDTH - 1;
    const size_t length = strnlen(sentence, room);
    report[room] = '\0';
    // The failed attempts give way first.
    const size_t failedLength = std::strlen(failedSentence);
    char* failed = nullptr;
    while (std::strlen(report) + length > room && failedLength > 0 &&
           (failed = std::strstr(report, failedSentence)) != nullptr)
        std::memmove(failed, failed + failedLength, std::strlen(failed + failedLength) + 1);
    size_t used = std::strlen(report);
    if (used + length > room) {
        // Then the end of the loss line: its full stop, then the last digits
        // of its time, which are tenths and so always 0.
        const size_t cut = used + length - room;
        const char* lineEnd = std::strchr(report, '\n');
        const size_t end = lineEnd ? (size_t)(lineEnd - report) : used;
        const size_t from = end > cut ? end - cut : 0;
        std::memmove(report + from, report + end, used - end + 1);
        used = std::strlen(report);
        if (used + length > room) {
            used = room - length;
            report[used] = '\0';
        }
    }
    std::memcpy(report + used, sentence, length);
    report[used + length] = '\0';
}

int32_t kx2LinkWorking(const DecoderLink* link, const InterfaceSettings* settings)
{
    return isKx2(settings) && settings->linkState == 1 && link->linkSupervision == 1 &&
                   link->keepAliveFailures == 0 && serialPortIsOpen()
               ? 1
               : 0;
}

void showLinkReport(HWND owner, DecoderLink* link, TextId caption)
{
    if (link->linkReportOpen) {
        link->linkReportHeld = 1;
        link->heldReportCaption = caption;
        return;
    }
    link->linkReportOpen = 1;
    do {
        link->linkReportHeld = 0;
        showMessageBox(owner, link->linkReportText, tx(caption), MB_OK);
        caption = link->heldReportCaption;
    } while (link->linkReportHeld);
    link->linkReportOpen = 0;
}

int identifyDecoder(int32_t* serialNumber, const HeatReader* reader)
{
    uint32_t sent = 0;
    writeCommand(KX2_IDENTIFY, &sent);
    AnswerWait wait;
    startAnswerWait(&wait, IDENTIFY_WAIT_MS);
    IdentifyScan scan = {serialNumber, reader};
    const int replied = waitForAnswer(&wait, scanIdentifyRead, identifyReplyBegun, &scan);
    if (reader) {
        // The start of a frame behind the reply is the heat's: its reader
        // goes on from it on this connection.
        const DecoderConsumerId id = heatConsumerId(reader->heat);
        if (id != DECODER_CONSUMER_COUNT) {
            DecoderTail& tail = reader->link->consumers[id].tail;
            tail = wait.kept;
            tail.portOpenCount = serialPortOpenCount();
        }
    }
    return replied;
}

void resetDecoderClock(DecoderHeatState* race, const InterfaceSettings* settings)
{
    if (isKx1(settings)) {
        race->decoderSynced = 1;
        takeTimeBase(race);
        return;
    }
    if (!isKx2(settings)) return;

    uint32_t sent = 0;
    writeCommand(KX2_CLOCK_RESET, &sent);
    // A command that did not go out (the device gone) gets no echo: the next
    // tick tries again, and the timer is not held meanwhile.
    if (sent == 0) return;
    AnswerWait wait;
    startAnswerWait(&wait, CLOCK_RESET_WAIT_MS);
    // The decoder's clock runs from its reset: the reference is taken as the
    // echo is read, and the start goes on from there.
    if (waitForAnswer(&wait, scanClockResetRead, clockResetEchoBegun, nullptr)) {
        race->decoderSynced = 1;
        takeTimeBase(race);
    }
}

DecoderFound findDecoder(InterfaceSettings* settings, const char* portName,
                         int32_t* serialNumber, const HeatReader* reader)
{
    DecoderFound found = DECODER_NOT_OPENED;
    // The stored state is not trusted: only this detection settles it.
    settings->linkState = 0;
    if (portName && openSerialPort(portName)) {
        settings->linkState = 1;
        found = identifyDecoder(serialNumber, reader) ? DECODER_KX2_FOUND : DECODER_KX1_FOUND;
    }
    copyFixedText(settings->decoderKeyword, sizeof settings->decoderKeyword,
                  found == DECODER_KX2_FOUND ? DECODER_KX2 : DECODER_KX1);
    return found;
}

void detectDecoder(HWND owner)
{
    InterfaceSettings settings;
    zeroFill(&settings, sizeof settings);
    if (!readInterfaceSettings(&settings))
        showMessageBox(owner, tx(TXT_ERR_INTERFACE_FILE_AT_START), tx(TXT_ERROR_CAPTION), MB_OK);

    int32_t serialNumber = 0;
    const DecoderFound found = findDecoder(&settings, settings.portName, &serialNumber);
    if (found == DECODER_NOT_OPENED) {
        showMessageBox(owner, tx(TXT_COM_PORT_OPEN_FAILED), tx(TXT_MESSAGE_CAPTION), MB_OK);
    } else {
        char text[160];
        if (found == DECODER_KX2_FOUND)
            std::snprintf(text, sizeof text, tx(TXT_KX2_CONNECTED), (int)serialNumber);
        else
            std::snprintf(text, sizeof text, "%s", tx(TXT_KX1_CONNECTED));
        showMessageBox(owner, text, tx(TXT_MESSAGE_CAPTION), MB_OK);
    }

    if (!writeInterfaceSettings(&settings))
        showMessageBox(owner, tx(TXT_ERR_INTERFACE_FILE_AT_START), tx(TXT_ERROR_CAPTION), MB_OK);
}

void readInterfaceSettingsStep(HWND owner, DecoderLink* link, InterfaceSettings* settings)
{
    if (link->interfaceSettingsLoaded) return;
    link->interfaceSettingsLoaded = 1;
    const int read = readInterfaceSettings(settings);
    if (isKx2(settings) && settings->linkState == 1) {
        link->linkSupervision = 1;
        link->keepAliveFailures = 0;
        link->lastKeepAliveTick = GetTickCount();
    }
    if (!read) showMessageBox(owner, tx(TXT_ERR_INTERFACE_FILE), tx(TXT_ERROR_CAPTION), MB_OK);
}

void keepAliveStep(HWND owner, DecoderLink* link, InterfaceSettings* settings,
                   const DecoderHeatState* race)
{
    if (!link->linkSupervision || GetTickCount() - link->lastKeepAliveTick <= KEEP_ALIVE_INTERVAL_MS)
        return;
    link->lastKeepAliveTick = GetTickCount();
    uint32_t sent = 0;
    writeCommand(KX2_KEEP_ALIVE, &sent);
    if (sent > 0) {
        link->keepAliveFailures = 0;
        return;
    }
    // The second keep-alive in a row that sends nothing: the device is gone.
    const bool lost = link->keepAliveFailures > 0;
    link->keepAliveFailures += 1;
    if (!lost) return;
    closeSerialPort();
    settings->linkState = 0;
    link->lastReconnectTick = GetTickCount();
    link->linkSupervision = 0;
    link->reconnectPending = 1;
    if (race->raceRunning) {
        char time[32];
        formatLinkTime(time, race);
        std::snprintf(link->linkReportText, sizeof link->linkReportText, tx(TXT_LINK_LOST_AT),
                      time);
    }
    writeLinkSettings(owner, settings);
}

void reconnectionStep(HWND owner, DecoderLink* link, InterfaceSettings* settings,
                      const DecoderHeatState* race)
{
    if (!isKx2(settings) || settings->linkState != 0 || !link->reconnectPending ||
        GetTickCount() - link->lastReconnectTick <= RECONNECT_INTERVAL_MS)
        return;
    link->lastReconnectTick = GetTickCount();
    // Usually the device is still unplugged: nothing to say.
    if (!openSerialPort(settings->portName)) return;

    const HeatReader reader = {link, race};
    int32_t serialNumber = 0;
    if (identifyDecoder(&serialNumber, &reader)) {
        settings->linkState = 1;
        link->interfaceSettingsLoaded = 0;
        link->linkSupervision = 0;
        link->reconnectPending = 0;
        char sentence[LINK_REPORT_WIDTH] = "";
        if (race->raceRunning) {
            char time[32];
            formatLinkTime(time, race);
            std::snprintf(sentence, sizeof sentence, tx(TXT_LINK_RESTORED_AT), time);
            appendLinkRecovery(link->linkReportText, sentence, tx(TXT_LINK_NOT_RESTORED));
        }
        writeLinkSettings(owner, settings);
        if (race->raceRunning) showLinkReport(owner, link, TXT_MESSAGE_CAPTION);
        return;
    }
    // Closed again, so that the next attempt can open it.
    closeSerialPort();
    appendLinkReport(link->linkReportText, tx(TXT_LINK_NOT_RESTORED));
    showLinkReport(owner, link, TXT_ERROR_CAPTION);
}

void idleDrainStep(DecoderLink* link)
{
    discardDecoderInput(link, 1);
}

void setDecoderConsumer(DecoderLink* link, DecoderConsumerId id, DecoderPassingHandler handler,
                        void* context)
{
    DecoderConsumer* consumer = &link->consumers[id];
    consumer->handler = handler;
    consumer->context = context;
    dropDecoderTail(consumer);
}

void ensureDecoderConsumer(DecoderLink* link, DecoderConsumerId id, DecoderPassingHandler handler,
                           void* context)
{
    const DecoderConsumer* consumer = &link->consumers[id];
    if (consumer->handler != handler || consumer->context != context)
        setDecoderConsumer(link, id, handler, context);
}

int32_t readDecoderInput(DecoderLink* link, DecoderConsumerId id, const InterfaceSettings* settings,
                         const DecoderHeatState* timeBase)
{
    DecoderConsumer* consumer = &link->consumers[id];
    uint8_t buffer[DECODER_BUFFER_SIZE];
    zeroFill(buffer, sizeof buffer);
    uint32_t got = 0;
    // Stamped before the read: a thread held up after an empty read must not
    // count the delay as silence on the line, while the rest of a frame comes.
    DecoderRead read = {buffer, 0, 0, 0};
    stampDecoderRead(&read);
    // Bytes of an earlier connection never join those of this one; a whole
    // frame kept for what followed it was that connection's last.
    if (consumer->tail.portOpenCount != serialPortOpenCount())
        settleDecoderTail(&read, settings->decoderKeyword, timeBase, consumer);
    consumer->tail.portOpenCount = serialPortOpenCount();

    // A failed read brings no bytes: the silence behind a kept tail goes on.
    if (!readSerialPort(buffer, DECODER_READ_SIZE, &got)) got = 0;
    read.length = (int32_t)got;
    scanDecoderInput(&read, settings->decoderKeyword, timeBase, consumer);
    return read.length;
}

void readHeatInput(const HeatReader* reader, const InterfaceSettings* settings)
{
    const DecoderConsumerId id = heatConsumerId(reader->heat);
    if (id == DECODER_CONSUMER_COUNT) return;
    for (int32_t i = 0; i < DECODER_QUEUE_READS; ++i)
        if (readDecoderInput(reader->link, id, settings, reader->heat) == 0) break;
    // The port closes next: nothing more follows what was kept.
    settleDecoderInputTail(reader->link, id, settings, reader->heat);
}

void dropDecoderInputTail(DecoderLink* link, DecoderConsumerId id)
{
    dropDecoderTail(&link->consumers[id]);
}

void settleDecoderInputTail(DecoderLink* link, DecoderConsumerId id,
                            const InterfaceSettings* settings, const DecoderHeatState* timeBase)
{
    DecoderRead now = {nullptr, 0, 0, 0};
    stampDecoderRead(&now);
    settleDecoderTail(&now, settings->decoderKeyword, timeBase, &link->consumers[id]);
}

void discardDecoderInput(DecoderLink* link, int32_t reads)
{
    uint8_t buffer[DECODER_BUFFER_SIZE];
    for (int32_t i = 0; i < reads; ++i) {
        uint32_t got = 0;
        if (readSerialPort(buffer, DECODER_READ_SIZE, &got)) zeroFill(buffer, sizeof buffer);
    }
    // The rest of a kept frame or pair may have gone with what was thrown away.
    for (int id = 0; id < DECODER_CONSUMER_COUNT; ++id) dropDecoderTail(&link->consumers[id]);
}
