/*
 * Reads a file's bytes whole in binary, tells a file that is present but cannot be opened from a
 * missing one, and writes bytes back through the whole-file write, so a failed write leaves the
 * old file as it was.
 */
#include "files/file_bytes.h"

#include <windows.h>

#include <cstdio>

#include "files/whole_file.h"

int32_t readFileBytes(const char* path, std::string* bytes)
{
    bytes->clear();
    FILE* file = std::fopen(path, "rb");
    if (!file) return 0;
    static char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, file)) > 0) bytes->append(block, n);
    // A read error, unlike the end of the file, drops every byte read so far, so a caller never
    // gets part of a file.
    const bool read = std::ferror(file) == 0;
    std::fclose(file);
    if (!read) bytes->clear();
    return read ? 1 : 0;
}

int32_t fileThereButUnread(const char* path, const char* mode)
{
    if (GetFileAttributesA(path) == INVALID_FILE_ATTRIBUTES) return 0;
    FILE* file = std::fopen(path, mode);
    if (!file) return 1;
    std::fclose(file);
    return 0;
}

int32_t writeFileBytes(const char* path, const std::string& bytes)
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, path, "wb");
    if (!file) return 0;
    // A short write abandons the copy, leaving the file unchanged.
    if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) {
        abandonWholeFileWrite(&w);
        return 0;
    }
    return finishWholeFileWrite(&w);
}
