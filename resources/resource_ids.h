/* Resource identifiers shared by the resource script and the code. */
#pragma once

/* Icon and bitmap ids for the lamps, eraser, menu pictures and results; the resource script must
   use the same numbers. */
#define IDI_PROGRAM 1
#define IDB_GREEN_LAMP 2
#define IDB_RED_LAMP 3
#define IDB_ERASER 4
#define IDB_MENU_NEW_RACE 5
#define IDB_MENU_SAVE 6
#define IDB_MENU_QUIT 7
#define IDB_MENU_CATEGORIES 8
#define IDB_MENU_CLUBS 9
#define IDB_MENU_PILOTS 10
#define IDB_MENU_GRID 11
#define IDB_MENU_DURATION 12
#define IDB_MENU_OPTIONS 13
#define IDB_MENU_POINTS 14
/* No identifier here takes the value 15. */
#define IDB_MENU_SOUNDS 16
#define IDB_MENU_DISPLAY 17
#define IDB_MENU_INTERFACE 18
#define IDB_MENU_INTERNET_OFF 19
#define IDB_MENU_INTERNET_ON 20
#define IDB_RESULTS 21
