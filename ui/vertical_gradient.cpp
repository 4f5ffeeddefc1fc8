#include "ui/vertical_gradient.h"

namespace {

// A channel of the colour i lines down a gradient of span lines.
int gradientChannel(int from, int to, int32_t i, int32_t span)
{
    return (from - MulDiv(i, from - to, span)) & 0xFF;
}

// The colour of line i of a gradient span lines tall.
COLORREF gradientColor(COLORREF from, COLORREF to, int32_t i, int32_t span)
{
    return RGB(gradientChannel(GetRValue(from), GetRValue(to), i, span),
               gradientChannel(GetGValue(from), GetGValue(to), i, span),
               gradientChannel(GetBValue(from), GetBValue(to), i, span));
}

}  // namespace

void fillVerticalGradient(HDC dc, const RECT& r, COLORREF from, COLORREF to)
{
    const int32_t h = r.bottom - r.top;
    for (int32_t i = 0; i < h; ++i) {
        RECT line = {r.left, r.top + i, r.right, r.top + i + 1};
        SetDCBrushColor(dc, gradientColor(from, to, i, h));
        FillRect(dc, &line, (HBRUSH)GetStockObject(DC_BRUSH));
    }
}
