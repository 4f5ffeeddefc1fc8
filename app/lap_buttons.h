// The manual lap buttons of the grid's riders: "12+" and "12-" for the rider
// with bike number 12 on his slot's two buttons.
#pragma once
#include <windows.h>

#include "race/classification.h"

// All 40 buttons disabled with empty captions.
void clearLapButtons(HWND window);

// For each row in use (slot 1..20) the captions of its slot's two buttons
// from the row's bike number; with enable, the two buttons are enabled too.
void setLapButtonCaptions(HWND window, const ClassificationRow rows[GRID_SLOTS], bool enable);
