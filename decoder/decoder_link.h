// The decoder link on the COM port: the start-up detection, the identify and
// clock reset exchanges, the KX2 link supervision of the main window's timer
// (settings read, keep-alive and link loss, reconnection, link report) and
// the reading of passings for their consumers.
#pragma once
#include <windows.h>
#include <cstdint>

#include "decoder/decoder_heat_state.h"
#include "decoder/decoder_scanner.h"
#include "decoder/interface_settings.h"
#include "resources/texts.h"

// Who reads passings from the port. Each keeps its own tail between reads.
enum DecoderConsumerId {
    DECODER_CONSUMER_RACE,  // countdown end, first-bike wait and running race
    DECODER_CONSUMER_TEST,  // transponder test, scan and verification phases
    DECODER_CONSUMER_COUNT,
};

enum {
    LINK_REPORT_WIDTH = 115,
    KEEP_ALIVE_INTERVAL_MS = 400,
    RECONNECT_INTERVAL_MS = 4500,
    IDENTIFY_WAIT_MS = 100,
    // The echo's round trip at 9600 baud is about 12.5 ms (5 bytes out, 7
    // back), and a USB adapter may hold the echo back up to 16 ms more.
    CLOCK_RESET_WAIT_MS = 40,
    // How long a wait may read on past its window for the rest of an answer
    // begun as it ended: 7 bytes at 9600 baud (7.3 ms) that a USB adapter may
    // hold back 16 ms more, with room for a loaded machine, as for a frame's
    // tail. No wait runs longer than its window and this, whatever the line
    // sends: identify 140 ms, clock reset 80 ms.
    DECODER_ANSWER_FINISH_MS = DECODER_TAIL_SILENCE_MS,
    DECODER_QUEUE_READS = 256,  // reads that empty the 4096-byte driver queue
};

// The main window's view of the link (all zero at start).
struct DecoderLink {
    int32_t interfaceSettingsLoaded;  // 0: the next tick reads the settings file
    int32_t linkSupervision;          // KX2 keep-alive probing on
    int32_t keepAliveFailures;        // keep-alives in a row that sent nothing
    uint32_t lastKeepAliveTick;
    int32_t reconnectPending;  // the KX2 link was lost; attempts run
    uint32_t lastReconnectTick;
    char linkReportText[LINK_REPORT_WIDTH];
    int32_t linkReportOpen;  // a link report box is showing: never a second one
    int32_t linkReportHeld;  // a report came while it showed: the text is shown again
    TextId heldReportCaption;
    DecoderConsumer consumers[DECODER_CONSUMER_COUNT];
};

// The heat's readers of passings, for a wait that reads the port while a
// race is armed or runs, or a transponder test runs (the reconnection
// attempt, the interface test during a heat): the main window's link and heat.
struct HeatReader {
    DecoderLink* link;
    const DecoderHeatState* heat;
};

// What a detection found on the port.
enum DecoderFound {
    DECODER_NOT_OPENED,  // no port opened: link state 0, keyword KX1
    DECODER_KX1_FOUND,   // the port opened and stayed silent
    DECODER_KX2_FOUND,   // a KX2 answered with its serial number
};

// The steps the start-up detection and the interface dialog's test share:
// sets link state 0, opens portName (null: nothing is opened), and on an
// open sets link state 1 and the keyword from the identify exchange, with
// the serial number of a KX2; with no port open the keyword becomes KX1.
// The port stays open. The file is not written: each caller says what was
// found first. With a reader, the identify wait is the heat's (identifyDecoder).
DecoderFound findDecoder(InterfaceSettings* settings, const char* portName,
                         int32_t* serialNumber, const HeatReader* reader = nullptr);

// Start-up detection, before the timer starts: reads the settings file, opens
// its port, tells a KX2 (with its serial number) from a silent device taken
// as a KX1, says which one is connected and rewrites the file. Every failure
// is shown in a box owned by owner and the start goes on.
void detectDecoder(HWND owner);

