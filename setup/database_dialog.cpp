#include "setup/database_dialog.h"

#include <windowsx.h>

#include <cstdio>
#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"
#include "setup/photo_painter.h"

// ---- showing the table ----

static int32_t selectedSlot(const DatabaseDialogSpec* spec, HWND dialog)
{
    return (int32_t)SendDlgItemMessageA(dialog, spec->controls->keyListControl, LB_GETCURSEL, 0, 0);
}

static void fillKeyList(const DatabaseDialogSpec* spec, const DatabaseDialogState* state,
                        HWND dialog)
{
    HWND list = GetDlgItem(dialog, spec->controls->keyListControl);
    SendMessageA(list, LB_RESETCONTENT, 0, 0);
    for (int32_t slot = 0; slot < state->count; ++slot)
        SendMessageA(list, LB_ADDSTRING, 0, (LPARAM)recordKey(&spec->table, slot));
}

static void showPhoto(HWND dialog, DatabaseDialogState* state, const char* path)
{
    copyFixedText(state->photoPath, sizeof state->photoPath, path);
    const RECT area = photoArea();
    InvalidateRect(dialog, &area, TRUE);
}

// Every control shows record slot; the list's selection is set before, so the
// edit notifications this causes store the record's own texts back into it.
static void showRecord(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog,
                       int32_t slot)
{
    SetDlgItemTextA(dialog, spec->controls->selectedKeyControl, recordKey(&spec->table, slot));
    for (int32_t i = 0; i < spec->fieldCount; ++i) {
        const EditorField* field = &spec->fields[i];
        const char* text = recordField(&spec->table, slot, field);
        if (field->kind == EDITOR_CHOICE) {
            HWND combo = GetDlgItem(dialog, field->control);
            SendMessageA(combo, CB_SETCURSEL, (WPARAM)findExactComboEntry(combo, text), 0);
        } else {
            SetDlgItemTextA(dialog, field->control, text);
        }
    }
    if (spec->photo) showPhoto(dialog, state, recordField(&spec->table, slot, spec->photo));

    char number[16];
    std::snprintf(number, sizeof number, "%d", slot + 1);
    HWND numberList = GetDlgItem(dialog, spec->controls->numberListControl);
    SendMessageA(numberList, LB_RESETCONTENT, 0, 0);
    SendMessageA(numberList, LB_ADDSTRING, 0, (LPARAM)number);
}

static void selectAndShow(const DatabaseDialogSpec* spec, DatabaseDialogState* state,
                          HWND dialog, int32_t slot)
{
    SendDlgItemMessageA(dialog, spec->controls->keyListControl, LB_SETCURSEL, (WPARAM)slot, 0);
    showRecord(spec, state, dialog, slot);
}

// After the table was loaded from a file: riders reconciled, list refilled.
static void listLoadedTable(const DatabaseDialogSpec* spec, DatabaseDialogState* state,
                            HWND dialog)
{
    if (spec->afterLoad) spec->afterLoad(spec, state, dialog);
    state->count = countListedKeys(&spec->table, spec->table.capacity);
    fillKeyList(spec, state, dialog);
    selectAndShow(spec, state, dialog, 0);
}

void readChoiceEntries(const DatabaseDialogSpec* spec, const DatabaseDialogState* state,
                       HWND dialog, int32_t control, int32_t atMost, ChoiceEntries* entries)
{
    zeroFill(entries, (int32_t)sizeof *entries);
    for (int32_t k = 0; k < spec->choiceListCount; ++k)
        if (spec->choiceLists[k].control == control) entries->loaded = state->listLoaded[k];
    HWND combo = GetDlgItem(dialog, control);
    int32_t count = (int32_t)SendMessageA(combo, CB_GETCOUNT, 0, 0);
    if (count > atMost) count = atMost;
    if (count > CHOICE_ENTRY_CAPACITY) count = CHOICE_ENTRY_CAPACITY;
    for (int32_t i = 0; i < count; ++i) {
        // An entry too long for any stored value can match nothing: left empty.
        if (SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)i, 0) < CHOICE_ENTRY_WIDTH)
            SendMessageA(combo, CB_GETLBTEXT, (WPARAM)i, (LPARAM)entries->text[i]);
    }
    entries->count = count;
}

// ---- opening and closing ----

