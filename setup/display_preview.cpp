/*
 * Paints the display dialog's preview from a DisplaySettings value into the boxes the caller
 * passes. paintDisplayPreview loads the logo bitmap from the settings' path and hands the device
 * context to drawDisplayPreview. drawDisplayPreview frames the boxes first, then draws the logo,
 * the flat swatches and the gradients, then the grid line, and the three font samples last. The
 * order matters: the white-filled frames lie under everything, and the text comes last so it sits
 * on its box's background.
 */
#include "setup/display_preview.h"

#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"
#include "setup/display_editor.h"
#include "ui/vertical_gradient.h"

namespace {

const char FONT_SAMPLE[] = "AaBbYyZz";
// Every sample is 18 logical units high, whatever the stored height, so it fits the 20-pixel-tall
// font boxes.
const int32_t SAMPLE_HEIGHT = 18;  // the stored heights are not previewed

// Colour boxes that show their colour flat; 12 shows the grid instead.
const int32_t FLAT_BOXES[] = {0, 2, 3, 5, 6, 7, 8, 9, 10, 11};
// Box 12 is framed but not filled flat; boxes 1 and 4 are neither framed nor filled.
const int32_t FRAMED_COLOR_BOXES[] = {0, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12};
// Font box 1 is empty and is never drawn.
const int32_t SHOWN_FONT_BOXES[] = {0, 2, 3};

// Settings store colours as int32_t; the cast gives the COLORREF that GDI expects.
COLORREF colorOf(const DisplaySettings& s, int32_t entry) { return (COLORREF)s.colors[entry]; }

void fillBox(HDC dc, const RECT& box, COLORREF color)
{
    // Each fill makes and deletes its own brush, so no brush outlives the call.
    HBRUSH brush = CreateSolidBrush(color);
    FillRect(dc, &box, brush);
    DeleteObject(brush);
}

// The black outline one pixel outside the box, white inside.
void frameBox(HDC dc, const RECT& box)
{
    // Drawn with the current pen and brush. drawDisplayPreview selects the stock black pen and
    // white brush for this, so the outline lands one pixel outside the box and the inside starts
    // white.
    Rectangle(dc, box.left - 1, box.top - 1, box.right + 1, box.bottom + 1);
}

void drawLogo(HDC dc, const RECT& logoBox, HBITMAP logo)
{
    // With no logo (NULL), the framed box stays white.
    if (!logo) return;
    HDC source = CreateCompatibleDC(dc);
    HGDIOBJ previous = SelectObject(source, logo);
    // Always copies 196 x 50 pixels from the bitmap's origin, the size paintDisplayPreview loads
    // it at.
    BitBlt(dc, logoBox.left, logoBox.top, DISPLAY_LOGO_WIDTH, DISPLAY_LOGO_HEIGHT, source, 0, 0,
           SRCCOPY);
    // The bitmap is selected back out of the memory DC before DeleteDC, so the caller can still
    // delete it.
    SelectObject(source, previous);
    DeleteDC(source);
}

void drawGridLine(HDC dc, const RECT& box, COLORREF color)
{
    HPEN pen = CreatePen(PS_SOLID, 3, color);
    HGDIOBJ previous = SelectObject(dc, pen);
    // The line is 3 pixels wide, 5 pixels in from each side and 10 below the top. For box 12 (top
    // 405, bottom 425) it runs at y = 415, across the middle of the gradient.
    MoveToEx(dc, box.left + 5, box.top + 10, NULL);
    LineTo(dc, box.right - 5, box.top + 10);
    SelectObject(dc, previous);
    DeleteObject(pen);
}

void drawSample(HDC dc, const RECT& box, const BoardFont& entry, COLORREF color)
{
    LOGFONTA logFont;
    zeroFill(&logFont, (int32_t)sizeof logFont);
    logFont.lfHeight = SAMPLE_HEIGHT;
    logFont.lfWeight = entry.weight;
    logFont.lfItalic = (BYTE)entry.italic;
    logFont.lfUnderline = (BYTE)entry.underline;
    logFont.lfStrikeOut = (BYTE)entry.strikeOut;
    copyFixedText(logFont.lfFaceName, LF_FACESIZE, entry.face);
    // A new font is made for each sample and deleted only after the previous font is selected
    // back.
    HFONT font = CreateFontIndirectA(&logFont);
    HGDIOBJ previous = SelectObject(dc, font);
    SetTextColor(dc, color);
    // The sample is drawn at the box's top, 5 pixels in. The caller's TRANSPARENT mode keeps the
    // box's fill behind the text.
    TextOutA(dc, box.left + 5, box.top, FONT_SAMPLE, (int)std::strlen(FONT_SAMPLE));
    SelectObject(dc, previous);
    DeleteObject(font);
}

}  // namespace

