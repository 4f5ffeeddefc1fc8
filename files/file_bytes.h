// A file's bytes held in memory, to be put back whole or kept in part; and
// whether a file that could not be read is there all the same.
#pragma once
#include <cstdint>
#include <string>

// The file's bytes as they stand (binary). 1 when read; 0 when it cannot be
// opened or read (*bytes then empty).
int32_t readFileBytes(const char* path, std::string* bytes);

// After a read of path failed: 1 when the file is there but cannot be opened
// with fopen's mode (the reader's) now, as when another program holds it; 0
// when it is missing, or opens (what it holds could not be read).
int32_t fileThereButUnread(const char* path, const char* mode);

// Replaces the file whole by these bytes (files/whole_file.h). 1 when done;
// 0 when it cannot be written: the file then as it was.
int32_t writeFileBytes(const char* path, const std::string& bytes);
