// What the decoder interface dialog keeps and does without its window: its
// copy of the interface settings, the texts it shows, and the test that
// opens the chosen COM port, tells a KX2 from a silent KX1 and writes
// "RéglagesInterface2.rg".
#pragma once
#include <cstddef>
#include <cstdint>

#include "decoder/decoder_link.h"
#include "decoder/interface_settings.h"
#include "race/race_state.h"

// Kept for the whole run; each opening reads the file over it.
struct InterfaceDialogState {
    InterfaceSettings settings;  // port as read at opening (or as last tested)
};
extern InterfaceDialogState interfaceDialog;

// Reads the settings file into the state. Returns 0 when it cannot be
// opened: the state keeps what it had (the caller reports it).
int readInterfaceDialogSettings(InterfaceDialogState* state);

// The status shown at opening: the KX1 or KX2 "ready" text for link state 1
// (nothing for another keyword), the port-not-open text for 0, nothing for
// another state ("" for nothing).
const char* openingStatusText(const InterfaceDialogState* state);

// The model radio that shows the keyword: KX1 only for "Kestrune".
int32_t shownModelRadio(const InterfaceDialogState* state);
// A click on a model radio: the keyword only, nothing is written.
void chooseDecoderModel(InterfaceDialogState* state, int32_t control);

// What the main window hands the dialog (its lParam) and learns back.
struct InterfaceDialogContext {
    const RaceState* race;   // the main window's heat
    DecoderLink* link;       // the main window's link, whose readers take the heat's passings
    const InterfaceSettings* heatSettings;  // the model the heat reads
    int32_t kx2LinkWorking;  // a supervised KX2 link works (decoder_link.h)
    int32_t tested;          // set by the dialog once a test has run
    int32_t kx2StillLost;    // the last test, under a heat on a KX2, did not find it
};

// A test would close the port a countdown, a race or a transponder scan
// reads from and swallow its passings for 100 ms: it is refused then, but
// only while a supervised KX2 link works. After a KX2 loss, with a KX1
// (which gives no sign when unplugged) or with no port, the test is the
// official's way to get the decoder back.
bool decoderTestRefused(const InterfaceDialogContext* context);

// The test: closes the program's port, opens portName (null when no entry is
// chosen: nothing is opened and the file keeps the port name it had), sends
// the identify command and waits about 100 ms for the reply. A reply gives
// a KX2 with its serial number, silence a KX1; either way the port stays
// open. The final status text goes to status, then the file is written with
// link state 1, or 0 and "Kestrune" when no port opened. Returns 0 when the
// file could not be written.
// Under a heat (context: a race armed or running, a transponder test),
// what the port holds is first read as the heat's passings. Under a heat
// read from a KX2, the wait's passings go to the heat too, and a test that
// gets no KX2 reply leaves the heat on its KX2: the port closed again for
// the reconnection attempts, the file written with link state 0 and the KX2
// keyword, and context->kx2StillLost set.
int runDecoderTest(InterfaceDialogState* state, const char* portName,
                   InterfaceDialogContext* context, char* status, size_t size);
