#include "setup/decoder_trial.h"

#include <cstdio>

#include "decoder/decoder_link.h"
#include "decoder/serial_port.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "setup/settings_dialog_ids.h"

InterfaceDialogState interfaceDialog;

int readInterfaceDialogSettings(InterfaceDialogState* state)
{
    return readInterfaceSettings(&state->settings);
}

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

bool decoderTestRefused(const InterfaceDialogContext* context)
{
    if (!context || !context->race || !context->kx2LinkWorking) return false;
    const RaceState* race = context->race;
    return race->raceArmed || race->raceRunning || race->scanMode;
}

int runDecoderTest(InterfaceDialogState* state, const char* portName, char* status, size_t size)
{
    InterfaceSettings* settings = &state->settings;
    closeSerialPort();
    if (portName) copyFixedText(settings->portName, sizeof settings->portName, portName);

    int32_t serialNumber = 0;
    const DecoderFound found = findDecoder(settings, portName, &serialNumber);
    if (found == DECODER_NOT_OPENED)
        std::snprintf(status, size, "%s", tx(TXT_INTERFACE_OPEN_FAILED));
    else if (found == DECODER_KX2_FOUND)
        std::snprintf(status, size, "%s%06d%s", tx(TXT_INTERFACE_KX2_FOUND), (int)serialNumber,
                      tx(TXT_INTERFACE_KX2_CONNECTED));
    else
        std::snprintf(status, size, "%s", tx(TXT_INTERFACE_KX1_FOUND));

    return writeInterfaceSettings(settings);
}