static void onInit(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog)
{
    zeroFill(state->rememberedFolder, (int32_t)sizeof state->rememberedFolder);
    GetCurrentDirectoryA(sizeof state->rememberedFolder, state->rememberedFolder);
    zeroFill(state->photoPath, (int32_t)sizeof state->photoPath);

    for (int32_t k = 0; k < spec->choiceListCount; ++k) {
        const DialogChoiceList& list = spec->choiceLists[k];
        state->listLoaded[k] = list.fill(GetDlgItem(dialog, list.control));
        if (!state->listLoaded[k]) showDialogError(dialog, list.cannotRead, 0);
    }

    spec->files->clearTable(spec->table.records);
    if (!spec->files->readDatabase(spec->table.records))
        showDialogError(dialog, spec->files->cannotOpen, 0);
    listLoadedTable(spec, state, dialog);

    createDialogFonts(&state->fonts);
    setFontOnAllControls(dialog, state->fonts.regular);
    setControlFont(dialog, spec->controls->boldLabels[0], state->fonts.bold);
    setControlFont(dialog, spec->controls->boldLabels[1], state->fonts.bold);
    setControlFont(dialog, spec->controls->selectedKeyControl, state->fonts.bold);
}

static void endDatabaseDialog(DatabaseDialogState* state, HWND dialog)
{
    SetCurrentDirectoryA(state->rememberedFolder);
    deleteDialogFonts(&state->fonts);
    EndDialog(dialog, 0);
}

static void onOk(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog)
{
    SetCurrentDirectoryA(state->rememberedFolder);
    if (!spec->files->writeCopy(spec->files->databaseFile, spec->table.records, state->count))
        showDialogError(dialog, spec->files->cannotOpen, 0);
    endDatabaseDialog(state, dialog);
}

// ---- Add, Delete, import, export ----

static void onAdd(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog)
{
    char key[64];
    zeroFill(key, (int32_t)sizeof key);
    GetDlgItemTextA(dialog, spec->controls->newKeyControl, key, spec->table.keyWidth);
    const int32_t slot = addRecord(&spec->table, key, &state->count);
    if (slot < 0) return;
    SetDlgItemTextA(dialog, spec->controls->newKeyControl, "");
    fillKeyList(spec, state, dialog);
    selectAndShow(spec, state, dialog, slot);
}

static void onDelete(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog)
{
    char key[64];
    zeroFill(key, (int32_t)sizeof key);
    const int32_t selected = selectedSlot(spec, dialog);
    if (selected >= 0 && selected < state->count)
        copyFixedText(key, sizeof key, recordKey(&spec->table, selected));
    deleteRecord(&spec->table, key, &state->count);
    fillKeyList(spec, state, dialog);
    selectAndShow(spec, state, dialog, 0);
    // A key waiting in the new key field is added now.
    onAdd(spec, state, dialog);
}

static void copyPattern(char* pattern, size_t size, const char* extension)
{
    std::snprintf(pattern, size, "*%s", extension);
}

static void onImport(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog)
{
    char pattern[16];
    copyPattern(pattern, sizeof pattern, spec->files->copyExtension);
    char path[MAX_PATH];
    if (!chooseFileToOpen(dialog, tx(spec->files->copyFilter), pattern, path)) return;
    spec->files->clearTable(spec->table.records);
    if (!spec->files->importCopy(path, spec->table.records))
        showDialogError(dialog, spec->files->cannotImport, 0);
    SetDlgItemTextA(dialog, spec->controls->newKeyControl, "");
    listLoadedTable(spec, state, dialog);
    SetCurrentDirectoryA(state->rememberedFolder);
}

static void onExport(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog)
{
    char pattern[16];
    copyPattern(pattern, sizeof pattern, spec->files->copyExtension);
    char proposed[MAX_PATH];
    std::snprintf(proposed, sizeof proposed, "%s\\%s", state->rememberedFolder, pattern);
    char path[MAX_PATH];
    zeroFill(path, (int32_t)sizeof path);
    copyFixedText(path, sizeof path, proposed);
    const bool chosen = chooseFileToSave(dialog, tx(spec->files->copyFilter), pattern,
                                         state->rememberedFolder, path);
    if (chosen && std::strcmp(path, proposed) != 0) {
        char target[MAX_PATH];
        if (!exportFileName(path, spec->files->copyExtension, target) ||
            !spec->files->writeCopy(target, spec->table.records, state->count))
            showDialogError(dialog, spec->files->cannotExport, 0);
    }
    SetCurrentDirectoryA(state->rememberedFolder);
}

// ---- editing ----

static const EditorField* fieldOfControl(const DatabaseDialogSpec* spec, int32_t control)
{
    for (int32_t i = 0; i < spec->fieldCount; ++i)
        if (spec->fields[i].control == control) return &spec->fields[i];
    return nullptr;
}

