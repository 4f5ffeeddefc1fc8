// Writing a file whole: the new content goes to a temporary file beside it,
// every write and the close are checked, and only then does the temporary
// take the old file's place, in one step. A full disk, a pulled stick or a
// failed write leaves the old file byte for byte as it was, and the
// temporary is removed.
//
//     WholeFileWrite w;
//     FILE* file = beginWholeFileWrite(&w, path, "w+");
//     if (!file) return 0;
//     ... fprintf(file, ...) ...
//     return finishWholeFileWrite(&w);
#pragma once
#include <windows.h>

#include <cstdint>
#include <cstdio>

// The temporary sits in the file's folder under a short name of its own,
// "~0.tmp" to "~9.tmp", cut to the file's own name where that is shorter
// ("~0tm", "~0", "~"): a path the file can have, the temporary can have too.
// Writes open at once in one folder take different names. Each write first
// removes what a crash or a power cut left in its folder: the temporaries of
// those names ("~0.tmp" to "~9.tmp", and the shorter ones of its own file's
// name) that no write of the program has under way; nothing else.

enum { NOT_UNDER_WAY = -2, UNTRACKED_WRITE = -1 };

struct WholeFileWrite {
    char path[MAX_PATH];       // the file to replace
    char temporary[MAX_PATH];  // where the new content is written
    FILE* file;                // the temporary, open; NULL once finished
    int32_t trackedAt;         // among the writes under way; NOT_UNDER_WAY once ended
};

// Opens the temporary with fopen's mode ("w", "w+", "wb"): text or binary as
// the format wants. NULL (nothing created) when it cannot be made.
FILE* beginWholeFileWrite(WholeFileWrite* w, const char* path, const char* mode);

// The temporary holds a copy of the file's present bytes and is open in text
// mode for reading and writing ("r+"), for a format that rewrites parts of a
// file in place. NULL when the file cannot be read or the copy not made.
FILE* beginWholeFileEdit(WholeFileWrite* w, const char* path);

// Checks the stream, puts it on the disk and closes it, then puts the
// temporary in place of the file. 1 when the file now holds what was
// written; 0 when anything failed: the file is as it was (a read-only file
// is never replaced) and the temporary is gone.
int32_t finishWholeFileWrite(WholeFileWrite* w);

// The same without waiting for the disk, for a file rewritten again and again
// during a race from what the program holds (the live results): a wait there
// holds up the race, and a power cut loses nothing the next write does not
// bring back. The file is still either the old one or the new one.
int32_t finishWholeFileWriteCached(WholeFileWrite* w);

// Drops what was written: the temporary is closed (when it is still open)
// and removed. Nothing once the write has ended.
void abandonWholeFileWrite(WholeFileWrite* w);

// Copies source over destination whole (binary). 1 when done; 0 when the
// source cannot be read or the copy not written: the destination is then as
// it was (absent, if it was).
int32_t copyFileWhole(const char* source, const char* destination);
