// The bitmaps the board shows (finish and abandon flags, nation flags, the
// logo), read from their files once and kept: reading a bitmap file costs
// more than the rest of a paint, and the board repaints on every passing.
#pragma once

#include <windows.h>

// A kept bitmap, selected for good into a memory device context of its own:
// under Wine selecting a bitmap into a context costs more than copying it.
struct BoardBitmap {
    HDC dc;  // the source to copy from
    int width, height;
};

// The bitmap of a file at the given size, read on first use. The record
// stays owned by the cache and holds until the next call or forget: use it
// at once. NULL for an empty path or a file that cannot be read (remembered
// too, until forgotten).
const BoardBitmap* boardBitmap(const char* path, int width, int height);

// Deletes every kept bitmap, so the next paint reads the files again: called
// whenever the board's settings or rows are re-read (a new logo, new nations).
void forgetBoardBitmaps();
