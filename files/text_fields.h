// Fixed-width text fields: copying into them and reading them from lines.
#pragma once
#include <cstddef>
#include <cstdio>

// Copies at most width - 1 characters of src, then zero-fills the rest of the
// field, so the field always ends with its terminating zero.
void copyFixedText(char* field, size_t width, const char* src);

// copyFixedText for a text typed or pasted in a dialog that goes into a
// TAB-separated file: each TAB, CR and LF becomes a blank, so the text stays
// one field of one line (cells pasted from a spreadsheet hold TABs).
void copyTypedText(char* field, size_t width, const char* src);

// Copies one whole line, blanks kept, at most width - 1 characters with its
// terminating zero; the excess and a stray CR before the line end are
// dropped. False when no line is left (the field then stays as it was).
bool readBoundedLine(FILE* file, char* field, int width);

// Copies characters up to a TAB or a line end, at most width - 1 of them, and
// terminates the field; the excess is dropped. Returns the character that
// ended it: TAB, '\n' or EOF.
int readTabField(FILE* file, char* field, int width);

// Reads up to and including the line end; returns '\n', or EOF at the end.
int skipLine(FILE* file);
