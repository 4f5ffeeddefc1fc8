#include "whole_file.h"

#include <fcntl.h>
#include <io.h>

#include <cstring>

namespace {

// Enough for the writes one program can have open in a folder at once.
const int TEMPORARY_SLOTS = 10;

// The temporary of a slot for a file whose own name has nameLength
// characters: "~0.tmp", or its first nameLength characters without the dot.
void nameSlot(char* name, int slot, size_t nameLength)
{
    const char full[] = {'~', (char)('0' + slot), '.', 't', 'm', 'p'};
    const char cut[] = {'~', (char)('0' + slot), 't', 'm', 'p'};
    const bool fits = nameLength >= sizeof full;
    const size_t length = fits ? sizeof full : nameLength;
    std::memcpy(name, fits ? full : cut, length);
    name[length] = 0;
}

int slotCount(size_t nameLength)
{
    return nameLength > 1 ? TEMPORARY_SLOTS : (int)nameLength;
}

// The temporaries of the writes under way in this program, by full path: the
// cleanup of a folder passes them over, also once one is closed and not yet
// in place, when no handle keeps it. A write the table has no room for stops
// every cleanup until it ends.
SRWLOCK underWayLock = SRWLOCK_INIT;
const int UNDER_WAY_CAPACITY = 32;
char underWay[UNDER_WAY_CAPACITY][MAX_PATH];
int untrackedWrites = 0;

// Listed while its handle still keeps it shut, so that no cleanup can come
// between.
void trackTemporary(WholeFileWrite* w)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(w->temporary, MAX_PATH, full, NULL);
    AcquireSRWLockExclusive(&underWayLock);
    w->trackedAt = UNTRACKED_WRITE;
    if (length > 0 && length < MAX_PATH)
        for (int k = 0; k < UNDER_WAY_CAPACITY && w->trackedAt < 0; ++k)
            if (underWay[k][0] == 0) {
                std::memcpy(underWay[k], full, length + 1);
                w->trackedAt = k;
            }
    if (w->trackedAt == UNTRACKED_WRITE) ++untrackedWrites;
    ReleaseSRWLockExclusive(&underWayLock);
}

void untrackTemporary(WholeFileWrite* w)
{
    AcquireSRWLockExclusive(&underWayLock);
    if (w->trackedAt >= 0) underWay[w->trackedAt][0] = 0;
    else if (w->trackedAt == UNTRACKED_WRITE) --untrackedWrites;
    w->trackedAt = NOT_UNDER_WAY;
    ReleaseSRWLockExclusive(&underWayLock);
}

// With the lock held.
bool isUnderWay(const char* path)
{
    char full[MAX_PATH];
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, NULL);
    if (length == 0 || length >= MAX_PATH) return true;  // unknown: left alone
    for (int k = 0; k < UNDER_WAY_CAPACITY; ++k)
        if (underWay[k][0] != 0 && lstrcmpiA(underWay[k], full) == 0) return true;
    return false;
}

