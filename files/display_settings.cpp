#include "display_settings.h"

#include <cstdio>
#include <cstring>

#include "files/text_fields.h"
#include "files/whole_file.h"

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

// A face name up to its TAB. A line end before it means the face line holds
// fewer names; what was there is kept. Returns the character that ended it.
int readFace(FILE* file, char face[BOARD_FONT_FACE_WIDTH])
{
    char read[BOARD_FONT_FACE_WIDTH];
    const int end = readTabField(file, read, BOARD_FONT_FACE_WIDTH);
    if (end == '\t' || read[0] != 0) std::memcpy(face, read, sizeof read);
    return end;
}

// The values after the style, stored as they are read, up to the first one
// missing or malformed: the fields after it keep what they held. True when
// the whole record and the 16 custom colours were read.
bool readAfterStyle(FILE* file, DisplaySettings* s, COLORREF* customColors)
{
    if (skipLine(file) == EOF) return false;

    // The logo ends at its TAB, or at the end of a file cut inside it; a file
    // that ends before it leaves it as it was.
    char logo[DISPLAY_LOGO_PATH_WIDTH];
    int end = readTabField(file, logo, DISPLAY_LOGO_PATH_WIDTH);
    if (end != EOF || logo[0] != 0) std::memcpy(s->logoPath, logo, sizeof logo);
    if (end == '\t') end = skipLine(file);
    if (end == EOF) return false;

    // Face names may hold blanks; each ends at its TAB. A face line with
    // fewer names leaves the others as they were and the numbers still read.
    bool complete = true;
    for (int i = 0; i < DISPLAY_FONT_COUNT; ++i) {
        end = readFace(file, s->fonts[i].face);
        if (end == EOF) return false;
        if (end == '\n') {
            complete = false;
            break;
        }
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
    return complete;
}

enum ReadExtent { READ_NOTHING, READ_IN_PART, READ_WHOLE };

// How much of the file the record got: the style comes first.
ReadExtent readInOrder(FILE* file, DisplaySettings* s, COLORREF* customColors)
{
    // An empty file, or one of NULs (a power cut before its blocks were
    // written), has not even the style.
    if (!readNumber(file, &s->style)) return READ_NOTHING;
    return readAfterStyle(file, s, customColors) ? READ_WHOLE : READ_IN_PART;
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
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, path, "w+");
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
    return finishWholeFileWrite(&w);
}

int readDisplaySettings(const char* path, DisplaySettings* settings, COLORREF* customColors,
                        int32_t* complete)
{
    if (complete) *complete = 0;
    FILE* file = std::fopen(path, "r+");
    if (!file) return 0;
    // A file cut short (a power cut while the exit rewrote it) still gives
    // the board what it holds; one that holds nothing is no settings file.
    const ReadExtent extent = readInOrder(file, settings, customColors);
    std::fclose(file);
    if (extent == READ_NOTHING) return 0;
    boundToTheDialog(settings);
    if (complete) *complete = extent == READ_WHOLE ? 1 : 0;
    return 1;
}

int readDisplaySettingsAfresh(const char* path, DisplaySettings* settings, COLORREF* customColors,
                              int32_t* complete)
{
    DisplaySettings read = *settings;
    COLORREF colors[DISPLAY_CUSTOM_COLOR_COUNT];
    std::memcpy(colors, customColors, sizeof colors);
    for (BoardFont& font : read.fonts) std::memset(font.face, 0, sizeof font.face);
    std::memset(read.logoPath, 0, sizeof read.logoPath);
    if (!readDisplaySettings(path, &read, colors, complete)) return 0;
    *settings = read;
    std::memcpy(customColors, colors, sizeof colors);
    return 1;
}
