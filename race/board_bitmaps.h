// The bitmaps the board shows (finish and abandon flags, nation flags, the
// logo), read from their files once and kept: reading a bitmap file costs
// more than the rest of a paint, and the board repaints on every passing.
#pragma once

#include <windows.h>

// The bitmap of a file at the given size, read on first use. The handle
// stays owned by the cache: the caller never deletes it. NULL for an empty
// path or a file that cannot be read (remembered too, until forgotten).
HBITMAP boardBitmap(const char* path, int width, int height);

// Deletes every kept bitmap, so the next paint reads the files again: called
// whenever the board's settings or rows are re-read (a new logo, new nations).
void forgetBoardBitmaps();
