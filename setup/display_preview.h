// The display settings dialog's preview: colour swatches, gradients, the grid
// line, font samples and the logo, painted at fixed client pixels.
#pragma once
#include <windows.h>
#include <cstdint>

#include "files/display_settings.h"

// WM_PAINT of the dialog: loads the logo at 196 x 50, then draws the preview
// between BeginPaint and EndPaint with what the working copy holds.
void paintDisplayPreview(HWND dialog, const RECT* colorBoxes, const RECT* fontBoxes,
                         const RECT& logoBox, DisplaySettings settings, int32_t selectedColumn);

// The same drawing on any device context, the logo already loaded (NULL: none).
// Every font, pen and brush it makes is deleted before it returns.
void drawDisplayPreview(HDC dc, const RECT* colorBoxes, const RECT* fontBoxes,
                        const RECT& logoBox, const DisplaySettings& settings,
                        int32_t selectedColumn, HBITMAP logo);
