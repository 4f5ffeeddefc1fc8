// The board's clock texts and the countdown text beside them.
#pragma once

// Kept together: the live results writer takes a copy of the whole block.
struct RaceClockText {
    char durationText[11];   // "%d:%02d:00", or "%d tours" in a race by laps
    char elapsedText[10];    // "%d:%02d:%02d"
    char remainingText[10];  // "%d:%02d:%02d", empty in a race by laps
};

enum { COUNTDOWN_TEXT_WIDTH = 9 };  // "%ds"
