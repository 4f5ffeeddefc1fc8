#include "interface_settings.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/text_fields.h"
#include "files/whole_file.h"

namespace {

// Copies the field that starts at p up to the next TAB or blank (or the line
// end), at most width - 1 characters, and steps past the separator: a TAB
// with the blanks around it, or where there is no TAB a run of blanks (a
// line edited by hand). Two TABs in a row hold an empty field.
void takeField(const char*& p, char* field, size_t width)
{
    const size_t length = std::strcspn(p, "\t ");
    const size_t kept = length < width - 1 ? length : width - 1;
    std::memset(field, 0, width);
    std::memcpy(field, p, kept);
    p += length;
    while (*p == ' ') ++p;
    if (*p == '\t') {
        ++p;
        while (*p == ' ') ++p;
    }
}

// A decimal number, as the writer's "%d" makes it; false for anything else.
bool parseLinkState(const char* text, int32_t* value)
{
    char* end = nullptr;
    const long v = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || v < INT32_MIN || v > INT32_MAX) return false;
    *value = (int32_t)v;
    return true;
}

}  // namespace

int readInterfaceSettings(InterfaceSettings* settings)
{
    FILE* file = std::fopen(INTERFACE_SETTINGS_FILE, "r+");
    if (!file) return 0;
    std::rewind(file);
    std::memset(settings->portName, 0, sizeof settings->portName);
    std::memset(settings->decoderKeyword, 0, sizeof settings->decoderKeyword);

    char line[128] = "";
    if (readBoundedLine(file, line, sizeof line)) {
        const char* p = line;
        while (*p == ' ') ++p;
        char state[16];
        takeField(p, settings->portName, sizeof settings->portName);
        takeField(p, state, sizeof state);
        takeField(p, settings->decoderKeyword, sizeof settings->decoderKeyword);
        parseLinkState(state, &settings->linkState);
    }
    std::fclose(file);
    return 1;
}

int writeInterfaceSettings(const InterfaceSettings* settings)
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, INTERFACE_SETTINGS_FILE, "w+");
    if (!file) return 0;
    std::fprintf(file, "%.*s\t%d\t%.*s\n", PORT_NAME_WIDTH - 1, settings->portName,
                 (int)settings->linkState, DECODER_KEYWORD_WIDTH - 1, settings->decoderKeyword);
    return finishWholeFileWrite(&w);
}

bool isKx1(const InterfaceSettings* settings)
{
    return std::strcmp(settings->decoderKeyword, DECODER_KX1) == 0;
}

bool isKx2(const InterfaceSettings* settings)
{
    return std::strcmp(settings->decoderKeyword, DECODER_KX2) == 0;
}
