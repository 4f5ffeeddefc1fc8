#include "app/settings_commands.h"

#include "app/board_relayout.h"
#include "app/command_ids.h"
#include "app/main_window.h"
#include "app/main_window_state.h"
#include "decoder/decoder_link.h"
#include "files/race_time.h"
#include "resources/texts.h"
#include "setup/decoder_trial.h"
#include "setup/settings_dialog_ids.h"
#include "setup/settings_dialogs.h"
#include "ui/message_box.h"

void loadSoundSettings(HWND window)
{
    // Read over what the window holds (nothing at start): a file that cannot
    // be read after the dialog leaves the switches, the voices and the
    // custom sounds as they were.
    if (!readSoundOptions(&app.soundOptions))
        showDialogError(window, TXT_ERR_SOUND_SETTINGS, MB_ICONERROR);
    if (!readCustomSoundsAfresh(CUSTOM_SOUNDS_FILE, &app.customSounds))
        showDialogError(window, TXT_ERR_CUSTOM_SOUNDS, MB_ICONERROR);
}

void loadDisplaySettings(HWND window)
{
    // A file cut short still gives the board what it holds, but only a file
    // read whole is written back at exit; what the dialog saved is. One that
    // cannot be read leaves the board's look as it was.
    if (!readDisplaySettingsAfresh(DISPLAY_SETTINGS_FILE, &app.display, app.customColors,
                                   &app.displaySettingsRead))
        showDialogError(window, TXT_ERR_DISPLAY_SETTINGS, MB_ICONERROR);
    for (int32_t i = 0; i < BOARD_COLUMN_COUNT; ++i)
        app.liveColumnWidths[i] = app.display.columnWidths[i];
}

void onSoundsCommand(HWND window)
{
    DialogBoxParamA(app.instance, SOUND_OPTIONS_DIALOG, window, soundOptionsDialogProc, 0);

    // Taken into account at the next sound event.
    loadSoundSettings(window);
}

void onDisplayCommand(HWND window)
{
    SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0);
    // The dialog starts from what the board shows, resized columns included.
    // A file that could not be read whole is left for the dialog to read, not
    // overwritten with settings that were never in it.
    DisplaySettings& display = app.display;
    for (int32_t i = 0; i < BOARD_COLUMN_COUNT; ++i)
        display.columnWidths[i] = app.liveColumnWidths[i];
    if (app.displaySettingsRead &&
        !writeDisplaySettings(DISPLAY_SETTINGS_FILE, display, app.customColors))
        showDialogError(window, TXT_ERR_DISPLAY_SETTINGS, MB_ICONERROR);

    DialogBoxParamA(app.instance, DISPLAY_DIALOG, window, displaySettingsDialogProc,
                    (LPARAM)app.dataFolder);

    loadDisplaySettings(window);
    InvalidateRect(window, NULL, TRUE);
    relayoutBoardRows(window);
    redrawRect(window, app.layout.boardFrame);
    redrawRect(window, app.layout.titleBox);
}

void onInterfaceCommand(HWND window)
{
    DecoderLink& link = app.decoderLink;
    // The dialog refuses a test only while the race reads a working KX2.
    InterfaceDialogContext dialog = {&app.heat.race, &link, &app.interfaceSettings,
                                     kx2LinkWorking(&link, &app.interfaceSettings), 0, 0};
    const int32_t reconnecting = link.reconnectPending;

    // The dialog owns the COM port: no keep-alive, no reconnection meanwhile.
    link.linkSupervision = 0;
    link.reconnectPending = 0;

    DialogBoxParamA(app.instance, INTERFACE_DIALOG, window, interfaceDialogProc,
                    (LPARAM)&dialog);

    // Left without a test, a lost KX2 is still looked for; so is the KX2 of a
    // heat whose test did not hear it (the file says KX2, link state 0).
    if (!dialog.tested) link.reconnectPending = reconnecting;
    if (dialog.tested && dialog.kx2StillLost) {
        link.reconnectPending = 1;
        link.lastReconnectTick = GetTickCount();
    }
    // The next timer tick reads the settings the dialog wrote.
    link.interfaceSettingsLoaded = 0;
}
