/*
 * Turns the board's font settings into LOGFONTA structures, each zeroed first so attributes not
 * set stay zero.
 */
#include "board/board_painter_fonts.h"

#include <cstring>

#include "files/text_fields.h"

LOGFONTA boardFontLogFont(const BoardFont& font, int32_t screenWidth)
{
    LOGFONTA out;
    std::memset(&out, 0, sizeof out);
    // Truncated toward zero: height 24 at W 1920 gives 28, and -24 gives -28.
    out.lfHeight = font.height * screenWidth / 1600;
    out.lfWeight = font.weight;
    out.lfItalic = (BYTE)(font.italic & 0xFF);
    out.lfUnderline = (BYTE)(font.underline & 0xFF);
    out.lfStrikeOut = (BYTE)(font.strikeOut & 0xFF);
    copyFixedText(out.lfFaceName, LF_FACESIZE, font.face);
    return out;
}

LOGFONTA plainLogFont(const char* face, int32_t height)
{
    LOGFONTA out;
    std::memset(&out, 0, sizeof out);
    out.lfHeight = height;
    copyFixedText(out.lfFaceName, LF_FACESIZE, face);
    return out;
}
