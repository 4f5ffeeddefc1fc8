/*
 * Runs a generic record editor dialog, described by a DatabaseDialogDesc (table, fields, controls,
 * files and callbacks), over a DatabaseDialogState. databaseDialogMessage dispatches the messages.
 * Opening reads the database file into the table and fills the key list, each edit or choice
 * notification stores its text into the selected record at once, and Ok writes the table back
 * through writeCopy. Import and export read and write copies through the same file functions. The
 * folder of the opening is set back after each file choice and at closing, and databaseUnread
 * keeps Ok from writing over a file that was there but unreadable.
 */
#include "setup/database_dialog.h"

#include <windowsx.h>

#include <cstdio>
#include <cstring>

#include "files/databases.h"
#include "files/file_bytes.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "setup/photo_painter.h"
#include "ui/bitmap_file_paint.h"

// ---- showing the table ----

static int32_t selectedSlot(const DatabaseDialogDesc* desc, HWND dialog)
{
    // Gives LB_ERR, which is negative, when nothing is selected; callers either check it or hand
    // it to storeFieldText.
    return (int32_t)SendDlgItemMessageA(dialog, desc->controls->keyListControl, LB_GETCURSEL, 0, 0);
}

static void fillKeyList(const DatabaseDialogDesc* desc, const DatabaseDialogState* state,
                        HWND dialog)
{
    HWND list = GetDlgItem(dialog, desc->controls->keyListControl);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    // One line per slot 0 .. count - 1, so a list index is a table slot.
    for (int32_t slot = 0; slot < state->count; ++slot)
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)recordKey(&desc->table, slot));
}

static void showPhoto(HWND dialog, DatabaseDialogState* state, const char* path)
{
    copyFixedText(state->photoPath, sizeof state->photoPath, path);
    // Only the photo area is invalidated; WM_PAINT then draws photoPath, or nothing when it is
    // empty.
    const RECT area = photoArea();
    InvalidateRect(dialog, &area, TRUE);
}

// Every control shows record slot; the list's selection is set before, so the
// edit notifications this causes store the record's own texts back into it.
static void showRecord(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog,
                       int32_t slot)
{
    SetDlgItemTextA(dialog, desc->controls->selectedKeyControl, recordKey(&desc->table, slot));
    for (int32_t i = 0; i < desc->fieldCount; ++i) {
        const EditorField* field = &desc->fields[i];
        const char* text = recordField(&desc->table, slot, field);
        if (field->kind == EDITOR_CHOICE) {
            HWND combo = GetDlgItem(dialog, field->control);
            // A choice field selects the combo entry that exactly matches the stored text.
            SendMessageA(combo, CB_SETCURSEL, (WPARAM)findExactComboEntry(combo, text), 0);
        } else {
            SetDlgItemTextA(dialog, field->control, text);
        }
    }
    if (desc->photo) showPhoto(dialog, state, recordField(&desc->table, slot, desc->photo));

    char number[16];
    // The number list shows the slot one-based, so slot 0 shows "1".
    std::snprintf(number, sizeof number, "%d", slot + 1);
    HWND numberList = GetDlgItem(dialog, desc->controls->numberListControl);
    SendMessageA(numberList, LB_RESETCONTENT, 0, 0);
    SendMessageA(numberList, LB_ADDSTRING, 0, (LPARAM)number);
}

static void selectAndShow(const DatabaseDialogDesc* desc, DatabaseDialogState* state,
                          HWND dialog, int32_t slot)
{
    SendDlgItemMessageA(dialog, desc->controls->keyListControl, LB_SETCURSEL, (WPARAM)slot, 0);
    showRecord(desc, state, dialog, slot);
}