void drawDisplayPreview(HDC dc, const RECT* colorBoxes, const RECT* fontBoxes,
                        const RECT& logoBox, const DisplaySettings& s, int32_t selectedColumn,
                        HBITMAP logo)
{
    // RestoreDC undoes the stock pen, brush, background mode and text colour selected below.
    const int saved = SaveDC(dc);
    SelectObject(dc, GetStockObject(BLACK_PEN));
    SelectObject(dc, GetStockObject(WHITE_BRUSH));
    frameBox(dc, logoBox);
    for (int32_t k : FRAMED_COLOR_BOXES) frameBox(dc, colorBoxes[k]);
    for (int32_t j : SHOWN_FONT_BOXES) frameBox(dc, fontBoxes[j]);

    drawLogo(dc, logoBox, logo);

    for (int32_t k : FLAT_BOXES) fillBox(dc, colorBoxes[k], colorOf(s, k));
    // Font box 0 shows the title background flat, the same colour as colour box 3.
    fillBox(dc, fontBoxes[0], colorOf(s, BOARD_COLOR_TITLE));

    // The header labels sit on the header band gradient (colours 8 to 9), and the selected column
    // sits on the grid gradient (colours 10 to 11).
    fillVerticalGradient(dc, fontBoxes[2], colorOf(s, BOARD_COLOR_HEADER_TOP),
                         colorOf(s, BOARD_COLOR_HEADER_BOTTOM));
    fillVerticalGradient(dc, fontBoxes[3], colorOf(s, BOARD_COLOR_GRID_TOP),
                         colorOf(s, BOARD_COLOR_GRID_BOTTOM));
    // Box 12 repeats the grid gradient so the line colour is seen against it.
    fillVerticalGradient(dc, colorBoxes[BOARD_COLOR_LINES], colorOf(s, BOARD_COLOR_GRID_TOP),
                         colorOf(s, BOARD_COLOR_GRID_BOTTOM));
    drawGridLine(dc, colorBoxes[BOARD_COLOR_LINES], colorOf(s, BOARD_COLOR_LINES));

    SetBkMode(dc, TRANSPARENT);
    // selectedColumn must be a column index (0..10 in DisplayDialogState) for this entry to exist.
    const int32_t column = BOARD_FONT_FIRST_COLUMN + selectedColumn;
    drawSample(dc, fontBoxes[0], s.fonts[BOARD_FONT_TITLE],
               (COLORREF)s.fontColors[BOARD_FONT_TITLE]);
    drawSample(dc, fontBoxes[2], s.fonts[BOARD_FONT_HEADER],
               (COLORREF)s.fontColors[BOARD_FONT_HEADER]);
    drawSample(dc, fontBoxes[3], s.fonts[column], (COLORREF)s.fontColors[column]);
    RestoreDC(dc, saved);
}

void paintDisplayPreview(HWND dialog, const RECT* colorBoxes, const RECT* fontBoxes,
                         const RECT& logoBox, DisplaySettings settings, int32_t selectedColumn)
{
    HBITMAP logo = NULL;
    // An empty path skips loading. A path LoadImageA cannot read also gives NULL, which drawLogo
    // treats as no logo.
    if (settings.logoPath[0])
        logo = (HBITMAP)LoadImageA(NULL, settings.logoPath, IMAGE_BITMAP, DISPLAY_LOGO_WIDTH,
                                   DISPLAY_LOGO_HEIGHT, LR_LOADFROMFILE);
    PAINTSTRUCT paint;
    HDC dc = BeginPaint(dialog, &paint);
    drawDisplayPreview(dc, colorBoxes, fontBoxes, logoBox, settings, selectedColumn, logo);
    // The bitmap lives only for this paint; it is loaded from file again on every WM_PAINT.
    if (logo) DeleteObject(logo);
    EndPaint(dialog, &paint);
}
