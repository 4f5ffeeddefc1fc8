// A memory picture to paint the live board into, fixture boards and
// bitmaps, and where the rendered pictures are kept for a person to look at.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "board/board_layout.h"
#include "board/board_painter.h"
#include "files/rider_record.h"
#include "resources/texts.h"
#include "png_image.h"

// A top-down 32-bit DIB selected into its own memory device context.
struct Canvas {
    int width;
    int height;
    HDC dc;
    HBITMAP bitmap;
    HGDIOBJ previous;
    uint32_t* bits;

    Canvas(int w, int h, COLORREF fill) : width(w), height(h)
    {
        BITMAPINFO info;
        std::memset(&info, 0, sizeof info);
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = w;
        info.bmiHeader.biHeight = -h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        dc = CreateCompatibleDC(NULL);
        void* pixels = nullptr;
        bitmap = CreateDIBSection(dc, &info, DIB_RGB_COLORS, &pixels, NULL, 0);
        bits = (uint32_t*)pixels;
        previous = SelectObject(dc, bitmap);
        const uint32_t value = (GetRValue(fill) << 16) | (GetGValue(fill) << 8) | GetBValue(fill);
        for (int i = 0; i < w * h; ++i) bits[i] = value;
    }
    ~Canvas()
    {
        SelectObject(dc, previous);
        DeleteObject(bitmap);
        DeleteDC(dc);
    }
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Read after GdiFlush, once the painting is done.
    COLORREF pixel(int x, int y) const
    {
        const uint32_t v = bits[y * width + x];
        return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
    }
    // Pixels of exactly colour c inside the rectangle (right and bottom excluded).
    int count(const RECT& area, COLORREF c) const
    {
        int n = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (pixel(x, y) == c) ++n;
        return n;
    }
    // Pixels outside every one of the n areas that are not colour c.
    int countOutside(const RECT* areas, int n, COLORREF c) const
    {
        int found = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                bool inside = false;
                for (int a = 0; a < n && !inside; ++a)
                    inside = areas[a].left <= x && x < areas[a].right && areas[a].top <= y && y < areas[a].bottom;
                if (!inside && pixel(x, y) != c) ++found;
            }
        return found;
    }
    bool savePng(const std::string& path) const
    {
        GdiFlush();
        std::vector<uint8_t> rgb((size_t)width * height * 3);
        for (int i = 0; i < width * height; ++i) {
            rgb[i * 3] = (uint8_t)(bits[i] >> 16);
            rgb[i * 3 + 1] = (uint8_t)(bits[i] >> 8);
            rgb[i * 3 + 2] = (uint8_t)bits[i];
        }
        return png_image::writePng(path.c_str(), width, height, rgb);
    }
};

// A 24-bit bitmap file of horizontal or vertical colour bands.
inline void writeBandsBmp(const char* path, int w, int h, const std::vector<COLORREF>& bands,
                          bool vertical)
{
    const int stride = (w * 3 + 3) & ~3;
    std::vector<uint8_t> file(54 + (size_t)stride * h, 0);
    auto put32 = [&](size_t at, uint32_t v) { std::memcpy(&file[at], &v, 4); };
    file[0] = 'B';
    file[1] = 'M';
    put32(2, (uint32_t)file.size());
    put32(10, 54);
    put32(14, 40);
    put32(18, (uint32_t)w);
    put32(22, (uint32_t)h);
    file[26] = 1;
    file[28] = 24;
    for (int y = 0; y < h; ++y)  // bottom row first
        for (int x = 0; x < w; ++x) {
            const int top = h - 1 - y;
            const size_t band = vertical ? (size_t)x * bands.size() / w : (size_t)top * bands.size() / h;
            const COLORREF c = bands[band];
            uint8_t* p = &file[54 + (size_t)y * stride + x * 3];
            p[0] = GetBValue(c);
            p[1] = GetGValue(c);
            p[2] = GetRValue(c);
        }
    FILE* f = std::fopen(path, "wb");
    ASSERT_NE(nullptr, f) << path;
    std::fwrite(file.data(), 1, file.size(), f);
    std::fclose(f);
}

// The build folder: the test program lives in build/tests/unit.
inline std::string buildFolder()
{
    char exe[MAX_PATH];
    GetModuleFileNameA(NULL, exe, MAX_PATH);
    std::string dir = exe;
    for (int up = 0; up < 3; ++up) dir = dir.substr(0, dir.find_last_of("\\/"));
    return dir;
}

// build/artifacts, where pictures are kept for a person to look at.
inline std::string artifactsFolder()
{
    const std::string dir = buildFolder() + "\\artifacts";
    CreateDirectoryA(dir.c_str(), NULL);
    return dir;
}

inline const char* buildLanguage()
{
    return BY_LANG("fr", "es", "en");
}

// Everything one paint reads, held together so a test changes one field
// and paints again.
struct BoardScene {
    DisplaySettings settings;
    int32_t widths[BOARD_COLUMN_COUNT];
    // Rows past the 20 board rows are poison: a painter that read them would
    // show abandon flags there.
    BoardRow rows[GRID_SLOTS + 10];
    RaceClockText clock;
    char title[64];
    char countdown[16];
    BoardPaintInput input;

    BoardScene()
    {
        std::memset(&settings, 0, sizeof settings);
        std::memset(rows, 0, sizeof rows);
        for (int i = GRID_SLOTS; i < GRID_SLOTS + 10; ++i) rows[i].retired = 1;
        std::strcpy(clock.durationText, "0:20:00");
        std::strcpy(clock.elapsedText, "0:12:34");
        std::strcpy(clock.remainingText, "0:07:26");
        std::strcpy(title, "2");
        std::strcpy(countdown, "5s");
        std::memset(&input, 0, sizeof input);
    }

    // The input for a W x H screen with these row metrics.
    const BoardPaintInput* at(int32_t W, int32_t H, int32_t rowHeight, int32_t rowsShown,
                              int32_t entrantCount, int32_t scrollPos = 0, int32_t international = 0)
    {
        input.settings = &settings;
        input.liveColumnWidths = widths;
        input.rowHeight = rowHeight;
        input.rowsShown = rowsShown;
        input.layout = computeBoardLayout(W, H, widths, rowHeight, rowsShown);
        input.boardScrollPos = scrollPos;
        input.entrantCount = entrantCount;
        input.screenWidth = W;
        input.screenHeight = H;
        input.title = title;
        input.countdown = countdown;
        input.rows = rows;
        input.clock = &clock;
        input.international = international;
        return &input;
    }
};
