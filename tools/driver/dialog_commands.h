// Commands on the program's dialogs: dialog, dialog-gone, dlg-controls,
// dlg-control, dlg-items, dlg-set-text, dlg-wait-text, dlg-click, dlg-check,
// dlg-select, dlg-close, dlg-paste, clipboard.
#pragma once
#include "driver_options.h"

// 1 (handled, result in *status) or 0 (not a dialog command).
bool runDialogCommand(const Options &o, int *status);
