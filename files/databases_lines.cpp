#include "databases_lines.h"

#include <cstring>

FILE* openDatabaseForReading(const char* path)
{
    return std::fopen(path, "r");
}

// The text mode turns CR LF into LF; a CR it leaves (a file saved with CR
// alone at its line ends) ends a line too, with the LF that may follow it.
static bool isLineEnd(int c)
{
    return c == '\n' || c == '\r';
}

bool readRecordLine(FILE* file, const FieldSlot* fields, int count)
{
    // An int, so that the byte 0xFF (the letter ÿ) is not taken for the end.
    int c = std::fgetc(file);
    if (c == EOF) return false;
    for (int k = 0; k < count; ++k) {
        const FieldSlot& field = fields[k];
        int length = 0;
        while (c != EOF && c != '\t' && !isLineEnd(c)) {
            if (field.text && length < field.width - 1) field.text[length++] = (char)c;
            c = std::fgetc(file);
        }
        if (field.text) field.text[length] = '\0';
        if (c != '\t') break;  // a short line: its record ends here
        c = std::fgetc(file);
    }
    while (c != EOF && !isLineEnd(c)) c = std::fgetc(file);
    if (c == '\r') {
        c = std::fgetc(file);
        if (c != '\n' && c != EOF) std::ungetc(c, file);
    }
    return true;
}

size_t afterRecordLine(const std::string& bytes, size_t at)
{
    for (; at < bytes.size(); ++at) {
        if (bytes[at] == '\n') return at + 1;
        if (bytes[at] != '\r') continue;
        // CR LF, and CR CR LF (a CR, then the CR LF the text mode reads as LF).
        if (bytes.compare(at + 1, 1, "\n") == 0) return at + 2;
        if (bytes.compare(at + 1, 2, "\r\n") == 0) return at + 3;
        return at + 1;
    }
    return std::string::npos;
}

void writeRecordLine(FILE* file, const FieldSlot* fields, int count)
{
    for (int k = 0; k < count; ++k) {
        const size_t length = strnlen(fields[k].text, fields[k].width - 1);
        std::fwrite(fields[k].text, 1, length, file);
        std::fputc('\t', file);
    }
    std::fputc('\n', file);
}

void categoryFields(CategoryRecord* r, FieldSlot (&f)[CATEGORY_FIELDS])
{
    f[0] = {r->name, sizeof r->name};
    f[1] = {r->description, sizeof r->description};
}

void clubFields(ClubRecord* r, FieldSlot (&f)[CLUB_FIELDS])
{
    f[0] = {r->shortName, sizeof r->shortName};
    f[1] = {r->fullName, sizeof r->fullName};
    f[2] = {r->address, sizeof r->address};
    f[3] = {r->address2, sizeof r->address2};
    f[4] = {r->postcode, sizeof r->postcode};
    f[5] = {r->town, sizeof r->town};
    f[6] = {r->country, sizeof r->country};
    f[7] = {r->phone, sizeof r->phone};
    f[8] = {r->email, sizeof r->email};
}

void pilotFields(PilotRecord* r, FieldSlot (&f)[PILOT_FIELDS])
{
    f[0] = {r->name, sizeof r->name};
    f[1] = {r->address, sizeof r->address};
    f[2] = {r->address2, sizeof r->address2};
    f[3] = {r->postcode, sizeof r->postcode};
    f[4] = {r->town, sizeof r->town};
    f[5] = {r->country, sizeof r->country};
    f[6] = {r->phone, sizeof r->phone};
    f[7] = {r->email, sizeof r->email};
    f[8] = {r->birthDate, sizeof r->birthDate};
    f[9] = {r->licenceNumber, sizeof r->licenceNumber};
    f[10] = {r->club, sizeof r->club};
    f[11] = {r->bikeNumber, sizeof r->bikeNumber};
    f[12] = {r->category, sizeof r->category};
    f[13] = {r->transponder, sizeof r->transponder};
    f[14] = {r->photoPath, sizeof r->photoPath};
}
