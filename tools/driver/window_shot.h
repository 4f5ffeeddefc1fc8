// window-shot: the screen rectangles of the main window or of a dialog once
// it is painted, for cropping a screenshot of the X display (the Wine desktop
// starts at the X screen's origin).
#pragma once
#include "driver_options.h"

int cmdWindowShot(const Options &o);
