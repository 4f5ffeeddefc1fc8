// Look of the live board: colours, fonts, column widths and logo, stored in
// "Private/RéglagesAffichage.rgsc" and in the .scrn2 copies the operator saves.
#pragma once
#include <windows.h>
#include <cstdint>

enum {
    DISPLAY_COLUMN_COUNT = 11,
    DISPLAY_FONT_COUNT = 14,
    DISPLAY_COLOR_COUNT = 13,
    DISPLAY_CUSTOM_COLOR_COUNT = 16,
    BOARD_FONT_FACE_WIDTH = 32,
    DISPLAY_LOGO_PATH_WIDTH = 260,
};

// style
enum { DISPLAY_STYLE_GRADIENT = 0, DISPLAY_STYLE_RELIEF = 1 };

// Font entries: 0 title, 1 unused, 2 header labels, 3..13 the columns in
// columnWidths order (bike number, name, category, club or nation, laps,
// total time, gap to leader, gap to previous, last lap, best lap, transponder).
enum { BOARD_FONT_TITLE = 0, BOARD_FONT_HEADER = 2, BOARD_FONT_FIRST_COLUMN = 3 };

// Colour entries (1 and 4 unused).
enum {
    BOARD_COLOR_WINDOW = 0,
    BOARD_COLOR_BACKGROUND = 2,
    BOARD_COLOR_TITLE = 3,
    BOARD_COLOR_PASSING = 5,
    BOARD_COLOR_RACE_BEST = 6,
    BOARD_COLOR_PERSONAL_BEST = 7,
    BOARD_COLOR_HEADER_TOP = 8,
    BOARD_COLOR_HEADER_BOTTOM = 9,
    BOARD_COLOR_GRID_TOP = 10,
    BOARD_COLOR_GRID_BOTTOM = 11,
    BOARD_COLOR_LINES = 12,
};

// What the display dialog can set, and so what a file is bounded to when it
// is read: widths 0..999 design units; font heights as its font chooser
// gives them for its size limits in points (title 25, header 16, columns 50)
// on a screen of up to 120 dots an inch, the most that Windows reports to a
// program that is not DPI-aware (96 under Wine): -MulDiv(points, 120, 72).
enum {
    DISPLAY_COLUMN_WIDTH_MAX = 999,
    DISPLAY_TITLE_FONT_HEIGHT_MAX = 42,
    DISPLAY_HEADER_FONT_HEIGHT_MAX = 27,
    DISPLAY_COLUMN_FONT_HEIGHT_MAX = 83,
};

constexpr char DISPLAY_SETTINGS_FILE[] = "Private/RéglagesAffichage.rgsc";

struct BoardFont {
    char face[BOARD_FONT_FACE_WIDTH];
    int32_t height;     // LOGFONT height, negative for a character height
    int32_t weight;
    int32_t italic;     // only the low byte counts, as for the next two
    int32_t underline;
    int32_t strikeOut;
};

struct DisplaySettings {
    int32_t style;
    int32_t columnWidths[DISPLAY_COLUMN_COUNT];  // 1/1600 of the screen width
    BoardFont fonts[DISPLAY_FONT_COUNT];
    int32_t fontColors[DISPLAY_FONT_COUNT];       // COLORREF of each font
    int32_t colors[DISPLAY_COLOR_COUNT];          // COLORREF
    char logoPath[DISPLAY_LOGO_PATH_WIDTH];       // .bmp, or empty
};

// Writes the twelve lines (the settings, then the colour chooser's 16 custom
// colours). Returns 1, or 0 when the file cannot be created or written.
int writeDisplaySettings(const char* path, const DisplaySettings& settings,
                         const COLORREF* customColors);

// Reads the file into the record and the 16 custom colours, each value stored
// as it is read: a file cut short or damaged leaves the fields after the last
// good value as they were (a face line with fewer names, the faces it lacks).
// Text fields longer than their width are cut to width - 1 characters; a text
// ends at its TAB or at the end of the file. Column widths and the heights of
// the fonts the board uses are bounded to what the dialog can set (sign kept),
// so that a damaged or hostile file still gives a board of sane size; a file
// the dialog wrote reads unchanged. Returns 1 when the file opened and gave
// at least its first value; 0 (nothing changed) when it cannot be opened or
// holds no value at all (empty, all NUL), which the caller tells as a missing
// file. *complete, when given, becomes 1 only when every value was read: a
// caller must not save over a file it did not read whole, since what it would
// write was never in the file.
int readDisplaySettings(const char* path, DisplaySettings* settings, COLORREF* customColors,
                        int32_t* complete = nullptr);

// readDisplaySettings into a copy of the record whose font names and logo
// path are emptied first, so that no stale face or logo stays beside what the
// file gives; the copy replaces the record and the colours only when the file
// gave something. A file that cannot be read (another program holds it)
// leaves them as they were.
int readDisplaySettingsAfresh(const char* path, DisplaySettings* settings,
                              COLORREF* customColors, int32_t* complete = nullptr);
