// The sound options dialog (SONS): voice language and the seven sound
// switches, written to "RéglagesSons.rg" on OK; it opens the custom sounds
// dialog. The procedure dispatches; the keyword rules are in
// sound_options_editor.
#include <windows.h>

#include "files/file_bytes.h"
#include "files/race_time.h"
#include "resources/texts.h"
#include "setup/dialog_support.h"
#include "setup/settings_dialog_ids.h"
#include "setup/settings_dialogs.h"
#include "setup/simple_dialog.h"
#include "setup/sound_options_editor.h"

namespace {

// The options file was there but could not be read at opening (another
// program held it): Ok must not write what the dialog shows over it.
int32_t optionsUnread = 0;

DialogFonts fonts;

const int32_t BOLD_CONTROLS[] = {IDC_SOUND_HEADING, IDC_SOUND_START_GROUP, IDC_SOUND_RACE_GROUP,
                                 IDC_SOUND_END_GROUP};

void endDialog(HWND dialog)
{
    deleteDialogFonts(&fonts);
    EndDialog(dialog, 0);
}

void onInit(HWND dialog)
{
    SoundOptions& options = soundOptionsDialog;
    zeroFill(&options, (int32_t)sizeof options);
    optionsUnread = 0;
    if (!readSoundOptions(&options)) {
        showDialogError(dialog, TXT_ERR_SOUND_SETTINGS, DIALOG_ERROR_ICON);
        optionsUnread = fileThereButUnread(SOUND_OPTIONS_FILE, "r+");
    }
    CheckRadioButton(dialog, IDC_SOUND_ENGLISH, IDC_SOUND_CUSTOM, shownLanguageRadio(&options));
    for (const SoundSwitch& row : SOUND_SWITCHES)
        CheckDlgButton(dialog, row.control,
                       shownSwitchOn(&options, row) ? BST_CHECKED : BST_UNCHECKED);

    createDialogFonts(&fonts);
    setControlFont(dialog, IDOK, fonts.regular);
    setControlFont(dialog, IDCANCEL, fonts.regular);
    for (int32_t id = IDC_SOUND_ENGLISH; id <= IDC_SOUND_MODIFY; ++id)
        setControlFont(dialog, id, fonts.regular);
    setControlFont(dialog, IDC_SOUND_CUSTOM_LABEL, fonts.regular);
    for (int32_t id : BOLD_CONTROLS) setControlFont(dialog, id, fonts.bold);
}

void onOk(HWND dialog)
{
    if (optionsUnread) {
        showDialogError(dialog, TXT_ERR_SETTINGS_NOT_REPLACED, DIALOG_ERROR_ICON);
        return;
    }
    takeShownSoundKeywords(&soundOptionsDialog);
    if (!writeSoundOptions(soundOptionsDialog))
        showDialogError(dialog, TXT_ERR_SOUND_SETTINGS_WRITE, DIALOG_ERROR_ICON);
    endDialog(dialog);
}

void onCommand(HWND dialog, WORD id, WORD)
{
    if (chooseSoundLanguage(&soundOptionsDialog, id)) return;
    if (setSoundSwitch(&soundOptionsDialog, id, IsDlgButtonChecked(dialog, id) == BST_CHECKED))
        return;
    switch (id) {
    case IDC_SOUND_MODIFY:
        DialogBoxParamA(GetModuleHandleA(NULL), CUSTOM_SOUNDS_DIALOG, dialog,
                        customSoundsDialogProc, 0);
        break;
    case IDOK:
        onOk(dialog);
        break;
    default:  // Echap, and any id the dialog does not know
        endDialog(dialog);
        break;
    }
}

}  // namespace

INT_PTR CALLBACK soundOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    static const SimpleDialog handlers = {onInit, onCommand, endDialog};
    return simpleDialogMessage(handlers, dialog, message, wParam);
}
