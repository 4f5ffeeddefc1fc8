// A board row for the live results tests, its texts given in the order of the
// live results file.
#pragma once
#include <cstring>

#include "files/text_fields.h"
#include "race/classification.h"

// texts: position, bike number, name, category, club, laps, total, gap to
// the leader, gap to the previous rider, last lap, best lap.
inline void setBoardRow(BoardRow& row, const char* const (&texts)[11], int finished, int retired)
{
    std::memset(&row, 0, sizeof row);
    char* const fields[] = {row.positionText,    row.bikeNumber,        row.name,
                            row.category,        row.club,              row.lapsText,
                            row.totalText,       row.gapToLeaderText,   row.gapToPreviousText,
                            row.lastLapText,     row.bestLapText};
    const size_t widths[] = {sizeof row.positionText,    sizeof row.bikeNumber,
                             sizeof row.name,            sizeof row.category,
                             sizeof row.club,            sizeof row.lapsText,
                             sizeof row.totalText,       sizeof row.gapToLeaderText,
                             sizeof row.gapToPreviousText, sizeof row.lastLapText,
                             sizeof row.bestLapText};
    for (size_t i = 0; i < 11; ++i) copyFixedText(fields[i], widths[i], texts[i]);
    row.finished = finished;
    row.retired = retired;
}