// After the table was loaded from a file: riders reconciled, list refilled.
static void listLoadedTable(const DatabaseDialogDesc* desc, DatabaseDialogState* state,
                            HWND dialog)
{
    // afterLoad runs before the count, so whatever it changes in the table shows in the list.
    if (desc->afterLoad) desc->afterLoad(desc, state, dialog);
    state->count = countListedKeys(&desc->table, desc->table.capacity);
    fillKeyList(desc, state, dialog);
    // Slot 0 is selected and shown after every load or import.
    selectAndShow(desc, state, dialog, 0);
}

void readChoiceEntries(const DatabaseDialogDesc* desc, const DatabaseDialogState* state,
                       HWND dialog, int32_t control, int32_t atMost, ChoiceEntries* entries)
{
    // Zeroed first, so unread entries are empty strings and loaded stays false for a control with
    // no choice list.
    zeroFill(entries, (int32_t)sizeof *entries);
    for (int32_t k = 0; k < desc->choiceListCount; ++k)
        if (desc->choiceLists[k].control == control) entries->loaded = state->listLoaded[k];
    HWND combo = GetDlgItem(dialog, control);
    int32_t count = (int32_t)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    if (count > atMost) count = atMost;
    // count is bounded by both atMost and CHOICE_ENTRY_CAPACITY, and entries beyond that are not
    // read.
    if (count > CHOICE_ENTRY_CAPACITY) count = CHOICE_ENTRY_CAPACITY;
    for (int32_t i = 0; i < count; ++i) {
        // An entry too long for any stored value can match nothing: left empty.
        if (SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) < CHOICE_ENTRY_WIDTH)
            SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)entries->text[i]);
    }
    // count includes the entries left empty for being too long.
    entries->count = count;
}

// ---- opening and closing ----

// Tells the lines of the file just read that the list cannot show, which the
// writes keep after the records; lines holding nothing are dropped.
static void tellKeptLines(DatabaseDialogState* state, HWND dialog, const char* path,
                          int32_t capacity)
{
    const int32_t lines = countLinesHoldingText(state->keptLines);
    // With none, the kept lines are cleared, so the next write adds nothing after the records.
    if (lines == 0) {
        state->keptLines.clear();
        return;
    }
    char text[MAX_PATH + 400];
    // The message gives the number of kept lines, the file and the table capacity.
    std::snprintf(text, sizeof text, tx(TXT_DB_LINES_NOT_SHOWN), (int)lines, path, (int)capacity);
    showMessageBox(dialog, text, tx(TXT_ATTENTION_CAPTION), MB_OK | MB_ICONWARNING);
}

static void onInit(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog)
{
    zeroFill(state->rememberedFolder, (int32_t)sizeof state->rememberedFolder);
    // The folder of the opening, set back after every file choice and at closing.
    GetCurrentDirectoryA(sizeof state->rememberedFolder, state->rememberedFolder);
    zeroFill(state->photoPath, (int32_t)sizeof state->photoPath);

    for (int32_t k = 0; k < desc->choiceListCount; ++k) {
        const DialogChoiceList& list = desc->choiceLists[k];
        // Each choice list is filled from its own source. A failure is remembered per list for
        // readChoiceEntries and reported with that list's text.
        state->listLoaded[k] = list.fill(GetDlgItem(dialog, list.control));
        if (!state->listLoaded[k]) showDialogError(dialog, list.cannotRead, 0);
    }

    const DatabaseDialogFiles* files = desc->files;
    // The table is cleared and the kept lines and flag reset before reading, so reading starts
    // from an empty table.
    files->clearTable(desc->table.records);
    state->keptLines.clear();
    state->databaseUnread = 0;
    if (files->readFile(files->databaseFile, desc->table.records, &state->keptLines)) {
        // Only a successful read announces kept lines.
        tellKeptLines(state, dialog, files->databaseFile, desc->table.capacity);
    } else {
        showDialogError(dialog, files->cannotOpen, 0);
        // Missing, it is an empty database; there, it was only out of reach
        // (another program held it).
        state->databaseUnread = fileThereButUnread(files->databaseFile, "r");
    }
    listLoadedTable(desc, state, dialog);
    // A transponder pasted with a seventh digit is no transponder, not its
    // first six.
    for (int32_t i = 0; i < desc->fieldCount; ++i)
        if (desc->fields[i].kind == EDITOR_TRANSPONDER)
            readPastesWhole(GetDlgItem(dialog, desc->fields[i].control));

    createDialogFonts(&state->fonts);
    // Every control gets the regular font, then the two labels and the selected key are set bold
    // over it.
    setFontOnAllControls(dialog, state->fonts.regular);
    setControlFont(dialog, desc->controls->boldLabels[0], state->fonts.bold);
    setControlFont(dialog, desc->controls->boldLabels[1], state->fonts.bold);
    setControlFont(dialog, desc->controls->selectedKeyControl, state->fonts.bold);
}

