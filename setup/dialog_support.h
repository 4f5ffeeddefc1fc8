// What every setup dialog needs around its controls: its fonts, the file
// choosers and the name a save writes to, its error boxes (all three from
// ui/), and exact search in a drop-down list.
#pragma once
#include <windows.h>

#include <cstdint>

#include "resources/texts.h"
#include "ui/dialog_fonts.h"
#include "ui/file_choosers.h"
#include "ui/message_box.h"

// The index of the entry whose text equals text exactly (case counts), or -1.
int32_t findExactComboEntry(HWND combo, const char* text);
