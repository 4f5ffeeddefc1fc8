#include "display_settings.h"

#include <cstdio>
#include <cstring>

#include "files/text_fields.h"

namespace {

bool isSpace(int c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

// A signed decimal after any white space (line ends included), ended by white
// space or the end of the file. COLORREFs above 0x7FFFFFFF are taken as their
// 32-bit pattern. False when no well-formed number is there.
bool readNumber(FILE* file, int32_t* value)
{
    int c = std::fgetc(file);
    while (c != EOF && isSpace(c)) c = std::fgetc(file);
    bool negative = false;
    if (c == '-' || c == '+') {
        negative = c == '-';
        c = std::fgetc(file);
    }
    if (c < '0' || c > '9') return false;
    long long magnitude = 0;
    while (c >= '0' && c <= '9') {
        magnitude = magnitude * 10 + (c - '0');
        if (magnitude > 4294967295LL) return false;
        c = std::fgetc(file);
    }
    if (c != EOF && !isSpace(c)) return false;
    // The white space that ended it may be the line end of line 1, which the
    // caller still has to find.
    if (c != EOF) std::ungetc(c, file);
    if (negative && magnitude > 2147483648LL) return false;
    const long long v = negative ? -magnitude : magnitude;
    *value = (int32_t)(uint32_t)(v & 0xFFFFFFFFLL);
    return true;
}

bool readAll(FILE* file, DisplaySettings* s, COLORREF* customColors)
{
    if (!readNumber(file, &s->style)) return false;
    if (skipLine(file) == EOF) return false;

    int end = readTabField(file, s->logoPath, DISPLAY_LOGO_PATH_WIDTH);
    if (end == '\t') end = skipLine(file);
    if (end == EOF) return false;

    // Face names may hold blanks; each ends at its TAB, so a line with fewer
    // faces shows as a face ended by the line end.
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) {
        if (readTabField(file, s->fonts[i].face, BOARD_FONT_FACE_WIDTH) != '\t') return false;
    }

    // From here only the order of the numbers matters.
    int32_t BoardFont::*const fontFields[5] = {&BoardFont::height, &BoardFont::weight,
                                               &BoardFont::italic, &BoardFont::underline,
                                               &BoardFont::strikeOut};
    for (int f = 0; f < 5; ++f)
        for (int i = 0; i < DISPLAY_FONT_COUNT; ++i)
            if (!readNumber(file, &(s->fonts[i].*fontFields[f]))) return false;
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i)
        if (!readNumber(file, &s->fontColors[i])) return false;
    for (int i = 0; i < DISPLAY_COLOR_COUNT; ++i)
        if (!readNumber(file, &s->colors[i])) return false;
    for (int i = 0; i < DISPLAY_COLUMN_COUNT; ++i)
        if (!readNumber(file, &s->columnWidths[i])) return false;
    for (int i = 0; i < DISPLAY_CUSTOM_COLOR_COUNT; ++i) {
        int32_t value;
        if (!readNumber(file, &value)) return false;
        customColors[i] = (COLORREF)(uint32_t)value;
    }
    return true;
}

int32_t bounded(int32_t value, int32_t low, int32_t high)
{
    return value < low ? low : value > high ? high : value;
}

// The board scales widths and heights by the screen size: a value beyond
// what the dialog can set would overflow there or hide the whole board.
void boundToTheDialog(DisplaySettings* s)
{
    for (int32_t& width : s->columnWidths) width = bounded(width, 0, DISPLAY_COLUMN_WIDTH_MAX);
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) {
        // Entry 1 is neither offered nor drawn: left as it was stored.
        if (i == 1) continue;
        const int32_t most = i == BOARD_FONT_TITLE    ? DISPLAY_TITLE_FONT_HEIGHT_MAX
                             : i == BOARD_FONT_HEADER ? DISPLAY_HEADER_FONT_HEIGHT_MAX
                                                      : DISPLAY_COLUMN_FONT_HEIGHT_MAX;
        s->fonts[i].height = bounded(s->fonts[i].height, -most, most);
    }
}

}  // namespace

int writeDisplaySettings(const char* path, const DisplaySettings& s, const COLORREF* customColors)
{
    FILE* file = std::fopen(path, "w+");
    if (!file) return 0;
    std::fprintf(file, "%d\t\n", (int)s.style);
    std::fprintf(file, "%.*s\t\n", DISPLAY_LOGO_PATH_WIDTH - 1, s.logoPath);
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i)
        std::fprintf(file, "%.*s\t", BOARD_FONT_FACE_WIDTH - 1, s.fonts[i].face);
    std::fprintf(file, "\n");
    int32_t BoardFont::*const fontFields[5] = {&BoardFont::height, &BoardFont::weight,
                                               &BoardFont::italic, &BoardFont::underline,
                                               &BoardFont::strikeOut};
    for (int f = 0; f < 5; ++f) {
        for (int i = 0; i < DISPLAY_FONT_COUNT; ++i)
            std::fprintf(file, "%d\t", (int)(s.fonts[i].*fontFields[f]));
        std::fprintf(file, "\n");
    }
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) std::fprintf(file, "%d\t", (int)s.fontColors[i]);
    std::fprintf(file, "\n");
    for (int i = 0; i < DISPLAY_COLOR_COUNT; ++i) std::fprintf(file, "%d\t", (int)s.colors[i]);
    std::fprintf(file, "\n");
    for (int i = 0; i < DISPLAY_COLUMN_COUNT; ++i)
        std::fprintf(file, "%d\t", (int)s.columnWidths[i]);
    std::fprintf(file, "\n");
    for (int i = 0; i < DISPLAY_CUSTOM_COLOR_COUNT; ++i)
        std::fprintf(file, "%d\t", (int)(int32_t)customColors[i]);
    std::fprintf(file, "\n");
    const bool failed = std::ferror(file) != 0;
    return std::fclose(file) == 0 && !failed ? 1 : 0;
}

int readDisplaySettings(const char* path, DisplaySettings* settings, COLORREF* customColors)
{
    FILE* file = std::fopen(path, "r+");
    if (!file) return 0;
    // Read into copies and keep them only when the file was complete: a
    // truncated file must not half-overwrite the caller's settings.
    DisplaySettings read;
    COLORREF readColors[DISPLAY_CUSTOM_COLOR_COUNT];
    std::memcpy(&read, settings, sizeof read);
    std::memcpy(readColors, customColors, sizeof readColors);
    const bool complete = readAll(file, &read, readColors);
    std::fclose(file);
    if (!complete) return 0;
    boundToTheDialog(&read);
    std::memcpy(settings, &read, sizeof read);
    std::memcpy(customColors, readColors, sizeof readColors);
    return 1;
}

int readDisplaySettingsAfresh(const char* path, DisplaySettings* settings, COLORREF* customColors)
{
    for (BoardFont& font : settings->fonts) std::memset(font.face, 0, sizeof font.face);
    std::memset(settings->logoPath, 0, sizeof settings->logoPath);
    return readDisplaySettings(path, settings, customColors);
}
