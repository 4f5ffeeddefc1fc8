/*
 * Runs the Internet dialog, then reads the web settings back, lets live publishing follow the
 * change and refreshes the item's lamp. The settings are copied before the dialog so that
 * followLivePublishing gets both states. A static remembers the checked bitmap the picture setter
 * loaded, so that the next call can delete it.
 */
#include "internet_command.h"

#include "command_ids.h"
#include "main_window_state.h"
#include "resources/resource_ids.h"
#include "resources/texts.h"
#include "results/live_publish.h"
#include "results/web_dialog.h"
#include "ui/message_box.h"

void setInternetMenuPictures(HINSTANCE instance, HMENU menu, const WebSettings& web)
{
    // The checked picture set by the previous call, ours to delete.
    static HBITMAP ownChecked = NULL;

    MENUITEMINFOA item;
    ZeroMemory(&item, sizeof item);
    item.cbSize = sizeof item;
    item.fMask = MIIM_CHECKMARKS;
    // The current pictures are read before they are replaced so they can be deleted afterwards;
    // known is false when the menu has no such item.
    const bool known = GetMenuItemInfoA(menu, CMD_INTERNET, FALSE, &item) != 0;

    const int lamp = web.connected == 1 && web.activated == 1 ? IDB_MENU_INTERNET_ON
                                                               : IDB_MENU_INTERNET_OFF;
    HBITMAP unchecked = LoadBitmapA(instance, MAKEINTRESOURCEA(lamp));
    HBITMAP checked = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_GREEN_LAMP));
    SetMenuItemBitmaps(menu, CMD_INTERNET, MF_BYCOMMAND, unchecked, checked);

    if (known) {
        if (item.hbmpUnchecked) DeleteObject(item.hbmpUnchecked);
        if (item.hbmpChecked && item.hbmpChecked == ownChecked) DeleteObject(item.hbmpChecked);
    }
    ownChecked = checked;
}

void readWebSettingsBack(HWND window, WebSettings* web)
{
    if (readWebSettings(window, web)) return;
    if (GetFileAttributesA(WEB_SETTINGS_FILE) == INVALID_FILE_ATTRIBUTES) return;
    showMessageBox(window, tx(TXT_ERR_WEB_SETTINGS_FILE), tx(TXT_ERROR_CAPTION), MB_OK);
}

void onInternetCommand(HWND window)
{
    // During a heat the dialog runs beside the race's timer.
    const RaceState& race = app.heat.race;
    const bool heatRunning = race.raceArmed == 1 || race.raceRunning == 1;
    // Copied before the dialog runs, since the dialog may rewrite the settings file.
    const WebSettings before = app.web;
    runInternetDialog(app.instance, window, heatRunning);
    readWebSettingsBack(window, &app.web);
    followLivePublishing(&before, &app.web);
    setInternetMenuPictures(app.instance, app.menus.settings, app.web);
}
