// TEMPORARY (not committed): the three settings commands until the dialog commands land.
#include <windows.h>
#include "files/message_box.h"
#include "files/race_time.h"
#include "race/board_row_metrics.h"
#include "race/command_ids.h"
#include "race/main_window.h"
#include "race/main_window_state.h"
#include "setup/settings_dialog_ids.h"
#include "setup/settings_dialogs.h"
#include "resources/texts.h"

void redrawRect(HWND window, const RECT& rect);

static void showError(HWND window, TextId text)
{
    showMessageBox(window, tx(text), tx(TXT_ERROR_CAPTION), MB_OK | MB_ICONERROR);
}

// Returns true when id is one of the three settings commands handled here, and false otherwise so
// the caller can try other handlers.
bool tmpSettingsCommand(HWND window, int id)
{
    if (id == CMD_SOUNDS) {
        DialogBoxParamA(app.instance, SOUND_OPTIONS_DIALOG, window, soundOptionsDialogProc, 0);
        // After the dialog closes, the options are zeroed and the custom sounds cleared, then both
        // are read back from their files. A failed read is shown and leaves the cleared values in
        // place.
        zeroFill(&app.soundOptions, (int32_t)sizeof app.soundOptions);
        if (!readSoundOptions(&app.soundOptions)) showError(window, TXT_ERR_SOUND_SETTINGS);
        clearCustomSounds(&app.customSounds);
        if (!readCustomSounds(CUSTOM_SOUNDS_FILE, &app.customSounds)) showError(window, TXT_ERR_CUSTOM_SOUNDS);
        return true;
    }
    if (id == CMD_DISPLAY) {
        // Results editing is switched off first by sending that command to the window itself.
        SendMessageA(window, WM_COMMAND, CMD_EDIT_RESULTS_OFF, 0);
        DisplaySettings& display = app.display;
        // The live column widths go into the settings before the dialog opens. They are written to
        // the file only after settings have been read once.
        for (int32_t i = 0; i < BOARD_COLUMN_COUNT; ++i) display.columnWidths[i] = app.liveColumnWidths[i];
        if (app.displaySettingsRead && !writeDisplaySettings(DISPLAY_SETTINGS_FILE, display, app.customColors))
            showError(window, TXT_ERR_DISPLAY_SETTINGS);
        DialogBoxParamA(app.instance, DISPLAY_DIALOG, window, displaySettingsDialogProc, 0);
        // Font faces and the logo path are emptied before the read, so text from the previous
        // settings cannot remain in them.
        for (BoardFont& font : display.fonts) zeroFill(font.face, (int32_t)sizeof font.face);
        zeroFill(display.logoPath, (int32_t)sizeof display.logoPath);
        if (readDisplaySettings(DISPLAY_SETTINGS_FILE, &display, app.customColors)) app.displaySettingsRead = 1;
        else showError(window, TXT_ERR_DISPLAY_SETTINGS);
        InvalidateRect(window, NULL, TRUE);
        // Widths read back become the live widths, then the rows are laid out again before the
        // frame and title are redrawn.
        for (int32_t i = 0; i < BOARD_COLUMN_COUNT; ++i) app.liveColumnWidths[i] = display.columnWidths[i];
        relayoutBoardRows(window);
        redrawRect(window, app.layout.boardFrame);
        redrawRect(window, app.layout.titleBox);
        return true;
    }
    if (id == CMD_INTERFACE) {
        // Link supervision and any pending reconnect are turned off before the interface dialog,
        // which receives the race state as its parameter.
        app.decoderLink.linkSupervision = 0;
        app.decoderLink.reconnectPending = 0;
        DialogBoxParamA(app.instance, INTERFACE_DIALOG, window, interfaceDialogProc, (LPARAM)&app.heat.race);
        app.decoderLink.interfaceSettingsLoaded = 0;
        return true;
    }
    return false;
}
