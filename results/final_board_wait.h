// At Quit, a final board still on its way to the results server: the
// official is told in a small dialog (resource ENVOIFINAL) and the program
// waits for it within the transfer's own bounds, while the dialog's loop
// handles the messages; its button quits at once.
#pragma once
#include <windows.h>

#include <cstdint>

// The wait's hard bound: well above what a live board takes over a slow but
// working uplink (its replies seconds late). A transfer still running then
// is given up.
const uint32_t FINAL_BOARD_QUIT_WAIT_MS = 120000;
// How often the dialog looks at the upload.
const UINT FINAL_BOARD_LOOK_MS = 100;

enum FinalBoardWaitEnd {
    FINAL_BOARD_WAIT_GOES_ON,
    FINAL_BOARD_ARRIVED,
    FINAL_BOARD_NOT_SENT,  // its last try failed
    FINAL_BOARD_WAIT_TOO_LONG,
    FINAL_BOARD_QUIT_AT_ONCE,  // the official's choice
};

// Whether the wait ends, by what the uploads say and how long it has lasted.
FinalBoardWaitEnd judgeFinalBoardWait(bool onItsWay, bool unsent, uint32_t waitedMs);

// Called once the official has chosen to quit, before the main window goes.
// Nothing when no final board is on its way. Else the close of the uploads
// begins (a final board waiting for its retry goes now), the dialog shows
// until the board has arrived, its try failed, the bound passed or the
// official quits at once; a board that did not arrive is given up and, unless
// the official chose so, told in the live transfer failure box.
void waitForFinalBoardAtQuit(HINSTANCE instance, HWND owner);
