/*
 * Turns the lap button commands into manual lap changes on the heat, and copies the confirmation
 * box into the race state.
 */
#include "app/manual_laps_window.h"

#include "app/command_ids.h"
#include "app/main_window_state.h"
#include "app/race_window_context.h"
#include "race/manual_laps.h"

bool onLapButton(HWND window, WORD id)
{
    // Each range holds one id per grid slot, and subtracting the base gives the slot:
    // CMD_ADD_LAP_BASE + 3 adds a lap to slot 3.
    const bool adds = id > CMD_ADD_LAP_BASE && id <= CMD_ADD_LAP_BASE + GRID_SLOTS;
    const bool removes = id > CMD_REMOVE_LAP_BASE && id <= CMD_REMOVE_LAP_BASE + GRID_SLOTS;
    if (!adds && !removes) return false;
    const RaceContext context = mainRaceContext(window);
    if (adds)
        addManualLap(window, &app.heat, &context, id - CMD_ADD_LAP_BASE);
    else
        removeManualLap(window, &app.heat, &context, id - CMD_REMOVE_LAP_BASE);
    return true;
}

void onConfirmManualLapsBox(HWND window)
{
    // The box is read at each click, and the value is 1 only when it is checked.
    app.heat.race.confirmManualLaps =
        SendMessageA(GetDlgItem(window, CMD_CONFIRM_MANUAL_LAPS), BM_GETCHECK, 0, 0) == BST_CHECKED
            ? 1
            : 0;
}
