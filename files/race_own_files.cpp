#include "files/race_own_files.h"

#include <windows.h>

#include <cstring>

#include "files/race_file.h"

const char PREVIOUS_RUN_RACE_FILE[] = "ZiRevezRace.mtcr";

namespace {

struct Identity {
    bool known;
    BY_HANDLE_FILE_INFORMATION info;
};

// The volume and the file's index: the same for every name of one file or
// folder. Unknown when it cannot be opened (absent, say).
Identity identityOf(const char* path)
{
    Identity id;
    id.known = false;
    HANDLE h = CreateFileA(path, 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (h == INVALID_HANDLE_VALUE) return id;
    id.known = GetFileInformationByHandle(h, &id.info) != 0;
    CloseHandle(h);
    return id;
}

bool sameIdentity(const Identity& a, const Identity& b)
{
    return a.known && b.known && a.info.dwVolumeSerialNumber == b.info.dwVolumeSerialNumber &&
           a.info.nFileIndexHigh == b.info.nFileIndexHigh &&
           a.info.nFileIndexLow == b.info.nFileIndexLow;
}

bool sameNameIgnoringCase(const char* a, const char* b)
{
    return CompareStringA(LOCALE_INVARIANT, NORM_IGNORECASE, a, -1, b, -1) == CSTR_EQUAL;
}

// The full name (relative parts resolved, '/' made '\', the trailing dots
// and blanks Windows ignores dropped) split into its folder and its last
// part. False when it cannot be resolved.
bool splitFullName(const char* path, char folder[MAX_PATH], char name[MAX_PATH])
{
    char full[MAX_PATH];
    char* last = NULL;
    const DWORD length = GetFullPathNameA(path, MAX_PATH, full, &last);
    if (length == 0 || length >= MAX_PATH || !last) return false;
    std::strcpy(name, last);
    *last = 0;
    std::strcpy(folder, full);
    return true;
}

// The chosen file is the program's own when both exist as one file, or when
// it would be made in the same folder under the same name.
bool sameFile(const char* chosen, const char* own)
{
    if (sameIdentity(identityOf(chosen), identityOf(own))) return true;
    char chosenFolder[MAX_PATH], chosenName[MAX_PATH], ownFolder[MAX_PATH], ownName[MAX_PATH];
    if (!splitFullName(chosen, chosenFolder, chosenName) || !splitFullName(own, ownFolder, ownName))
        return false;
    if (!sameNameIgnoringCase(chosenName, ownName)) return false;
    const Identity a = identityOf(chosenFolder);
    const Identity b = identityOf(ownFolder);
    if (a.known && b.known) return sameIdentity(a, b);
    return sameNameIgnoringCase(chosenFolder, ownFolder);
}

}  // namespace

RaceOwnFile raceOwnFileAt(const char* path)
{
    if (sameFile(path, RACE_FILE_PATH)) return WORKING_RACE_FILE;
    if (sameFile(path, PREVIOUS_RUN_RACE_FILE)) return PREVIOUS_RUN_FILE;
    return NOT_A_RACE_OWN_FILE;
}
