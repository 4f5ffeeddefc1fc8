// The main window's live publish step: writes "WebResults/Live.txt" from the
// heat and uploads it to the web event's folder. The race engine runs it at
// Start, at Stop, every 15 s of race clock and at each finishing passing:
//
//   publishLiveResults(window, &app.heat, &app.clockText, &app.web, app.dataFolder);
//
// It does nothing unless web->connected and web->activated are both 1.
#pragma once
#include <windows.h>

#include "files/web_settings.h"
#include "race/heat.h"
#include "race/main_window_state.h"

// Shows its failures in boxes owned by owner, and makes dataFolder the
// current directory again at the end. A call made while an earlier one is
// still running (a timer tick inside its failure box) returns at once; after a
// failure, later failures stay silent until an upload succeeds again.
void publishLiveResults(HWND owner, const Heat* heat, const RaceClockText* clockText,
                        const WebSettings* web, const char* dataFolder);

// Called at Start: the first failure of the new race is shown again.
void resetLivePublishReports();
