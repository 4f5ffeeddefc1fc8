// Line reading shared by the settings files.
#pragma once
#include <cstdio>

// Copies one whole line, blanks kept, at most width - 1 characters with its
// terminating zero; the excess and a stray CR before the line end are
// dropped. False when no line is left (the field then stays as it was).
bool readBoundedLine(FILE* file, char* field, int width);
