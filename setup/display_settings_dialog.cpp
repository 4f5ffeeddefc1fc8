// The display settings dialog (AFFICHAGE): colours, fonts, column widths,
// style and logo of the live board, with its preview and .scrn2 copies.
// The procedure dispatches; the editing rules are in display_editor.
#include <windows.h>
#include <windowsx.h>

#include <cstdio>

#include "files/display_settings.h"
#include "files/file_bytes.h"
#include "files/race_time.h"
#include "files/text_fields.h"
#include "resources/texts.h"
#include "setup/dialog_support.h"
#include "setup/display_editor.h"
#include "setup/display_preview.h"
#include "setup/settings_dialog_ids.h"
#include "setup/settings_dialogs.h"

namespace {

// The settings file was there but could not be read at opening (another
// program held it): what the dialog shows is not the file's, and Ok must not
// write it over the file. A copy loaded since stands for it.
int32_t settingsUnread = 0;

// Serves both as the choosers' file pattern and, in onSave, as the preset name offered.
const char COPY_PATTERN[] = "*.scrn2";

// Created at WM_INITDIALOG and deleted by endDialog, which every closing path goes through.
DialogFonts fonts;

// The order matches the column index: entry i names column i, both in the list and in width
// errors.
const TextId COLUMN_NAMES[DISPLAY_COLUMN_COUNT] = {
    TXT_DISPLAY_COLUMN_BIKE,       TXT_DISPLAY_COLUMN_NAME,         TXT_DISPLAY_COLUMN_CATEGORY,
    TXT_DISPLAY_COLUMN_CLUB,       TXT_DISPLAY_COLUMN_LAPS,         TXT_DISPLAY_COLUMN_TOTAL,
    TXT_DISPLAY_COLUMN_GAP_LEADER, TXT_DISPLAY_COLUMN_GAP_PREVIOUS, TXT_DISPLAY_COLUMN_LAST_LAP,
    TXT_DISPLAY_COLUMN_BEST_LAP,   TXT_DISPLAY_COLUMN_TRANSPONDER,
};

// Each listed control gets its font by id after createDialogFonts; controls not listed keep the
// dialog's own font.
const int32_t REGULAR_CONTROLS[] = {
    IDOK,                      IDCANCEL,                  IDC_DISPLAY_RELIEF,
    IDC_DISPLAY_GRADIENT,      IDC_DISPLAY_COLUMN,        IDC_DISPLAY_WIDTH,
    IDC_DISPLAY_WIDER,         IDC_DISPLAY_NARROWER,      IDC_DISPLAY_LOAD,
    IDC_DISPLAY_SAVE,          IDC_DISPLAY_WINDOW_LABEL,  IDC_DISPLAY_LOGO_LABEL,
    IDC_DISPLAY_BOARD_LABEL,   IDC_DISPLAY_TITLE_LABEL,   IDC_DISPLAY_PASSING_LABEL,
    IDC_DISPLAY_RACE_BEST_LABEL, IDC_DISPLAY_PILOT_BEST_LABEL, IDC_DISPLAY_HEADER_LABEL,
    IDC_DISPLAY_GRID_LABEL,    IDC_DISPLAY_COLUMN_LABEL,  IDC_DISPLAY_WIDTH_LABEL,
    IDC_DISPLAY_FONT_LABEL,
};
const int32_t BOLD_CONTROLS[] = {IDC_DISPLAY_HEADING, IDC_DISPLAY_THEME_GROUP,
                                 IDC_DISPLAY_EVENTS_GROUP, IDC_DISPLAY_TABLE_GROUP};

// Each handler that opened a file chooser, and both Ok and Cancel, return to the directory saved
// at opening.
void restoreDirectory() { SetCurrentDirectoryA(displayDialog.savedDirectory); }

// A box with its one-pixel frame.
void repaintBox(HWND dialog, const RECT& box)
{
    // One pixel larger on each side to cover the frame drawn outside the box. No erase is asked
    // for, because the frame's white fill covers the box.
    RECT framed = {box.left - 1, box.top - 1, box.right + 1, box.bottom + 1};
    InvalidateRect(dialog, &framed, FALSE);
}

void repaintFontBoxes(HWND dialog)
{
    // Every font box is invalidated, since a colour or font change can alter their backgrounds or
    // their samples.
    for (const RECT& box : DISPLAY_FONT_BOXES) repaintBox(dialog, box);
}

void showSelectedWidth(HWND dialog)
{
    char text[16];
    // SetDlgItemTextA raises EN_CHANGE, and onWidthField then reads this text back into the
    // selected column's width. Whatever is written here becomes the width.
    std::snprintf(text, sizeof text, "%d",
                  (int)displayDialog.settings.columnWidths[displayDialog.selectedColumn]);
    SetDlgItemTextA(dialog, IDC_DISPLAY_WIDTH, text);
}

void showStyle(HWND dialog)
{
    // Any style other than relief shows the gradient button checked.
    CheckRadioButton(dialog, IDC_DISPLAY_RELIEF, IDC_DISPLAY_GRADIENT,
                     displayDialog.settings.style == DISPLAY_STYLE_RELIEF ? IDC_DISPLAY_RELIEF
                                                                        : IDC_DISPLAY_GRADIENT);
}

void endDialog(HWND dialog)
{
    // Ok, Cancel, Echap and the close box all end here, so the fonts are freed once per opening.
    deleteDialogFonts(&fonts);
    EndDialog(dialog, 0);
}

void onInit(HWND dialog, const char* dataFolder)
{
    DisplayDialogState& state = displayDialog;
    zeroFill(state.savedDirectory, sizeof state.savedDirectory);
    // This is the directory that restoreDirectory returns to.
    GetCurrentDirectoryA(sizeof state.savedDirectory, state.savedDirectory);
    // The data folder comes from WM_INITDIALOG's lParam; NULL gives an empty folder.
    copyFixedText(state.dataFolder, sizeof state.dataFolder, dataFolder ? dataFolder : "");

    // Cleared at every opening, so only this opening's read decides whether Ok may write.
    settingsUnread = 0;
    if (!readDisplaySettingsAfresh(DISPLAY_SETTINGS_FILE, &state.settings, state.customColors)) {
        showDialogError(dialog, TXT_ERR_DISPLAY_SETTINGS, DIALOG_ERROR_ICON);
        // Set only after a failed read. fileThereButUnread's result, not the failure alone,
        // decides whether Ok is blocked.
        settingsUnread = fileThereButUnread(DISPLAY_SETTINGS_FILE, "r+");
    }

    for (TextId name : COLUMN_NAMES)
        SendDlgItemMessageA(dialog, IDC_DISPLAY_COLUMN, CB_ADDSTRING, 0, (LPARAM)tx(name));
    // selectedColumn survives from the previous opening, so the list and the width field reopen on
    // that column.
    SendDlgItemMessageA(dialog, IDC_DISPLAY_COLUMN, CB_SETCURSEL, (WPARAM)state.selectedColumn, 0);
    readPastesWhole(GetDlgItem(dialog, IDC_DISPLAY_WIDTH));
    showSelectedWidth(dialog);
    showStyle(dialog);

    createDialogFonts(&fonts);
    for (int32_t id : REGULAR_CONTROLS) setControlFont(dialog, id, fonts.regular);
    for (int32_t id : BOLD_CONTROLS) setControlFont(dialog, id, fonts.bold);
}

void chooseLogo(HWND dialog)
{
    char path[MAX_PATH];
    // Cancelling the chooser leaves the logo path as it was.
    if (!chooseFileToOpen(dialog, tx(TXT_DISPLAY_LOGO_FILTER), "*.bmp", path)) return;
    copyFixedText(displayDialog.settings.logoPath, sizeof displayDialog.settings.logoPath, path);
    restoreDirectory();
    repaintBox(dialog, DISPLAY_LOGO_BOX);
}

void chooseColor(HWND dialog, int32_t colorIndex)
{
    CHOOSECOLORA chooser;
    prepareColorChooser(&chooser, dialog, &displayDialog, colorIndex);
    // The custom colours keep what the operator changed, even on Cancel.
    if (ChooseColorA(&chooser))
        displayDialog.settings.colors[colorIndex] = (int32_t)chooser.rgbResult;
    repaintBox(dialog, DISPLAY_COLOR_BOXES[colorIndex]);
    // A colour change reaches beyond its swatch. The lines box shows grid colours 10 and 11, and
    // the font boxes show the title, header and grid backgrounds.
    repaintBox(dialog, DISPLAY_COLOR_BOXES[BOARD_COLOR_LINES]);
    repaintFontBoxes(dialog);
}

void chooseFont(HWND dialog, int32_t fontBox)
{
    CHOOSEFONTA chooser;
    LOGFONTA font;
    prepareFontChooser(&chooser, &font, dialog, &displayDialog, fontBox);
    // Cancel keeps the entry as it was; the boxes are repainted either way.
    if (ChooseFontA(&chooser)) takeFontChoice(&displayDialog, fontBox, chooser);
    repaintFontBoxes(dialog);
}

void onDoubleClick(HWND dialog, int32_t x, int32_t y)
{
    // The three tests are independent, but no two boxes of different kinds overlap, so one
    // double-click opens at most one chooser.
    if (hitsDisplayLogoBox(x, y)) chooseLogo(dialog);
    const int32_t colorBox = hitDisplayColorBox(x, y);
    if (colorBox >= 0) chooseColor(dialog, colorBox);
    const int32_t fontBox = hitDisplayFontBox(x, y);
    if (fontBox >= 0) chooseFont(dialog, fontBox);
}

void onRightDoubleClick(HWND dialog, int32_t x, int32_t y)
{
    if (!hitsDisplayLogoBox(x, y)) return;
    // Clearing the path makes the next paint skip loading a logo, leaving the box white.
    zeroFill(displayDialog.settings.logoPath, sizeof displayDialog.settings.logoPath);
    repaintBox(dialog, DISPLAY_LOGO_BOX);
}

void onLoad(HWND dialog)
{
    char path[MAX_PATH];
    if (!chooseFileToOpenIn(dialog, tx(TXT_DISPLAY_COPY_FILTER), COPY_PATTERN,
                            displayDialog.dataFolder, path))
        return;
    // A copy read successfully takes the place of the unread file, so Ok may write again.
    if (loadDisplayCopy(&displayDialog, path)) settingsUnread = 0;
    else showDialogError(dialog, TXT_ERR_DISPLAY_COPY, DIALOG_ERROR_ICON);
    restoreDirectory();
    // loadDisplayCopy set selectedColumn to 0 whether or not it read the copy, so the list must
    // follow.
    SendDlgItemMessageA(dialog, IDC_DISPLAY_COLUMN, CB_SETCURSEL, 0, 0);
    // The first column's own width: a literal 0 here would become its width.
    showSelectedWidth(dialog);
    showStyle(dialog);
    repaintBox(dialog, DISPLAY_LOGO_BOX);
    // The whole working copy may have changed, so every swatch, the logo and the font boxes are
    // invalidated.
    for (const RECT& box : DISPLAY_COLOR_BOXES) repaintBox(dialog, box);
    repaintFontBoxes(dialog);
}

void onSave(HWND dialog)
{
    char preset[MAX_PATH];
    // The preset is the data folder followed by the copy pattern; if the chooser returns it
    // unchanged, there is nothing to write.
    std::snprintf(preset, sizeof preset, "%s\\%s", displayDialog.dataFolder, COPY_PATTERN);
    char chosen[MAX_PATH];
    copyFixedText(chosen, sizeof chosen, preset);
    if (!chooseFileToSave(dialog, tx(TXT_DISPLAY_COPY_FILTER), COPY_PATTERN,
                          displayDialog.dataFolder, chosen))
        return;
    char path[MAX_PATH];
    switch (displayCopySavePath(chosen, preset, path)) {
    case DISPLAY_COPY_UNCHANGED:
        return;
    case DISPLAY_COPY_TOO_LONG:
        // A name too long for MAX_PATH reuses the general settings error text.
        showDialogError(dialog, TXT_ERR_DISPLAY_SETTINGS, DIALOG_ERROR_ICON);
        break;
    case DISPLAY_COPY_WRITE:
        // Only the copy's path is written; the settings file itself is untouched until Ok.
        if (!writeDisplaySettings(path, displayDialog.settings, displayDialog.customColors))
            showDialogError(dialog, TXT_ERR_DISPLAY_SETTINGS, DIALOG_ERROR_ICON);
        break;
    }
    restoreDirectory();
}

void onOk(HWND dialog)
{
    // The directory is restored before the write, so a relative settings path resolves against the
    // directory the dialog opened with.
    restoreDirectory();
    // The dialog stays open, and the operator can load a copy or cancel.
    if (settingsUnread) {
        showDialogError(dialog, TXT_ERR_SETTINGS_NOT_REPLACED, DIALOG_ERROR_ICON);
        return;
    }
    if (!writeDisplaySettings(DISPLAY_SETTINGS_FILE, displayDialog.settings,
                              displayDialog.customColors))
        showDialogError(dialog, TXT_ERR_DISPLAY_SETTINGS, DIALOG_ERROR_ICON);
    // The dialog closes even when the write failed, after that failure's error box.
    endDialog(dialog);
}

void onCancel(HWND dialog)
{
    restoreDirectory();
    endDialog(dialog);
}

void onColumnList(HWND dialog, WORD notification)
{
    // Only a committed change of selection counts; other combo notifications are ignored.
    if (notification != CBN_SELCHANGE) return;
    const LRESULT selection = SendDlgItemMessageA(dialog, IDC_DISPLAY_COLUMN, CB_GETCURSEL, 0, 0);
    // CB_ERR (-1), returned when nothing is selected, stops here.
    if (selection < 0 || selection >= DISPLAY_COLUMN_COUNT) return;
    displayDialog.selectedColumn = (int32_t)selection;
    showSelectedWidth(dialog);
    // Only the column font box depends on the selected column.
    repaintBox(dialog, DISPLAY_FONT_BOXES[3]);
}

void onWidthField(HWND dialog, WORD notification)
{
    if (notification != EN_CHANGE) return;
    // The rule is static, so it is built once; the field takes at most 3 characters.
    static const NumericEditRule WIDTH_FIELD = {IDC_DISPLAY_WIDTH, 3, DISPLAY_WIDTH_MAX, 0};
    const int32_t column = displayDialog.selectedColumn;
    int32_t width = displayDialog.settings.columnWidths[column];
    // A refused text names the field by the width label followed by the column's name in brackets.
    takeNumberField(dialog, &WIDTH_FIELD, &width, TXT_DISPLAY_WIDTH, COLUMN_NAMES[column]);
    // Stored even when refused, in which case width holds the value the field kept.
    setSelectedColumnWidth(&displayDialog, width);
}

void onCommand(HWND dialog, WORD id, WORD notification)
{
    switch (id) {
    case IDC_DISPLAY_COLUMN:
        onColumnList(dialog, notification);
        break;
    case IDC_DISPLAY_WIDTH:
        onWidthField(dialog, notification);
        break;
    case IDC_DISPLAY_WIDER:
        // The field is rewritten only on a change, and its EN_CHANGE then stores the same value
        // again.
        if (widenSelectedColumn(&displayDialog)) showSelectedWidth(dialog);
        break;
    case IDC_DISPLAY_NARROWER:
        if (narrowSelectedColumn(&displayDialog)) showSelectedWidth(dialog);
        break;
    case IDC_DISPLAY_RELIEF:
        // The style is set on any notification from the button.
        displayDialog.settings.style = DISPLAY_STYLE_RELIEF;
        break;
    case IDC_DISPLAY_GRADIENT:
        displayDialog.settings.style = DISPLAY_STYLE_GRADIENT;
        break;
    case IDC_DISPLAY_LOAD:
        onLoad(dialog);
        break;
    case IDC_DISPLAY_SAVE:
        onSave(dialog);
        break;
    case IDOK:
        onOk(dialog);
        break;
    default:  // Echap, and any id the dialog does not know
        onCancel(dialog);
        break;
    }
}

}  // namespace

INT_PTR CALLBACK displaySettingsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        // lParam carries the data folder given when the dialog was opened.
        onInit(dialog, (const char*)lParam);
        // Returning FALSE keeps the system from setting the default keyboard focus.
        return FALSE;
    case WM_PAINT:
        // The working copy is passed by value, together with the column whose font box is drawn.
        paintDisplayPreview(dialog, DISPLAY_COLOR_BOXES, DISPLAY_FONT_BOXES, DISPLAY_LOGO_BOX,
                            displayDialog.settings, displayDialog.selectedColumn);
        return FALSE;
    case WM_LBUTTONDBLCLK:
        // GET_X_LPARAM and GET_Y_LPARAM keep the sign, giving the client coordinates the hit tests
        // take.
        onDoubleClick(dialog, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_RBUTTONDBLCLK:
        onRightDoubleClick(dialog, GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
        return TRUE;
    case WM_COMMAND:
        onCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        // The close box acts as Cancel, so nothing is written.
        onCancel(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}
