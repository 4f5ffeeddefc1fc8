/*
 * Holds the interface dialog's port name, decoder keyword and link state in the global
 * interfaceDialog and does the dialog's work without its window. At opening,
 * readInterfaceDialogSettings fills the state, and openingStatusText and shownModelRadio then read
 * it. A click on a model radio changes only the keyword. runDecoderTest closes the program's port,
 * opens the chosen one, tells a KX2 (which replies) from a KX1 (silent) and writes the settings
 * file from the state.
 */
#include "setup/decoder_test.h"

#include <cstdio>
#include <cstring>

#include "files/text_fields.h"
#include "race/decoder_link.h"
#include "race/serial_port.h"
#include "resources/texts.h"
#include "setup/settings_dialog_ids.h"

InterfaceDialogState interfaceDialog;

// The state's link state is preset in the zeroed settings before the read. Only a successful read
// copies the port, keyword and link state back, so a failed one leaves the state unchanged.
int readInterfaceDialogSettings(InterfaceDialogState* state)
{
    InterfaceSettings settings;
    std::memset(&settings, 0, sizeof settings);
    settings.linkState = state->linkState;
    if (!readInterfaceSettings(&settings)) return 0;
    copyFixedText(state->portName, sizeof state->portName, settings.portName);
    copyFixedText(state->decoderKeyword, sizeof state->decoderKeyword, settings.decoderKeyword);
    state->linkState = settings.linkState;
    return 1;
}

// Link state 0 gives the not-open text. State 1 gives the ready text of KX1 or KX2 by keyword. Any
// other state, or an unknown keyword, gives "".
const char* openingStatusText(const InterfaceDialogState* state)
{
    if (state->linkState == 0) return tx(TXT_INTERFACE_PORT_NOT_OPEN);
    if (state->linkState != 1) return "";
    if (std::strcmp(state->decoderKeyword, DECODER_KX1) == 0) return tx(TXT_INTERFACE_KX1_READY);
    if (std::strcmp(state->decoderKeyword, DECODER_KX2) == 0) return tx(TXT_INTERFACE_KX2_READY);
    return "";
}

// Any keyword but KX1's, an empty one included, shows the KX2 radio.
int32_t shownModelRadio(const InterfaceDialogState* state)
{
    return std::strcmp(state->decoderKeyword, DECODER_KX1) == 0 ? IDC_INTERFACE_KX1
                                                                 : IDC_INTERFACE_KX2;
}

// Any control other than the KX1 radio selects KX2.
void chooseDecoderModel(InterfaceDialogState* state, int32_t control)
{
    copyFixedText(state->decoderKeyword, sizeof state->decoderKeyword,
                  control == IDC_INTERFACE_KX1 ? DECODER_KX1 : DECODER_KX2);
}

// A null race never refuses; otherwise the test is refused while the race is armed, running or
// scanning.
bool decoderTestRefused(const RaceState* race)
{
    return race && (race->raceArmed || race->raceRunning || race->scanMode);
}

// The port is closed and the link state set to 0 before anything is tried. A null portName keeps
// the stored port name; a given one is stored even when it fails to open.
int runDecoderTest(InterfaceDialogState* state, const char* portName, char* status, size_t size)
{
    closeSerialPort();
    if (portName) copyFixedText(state->portName, sizeof state->portName, portName);
    state->linkState = 0;

    if (!portName || !openSerialPort(portName)) {
        std::snprintf(status, size, "%s", tx(TXT_INTERFACE_OPEN_FAILED));
    } else {
        // A reply to the identify request means a KX2, and its serial is printed zero-padded to
        // six digits, 42 as "000042". Silence means a KX1. The port stays open with link state 1
        // either way.
        int32_t serialNumber = 0;
        state->linkState = 1;
        if (identifyDecoder(&serialNumber)) {
            copyFixedText(state->decoderKeyword, sizeof state->decoderKeyword, DECODER_KX2);
            std::snprintf(status, size, "%s%06d%s", tx(TXT_INTERFACE_KX2_FOUND), (int)serialNumber,
                          tx(TXT_INTERFACE_KX2_CONNECTED));
        } else {
            copyFixedText(state->decoderKeyword, sizeof state->decoderKeyword, DECODER_KX1);
            std::snprintf(status, size, "%s", tx(TXT_INTERFACE_KX1_FOUND));
        }
    }

    // When no port opened, the keyword falls back to KX1, so the file never pairs link state 0
    // with KX2.
    if (state->linkState == 0)
        copyFixedText(state->decoderKeyword, sizeof state->decoderKeyword, DECODER_KX1);
    // The zeroed settings take the state's port, link state and keyword. The result of the write
    // is returned.
    InterfaceSettings settings;
    std::memset(&settings, 0, sizeof settings);
    copyFixedText(settings.portName, sizeof settings.portName, state->portName);
    settings.linkState = state->linkState;
    copyFixedText(settings.decoderKeyword, sizeof settings.decoderKeyword, state->decoderKeyword);
    return writeInterfaceSettings(&settings);
}
