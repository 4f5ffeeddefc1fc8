/*
 * Clears and captions the 40 manual lap buttons, each addressed by its base identifier plus its
 * grid slot. Captions follow each row's slot, not the row's place in the array, so a rider keeps
 * his own two buttons whatever his rank.
 */
#include "app/lap_buttons.h"

#include <cstdio>

#include "app/command_ids.h"
#include "files/race_time.h"

void clearLapButtons(HWND window)
{
    for (int32_t slot = 1; slot <= GRID_SLOTS; ++slot) {
        const int32_t ids[] = {CMD_ADD_LAP_BASE + slot, CMD_REMOVE_LAP_BASE + slot};
        for (int32_t id : ids) {
            HWND button = GetDlgItem(window, id);
            EnableWindow(button, FALSE);
            SetWindowTextA(button, "");
        }
    }
}

static void setButton(HWND window, int32_t id, const char* bikeNumber, const char* sign,
                      bool enable)
{
    char caption[160];
    zeroFill(caption, (int32_t)sizeof caption);
    std::snprintf(caption, sizeof caption, "%s%s", bikeNumber, sign);
    HWND button = GetDlgItem(window, id);
    SetWindowTextA(button, caption);
    // Without enable, only the caption changes and the enabled state stays as it was.
    if (enable) EnableWindow(button, TRUE);
}

void setLapButtonCaptions(HWND window, const ClassificationRow rows[GRID_SLOTS], bool enable)
{
    for (int32_t k = 0; k < GRID_SLOTS; ++k) {
        const int32_t slot = rows[k].slot;
        // A slot outside 1..20 marks an unused row, and its buttons are left untouched.
        if (slot < 1 || slot > GRID_SLOTS) continue;
        setButton(window, CMD_ADD_LAP_BASE + slot, rows[k].bikeNumber, "+", enable);
        setButton(window, CMD_REMOVE_LAP_BASE + slot, rows[k].bikeNumber, "-", enable);
    }
}