static void endDatabaseDialog(DatabaseDialogState* state, HWND dialog)
{
    // Set back before ending, on Echap, on closing and on unknown ids as well as after Ok.
    SetCurrentDirectoryA(state->rememberedFolder);
    deleteDialogFonts(&state->fonts);
    EndDialog(dialog, 0);
}

static void onOk(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog)
{
    // Set back first, so databaseFile is written from the folder of the opening.
    SetCurrentDirectoryA(state->rememberedFolder);
    // The table lacks the records of a file it could not read: written, it
    // would take their place. The dialog stays, for an export, an import or
    // Echap.
    if (state->databaseUnread) {
        showDialogError(dialog, TXT_ERR_DB_NOT_REPLACED, 0);
        return;
    }
    // A table that could not be written stays open with its edits, so that
    // Ok can be pressed again once the file can be written.
    if (!desc->files->writeCopy(desc->files->databaseFile, desc->table.records, state->count,
                                &state->keptLines)) {
        showDialogError(dialog, desc->files->cannotOpen, 0);
        return;
    }
    endDatabaseDialog(state, dialog);
}

// ---- Add, Delete, import, export ----

static void onAdd(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog)
{
    char key[64];
    zeroFill(key, (int32_t)sizeof key);
    // Reads at most keyWidth - 1 characters of the new key, and the rest of the buffer stays zero.
    GetDlgItemTextA(dialog, desc->controls->newKeyControl, key, desc->table.keyWidth);
    const int32_t slot = addRecord(&desc->table, key, &state->count);
    // When addRecord refuses the key, the new key field keeps it and the list is left as it was.
    if (slot < 0) return;
    SetDlgItemTextA(dialog, desc->controls->newKeyControl, "");
    // The list is refilled, and the slot addRecord returned is selected and shown.
    fillKeyList(desc, state, dialog);
    selectAndShow(desc, state, dialog, slot);
}

static void onDelete(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog)
{
    char key[64];
    zeroFill(key, (int32_t)sizeof key);
    const int32_t selected = selectedSlot(desc, dialog);
    if (selected >= 0 && selected < state->count)
        copyFixedText(key, sizeof key, recordKey(&desc->table, selected));
    deleteRecord(&desc->table, key, &state->count);
    fillKeyList(desc, state, dialog);
    // Slot 0 is shown after a delete, whatever was selected.
    selectAndShow(desc, state, dialog, 0);
    // A key waiting in the new key field is added now.
    onAdd(desc, state, dialog);
}

static void copyPattern(char* pattern, size_t size, const char* extension)
{
    // The extension ".csv" gives "*.csv" for the file choosers.
    std::snprintf(pattern, size, "*%s", extension);
}

