// fixture.exe: a small program with the kinds of windows the race-timing
// program shows (main window with a scroll bar and a pop-up menu, a modal
// dialog with the usual controls, the common choosers). It writes what it
// receives to a log file, so the driver's own end-to-end test can check
// every driver command against it.
#pragma once
#include <windows.h>

// Control and command ids, shared by the code and fixture.rc.
#define FIX_DIALOG 100
#define FIX_CMD_OPEN_DIALOG 101
#define FIX_MAIN_SCROLL 110

#define FIX_EDIT 201
#define FIX_COMBO 202
#define FIX_LIST 203
#define FIX_RADIO_A 204
#define FIX_RADIO_B 205
#define FIX_CHECK 206
#define FIX_BUTTON 207
#define FIX_DISABLED 208
#define FIX_COLOR 209
#define FIX_FONT 210
#define FIX_PRINT 211
#define FIX_DIALOG_SCROLL 212
#define FIX_MULTI_LIST 213
#define FIX_MESSAGE 214
#define FIX_STATUS 215

#define FIX_POPUP_FIRST 301
#define FIX_POPUP_ON 302
#define FIX_POPUP_OFF 303
#define FIX_POPUP_LAST 304

#ifndef RC_INVOKED
// One line per event, flushed at once: the test reads the file while the
// fixture runs.
void fixtureLog(const char *format, ...);
INT_PTR CALLBACK fixtureDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
#endif
