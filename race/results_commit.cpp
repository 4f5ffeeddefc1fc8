#include "race/results_commit.h"

void rankForResultsCommit(Heat* heat)
{
    int32_t& entrantCount = heat->race.entrantCount;
    refreshClassification(heat->riderRecords, heat->classificationRows, heat->boardRows,
                          entrantCount, heat->options.ranking);
    if (heat->race.readyToStart == 1) {
        // No race has run on this grid: nothing typed on the board may
        // survive into the heat about to start.
        resetRiderRecords(heat->riderRecords);
        entrantCount = buildClassificationRows(heat->classificationRows, heat->riderRecords);
        resetBoardRows(heat->boardRows, heat->classificationRows, entrantCount);
    }
}
