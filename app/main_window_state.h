// Everything the main window keeps from WM_CREATE to WM_DESTROY, in one record.
#pragma once
#include <windows.h>
#include <cstdint>

#include "board/board_view.h"
#include "decoder/decoder_link.h"
#include "decoder/interface_settings.h"
#include "files/databases.h"
#include "files/display_settings.h"
#include "files/race_file.h"
#include "files/sound_settings.h"
#include "files/web_settings.h"
#include "race/heat.h"
#include "race/race_clock_text.h"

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

// The board's view (screen, live column widths, row metrics, scroll
// position, layout) comes first, from BoardView.
struct MainWindowState : BoardView {
    HINSTANCE instance;
    HWND window;
    MainMenus menus;
    char dataFolder[260];
    HCURSOR arrowCursor;
    HCURSOR sizeCursor;
    HFONT controlFont;

    // The heat: grid slots, classification, board texts, race flags and the
    // race settings of the working race file.
    Heat heat;

    // The board's clock and countdown texts.
    RaceClockText clockText;
    char countdownText[COUNTDOWN_TEXT_WIDTH];

    // The user's race file of the current race.
    char raceFilePath[260];
    int32_t raceFileKnown;
    int32_t lastSaveFailed;  // the last Save or Save as failed: closing waits

    // The decoder: its settings as the timer last read them, and the link.
    InterfaceSettings interfaceSettings;
    DecoderLink decoderLink;

    // Settings read from their files at start and after their dialogs.
    SoundOptions soundOptions;
    CustomSoundTable customSounds;
    DisplaySettings display;
    COLORREF customColors[DISPLAY_CUSTOM_COLOR_COUNT];
    int32_t displaySettingsRead;  // 1: read whole; 0: the exit must not save over it
    WebSettings web;

    // Country names with their nation codes, and the race fields of every rider.
    CountryEntry countries[COUNTRY_COUNT];
    PilotSummary pilotSummaries[PILOT_CAPACITY];
};

extern MainWindowState app;
