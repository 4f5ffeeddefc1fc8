#include "whole_file.h"

#include <io.h>

#include <cstring>

namespace {

bool nameTemporary(WholeFileWrite* w, const char* path)
{
    w->file = NULL;
    const size_t length = std::strlen(path);
    if (length + sizeof WHOLE_FILE_TEMPORARY_SUFFIX > MAX_PATH) return false;
    std::memcpy(w->path, path, length + 1);
    std::memcpy(w->temporary, path, length);
    std::memcpy(w->temporary + length, WHOLE_FILE_TEMPORARY_SUFFIX,
                sizeof WHOLE_FILE_TEMPORARY_SUFFIX);
    return true;
}

bool copyStream(FILE* from, FILE* to)
{
    static char block[65536];
    size_t n;
    while ((n = std::fread(block, 1, sizeof block, from)) > 0)
        if (std::fwrite(block, 1, n, to) != n) return false;
    return std::ferror(from) == 0;
}

// Closes the temporary after the last write; toDisk waits for its bytes to be
// on the disk, so that a power cut after the replacement cannot leave the
// file without them. The buffer is flushed first: Wine's fclose does not
// tell a failed flush.
bool closeWritten(FILE* file, bool toDisk)
{
    bool written = std::ferror(file) == 0 && std::fflush(file) == 0 &&
                   (!toDisk || _commit(_fileno(file)) == 0);
    if (std::fclose(file) != 0) written = false;
    return written;
}

// One rename: the file is either the old one or the new one, whatever
// happens. ReplaceFile may leave no file at all when it fails without a
// backup. A read-only file is never replaced: Windows refuses it, Wine run
// as root would not.
bool putInPlace(const char* temporary, const char* path)
{
    const DWORD attributes = GetFileAttributesA(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY))
        return false;
    return MoveFileExA(temporary, path, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH) != 0;
}

int32_t finish(WholeFileWrite* w, bool toDisk)
{
    if (!w->file) return 0;
    bool done = closeWritten(w->file, toDisk);
    w->file = NULL;
    if (done) done = putInPlace(w->temporary, w->path);
    if (!done) DeleteFileA(w->temporary);
    return done ? 1 : 0;
}

}  // namespace

FILE* beginWholeFileWrite(WholeFileWrite* w, const char* path, const char* mode)
{
    if (!nameTemporary(w, path)) return NULL;
    w->file = std::fopen(w->temporary, mode);
    return w->file;
}

FILE* beginWholeFileEdit(WholeFileWrite* w, const char* path)
{
    if (!nameTemporary(w, path)) return NULL;
    FILE* from = std::fopen(path, "rb");
    if (!from) return NULL;
    FILE* to = std::fopen(w->temporary, "wb");
    bool copied = false;
    if (to) {
        copied = copyStream(from, to);
        // The disk is waited for once, when the edited copy is finished.
        if (!closeWritten(to, false)) copied = false;
    }
    std::fclose(from);
    if (copied) w->file = std::fopen(w->temporary, "r+");
    if (!w->file && to) DeleteFileA(w->temporary);
    return w->file;
}

int32_t finishWholeFileWrite(WholeFileWrite* w)
{
    return finish(w, true);
}

int32_t finishWholeFileWriteCached(WholeFileWrite* w)
{
    return finish(w, false);
}

void abandonWholeFileWrite(WholeFileWrite* w)
{
    if (!w->file) return;
    std::fclose(w->file);
    w->file = NULL;
    DeleteFileA(w->temporary);
}

int32_t copyFileWhole(const char* source, const char* destination)
{
    FILE* from = std::fopen(source, "rb");
    if (!from) return 0;
    WholeFileWrite w;
    FILE* to = beginWholeFileWrite(&w, destination, "wb");
    const bool copied = to && copyStream(from, to);
    std::fclose(from);
    if (!to) return 0;
    if (!copied) {
        abandonWholeFileWrite(&w);
        return 0;
    }
    return finishWholeFileWrite(&w);
}
