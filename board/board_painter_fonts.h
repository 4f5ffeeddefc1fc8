// The fonts of the live board: the operator's BoardFont entries scaled to the
// screen width, and the board's fixed faces.
#pragma once
#include <windows.h>
#include <cstdint>

#include "files/display_settings.h"

// Face, height h*W/1600 (sign kept), weight, and the low bytes of italic,
// underline and strike-out; every other attribute zero.
LOGFONTA boardFontLogFont(const BoardFont& font, int32_t screenWidth);

// A fixed face at a LOGFONT height, default weight, every other attribute zero.
LOGFONTA plainLogFont(const char* face, int32_t height);
