// The main window's live publish step: writes "WebResults/Live.txt" from the
// heat and hands its text to the live uploads' worker (live_uploads.h), which
// sends it to the web event's folder. The race engine runs it at Start, at
// Stop (the final board), every 15 s of race clock and at each finishing
// passing:
//
//   publishLiveResults(window, &app.heat, &app.clockText, &app.web, app.dataFolder, 0);
//
// It does nothing unless web->connected and web->activated are both 1, and
// never waits on the network.
#pragma once
#include <windows.h>

#include <cstdint>

#include "files/web_settings.h"
#include "race/heat.h"
#include "race/race_clock_text.h"

// Hands over only a file written whole. Shows the failures of the step
// itself (the file cannot be written or read back) in boxes owned by owner;
// the worker posts the upload's outcome to owner (WM_LIVE_UPLOAD_OUTCOME),
// for onLiveUploadOutcome. Makes dataFolder the current directory again at
// the end. finalBoard 1: the board at Stop,
// sent at once whatever the back-off after failures.
void publishLiveResults(HWND owner, const Heat* heat, const RaceClockText* clockText,
                        const WebSettings* web, const char* dataFolder, int32_t finalBoard);

// The worker's outcome of one upload (WM_LIVE_UPLOAD_OUTCOME: wParam, lParam).
// Failures are shown once per run of failures of the current race, in one
// box at a time owned by owner (live_failure_box.h). Publishing goes on
// either way, the box open or not.
void onLiveUploadOutcome(HWND owner, WPARAM outcome, LPARAM raceNumber);

// Called at Start: the first failure of the new race is shown again; the
// outcomes of earlier races' uploads show nothing.
void resetLivePublishReports();

// Called once the main window has re-read the web settings after the web
// publishing dialog, with the settings from before it: when the official
// switched publishing off there, the upload that waits (a retry among them)
// is dropped, and the one in progress ends without a box. Publishing that
// was off already keeps what waits: the final board that a failed probe of
// the race report left behind still goes once the server answers.
void followLivePublishing(const WebSettings* before, const WebSettings* after);
