#include "race/board_bitmaps.h"

#include <cstring>

namespace {

struct KeptBitmap {
    char path[MAX_PATH];
    int width, height;
    HBITMAP bitmap;
};

// 20 nation flags, two race flags and the logo fit with room to spare.
const int KEPT_MAX = 48;
KeptBitmap kept[KEPT_MAX];
int keptCount = 0;

}  // namespace

HBITMAP boardBitmap(const char* path, int width, int height)
{
    if (!path || !path[0]) return NULL;
    // Flag paths are relative to the data folder: kept by their full path.
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, NULL);
    if (length == 0 || length >= MAX_PATH) return NULL;
    for (int i = 0; i < keptCount; ++i) {
        const KeptBitmap& k = kept[i];
        if (k.width == width && k.height == height && std::strcmp(k.path, full) == 0)
            return k.bitmap;
    }
    // A board scrolled through many nations: start again rather than grow.
    if (keptCount == KEPT_MAX) forgetBoardBitmaps();
    KeptBitmap& k = kept[keptCount++];
    std::strcpy(k.path, full);
    k.width = width;
    k.height = height;
    k.bitmap = (HBITMAP)LoadImageA(NULL, full, IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
    return k.bitmap;
}

void forgetBoardBitmaps()
{
    for (int i = 0; i < keptCount; ++i)
        if (kept[i].bitmap) DeleteObject(kept[i].bitmap);
    keptCount = 0;
}
