// The closing report and the results server: the probe when the dialog opens,
// and the Send button that publishes the report image.
#pragma once
#include <windows.h>

#include "files/web_settings.h"
#include "results/closing_report.h"

// connected 1 when the server answers with the stored login (activated kept),
// both flags 0 when it does not. When libcurl cannot be used: its error box,
// owned by dialog, and the flags stay as read. True when it switched
// publishing off (both flags were 1).
bool probeReportServer(HWND dialog, WebSettings* web);

// The box that says publishing went off at the report's opening and why,
// and that the board still on its way keeps going, owned by dialog.
void tellPublishingSwitchedOff(HWND dialog);

// Not connected, or publishing not activated: the matching box. With at least
// one category and an image that matches the page: uploads
// "WebResults/Archive.JPEG" as the series name + ".JPEG" into the event
// folder, then places the archive page's ticket and opens the page once the
// whole image and the ticket are there (a failed upload shows its box and
// opens nothing). An image that failed is never
// sent: its box says so. A report whose results section was damaged is never
// sent (nothing shown: its opening told it).
void sendClosureReport(HWND dialog, const ClosureReport* report);
