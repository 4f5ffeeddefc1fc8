/*
 * Builds the bar's five pull-down menus and the Results button's pop-up from item tables, and
 * enables or greys items by command. Each item with a bitmap gets a picture loaded for it alone as
 * its unchecked mark, plus one checked picture shared by all items. setInternetMenuPictures
 * depends on this when it deletes only the checked picture it loaded itself. MainMenus receives
 * every handle so that later code can reach the items.
 */
#include "main_menus.h"

#include "command_ids.h"
#include "resources/resource_ids.h"
#include "resources/texts.h"

namespace {

// One table entry. A zero id makes a separator, and its text and bitmap are then never read.
struct MenuItem {
    UINT id;         // 0 = separator
    TextId text;
    int bitmap;      // unchecked picture, 0 = none
};

void appendItems(HMENU menu, const MenuItem* items, int count, HINSTANCE instance,
                 HBITMAP checkedPicture)
{
    for (int i = 0; i < count; ++i) {
        const MenuItem& item = items[i];
        if (item.id == 0) {
            AppendMenuA(menu, MF_SEPARATOR, 0, NULL);
            continue;
        }
        AppendMenuA(menu, MF_STRING, item.id, tx(item.text));
        // LoadBitmapA runs once per item, so no two items share an unchecked handle.
        if (item.bitmap != 0) {
            HBITMAP picture = LoadBitmapA(instance, MAKEINTRESOURCEA(item.bitmap));
            SetMenuItemBitmaps(menu, item.id, MF_BYCOMMAND, picture, checkedPicture);
        }
    }
}

// TEXT_COUNT only fills the text field; appendItems never reads it for a separator.
const MenuItem SEPARATOR = {0, TEXT_COUNT, 0};

}  // namespace