static void onImport(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog)
{
    char pattern[16];
    copyPattern(pattern, sizeof pattern, desc->files->copyExtension);
    char path[MAX_PATH];
    if (!chooseFileToOpen(dialog, tx(desc->files->copyFilter), pattern, path)) return;
    // A copy that cannot be read leaves the table as it was.
    if (!desc->files->readFile(path, desc->table.records, &state->keptLines)) {
        showDialogError(dialog, desc->files->cannotImport, 0);
        // The folder is set back on both the failure and the success path.
        SetCurrentDirectoryA(state->rememberedFolder);
        return;
    }
    // The copy now stands for the database, which Ok replaces with it.
    state->databaseUnread = 0;
    // Kept lines of the imported copy are announced with the copy's own path.
    tellKeptLines(state, dialog, path, desc->table.capacity);
    SetDlgItemTextA(dialog, desc->controls->newKeyControl, "");
    listLoadedTable(desc, state, dialog);
    SetCurrentDirectoryA(state->rememberedFolder);
}

static void onExport(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog)
{
    char pattern[16];
    copyPattern(pattern, sizeof pattern, desc->files->copyExtension);
    char proposed[MAX_PATH];
    // The proposal is the remembered folder followed by the pattern, such as folder\*.csv.
    std::snprintf(proposed, sizeof proposed, "%s\\%s", state->rememberedFolder, pattern);
    char path[MAX_PATH];
    zeroFill(path, (int32_t)sizeof path);
    copyFixedText(path, sizeof path, proposed);
    const bool chosen = chooseFileToSave(dialog, tx(desc->files->copyFilter), pattern,
                                         state->rememberedFolder, path);
    // An unchanged proposal means no name was typed over the pattern, so nothing is written.
    if (chosen && std::strcmp(path, proposed) != 0) {
        char target[MAX_PATH];
        // target is the chosen name with the copy extension. A failure there or in writeCopy shows
        // cannotExport, and the kept lines go into the copy too.
        if (!nameWithExtension(path, desc->files->copyExtension, target) ||
            !desc->files->writeCopy(target, desc->table.records, state->count, &state->keptLines))
            showDialogError(dialog, desc->files->cannotExport, 0);
    }
    SetCurrentDirectoryA(state->rememberedFolder);
}

// ---- editing ----

static const EditorField* fieldOfControl(const DatabaseDialogDesc* desc, int32_t control)
{
    // The first field bound to the control id, or null for a control without one.
    for (int32_t i = 0; i < desc->fieldCount; ++i)
        if (desc->fields[i].control == control) return &desc->fields[i];
    return nullptr;
}

static void onFieldNotification(const DatabaseDialogDesc* desc, DatabaseDialogState* state,
                                HWND dialog, const EditorField* field, WORD code)
{
    char text[MAX_PATH];
    zeroFill(text, (int32_t)sizeof text);
    HWND control = GetDlgItem(dialog, field->control);
    if (field->kind == EDITOR_CHOICE) {
        if (code != CBN_SELCHANGE) return;
        const LRESULT chosen = SendMessageA(control, CB_GETCURSEL, 0, 0);
        // With no selection, or with an entry that would not fit text, nothing is stored.
        if (chosen < 0 || SendMessageA(control, CB_GETLBTEXTLEN, (WPARAM)chosen, 0) >= MAX_PATH)
            return;
        SendMessageA(control, CB_GETLBTEXT, (WPARAM)chosen, (LPARAM)text);
    } else {
        if (code != EN_CHANGE) return;
        // The length limit is set again on every change notification.
        SendMessageA(control, EM_LIMITTEXT, (WPARAM)field->limit, 0);
        // A transponder is read whole: one longer than six digits is none.
        GetWindowTextA(control, text,
                       field->kind == EDITOR_TRANSPONDER ? (int)sizeof text : field->width);
    }
    // The text goes straight into the selected slot. storeFieldText gets count to judge the slot,
    // which may be negative.
    storeFieldText(&desc->table, selectedSlot(desc, dialog), state->count, field, text);
}

