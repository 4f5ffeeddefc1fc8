// The display dialog's preview drawn into a memory picture: each box at its
// client pixels with its colour, gradient, line, sample and the logo.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "board_canvas.h"
#include "setup/display_editor.h"
#include "setup/display_preview.h"
#include "test_support.h"

namespace {

const COLORREF FACE = RGB(240, 240, 240);  // the dialog's own background
const COLORREF BLACK = RGB(0, 0, 0);
const COLORREF WHITE = RGB(255, 255, 255);

DisplaySettings previewSettings()
{
    DisplaySettings s;
    std::memset(&s, 0, sizeof s);
    for (int k = 0; k < DISPLAY_COLOR_COUNT; ++k)
        s.colors[k] = RGB(20 * k, 100 + 10 * k, 200 - 15 * k);
    s.colors[BOARD_COLOR_GRID_TOP] = RGB(250, 0, 0);
    s.colors[BOARD_COLOR_GRID_BOTTOM] = RGB(0, 0, 250);
    s.colors[BOARD_COLOR_HEADER_TOP] = RGB(0, 200, 0);
    s.colors[BOARD_COLOR_HEADER_BOTTOM] = RGB(200, 200, 0);
    s.colors[BOARD_COLOR_LINES] = RGB(1, 2, 3);
    for (int e = 0; e < DISPLAY_FONT_COUNT; ++e) {
        std::strcpy(s.fonts[e].face, "Arial");
        s.fonts[e].height = -80;  // never previewed at this size
        s.fonts[e].weight = 700;
    }
    s.fontColors[BOARD_FONT_TITLE] = RGB(255, 255, 0);
    s.fontColors[BOARD_FONT_HEADER] = RGB(255, 0, 255);
    s.fontColors[BOARD_FONT_FIRST_COLUMN + 2] = RGB(0, 255, 255);
    return s;
}

TEST(DisplayPreview, BoxesShowTheirColoursGradientsAndSamples)
{
    const DisplaySettings s = previewSettings();
    Canvas canvas(600, 520, FACE);
    HBITMAP logo = NULL;
    {
        // A logo of two halves, red over green, at the box's size.
        char temp[MAX_PATH];
        GetTempPathA(MAX_PATH, temp);
        // The language builds' runs share one temporary folder.
        const std::string path = std::string(temp) + "brenvik-preview-logo-" +
                                 std::to_string(GetCurrentProcessId()) + ".bmp";
        writeBandsBmp(path.c_str(), DISPLAY_LOGO_WIDTH, DISPLAY_LOGO_HEIGHT,
                      {RGB(200, 0, 0), RGB(0, 150, 0)}, false);
        logo = (HBITMAP)LoadImageA(NULL, path.c_str(), IMAGE_BITMAP, DISPLAY_LOGO_WIDTH,
                                   DISPLAY_LOGO_HEIGHT, LR_LOADFROMFILE);
        DeleteFileA(path.c_str());
        ASSERT_NE(nullptr, logo);
    }
    drawDisplayPreview(canvas.dc, DISPLAY_COLOR_BOXES, DISPLAY_FONT_BOXES, DISPLAY_LOGO_BOX, s, 2,
                       logo);
    DeleteObject(logo);
    GdiFlush();

    // Flat boxes: their colour inside, a black frame one pixel outside.
    for (int k : {0, 2, 3, 5, 6, 7, 8, 9, 10, 11}) {
        SCOPED_TRACE(k);
        const RECT& box = DISPLAY_COLOR_BOXES[k];
        EXPECT_EQ((COLORREF)s.colors[k], canvas.pixel(box.left, box.top));
        EXPECT_EQ((COLORREF)s.colors[k], canvas.pixel(box.right - 1, box.bottom - 1));
        EXPECT_EQ(BLACK, canvas.pixel(box.left - 1, box.top - 1));
        EXPECT_EQ(BLACK, canvas.pixel(box.right, box.bottom));
        EXPECT_EQ(FACE, canvas.pixel(box.right + 1, box.bottom + 1));
    }
    // Nothing is drawn for the colours that are not offered.
    EXPECT_EQ(FACE, canvas.pixel(0, 0));

    // Grid box: the grid gradient from its top to its bottom, the line across it.
    const RECT& grid = DISPLAY_COLOR_BOXES[BOARD_COLOR_LINES];
    EXPECT_EQ(RGB(250, 0, 0), canvas.pixel(grid.left + 1, grid.top));
    const int last = grid.bottom - grid.top - 1;
    EXPECT_EQ(RGB(250 - MulDiv(last, 250, 20), 0, MulDiv(last, 250, 20)),
              canvas.pixel(grid.left + 1, grid.bottom - 1));
    EXPECT_EQ(RGB(1, 2, 3), canvas.pixel((grid.left + grid.right) / 2, grid.top + 10));
    EXPECT_EQ(RGB(1, 2, 3), canvas.pixel(grid.left + 6, grid.top + 11));
    EXPECT_NE(RGB(1, 2, 3), canvas.pixel(grid.left + 2, grid.top + 10));

    // Font boxes: title on the title colour, header and column on their
    // gradients, each with its sample in its own colour.
    const RECT& title = DISPLAY_FONT_BOXES[0];
    EXPECT_EQ((COLORREF)s.colors[BOARD_COLOR_TITLE], canvas.pixel(title.left + 1, title.top));
    EXPECT_GT(canvas.count(title, RGB(255, 255, 0)), 20);
    const RECT& header = DISPLAY_FONT_BOXES[2];
    EXPECT_EQ(RGB(0, 200, 0), canvas.pixel(header.left + 1, header.top));
    EXPECT_GT(canvas.count(header, RGB(255, 0, 255)), 20);
    const RECT& column = DISPLAY_FONT_BOXES[3];
    EXPECT_EQ(RGB(250, 0, 0), canvas.pixel(column.left + 1, column.top));
    EXPECT_GT(canvas.count(column, RGB(0, 255, 255)), 20);
    // The sample is 18 pixels high whatever the stored height: it stays
    // near its box.
    RECT below = {column.left, column.bottom + 6, column.right + 60, column.bottom + 30};
    EXPECT_EQ(0, canvas.count(below, RGB(0, 255, 255)));

    // The logo fills its box at 196 x 50.
    const RECT& logoBox = DISPLAY_LOGO_BOX;
    EXPECT_EQ(RGB(200, 0, 0), canvas.pixel(logoBox.left, logoBox.top));
    EXPECT_EQ(RGB(0, 150, 0), canvas.pixel(logoBox.left + 195, logoBox.top + 49));
    EXPECT_EQ(WHITE, canvas.pixel(logoBox.left + 196, logoBox.top + 10));  // the 197th column
    EXPECT_EQ(BLACK, canvas.pixel(logoBox.left - 1, logoBox.top));

    canvas.savePng(artifactsFolder() + "\\display-preview-" + buildLanguage() + ".png");
}

TEST(DisplayPreview, NoLogoLeavesTheBoxWhite)
{
    const DisplaySettings s = previewSettings();
    Canvas canvas(600, 520, FACE);
    drawDisplayPreview(canvas.dc, DISPLAY_COLOR_BOXES, DISPLAY_FONT_BOXES, DISPLAY_LOGO_BOX, s, 0,
                       NULL);
    GdiFlush();
    const RECT& box = DISPLAY_LOGO_BOX;
    RECT inside = box;
    EXPECT_EQ((box.right - box.left) * (box.bottom - box.top), canvas.count(inside, WHITE));
}

}  // namespace
