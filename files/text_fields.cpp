/*
 * Copies texts into fixed-width, zero-terminated fields, and reads whole lines or TAB-separated
 * fields from a stream into such fields, cutting each one to width - 1 characters. The readers
 * take one character at a time with fgetc, so each call goes on where the last one stopped.
 */
#include "text_fields.h"

#include <cstring>

void copyFixedText(char* field, size_t width, const char* src)
{
    if (width == 0) return;
    // For example, width 5 with src "abcdefg" gives length 4, so the field holds "abcd" and one
    // zero; src "ab" gives "ab" and three zeros.
    const size_t length = strnlen(src, width - 1);
    std::memcpy(field, src, length);
    std::memset(field + length, 0, width - length);
}

void copyTypedText(char* field, size_t width, const char* src)
{
    copyFixedText(field, width, src);
    for (size_t i = 0; i < width && field[i]; ++i)
        if (field[i] == '\t' || field[i] == '\r' || field[i] == '\n') field[i] = ' ';
}

bool readBoundedLine(FILE* file, char* field, int width)
{
    int c = std::fgetc(file);
    if (c == EOF) return false;
    int length = 0;
    while (c != EOF && c != '\n') {
        if (length < width - 1) field[length++] = (char)c;
        c = std::fgetc(file);
    }
    while (length > 0 && field[length - 1] == '\r') --length;
    field[length] = '\0';
    return true;
}

int readTabField(FILE* file, char* field, int width)
{
    int length = 0;
    int c = std::fgetc(file);
    while (c != EOF && c != '\t' && c != '\n') {
        if (length < width - 1) field[length++] = (char)c;
        c = std::fgetc(file);
    }
    field[length] = '\0';
    return c;
}

int skipLine(FILE* file)
{
    int c = std::fgetc(file);
    while (c != EOF && c != '\n') c = std::fgetc(file);
    return c;
}