// Notifications of the dialog's own controls count as handled: a list or an
// edit being filled must not close the dialog. Any other id closes it like Echap.
static void onCommand(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog,
                      int32_t id, WORD code)
{
    if (id == IDOK) return onOk(desc, state, dialog);
    if (id == IDCANCEL) return endDatabaseDialog(state, dialog);
    if (id < desc->controls->firstControl || id > desc->controls->lastControl)
        return endDatabaseDialog(state, dialog);
    // A button's other notification codes fall through to the checks below.
    if (code == BN_CLICKED) {
        if (id == desc->controls->addButton) return onAdd(desc, state, dialog);
        if (id == desc->controls->deleteButton) return onDelete(desc, state, dialog);
        if (id == desc->controls->importButton) return onImport(desc, state, dialog);
        if (id == desc->controls->exportButton) return onExport(desc, state, dialog);
    }
    if (id == desc->controls->keyListControl && code == LBN_SELCHANGE) {
        const int32_t slot = selectedSlot(desc, dialog);
        // A negative selection shows nothing.
        if (slot >= 0) showRecord(desc, state, dialog, slot);
        return;
    }
    if (id == desc->controls->newKeyControl && code == EN_CHANGE) {
        // The new key limit is set on each change, like the field limits.
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, (WPARAM)desc->controls->newKeyLimit, 0);
        return;
    }
    const EditorField* field = fieldOfControl(desc, id);
    // A control in range that is not a field, the list or a button is ignored.
    if (field) onFieldNotification(desc, state, dialog, field, code);
}

// ---- the riders' photo ----

static INT_PTR onPaint(const DatabaseDialogDesc* desc, DatabaseDialogState* state, HWND dialog)
{
    // FALSE leaves the painting to the default when there is no photo field or no path.
    if (!desc->photo || !state->photoPath[0]) return FALSE;
    // The bitmap is drawn into the fixed photo rectangle.
    paintBitmapFile(dialog, state->photoPath, PHOTO_LEFT, PHOTO_TOP, PHOTO_WIDTH, PHOTO_HEIGHT);
    return TRUE;
}

// Left double-click picks the selected rider's photo, right double-click clears it.
static INT_PTR onPhotoDoubleClick(const DatabaseDialogDesc* desc, DatabaseDialogState* state,
                                  HWND dialog, LPARAM point, bool pick)
{
    // Double-clicks outside the photo area, or with no photo field, are not handled here.
    if (!desc->photo || !insidePhotoArea(GET_X_LPARAM(point), GET_Y_LPARAM(point))) return FALSE;
    const int32_t selected = selectedSlot(desc, dialog);
    // Without a valid selected record, the click is consumed and nothing changes.
    if (selected < 0 || selected >= state->count) return TRUE;
    char path[MAX_PATH];
    zeroFill(path, (int32_t)sizeof path);
    // A cancelled choice keeps the current photo. A right double-click stores the empty path,
    // which clears the photo shown.
    if (pick && !chooseFileToOpen(dialog, tx(TXT_FILTER_PHOTOS), "*.bmp", path)) return TRUE;
    storeFieldText(&desc->table, selected, state->count, desc->photo, path);
    showPhoto(dialog, state, path);
    return TRUE;
}

INT_PTR databaseDialogMessage(const DatabaseDialogDesc* desc, DatabaseDialogState* state,
                              HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInit(desc, state, dialog);
        return TRUE;
    case WM_COMMAND:
        onCommand(desc, state, dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        // Closing the window ends the dialog like Echap, without writing.
        endDatabaseDialog(state, dialog);
        return TRUE;
    case WM_PAINT:
        // Only painting and double-clicks can report not handled, and any message not listed
        // returns FALSE.
        return onPaint(desc, state, dialog);
    case WM_LBUTTONDBLCLK:
        return onPhotoDoubleClick(desc, state, dialog, lParam, true);
    case WM_RBUTTONDBLCLK:
        return onPhotoDoubleClick(desc, state, dialog, lParam, false);
    default:
        return FALSE;
    }
}
