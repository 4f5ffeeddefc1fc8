// The heat as a tab-separated text file for a spreadsheet: a header of this
// build's column labels, an empty line, then one line per board row in board
// order. Text mode (CR LF on disk); nothing in the program reads it back.
#pragma once
#include <windows.h>

#include <cstdint>

#include "race/heat.h"

enum { EXPORT_PATH_WIDTH = 260 };  // the chooser's buffer, terminating zero included

enum ExportTarget {
    EXPORT_NOTHING = 0,        // the offered "*.txt" pattern came back unchanged
    EXPORT_TO_PATH = 1,
    EXPORT_PATH_TOO_LONG = 2,  // the name and ".txt" would not fit the buffer
};

// The file for a name chosen in the save chooser: ".txt" is appended when the
// three letters "txt" appear nowhere in it (case counts), so "results.TXT"
// gets it and a path through a folder named "...txt..." does not.
int32_t exportTargetPath(const char* chosen, const char* offered, char path[EXPORT_PATH_WIDTH]);

// Writes the file whole: the header and rows 0..count-1. 1, or 0 when the
// file cannot be created, a write fails or closing fails (a file already
// there then stays as it was).
int32_t writeHeatText(const char* path, const BoardRow rows[GRID_SLOTS], int32_t count);

// The chosen name to the file: nothing for the unchanged pattern; a name too
// long or a failed write shows the save failure box (owned by window).
void exportHeatText(HWND window, const char* chosen, const char* offered, const Heat* heat);