// What a crash or a power cut left in the folder: the temporaries this
// program names there, "~0.tmp" to "~9.tmp" and the shorter names of the
// file being written, none of them that file, one under way, a read-only
// file or a folder. The list of writes under way stays locked meanwhile (a
// few calls on one folder): one that closes its temporary waits to be
// passed over. temporary holds the folder, name is where the names go in it.
void removeLeftTemporaries(WholeFileWrite* w, char* name, const char* fileName,
                           size_t nameLength)
{
    AcquireSRWLockExclusive(&underWayLock);
    if (untrackedWrites > 0) {
        ReleaseSRWLockExclusive(&underWayLock);
        return;
    }
    const size_t lengths[2] = {6, nameLength};
    for (size_t family = 0; family < (nameLength < 6 ? 2u : 1u); ++family)
        for (int slot = 0; slot < slotCount(lengths[family]); ++slot) {
            nameSlot(name, slot, lengths[family]);
            if (lstrcmpiA(name, fileName) == 0) continue;
            const DWORD attributes = GetFileAttributesA(w->temporary);
            if (attributes == INVALID_FILE_ATTRIBUTES ||
                (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
                continue;
            // One open elsewhere (another program's write) cannot be removed.
            if (!isUnderWay(w->temporary)) DeleteFileA(w->temporary);
        }
    ReleaseSRWLockExclusive(&underWayLock);
}

// Creates the temporary of the first free slot, open without sharing, so
// that another write takes another slot and no cleanup removes it, once the
// folder's leftovers are removed. A read-only slot, or one that is the file
// itself, is passed over.
HANDLE createTemporary(WholeFileWrite* w, const char* path)
{
    w->file = NULL;
    w->trackedAt = NOT_UNDER_WAY;
    const size_t length = std::strlen(path);
    if (length + 1 > MAX_PATH) return INVALID_HANDLE_VALUE;
    std::memcpy(w->path, path, length + 1);
    size_t folderLength = length;
    while (folderLength > 0 && !std::strchr("\\/:", path[folderLength - 1])) --folderLength;
    const size_t nameLength = length - folderLength;
    std::memcpy(w->temporary, path, folderLength);
    char* name = w->temporary + folderLength;
    removeLeftTemporaries(w, name, path + folderLength, nameLength);
    HANDLE h = INVALID_HANDLE_VALUE;
    for (int slot = 0; slot < slotCount(nameLength); ++slot) {
        nameSlot(name, slot, nameLength);
        if (lstrcmpiA(name, path + folderLength) == 0) continue;
        // Another thread's write, closed and not yet in place, is not emptied.
        AcquireSRWLockShared(&underWayLock);
        const bool underWayHere = isUnderWay(w->temporary);
        ReleaseSRWLockShared(&underWayLock);
        if (underWayHere) continue;
        // Windows refuses to empty a read-only file; Wine run as root would not.
        const DWORD attributes = GetFileAttributesA(w->temporary);
        if (attributes != INVALID_FILE_ATTRIBUTES &&
            (attributes & (FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_DIRECTORY)))
            continue;
        h = CreateFileA(w->temporary, GENERIC_READ | GENERIC_WRITE, 0, NULL, CREATE_ALWAYS,
                        FILE_ATTRIBUTE_NORMAL, NULL);
        if (h != INVALID_HANDLE_VALUE) break;
        const DWORD error = GetLastError();
        if (error != ERROR_SHARING_VIOLATION && error != ERROR_ACCESS_DENIED) break;
    }
    if (h != INVALID_HANDLE_VALUE) trackTemporary(w);
    return h;
}

// The temporary as a stream of fopen's mode, text or binary.
FILE* openTemporary(WholeFileWrite* w, const char* path, const char* mode)
{
    HANDLE h = createTemporary(w, path);
    if (h == INVALID_HANDLE_VALUE) return NULL;
    const int fd = _open_osfhandle((intptr_t)h, std::strchr(mode, 'b') ? _O_BINARY : _O_TEXT);
    if (fd == -1) CloseHandle(h);
    else if (!(w->file = _fdopen(fd, mode))) _close(fd);
    if (!w->file) {
        DeleteFileA(w->temporary);
        untrackTemporary(w);
    }
    return w->file;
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
    if (!w->file) {
        abandonWholeFileWrite(w);
        return 0;
    }
    bool done = closeWritten(w->file, toDisk);
    w->file = NULL;
    if (done) done = putInPlace(w->temporary, w->path);
    if (!done) DeleteFileA(w->temporary);
    untrackTemporary(w);
    return done ? 1 : 0;
}

}  // namespace

FILE* beginWholeFileWrite(WholeFileWrite* w, const char* path, const char* mode)
{
    return openTemporary(w, path, mode);
}

FILE* beginWholeFileEdit(WholeFileWrite* w, const char* path)
{
    w->file = NULL;
    FILE* from = std::fopen(path, "rb");
    if (!from) return NULL;
    FILE* to = openTemporary(w, path, "w+b");
    // The disk is waited for once, when the edited copy is finished.
    const bool copied = to && copyStream(from, to) && std::fflush(to) == 0;
    std::fclose(from);
    if (!to) return NULL;
    if (!copied) {
        abandonWholeFileWrite(w);
        return NULL;
    }
    // Edited as text, as it is read: CR LF on the disk, LF to the program.
    _setmode(_fileno(to), _O_TEXT);
    std::rewind(to);
    return to;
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
    if (w->trackedAt == NOT_UNDER_WAY) return;
    if (w->file) std::fclose(w->file);
    w->file = NULL;
    DeleteFileA(w->temporary);
    untrackTemporary(w);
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
