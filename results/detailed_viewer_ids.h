/* Controls of the detailed results viewer "COURSERESULTATS", shared by its
   resource script and its dialog procedure. */
#pragma once

#define IDD_DETAILED_RESULTS "COURSERESULTATS"
#define IDC_VIEWER_RACE_TIMES 4301
#define IDC_VIEWER_LAP_TIMES 4302
#define IDC_VIEWER_POSITIONS 4303
#define IDC_VIEWER_LAPS_BAR 4304
#define IDC_VIEWER_SIDE_BAR 4305
