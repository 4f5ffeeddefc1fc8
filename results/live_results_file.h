// "WebResults/Live.txt": the live classification as the results server
// shows it. Windows-1252 text; each line ends with LF in the program and
// CR LF on disk:
//   row count, "%d"
//   durationText TAB elapsedText TAB remainingText TAB
//   one line per board row: position, bike number, name, category, club,
//     laps, total, gap to leader, gap to previous, last lap, best lap, each
//     followed by TAB, then "Fin" if finished, TAB, "A" if retired, TAB
//   stored race name ("i_n_t_" prefix, "2" when unnamed) TAB
//   video link TAB
#pragma once
#include <cstddef>
#include <cstdint>

#include "race/classification.h"
#include "race/race_clock_text.h"

constexpr char LIVE_RESULTS_FILE[] = "WebResults/Live.txt";
// The upload reads at most one byte less: a full board stays well under it.
const size_t LIVE_RESULTS_TEXT_BUFFER = 10000;

// Writes rows 0..count-1 (none when count <= 0), the file replaced whole.
// Returns 1, or 0 when the file cannot be written whole (a full disk: the
// previous file then stays); shows nothing.
int writeLiveResultsFile(const char* path, const BoardRow rows[GRID_SLOTS],
                         RaceClockText clockText, const char* raceName, const char* videoLink,
                         int32_t count);

// Reads the file back as the server gets it: text mode, so LF line ends, at
// most size - 1 bytes, zero-terminated. False when it cannot be opened.
bool readLiveResultsText(const char* path, char* text, size_t size, uint32_t* length);