static void onFieldNotification(const DatabaseDialogSpec* spec, DatabaseDialogState* state,
                                HWND dialog, const EditorField* field, WORD code)
{
    char text[MAX_PATH];
    zeroFill(text, (int32_t)sizeof text);
    HWND control = GetDlgItem(dialog, field->control);
    if (field->kind == EDITOR_CHOICE) {
        if (code != CBN_SELCHANGE) return;
        const LRESULT chosen = SendMessageA(control, CB_GETCURSEL, 0, 0);
        if (chosen < 0 || SendMessageA(control, CB_GETLBTEXTLEN, (WPARAM)chosen, 0) >= MAX_PATH)
            return;
        SendMessageA(control, CB_GETLBTEXT, (WPARAM)chosen, (LPARAM)text);
    } else {
        if (code != EN_CHANGE) return;
        SendMessageA(control, EM_LIMITTEXT, (WPARAM)field->limit, 0);
        GetWindowTextA(control, text, field->width);
    }
    storeFieldText(&spec->table, selectedSlot(spec, dialog), state->count, field, text);
}

// Notifications of the dialog's own controls count as handled: a list or an
// edit being filled must not close the dialog. Any other id closes it like Echap.
static void onCommand(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog,
                      int32_t id, WORD code)
{
    if (id == IDOK) return onOk(spec, state, dialog);
    if (id == IDCANCEL) return endDatabaseDialog(state, dialog);
    if (id < spec->controls->firstControl || id > spec->controls->lastControl)
        return endDatabaseDialog(state, dialog);
    if (code == BN_CLICKED) {
        if (id == spec->controls->addButton) return onAdd(spec, state, dialog);
        if (id == spec->controls->deleteButton) return onDelete(spec, state, dialog);
        if (id == spec->controls->importButton) return onImport(spec, state, dialog);
        if (id == spec->controls->exportButton) return onExport(spec, state, dialog);
    }
    if (id == spec->controls->keyListControl && code == LBN_SELCHANGE) {
        const int32_t slot = selectedSlot(spec, dialog);
        if (slot >= 0) showRecord(spec, state, dialog, slot);
        return;
    }
    if (id == spec->controls->newKeyControl && code == EN_CHANGE) {
        SendDlgItemMessageA(dialog, id, EM_LIMITTEXT, (WPARAM)spec->controls->newKeyLimit, 0);
        return;
    }
    const EditorField* field = fieldOfControl(spec, id);
    if (field) onFieldNotification(spec, state, dialog, field, code);
}

// ---- the riders' photo ----

static INT_PTR onPaint(const DatabaseDialogSpec* spec, DatabaseDialogState* state, HWND dialog)
{
    if (!spec->photo || !state->photoPath[0]) return FALSE;
    paintBitmapFileSized(dialog, state->photoPath, PHOTO_LEFT, PHOTO_TOP, PHOTO_WIDTH,
                         PHOTO_HEIGHT);
    return TRUE;
}

// Left double-click picks the selected rider's photo, right double-click clears it.
static INT_PTR onPhotoDoubleClick(const DatabaseDialogSpec* spec, DatabaseDialogState* state,
                                  HWND dialog, LPARAM point, bool pick)
{
    if (!spec->photo || !insidePhotoArea(GET_X_LPARAM(point), GET_Y_LPARAM(point))) return FALSE;
    const int32_t selected = selectedSlot(spec, dialog);
    if (selected < 0 || selected >= state->count) return TRUE;
    char path[MAX_PATH];
    zeroFill(path, (int32_t)sizeof path);
    if (pick && !chooseFileToOpen(dialog, tx(TXT_FILTER_PHOTOS), "*.bmp", path)) return TRUE;
    storeFieldText(&spec->table, selected, state->count, spec->photo, path);
    showPhoto(dialog, state, path);
    return TRUE;
}

INT_PTR databaseDialogMessage(const DatabaseDialogSpec* spec, DatabaseDialogState* state,
                              HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInit(spec, state, dialog);
        return TRUE;
    case WM_COMMAND:
        onCommand(spec, state, dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        endDatabaseDialog(state, dialog);
        return TRUE;
    case WM_PAINT:
        return onPaint(spec, state, dialog);
    case WM_LBUTTONDBLCLK:
        return onPhotoDoubleClick(spec, state, dialog, lParam, true);
    case WM_RBUTTONDBLCLK:
        return onPhotoDoubleClick(spec, state, dialog, lParam, false);
    default:
        return FALSE;
    }
}
