/*
 * Creates, applies and deletes the Arial fonts the dialogs use; every font made by
 * createDialogFonts is meant to be released by deleteDialogFonts.
 */
#include "ui/dialog_fonts.h"

#include <cstring>

HFONT createArialFont(LONG height, LONG weight, BYTE underline)
{
    LOGFONTA font;
    // Zeroing leaves every LOGFONT attribute not set below at 0, including the charset and
    // quality.
    std::memset(&font, 0, sizeof font);
    font.lfHeight = height;
    font.lfWeight = weight;
    font.lfUnderline = underline;
    std::strcpy(font.lfFaceName, "Arial");
    return CreateFontIndirectA(&font);
}

void createDialogFonts(DialogFonts* fonts)
{
    fonts->regular = createArialFont(16, 0, 0);
    fonts->bold = createArialFont(16, 700, 0);
    fonts->boldUnderlined = createArialFont(16, 700, 1);
}

void deleteDialogFonts(DialogFonts* fonts)
{
    // Through pointers so each field is reset to NULL, which makes a second delete do nothing.
    HFONT* all[] = {&fonts->regular, &fonts->bold, &fonts->boldUnderlined};
    for (HFONT* font : all) {
        if (*font) DeleteObject(*font);
        *font = NULL;
    }
}

static BOOL CALLBACK setFontOnChild(HWND child, LPARAM font)
{
    // TRUE asks each control to redraw with the new font at once.
    SendMessageA(child, WM_SETFONT, (WPARAM)font, TRUE);
    return TRUE;
}

void setFontOnAllControls(HWND dialog, HFONT font)
{
    EnumChildWindows(dialog, setFontOnChild, (LPARAM)font);
}

void setControlFont(HWND dialog, int32_t control, HFONT font)
{
    SendDlgItemMessageA(dialog, control, WM_SETFONT, (WPARAM)font, TRUE);
}
