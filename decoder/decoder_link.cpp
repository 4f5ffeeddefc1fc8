#include "decoder_link.h"

#include <cstdio>
#include <cstring>

#include "decoder/serial_port.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace {

// A busy wait measured on the high-resolution clock (the tick count where the
// system has none).
struct PolledWait {
    int64_t perfFrequency;
    int64_t pollStart;
    int32_t pollElapsedMs;
};

int64_t counterNow(const PolledWait* wait)
{
    if (wait->perfFrequency == 0) return GetTickCount();
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return now.QuadPart;
}

void startWait(PolledWait* wait)
{
    LARGE_INTEGER frequency;
    QueryPerformanceFrequency(&frequency);
    wait->perfFrequency = frequency.QuadPart;
    wait->pollStart = counterNow(wait);
    wait->pollElapsedMs = 0;
}

void measureWait(PolledWait* wait)
{
    const int64_t ticks = counterNow(wait) - wait->pollStart;
    wait->pollElapsedMs =
        (int32_t)(wait->perfFrequency == 0 ? ticks : ticks * 1000 / wait->perfFrequency);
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

// Where a passing read during a reconnection attempt goes: to whichever
// consumer the timer serves at this moment.
struct ReconnectionRoute {
    DecoderLink* link;
    const DecoderHeatState* race;
};

int routeReconnectionPassing(const DecoderPassing* passing, void* context)
{
    const ReconnectionRoute* route = (const ReconnectionRoute*)context;
    DecoderConsumer* consumer = nullptr;
    if (route->race->raceRunning) consumer = &route->link->consumers[DECODER_CONSUMER_RACE];
    else if (route->race->scanMode) consumer = &route->link->consumers[DECODER_CONSUMER_TEST];
    if (consumer && consumer->handler) consumer->handler(passing, consumer->context);
    return 1;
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

int identifyDecoder(int32_t* serialNumber, DecoderPassingHandler passings, void* context)
{
    uint32_t sent = 0;
    writeCommand(KX2_IDENTIFY, &sent);

    PolledWait wait;
    startWait(&wait);
    uint8_t buffer[DECODER_BUFFER_SIZE];
    // A reply takes about 7 ms on the wire and the reads come every
    // millisecond: what one read leaves waits for the next.
    DecoderTail kept;
    zeroFill(&kept, sizeof kept);
    int replied = 0;
    // The time is taken before each read, so the wait lasts about 100 ms and
    // ends at the first check after a reply.
    while (!replied && wait.pollElapsedMs <= 99) {
        measureWait(&wait);
        uint32_t got = 0;
        zeroFill(buffer, sizeof buffer);
        if (readSerialPort(buffer, DECODER_READ_SIZE, &got))
            replied |= scanIdentifyInput(&kept, buffer, (int32_t)got, serialNumber, passings,
                                         context);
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
    PolledWait wait;
    startWait(&wait);
    race->perfFrequency = wait.perfFrequency;
    uint8_t buffer[DECODER_BUFFER_SIZE];
    DecoderTail kept;  // an echo cut across two reads of the wait
    zeroFill(&kept, sizeof kept);
    // The full 10 ms, even after an echo: a later echo takes the reference again.
    while (wait.pollElapsedMs <= 9 && race->raceRunning == 0) {
        measureWait(&wait);
        uint32_t got = 0;
        zeroFill(buffer, sizeof buffer);
        if (readSerialPort(buffer, DECODER_READ_SIZE, &got) &&
            scanClockResetInput(&kept, buffer, (int32_t)got)) {
            race->decoderSynced = 1;
            takeTimeBase(race);
        }
    }
}

DecoderFound findDecoder(InterfaceSettings* settings, const char* portName,
                         int32_t* serialNumber)
{
    DecoderFound found = DECODER_NOT_OPENED;
    // The stored state is not trusted: only this detection settles it.
    settings->linkState = 0;
    if (portName && openSerialPort(portName)) {
        settings->linkState = 1;
        found = identifyDecoder(serialNumber) ? DECODER_KX2_FOUND : DECODER_KX1_FOUND;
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

    ReconnectionRoute route = {link, race};
    int32_t serialNumber = 0;
    if (identifyDecoder(&serialNumber, routeReconnectionPassing, &route)) {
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

void readDecoderInput(DecoderLink* link, DecoderConsumerId id, const InterfaceSettings* settings,
                      const DecoderHeatState* timeBase)
{
    DecoderConsumer* consumer = &link->consumers[id];
    // Bytes of an earlier connection never join those of this one.
    if (consumer->tail.portOpenCount != serialPortOpenCount()) dropDecoderTail(consumer);
    consumer->tail.portOpenCount = serialPortOpenCount();

    uint8_t buffer[DECODER_BUFFER_SIZE];
    zeroFill(buffer, sizeof buffer);
    uint32_t got = 0;
    if (!readSerialPort(buffer, DECODER_READ_SIZE, &got)) return;
    DecoderRead read = {buffer, (int32_t)got, 0, 0};
    stampDecoderRead(&read);
    scanDecoderInput(&read, settings->decoderKeyword, timeBase, consumer);
}

void dropDecoderInputTail(DecoderLink* link, DecoderConsumerId id)
{
    dropDecoderTail(&link->consumers[id]);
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
