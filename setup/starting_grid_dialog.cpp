// The starting grid dialog "COURSEPILOTES": a rider of the database (or
// nobody) on each of the 20 places, the race name and the race details.
#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"
#include "setup/dialog_support.h"
#include "setup/setup_dialog_ids.h"
#include "setup/setup_dialogs.h"
#include "setup/starting_grid.h"

static StartingGrid grid;
static DialogFonts gridFonts;

// The detail fields: control, buffer, buffer size, typing limit, "Course1" refused.
struct GridTextField {
    int32_t control;
    char* buffer;
    int32_t width;
    int32_t limit;
    int32_t guarded;
};

static const GridTextField detailFields[] = {
    {IDC_GRID_CHAMPIONSHIP, grid.details.championship, CHAMPIONSHIP_WIDTH, 38, 1},
    {IDC_GRID_RACE_DIRECTOR, grid.details.raceDirector, RACE_DIRECTOR_WIDTH, 38, 0},
    {IDC_GRID_ORGANISING_CLUB, grid.details.organisingClub, ORGANISING_CLUB_WIDTH, 13, 0},
    {IDC_GRID_CIRCUIT, grid.details.circuit, CIRCUIT_WIDTH, 38, 0},
    {IDC_GRID_RACE_DATE, grid.details.raceDate, RACE_DATE_WIDTH, 18, 0},
};

static void fillPlaceLists(HWND dialog)
{
    for (int32_t place = 0; place < GRID_SLOTS; ++place) {
        HWND combo = GetDlgItem(dialog, IDC_GRID_FIRST_PLACE + place);
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "(NA)");
        for (int32_t i = 0; i < PILOT_CAPACITY && grid.pilotNames[i][0]; ++i)
            SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)grid.pilotNames[i]);
        // The entry spelt as the place first: a sorted list puts "(na)"
        // before "(NA)", or "élodie" before "Élodie". Only a name the list
        // lacks is matched without regard to case, and the database's
        // spelling then replaces the grid's on Ok.
        const char* name = grid.places[place].name;
        LRESULT found = findExactComboEntry(combo, name);
        if (found < 0) found = SendMessageA(combo, CB_FINDSTRINGEXACT, (WPARAM)-1, (LPARAM)name);
        SendMessageA(combo, CB_SETCURSEL, (WPARAM)found, 0);
    }
}

static void setGridFonts(HWND dialog)
{
    createDialogFonts(&gridFonts);
    setFontOnAllControls(dialog, gridFonts.regular);
    static const int32_t boldLabels[] = {IDC_GRID_HEADING, IDC_GRID_RACE_NAME_LABEL};
    for (int32_t id : boldLabels) setControlFont(dialog, id, gridFonts.bold);
    static const int32_t heads[] = {IDC_GRID_PLACES_HEAD_LEFT, IDC_GRID_PLACES_HEAD_RIGHT,
                                    IDC_GRID_NAMES_HEAD_LEFT, IDC_GRID_NAMES_HEAD_RIGHT};
    for (int32_t id : heads) setControlFont(dialog, id, gridFonts.boldUnderlined);
}

static void onInit(HWND dialog)
{
    loadStartingGrid(dialog, &grid);
    fillPlaceLists(dialog);
    const bool unnamed = std::strcmp(grid.raceName, NO_RACE_NAME) == 0;
    SetDlgItemTextA(dialog, IDC_GRID_RACE_NAME, unnamed ? "" : grid.raceName);
    // Each text set here comes back through the field's change notification.
    for (const GridTextField& field : detailFields)
        SetDlgItemTextA(dialog, field.control, field.buffer);
    CheckDlgButton(dialog, IDC_GRID_INTERNATIONAL,
                   grid.international == 1 ? BST_CHECKED : BST_UNCHECKED);
    setGridFonts(dialog);
}

static void endGridDialog(HWND dialog)
{
    deleteDialogFonts(&gridFonts);
    EndDialog(dialog, 0);
}

static void onOk(HWND dialog)
{
    static char picked[GRID_SLOTS][64];
    const char* chosen[GRID_SLOTS];
    for (int32_t place = 0; place < GRID_SLOTS; ++place) {
        HWND combo = GetDlgItem(dialog, IDC_GRID_FIRST_PLACE + place);
        const LRESULT item = SendMessageA(combo, CB_GETCURSEL, 0, 0);
        chosen[place] = nullptr;
        zeroFill(picked[place], (int32_t)sizeof picked[place]);
        if (item >= 0 && SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)item, 0) < 64) {
            SendMessageA(combo, CB_GETLBTEXT, (WPARAM)item, (LPARAM)picked[place]);
            chosen[place] = picked[place];
        }
    }
    if (commitStartingGrid(dialog, &grid, chosen)) endGridDialog(dialog);
}

// Every change of a text field, also those caused by the opening.
static void onTextChange(HWND dialog, int32_t control)
{
    char text[RACE_NAME_WIDTH];
    zeroFill(text, (int32_t)sizeof text);
    if (control == IDC_GRID_RACE_NAME) {
        SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, RACE_NAME_TYPED_LIMIT, 0);
        GetDlgItemTextA(dialog, control, text, RACE_NAME_WIDTH);
        if (storeRaceNameText(grid.raceName, text)) SetDlgItemTextA(dialog, control, "");
        return;
    }
    for (const GridTextField& field : detailFields) {
        if (field.control != control) continue;
        SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, (WPARAM)field.limit, 0);
        GetDlgItemTextA(dialog, control, text, field.width);
        if (!field.guarded) copyTypedText(field.buffer, (size_t)field.width, text);
        else if (storeGuardedText(field.buffer, field.width, text))
            SetDlgItemTextA(dialog, control, "");
    }
}

static void onCommand(HWND dialog, int32_t id, WORD code)
{
    if (id == IDOK) return onOk(dialog);
    // The places' lists do nothing until Ok; their notifications close nothing.
    if (id >= IDC_GRID_FIRST_PLACE && id <= IDC_GRID_LAST_PLACE) return;
    if (id == IDC_GRID_INTERNATIONAL) {
        grid.international = IsDlgButtonChecked(dialog, id) == BST_CHECKED ? 1 : 0;
        return;
    }
    if (id >= IDC_GRID_RACE_NAME && id <= IDC_GRID_RACE_DATE) {
        if (code == EN_CHANGE) onTextChange(dialog, id);
        return;
    }
    endGridDialog(dialog);
}

INT_PTR CALLBACK startingGridDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInit(dialog);
        return FALSE;  // no control takes the focus by default
    case WM_COMMAND:
        onCommand(dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        endGridDialog(dialog);
        return TRUE;
    default:
        return FALSE;
    }
}
