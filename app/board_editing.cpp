#include "app/board_editing.h"

#include <cstdint>
#include <cstdio>
#include <string>

#include "app/command_ids.h"
#include "app/main_window_state.h"
#include "board/board_edit_values.h"
#include "board/board_hit_zones.h"
#include "board/board_row_metrics.h"
#include "board/board_scrolling.h"
#include "ui/message_box.h"
#include "ui/sound_player.h"
#include "ui/whole_paste.h"

namespace {

int32_t editedRow;

// The first classification row shown, as the painter takes it.
int32_t firstShownRow()
{
    return clampBoardScrollPos(app.boardScrollPos, app.rowsShown, app.heat.race.entrantCount);
}

void openEditFields(HWND window, EditCell cell, int32_t r)
{
    playSoundFile("sons/beep1.wav", SND_FILENAME | SND_ASYNC);
    FieldPlace places[4];
    const int32_t count = editFieldPlaces(&app.layout, app.screenWidth, app.screenHeight,
                                          app.liveColumnWidths, app.rowHeight, r, cell, places);
    static const int32_t firstIds[] = {IDC_EDIT_LAPS, IDC_EDIT_TOTAL_HOURS,
                                       IDC_EDIT_LAST_LAP_HOURS, IDC_EDIT_BEST_LAP_HOURS};
    const int32_t first = firstIds[cell];
    for (int32_t f = 0; f < count; ++f)
        CreateWindowExA(0, "EDIT", "", WS_CHILD | WS_VISIBLE | ES_NUMBER | ES_RIGHT | 0x4000,
                        places[f].x, places[f].y, places[f].width, places[f].height, window,
                        (HMENU)(INT_PTR)(first + f), app.instance, NULL);
    for (int32_t f = 0; f < count; ++f) readPastesWhole(GetDlgItem(window, first + f));
    editedRow = r + firstShownRow();
    // Each text set reports EN_CHANGE at once: the field procedure writes
    // the shown value back into the row.
    for (int32_t f = 0; f < count; ++f) {
        char text[12];
        editFieldInitialText(&app.heat, editedRow, first + f, text);
        SendMessageA(GetDlgItem(window, first + f), WM_SETTEXT, 0, (LPARAM)text);
    }
}

void offerRetirement(HWND window, int32_t x, int32_t y)
{
    if (app.heat.race.readyToStart != 0 || GetKeyState(VK_CONTROL) >= 0) return;
    const int32_t r = placeCellAt(&app.layout, app.screenHeight, app.rowHeight, app.rowsShown, x, y);
    if (r < 0) return;
    const int32_t row = firstShownRow() + r;
    char question[200];
    retirementQuestion(&app.heat, row, question, sizeof question);
    // Passings go on while the box is open and may move him to another row:
    // the answer belongs to the rider asked about, kept by his grid slot.
    const int32_t slot = app.heat.classificationRows[row].slot;
    const int32_t retire = app.heat.classificationRows[row].retired == 1 ? 0 : 1;
    if (showMessageBox(window, question, "Kestrune", MB_YESNO | MB_ICONQUESTION) == IDYES)
        setSlotRetired(&app.heat, slot, retire);
}

}  // namespace

void destroyBoardEditFields(HWND window)
{
    for (int id = IDC_EDIT_FIRST; id <= IDC_EDIT_LAST; ++id) {
        HWND field = GetDlgItem(window, id);
        if (field) DestroyWindow(field);
    }
}

void reformatBoardRows(Heat* heat)
{
    splitClassificationTimes(heat->classificationRows, heat->race.entrantCount);
    formatBoardRows(heat->classificationRows, heat->boardRows, heat->options.ranking,
                    RANKING_LAPS_AND_TIME, RANKING_BEST_LAP, heat->race.entrantCount);
}

void onEditResultsOn(HWND) { app.heat.race.resultsEditMode = 1; }

LRESULT onBoardLeftButtonDown(HWND window, LPARAM position)
{
    const int32_t x = (int16_t)LOWORD(position);
    const int32_t y = (int16_t)HIWORD(position);
    destroyBoardEditFields(window);
    startColumnResize(window, &app, x);

    if (app.heat.race.resultsEditMode == 1) {
        int32_t r;
        const EditCell cell = editCellAt(&app.layout, app.screenWidth, app.screenHeight,
                                         app.liveColumnWidths, app.rowHeight, app.rowsShown, x, y, &r);
        if (cell != EDIT_CELL_NONE) openEditFields(window, cell, r);
    }
    offerRetirement(window, x, y);

    if (app.heat.race.readyToStart == 0) reformatBoardRows(&app.heat);
    RedrawWindow(window, &app.layout.resultsGrid, NULL,
                 RDW_INVALIDATE | RDW_ERASE | RDW_ERASENOW | RDW_NOCHILDREN);
    return 0;
}

void onEditFieldCommand(HWND window, WORD id, WORD notification)
{
    if (notification != EN_CHANGE) return;
    if (editedRow < 0 || editedRow >= GRID_SLOTS) return;
    HWND field = GetDlgItem(window, id);
    const int32_t limit = editFieldLimit(id);
    SendMessageA(field, EM_LIMITTEXT, (WPARAM)limit, 0);
    // Whole: a paste may bring more than the limit (ui/whole_paste.h).
    const std::string text = wholeWindowText(field);
    const uint32_t value = editedFieldValue(text.c_str());
    // A value above the field's maximum comes back as it (59 minutes), and a
    // pasted text longer than the field as its number; that text reports again.
    const bool capped = applyEditedValue(&app.heat, editedRow, id, value) == 1;
    if (capped || text.size() > (size_t)limit) {
        char shown[16];
        std::snprintf(shown, sizeof shown, "%d", capped ? (int)editFieldMaximum(id) : (int)value);
        SendMessageA(field, WM_SETTEXT, 0, (LPARAM)shown);
    }
    app.heat.race.readyToStart = 0;
}