void buildMainMenus(HINSTANCE instance, MainMenus& menus)
{
    // No item is ever checked, so the green lamp never actually shows.
    HBITMAP checked = LoadBitmapA(instance, MAKEINTRESOURCEA(IDB_GREEN_LAMP));

    // Consecutive separators each add a line of their own.
    const MenuItem fileItems[] = {
        {CMD_NEW_RACE, TXT_MENU_NEW_RACE, IDB_MENU_NEW_RACE},
        {CMD_LOAD_RACE, TXT_MENU_LOAD_RACE, 0},
        SEPARATOR,
        {CMD_SAVE_RACE, TXT_MENU_SAVE, IDB_MENU_SAVE},
        {CMD_SAVE_RACE_AS, TXT_MENU_SAVE_AS, 0},
        SEPARATOR,
        SEPARATOR,
        {CMD_QUIT, TXT_MENU_QUIT, IDB_MENU_QUIT},
    };
    const MenuItem databaseItems[] = {
        {CMD_CATEGORIES, TXT_MENU_CATEGORIES, IDB_MENU_CATEGORIES},
        SEPARATOR,
        {CMD_CLUBS, TXT_MENU_CLUBS, IDB_MENU_CLUBS},
        SEPARATOR,
        {CMD_PILOTS, TXT_MENU_PILOTS, IDB_MENU_PILOTS},
        SEPARATOR,
    };
    const MenuItem raceItems[] = {
        {CMD_STARTING_GRID, TXT_MENU_GRID, IDB_MENU_GRID},
        SEPARATOR,
        SEPARATOR,
        {CMD_RACE_DURATION, TXT_MENU_DURATION, IDB_MENU_DURATION},
        {CMD_RACE_OPTIONS, TXT_MENU_OPTIONS, IDB_MENU_OPTIONS},
        SEPARATOR,
        SEPARATOR,
        {CMD_RACE_POINTS, TXT_MENU_POINTS, IDB_MENU_POINTS},
    };
    const MenuItem settingsItems[] = {
        {CMD_SOUNDS, TXT_MENU_SOUNDS, IDB_MENU_SOUNDS},
        SEPARATOR,
        {CMD_DISPLAY, TXT_MENU_DISPLAY, IDB_MENU_DISPLAY},
        SEPARATOR,
        {CMD_INTERFACE, TXT_MENU_INTERFACE, IDB_MENU_INTERFACE},
        SEPARATOR,
        {CMD_INTERNET, TXT_MENU_INTERNET, IDB_MENU_INTERNET_OFF},
    };
    const MenuItem helpItems[] = {
        {CMD_HELP, TXT_MENU_HELP_ITEM, 0},
    };

    // The submenus are created and filled before the bar, because each one is appended to it by
    // handle.
    menus.file = CreateMenu();
    menus.database = CreateMenu();
    menus.race = CreateMenu();
    menus.settings = CreateMenu();
    menus.help = CreateMenu();
    appendItems(menus.file, fileItems, sizeof fileItems / sizeof *fileItems, instance, checked);
    appendItems(menus.database, databaseItems, sizeof databaseItems / sizeof *databaseItems,
                instance, checked);
    appendItems(menus.race, raceItems, sizeof raceItems / sizeof *raceItems, instance, checked);
    appendItems(menus.settings, settingsItems, sizeof settingsItems / sizeof *settingsItems,
                instance, checked);
    appendItems(menus.help, helpItems, 1, instance, checked);

    menus.bar = CreateMenu();
    AppendMenuA(menus.bar, MF_POPUP, (UINT_PTR)menus.file, tx(TXT_MENU_FILE));
    AppendMenuA(menus.bar, MF_POPUP, (UINT_PTR)menus.database, tx(TXT_MENU_DATABASE));
    AppendMenuA(menus.bar, MF_POPUP, (UINT_PTR)menus.race, tx(TXT_MENU_RACE));
    AppendMenuA(menus.bar, MF_POPUP, (UINT_PTR)menus.settings, tx(TXT_MENU_SETTINGS));
    AppendMenuA(menus.bar, MF_POPUP, (UINT_PTR)menus.help, tx(TXT_MENU_HELP));

    // The results pop-up is shown by the Results button, not on the bar.
    menus.modifyResults = CreatePopupMenu();
    AppendMenuA(menus.modifyResults, MF_STRING, CMD_EDIT_RESULTS_ON, tx(TXT_MENU_ACTIVATE));
    AppendMenuA(menus.modifyResults, MF_STRING, CMD_EDIT_RESULTS_OFF, tx(TXT_MENU_DEACTIVATE));
    // The Modify submenu already exists here because resultsPopup appends it by handle.
    menus.resultsPopup = CreatePopupMenu();
    AppendMenuA(menus.resultsPopup, MF_STRING, CMD_RACE_REPORT, tx(TXT_MENU_RACE_REPORT));
    AppendMenuA(menus.resultsPopup, MF_STRING, CMD_DETAILED_RESULTS,
                tx(TXT_MENU_DETAILED_RESULTS));
    AppendMenuA(menus.resultsPopup, MF_POPUP, (UINT_PTR)menus.modifyResults,
                tx(TXT_MENU_MODIFY_RESULTS));
    AppendMenuA(menus.resultsPopup, MF_STRING, CMD_EXPORT_RESULTS_TEXT, tx(TXT_MENU_SAVE_RUN));
}

void setMenuItemEnabled(const MainMenus& menus, UINT id, bool enabled)
{
    // MF_GRAYED both disables and dims the item. EnableMenuItem returns -1 only when the id is not
    // found, and only then is the pop-up tried; items of the Modify submenu are found through it.
    const UINT flags = MF_BYCOMMAND | (enabled ? MF_ENABLED : MF_GRAYED);
    // MF_BYCOMMAND searches submenus, so the bar and the pop-up cover every item.
    if (EnableMenuItem(menus.bar, id, flags) == -1)
        EnableMenuItem(menus.resultsPopup, id, flags);
}
