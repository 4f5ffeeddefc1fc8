// The main window's child controls: where they stand and how they are made.
#pragma once
#include <windows.h>
#include <cstdint>

enum { MAIN_CONTROL_COUNT = 56 };

struct ControlPlacement {
    int32_t id;
    const char* className;
    char caption[32];
    DWORD style;  // besides WS_CHILD | WS_VISIBLE
    int32_t x, y, width, height;
};

// Fills the control table in creation order for a screen of W x H pixels;
// returns the number of controls.
int32_t mainControlPlacements(int32_t screenWidth, int32_t screenHeight,
                         ControlPlacement placements[MAIN_CONTROL_COUNT]);

// Creates the controls of the table (not the board scroll bar).
void createMainWindowControls(HWND window, int32_t screenWidth, int32_t screenHeight);

// The board's vertical scroll bar, hidden, range and position 0.
void createBoardScrollBar(HWND window, int32_t screenWidth, const RECT& resultsGrid,
                          const RECT& boardFrame);

// The scroll bar has identifier 0 like the unnamed group box, so it is kept here.
HWND boardScrollBar();
