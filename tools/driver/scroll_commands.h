// Scroll bar commands: vscroll, hscroll (WM_VSCROLL / WM_HSCROLL from a scroll
// bar control, as the bar sends them) and scroll-info (the bar's range and
// position).
#pragma once
#include "driver_options.h"

bool runScrollCommand(const Options &o, int *status);
