// The common dialogs the program opens besides the file chooser: colour
// chooser, font chooser and print dialog (color-dialog, font-dialog,
// print-dialog). Each prints what the dialog shows when found, applies the
// options, then presses OK or Cancel or leaves it open (none).
#pragma once
#include "driver_options.h"

bool runCommonDialogCommand(const Options &o, int *status);
