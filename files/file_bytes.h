// A file's bytes held in memory, to be put back whole or kept in part.
#pragma once
#include <cstdint>
#include <string>

// The file's bytes as they stand (binary). 1 when read; 0 when it cannot be
// opened or read (*bytes then empty).
int32_t readFileBytes(const char* path, std::string* bytes);

// Replaces the file whole by these bytes (files/whole_file.h). 1 when done;
// 0 when it cannot be written: the file then as it was.
int32_t writeFileBytes(const char* path, const std::string& bytes);
