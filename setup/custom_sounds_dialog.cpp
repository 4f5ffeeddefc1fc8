// The custom sounds dialog (SONSPERSONNALISES): one .wav file per sound
// event in five groups, each with its list, path, load and listen buttons;
// written to "Private/SonsPerso.sopr" on OK. The procedure dispatches; the
// table rules are in custom_sounds_editor.
#include <windows.h>

#include <cstring>

#include "files/file_bytes.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "setup/custom_sounds_editor.h"
#include "setup/dialog_support.h"
#include "setup/settings_dialog_ids.h"
#include "setup/settings_dialogs.h"
#include "setup/simple_dialog.h"
#include "ui/sound_player.h"

namespace {

const char LOAD_PICTURE[] = "images/chargercourse.bmp";
const char LISTEN_PICTURE[] = "images/Sons2.bmp";

// Folder current at opening; closing, Ok and each chosen file set it back.
char savedDirectory[MAX_PATH];
// The custom sounds file was there but could not be read at opening (another
// program held it): Ok must not write the empty table over it.
int32_t soundsUnread = 0;
DialogFonts fonts;
HFONT pathFont;
HBITMAP loadPicture;
HBITMAP listenPicture;

void restoreDirectory() { SetCurrentDirectoryA(savedDirectory); }

// Deletes each object that was created and nulls its handle, so a second call deletes nothing
// twice.
void freeResources()
{
    deleteDialogFonts(&fonts);
    HGDIOBJ* objects[] = {(HGDIOBJ*)&pathFont, (HGDIOBJ*)&loadPicture, (HGDIOBJ*)&listenPicture};
    for (HGDIOBJ* object : objects) {
        if (*object) DeleteObject(*object);
        *object = NULL;
    }
}

// Restores the folder and frees the fonts and pictures before EndDialog; Ok, Echap and unknown ids
// all end here.
void endDialog(HWND dialog)
{
    restoreDirectory();
    freeResources();
    EndDialog(dialog, 0);
}

// A group's path field is its list id + CUSTOM_PATH_FIELD, and it shows the group's shownPath
// rather than the table directly.
void showGroupPath(HWND dialog, int32_t group)
{
    SetDlgItemTextA(dialog, CUSTOM_SOUND_GROUPS[group].list + CUSTOM_PATH_FIELD,
                    customSoundsDialog.shownPath[group]);
}

// Adds the names of table entries first .. first + count - 1 in order and selects the first,
// matching the selection reset at opening.
void fillGroupList(HWND dialog, const CustomSoundGroup& group)
{
    char name[64];
    for (int32_t i = 0; i < group.count; ++i) {
        customSoundName(group.first + i, name, sizeof name);
        SendDlgItemMessageA(dialog, group.list, CB_ADDSTRING, 0, (LPARAM)name);
    }
    SendDlgItemMessageA(dialog, group.list, CB_SETCURSEL, 0, 0);
}

void onInit(HWND dialog)
{
    zeroFill(savedDirectory, sizeof savedDirectory);
    GetCurrentDirectoryA(sizeof savedDirectory, savedDirectory);
    // The read starts from an empty table.
    clearCustomSounds(&customSoundsDialog.table);
    soundsUnread = 0;
    if (!readCustomSounds(CUSTOM_SOUNDS_FILE, &customSoundsDialog.table)) {
        showDialogError(dialog, TXT_ERR_CUSTOM_SOUNDS, DIALOG_ERROR_ICON);
        // A missing file is an empty table that Ok may write; a file that is there but unread
        // (opened with "r+") blocks Ok.
        soundsUnread = fileThereButUnread(CUSTOM_SOUNDS_FILE, "r+");
    }
    // Every group starts at entry 0, and its shownPath is copied from the table just read.
    resetCustomSoundSelections(&customSoundsDialog);

    // The picture names are relative, so they load from the folder current at opening. A failed
    // load leaves a null handle, which freeResources skips.
    loadPicture = (HBITMAP)LoadImageA(NULL, LOAD_PICTURE, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    listenPicture = (HBITMAP)LoadImageA(NULL, LISTEN_PICTURE, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE);
    createDialogFonts(&fonts);
    pathFont = createArialFont(14, 0, 0);
    setControlFont(dialog, IDOK, fonts.regular);
    setControlFont(dialog, IDCANCEL, fonts.regular);
    setControlFont(dialog, IDC_CUSTOM_HEADING, fonts.bold);
    for (int32_t g = 0; g < CUSTOM_SOUND_GROUP_COUNT; ++g) {
        const CustomSoundGroup& group = CUSTOM_SOUND_GROUPS[g];
        fillGroupList(dialog, group);
        showGroupPath(dialog, g);
        SendDlgItemMessageA(dialog, group.list + CUSTOM_LOAD_BUTTON, BM_SETIMAGE, IMAGE_BITMAP,
                            (LPARAM)loadPicture);
        SendDlgItemMessageA(dialog, group.list + CUSTOM_LISTEN_BUTTON, BM_SETIMAGE, IMAGE_BITMAP,
                            (LPARAM)listenPicture);
        setControlFont(dialog, group.list, fonts.regular);
        setControlFont(dialog, group.list + CUSTOM_LOAD_BUTTON, fonts.regular);
        setControlFont(dialog, group.list + CUSTOM_LISTEN_BUTTON, fonts.regular);
        setControlFont(dialog, group.list + CUSTOM_PATH_FIELD, pathFont);
        setControlFont(dialog, group.box, fonts.bold);
    }
}

void onSelection(HWND dialog, int32_t group, WORD notification)
{
    if (notification != CBN_SELCHANGE) return;
    const LRESULT selection =
        SendDlgItemMessageA(dialog, CUSTOM_SOUND_GROUPS[group].list, CB_GETCURSEL, 0, 0);
    // CB_GETCURSEL gives CB_ERR, which is negative, when nothing is selected, and the state is
    // then left alone.
    if (selection < 0) return;
    selectCustomSound(&customSoundsDialog, group, (int32_t)selection);
    showGroupPath(dialog, group);
}

void onLoad(HWND dialog, int32_t group)
{
    char path[MAX_PATH];
    if (!chooseFileToOpen(dialog, tx(TXT_CUSTOM_SOUNDS_FILTER), "*.wav", path)) return;
    setSelectedCustomSound(&customSoundsDialog, group, path);
    showGroupPath(dialog, group);
    // Back to the saved folder after a file was chosen, so relative names keep resolving from it;
    // a cancelled choice returns before this.
    restoreDirectory();
}

void onListen(int32_t group)
{
    const CustomSoundGroup& g = CUSTOM_SOUND_GROUPS[group];
    // The entry is the group's first index plus its selection, so group 2 with selection 3 gives
    // table entry 29.
    const char* path =
        customSoundsDialog.table.paths[g.first + customSoundsDialog.selection[group]];
    // An entry without a file stays silent rather than playing the system's default sound.
    if (!path[0]) return;
    playSoundFile(path, SND_FILENAME | SND_ASYNC);
}

void onOk(HWND dialog)
{
    // Restored first, so the write happens from the folder of the opening.
    restoreDirectory();
    // The dialog stays open, so the user can leave with Echap without replacing the unread file.
    if (soundsUnread) {
        showDialogError(dialog, TXT_ERR_SETTINGS_NOT_REPLACED, DIALOG_ERROR_ICON);
        return;
    }
    if (!writeCustomSounds(CUSTOM_SOUNDS_FILE, customSoundsDialog.table))
        showDialogError(dialog, TXT_ERR_CUSTOM_SOUNDS, DIALOG_ERROR_ICON);
    // A failed write is reported but still closes the dialog, and the edits are lost.
    endDialog(dialog);
}

void onCommand(HWND dialog, WORD id, WORD notification)
{
    int32_t role = 0;
    // role is the control's offset within its group: 0 list, 2 load, 3 listen, and 1 is the path
    // field.
    const int32_t group = customSoundGroupOf(id, &role);
    if (group >= 0) {
        if (role == 0) onSelection(dialog, group, notification);
        else if (role == CUSTOM_LOAD_BUTTON) onLoad(dialog, group);
        else if (role == CUSTOM_LISTEN_BUTTON) onListen(group);
        return;  // the path fields' own notifications change nothing
    }
    if (id == IDOK) onOk(dialog);
    else endDialog(dialog);  // Echap, and any id the dialog does not know
}

}  // namespace

INT_PTR CALLBACK customSoundsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    // The SimpleDialog table routes the init, command and end handlers; the procedure's lParam is
    // not passed on.
    static const SimpleDialog handlers = {onInit, onCommand, endDialog};
    return simpleDialogMessage(handlers, dialog, message, wParam);
}
