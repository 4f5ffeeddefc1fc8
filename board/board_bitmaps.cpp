#include "board/board_bitmaps.h"

#include <cstring>

namespace {

struct KeptBitmap {
    char path[MAX_PATH];
    int width, height;  // as asked: the key with the path
    HBITMAP bitmap;
    BoardBitmap shown;  // its own context and its real size
};

// 20 nation flags, two race flags and the logo fit with room to spare.
const int KEPT_MAX = 48;
KeptBitmap kept[KEPT_MAX];
int keptCount = 0;

// Selected once here rather than on every copy.
void keepSelected(KeptBitmap* k)
{
    k->shown.dc = NULL;
    BITMAP info;
    if (!k->bitmap || !GetObjectA(k->bitmap, sizeof info, &info)) return;
    k->shown.width = info.bmWidth;
    k->shown.height = info.bmHeight;
    k->shown.dc = CreateCompatibleDC(NULL);
    if (k->shown.dc) SelectObject(k->shown.dc, k->bitmap);
}

}  // namespace

const BoardBitmap* boardBitmap(const char* path, int width, int height)
{
    if (!path || !path[0]) return NULL;
    // Flag paths are relative to the data folder: kept by their full path.
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, NULL);
    if (length == 0 || length >= MAX_PATH) return NULL;
    for (int i = 0; i < keptCount; ++i) {
        const KeptBitmap& k = kept[i];
        if (k.width == width && k.height == height && std::strcmp(k.path, full) == 0)
            return k.shown.dc ? &k.shown : NULL;
    }
    // A board scrolled through many nations: start again rather than grow.
    if (keptCount == KEPT_MAX) forgetBoardBitmaps();
    KeptBitmap& k = kept[keptCount++];
    std::strcpy(k.path, full);
    k.width = width;
    k.height = height;
    k.bitmap = (HBITMAP)LoadImageA(NULL, full, IMAGE_BITMAP, width, height, LR_LOADFROMFILE);
    keepSelected(&k);
    return k.shown.dc ? &k.shown : NULL;
}

void forgetBoardBitmaps()
{
    for (int i = 0; i < keptCount; ++i) {
        // The context first, so the bitmap is no longer selected when deleted.
        if (kept[i].shown.dc) DeleteDC(kept[i].shown.dc);
        if (kept[i].bitmap) DeleteObject(kept[i].bitmap);
    }
    keptCount = 0;
}