// The identify exchange on the open port: the identify command, then reads
// that wait in the driver for the rest of IDENTIFY_WAIT_MS; a reply begun by
// then is read to its end, within DECODER_ANSWER_FINISH_MS more. A failed
// read is no bytes. Returns 1 with the serial number when a KX2
// answered, else 0. With a reader, the passing frames read meanwhile go to
// the heat's reader at once, and what the wait kept after the reply (the
// start of a frame) becomes that reader's tail.
int identifyDecoder(int32_t* serialNumber, const HeatReader* reader = nullptr);

// The clock reset before a race start, at every tick until it succeeds: KX1 at
// once; KX2 the command and a wait of CLOCK_RESET_WAIT_MS for the echo (its
// rest within DECODER_ANSWER_FINISH_MS more; none when the command did not
// go out), which sets decoderSynced and takes perfFrequency and
// perfReference; another keyword never syncs.
void resetDecoderClock(DecoderHeatState* race, const InterfaceSettings* settings);

// Timer steps of the link, in this order at every tick, before the race and
// test pieces. Boxes are owned by owner; every flag changes before a box shows.
void readInterfaceSettingsStep(HWND owner, DecoderLink* link, InterfaceSettings* settings);
void keepAliveStep(HWND owner, DecoderLink* link, InterfaceSettings* settings,
                   const DecoderHeatState* race);
void reconnectionStep(HWND owner, DecoderLink* link, InterfaceSettings* settings,
                      const DecoderHeatState* race);
// Last step, when no race is armed or running and no test runs: one read
// thrown away (discardDecoderInput).
void idleDrainStep(DecoderLink* link);

// Passings for a consumer. Register its handler once; the timer piece of the
// consumer then calls readDecoderInput at each tick, and drops the tail when
// the consumer starts or stops. Passings that a reconnection attempt reads go
// to the race consumer while a race runs, else to the test consumer while a
// test runs.
void setDecoderConsumer(DecoderLink* link, DecoderConsumerId id, DecoderPassingHandler handler,
                        void* context);
// The same, for a caller that asks at every tick: registers only when the
// handler or its context differ, since registering drops the kept tail.
void ensureDecoderConsumer(DecoderLink* link, DecoderConsumerId id, DecoderPassingHandler handler,
                           void* context);
// One read of up to 255 bytes, scanned behind the consumer's tail with the
// model of the settings; a failed read is no bytes. Returns the bytes read.
int32_t readDecoderInput(DecoderLink* link, DecoderConsumerId id, const InterfaceSettings* settings,
                         const DecoderHeatState* timeBase);
// What the port holds, read as the heat's passings by the reader that takes
// them now (before the port is closed under a heat), a whole frame kept for
// what follows it included; nothing without a heat.
void readHeatInput(const HeatReader* reader, const InterfaceSettings* settings);
void dropDecoderInputTail(DecoderLink* link, DecoderConsumerId id);
// Nothing more comes for the consumer (its race stops, the port closes): a
// whole frame kept for the bytes after it is handed over now (the passing
// came before), the rest is forgotten.
void settleDecoderInputTail(DecoderLink* link, DecoderConsumerId id,
                            const InterfaceSettings* settings, const DecoderHeatState* timeBase);
// reads reads of up to 255 bytes, thrown away (countdown, Start, scan start,
// idle), and every consumer's tail forgotten with them.
void discardDecoderInput(DecoderLink* link, int32_t reads);

// Shows the link report box (caption as given, MB_OK). The timer keeps
// ticking behind it: a report made meanwhile goes into the text and is held
// back, never a second box; once the open box is closed, the text is shown
// again with the caption of the last report held back.
void showLinkReport(HWND owner, DecoderLink* link, TextId caption);

// Appends a sentence to the link report when it still fits in its 114
// characters; a sentence that does not fit is left out.
void appendLinkReport(char* report, const char* sentence);

// Appends the recovery sentence, which the official must always be told: to
// make room within the 114 characters, the failed attempts' sentences
// (failedSentence) are taken out first, then the first line (the loss line)
// is shortened at its end.
void appendLinkRecovery(char* report, const char* sentence, const char* failedSentence);

// 1 while a supervised KX2 link works: the port open, link state 1, the
// keep-alives going out.
int32_t kx2LinkWorking(const DecoderLink* link, const InterfaceSettings* settings);
