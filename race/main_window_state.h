// Everything the main window keeps from WM_CREATE to WM_DESTROY, in one record.
#pragma once
#include <windows.h>
#include <cstdint>

#include "board_layout.h"

struct RaceClockText {
    char durationText[11];
    char elapsedText[10];
    char remainingText[10];
};

struct MainMenus {
    HMENU bar;
    HMENU file;
    HMENU database;
    HMENU race;
    HMENU settings;
    HMENU help;
    HMENU resultsPopup;
    HMENU modifyResults;
};

struct MainWindowState {
    HINSTANCE instance;
    HWND window;
    MainMenus menus;
    char dataFolder[260];
    HCURSOR arrowCursor;
    HCURSOR sizeCursor;
    HFONT controlFont;

    // Screen and board geometry, recomputed for every message.
    int32_t screenWidth;
    int32_t screenHeight;
    int32_t liveColumnWidths[BOARD_COLUMN_COUNT];
    int32_t rowHeight;
    int32_t rowsFit;
    int32_t rowsShown;
    int32_t boardScrollPos;
    BoardLayout layout;

    // Phases that forbid closing the program.
    int32_t raceArmed;
    int32_t raceRunning;
    int32_t scanMode;
    int32_t verifyPhase;
    int32_t transponderMode;  // 1 personal chips, 0 mixed

    // The board's clock and countdown texts.
    RaceClockText clockText;
    char countdownText[9];

    // The user's race file of the current race.
    char raceFilePath[260];
    int32_t raceFileKnown;

    COLORREF backgroundColor;  // colour 0 of the display settings
};

extern MainWindowState app;
