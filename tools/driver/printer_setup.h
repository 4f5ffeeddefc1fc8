// add-printer NAME PATH: a PostScript printer of the Wine prefix that writes
// every print job to the file PATH, made the default printer, so that the
// program's print dialog opens and its printouts can be checked.
#pragma once
#include "driver_options.h"

int cmdAddPrinter(const Options &o);
