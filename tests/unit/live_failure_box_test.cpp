// When the live uploads' failures show a box, as sequences of outcomes: one
// box at a time, once per run of failures of the current race.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "results/live_failure_box.h"

namespace {

// Plays a sequence and returns the boxes shown. Letters, separated by blanks:
//   F  an upload of the current race failed (its box shows when its turn)
//   D  an upload of the current race succeeded
//   f, d  the same for an upload handed over in the previous race
//   W  a publish step could not write its file (its own failure)
//   w  a publish step wrote its file
//   N  a new race (or publishing switched off)
// "(" right after a failure that showed its box: what follows up to ")"
// happens while that box is open.
int boxesShown(std::string events)
{
    events.erase(std::remove(events.begin(), events.end(), ' '), events.end());
    LiveFailureBox box = {};
    startLiveFailureRace(&box);
    int shown = 0;
    int openDepth = 0;
    for (size_t i = 0; i < events.size(); ++i) {
        const char e = events[i];
        bool opened = false;
        switch (e) {
        case 'F': opened = openLiveFailureBox(&box, box.raceNumber); break;
        case 'f': opened = openLiveFailureBox(&box, box.raceNumber - 1); break;
        case 'D': noteLiveUploadDone(&box, box.raceNumber); break;
        case 'd': noteLiveUploadDone(&box, box.raceNumber - 1); break;
        case 'W':
            noteLivePublishStep(&box, false);
            opened = openLiveFailureBox(&box, box.raceNumber);
            break;
        case 'w': noteLivePublishStep(&box, true); break;
        case 'N': startLiveFailureRace(&box); break;
        case ')':
            closeLiveFailureBox(&box);
            --openDepth;
            break;
        default: break;
        }
        if (!opened) continue;
        ++shown;
        if (i + 1 < events.size() && events[i + 1] == '(') {
            ++openDepth;
            ++i;
        } else {
            closeLiveFailureBox(&box);
        }
    }
    EXPECT_EQ(0, openDepth) << events;
    return shown;
}

TEST(LiveFailureBox, OneBoxAtATimeOncePerRunOfTheCurrentRace)
{
    const struct {
        const char* events;
        int boxes;
    } cases[] = {
        {"F F F", 1},              // once per run
        {"F D F", 2},              // a success ends the run
        {"F ( D F ) F", 1},        // failed, recovered and failed again behind the box
        {"F ( D F D F ) F", 1},
        {"F ( F F ) D F", 2},
        {"F ( D ) F", 2},          // recovered behind the box: the next failure is a new run
        {"F ( D ) D F", 2},
        {"f", 0},                  // an earlier race's retry shows nothing...
        {"F d F", 1},              // ...and ends nothing
        {"F ( d ) F", 1},
        {"F N F", 2},              // a new race tells its first failure
        {"F ( N F ) F", 1},        // but not over the box still open
        {"F ( N ) F", 2},
        {"F N f d f", 1},
        {"W W", 1},                // a file that cannot be written: once
        {"W D W", 1},              // an older board going up ends nothing
        {"W D w D W", 2},          // the board written again and sent: the run is over
        {"W F", 1},
        {"F ( W ) D F", 1},        // still unwritten when the box closed
    };
    for (const auto& c : cases) EXPECT_EQ(c.boxes, boxesShown(c.events)) << c.events;
}

}  // namespace
