/*
 * Keeps a copy of the interface settings in the global interfaceDialog and does the dialog's work
 * without its window, aware of the main window's heat through InterfaceDialogContext.
 * runDecoderTest first passes what the port holds to a heat that reads it, then closes the port
 * and runs findDecoder. When a heat read from a KX2 gets no KX2 reply, the test puts back the KX2
 * keyword with link state 0 and reports kx2StillLost. The settings file is written last.
 */
#include "setup/decoder_trial.h"

#include <cstdio>

#include "decoder/decoder_link.h"
#include "decoder/serial_port.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "setup/settings_dialog_ids.h"

InterfaceDialogState interfaceDialog;

// Read straight into the kept settings, which the other routines consult.
int readInterfaceDialogSettings(InterfaceDialogState* state)
{
    return readInterfaceSettings(&state->settings);
}

// State 0 gives the not-open text. State 1 gives the ready text for a KX1 or KX2 keyword. Anything
// else gives "".
const char* openingStatusText(const InterfaceDialogState* state)
{
    if (state->settings.linkState == 0) return tx(TXT_INTERFACE_PORT_NOT_OPEN);
    if (state->settings.linkState != 1) return "";
    if (isKx1(&state->settings)) return tx(TXT_INTERFACE_KX1_READY);
    if (isKx2(&state->settings)) return tx(TXT_INTERFACE_KX2_READY);
    return "";
}

int32_t shownModelRadio(const InterfaceDialogState* state)
{
    return isKx1(&state->settings) ? IDC_INTERFACE_KX1 : IDC_INTERFACE_KX2;
}

void chooseDecoderModel(InterfaceDialogState* state, int32_t control)
{
    copyFixedText(state->settings.decoderKeyword, sizeof state->settings.decoderKeyword,
                  control == IDC_INTERFACE_KX1 ? DECODER_KX1 : DECODER_KX2);
}

// The test is allowed with no context, no race, or a KX2 link that is not working. Otherwise it is
// refused while a race is armed, running or scanning.
bool decoderTestRefused(const InterfaceDialogContext* context)
{
    if (!context || !context->race || !context->kx2LinkWorking) return false;
    const RaceState* race = context->race;
    return race->raceArmed || race->raceRunning || race->scanMode;
}

namespace {

// The heat that reads the port while the dialog is open, if any.
bool heatReadsThePort(const InterfaceDialogContext* context)
{
    // Unlike decoderTestRefused, this also needs the link and the heat's settings, which
    // readHeatInput and findDecoder's reader use. It does not look at kx2LinkWorking, so a heat
    // still counts after a KX2 loss.
    if (!context || !context->race || !context->link || !context->heatSettings) return false;
    const RaceState* race = context->race;
    return race->raceArmed || race->raceRunning || race->scanMode;
}

}  // namespace

int runDecoderTest(InterfaceDialogState* state, const char* portName,
                   InterfaceDialogContext* context, char* status, size_t size)
{
    InterfaceSettings* settings = &state->settings;
    const bool underHeat = heatReadsThePort(context);
    // With no heat the reader's link is null, and with no context its race is null too.
    const HeatReader reader = {underHeat ? context->link : nullptr, context ? context->race : nullptr};
    // A KX2 heat's model is never settled by a test that did not hear it: a
    // decoder still booting would otherwise turn its frames into byte pairs.
    const bool kx2Heat = underHeat && isKx2(context->heatSettings);
    // Passings already waiting on the port are handed to the heat before the port is closed.
    if (underHeat) readHeatInput(&reader, context->heatSettings);
    closeSerialPort();
    if (portName) copyFixedText(settings->portName, sizeof settings->portName, portName);

    int32_t serialNumber = 0;
    // The reader is passed only under a KX2 heat, so passings heard during the wait reach that
    // heat.
    const DecoderFound found =
        findDecoder(settings, portName, &serialNumber, kx2Heat ? &reader : nullptr);
    // Example: the heat reads a KX2 that is still booting and silent. found is not
    // DECODER_KX2_FOUND, so the port is closed, the link state set to 0, the keyword kept as KX2
    // and the status set to the KX2-silent text.
    if (kx2Heat && found != DECODER_KX2_FOUND) {
        // Closed again, so that the reconnection attempts can open it.
        closeSerialPort();
        settings->linkState = 0;
        copyFixedText(settings->decoderKeyword, sizeof settings->decoderKeyword, DECODER_KX2);
    }
    // Set on every test that has a context, so a loss from an earlier test does not linger.
    if (context) context->kx2StillLost = kx2Heat && found != DECODER_KX2_FOUND ? 1 : 0;

    // Silence under a KX2 heat reports the KX2 as silent rather than a KX1 found. A KX2's serial
    // is zero-padded to six digits.
    if (found == DECODER_NOT_OPENED)
        std::snprintf(status, size, "%s", tx(TXT_INTERFACE_OPEN_FAILED));
    else if (found == DECODER_KX2_FOUND)
        std::snprintf(status, size, "%s%06d%s", tx(TXT_INTERFACE_KX2_FOUND), (int)serialNumber,
                      tx(TXT_INTERFACE_KX2_CONNECTED));
    else if (kx2Heat)
        std::snprintf(status, size, "%s", tx(TXT_INTERFACE_KX2_SILENT));
    else
        std::snprintf(status, size, "%s", tx(TXT_INTERFACE_KX1_FOUND));

    // Writes the settings as they now stand and returns the result of the write.
    return writeInterfaceSettings(settings);
}
