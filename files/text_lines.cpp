/*
 * Reads one line into a fixed-width field, dropping the excess characters and the CRs before the
 * line end.
 */
#include "text_lines.h"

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
