#include "app/single_program.h"

#include <sddl.h>

#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "files/race_time.h"

namespace {

// The property of the main window that names the folder whose lock it holds.
const char FOLDER_PROPERTY[] = "BrenvikDataFolder";

uint64_t lockedFolderKey = 0;

void addToKey(uint64_t* key, const void* bytes, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        *key ^= ((const unsigned char*)bytes)[i];
        *key *= 1099511628211ULL;
    }
}

// The folder itself, whatever path reaches it (a short name, a drive letter
// given by subst, a network path): its volume's serial number and its index
// on that volume. False when they cannot be read.
bool readFolderIdentity(const char* folder, uint32_t identity[3])
{
    HANDLE h = CreateFileA(folder, FILE_READ_ATTRIBUTES,
                           FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, NULL,
                           OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, NULL);
    if (h == INVALID_HANDLE_VALUE) return false;
    BY_HANDLE_FILE_INFORMATION info;
    const bool read = GetFileInformationByHandle(h, &info) != 0;
    CloseHandle(h);
    // A file system without indexes gives 0 for every folder.
    if (!read || (info.nFileIndexHigh == 0 && info.nFileIndexLow == 0)) return false;
    identity[0] = info.dwVolumeSerialNumber;
    identity[1] = info.nFileIndexHigh;
    identity[2] = info.nFileIndexLow;
    return true;
}

// FNV-1a of the folder's identity, or of its path as Windows compares paths
// when the identity cannot be read: a lock's name can hold neither a
// backslash nor a path of any length.
uint64_t folderKey(const char* folder)
{
    uint64_t key = 14695981039346656037ULL;
    uint32_t identity[3];
    if (readFolderIdentity(folder, identity)) {
        addToKey(&key, "identity", 8);  // never the key of a path
        addToKey(&key, identity, sizeof identity);
        return key | 1;
    }

    char path[MAX_PATH];
    zeroFill(path, (int32_t)sizeof path);
    std::snprintf(path, sizeof path, "%s", folder);
    for (char& c : path)
        if (c == '/') c = '\\';
    size_t length = std::strlen(path);
    // "C:\" keeps its separator: it is the folder's whole name.
    while (length > 3 && path[length - 1] == '\\') path[--length] = 0;
    CharUpperBuffA(path, (DWORD)length);
    addToKey(&key, path, length);
    // 0 is what a window without the property reads.
    return key | 1;
}

struct HolderSearch {
    uint64_t key;
    HWND found;
};

BOOL CALLBACK findHolder(HWND window, LPARAM param)
{
    HolderSearch* search = (HolderSearch*)param;
    char name[32];
    if (GetClassNameA(window, name, sizeof name) == 0 || std::strcmp(name, MAIN_WINDOW_CLASS) != 0)
        return TRUE;
    if ((uint64_t)(uintptr_t)GetPropA(window, FOLDER_PROPERTY) != search->key) return TRUE;
    search->found = window;
    return FALSE;
}

}  // namespace

void dataFolderLockName(const char* folder, char name[DATA_FOLDER_LOCK_NAME_WIDTH])
{
    std::snprintf(name, DATA_FOLDER_LOCK_NAME_WIDTH, "Global\\Brenvik data folder %016llx",
                  (unsigned long long)folderKey(folder));
}

DataFolderLock judgeDataFolderLock(bool made, DWORD error)
{
    if (made) return error == ERROR_ALREADY_EXISTS ? DATA_FOLDER_HELD : DATA_FOLDER_FREE;
    // The name exists and this user may not open it: a program of another
    // user, or one with more rights, holds it.
    if (error == ERROR_ACCESS_DENIED) return DATA_FOLDER_HELD;
    // Another kind of object under the name, no resources left...
    return DATA_FOLDER_UNKNOWN;
}

DataFolderLock claimDataFolder(const char* folder)
{
    char name[DATA_FOLDER_LOCK_NAME_WIDTH];
    dataFolderLockName(folder, name);
    // Everyone may open it to learn that it is held (wait on it and release
    // it, nothing more), at every level of rights: its low integrity label
    // keeps a program started as administrator from locking others out.
    SECURITY_ATTRIBUTES security = {sizeof security, NULL, FALSE};
    ConvertStringSecurityDescriptorToSecurityDescriptorA(
        "D:(A;;0x00100001;;;WD)S:(ML;;NW;;;LW)", SDDL_REVISION_1, &security.lpSecurityDescriptor,
        NULL);
    // Never closed: the system releases it when the program ends.
    SetLastError(ERROR_SUCCESS);
    HANDLE lock = CreateMutexExA(&security, name, 0, SYNCHRONIZE | MUTEX_MODIFY_STATE);
    const DataFolderLock state = judgeDataFolderLock(lock != NULL, GetLastError());
    LocalFree(security.lpSecurityDescriptor);
    if (state == DATA_FOLDER_FREE) {
        lockedFolderKey = folderKey(folder);
        return state;
    }
    if (lock) CloseHandle(lock);
    return state;
}

bool bringDataFolderHolderForward(const char* folder)
{
    HolderSearch search = {folderKey(folder), NULL};
    EnumWindows(findHolder, (LPARAM)&search);
    // Found only once its start-up has made the window.
    if (!search.found) return false;
    // Restored with the boxes it hides; a hidden window (it closes) stays so.
    if (IsWindowVisible(search.found) && IsIconic(search.found))
        ShowWindow(search.found, SW_RESTORE);
    // A box or a dialog open over the window is what the official must see.
    const HWND front = GetLastActivePopup(search.found);
    // A window not shown, with no box over it (its start-up has not shown it
    // yet, or it closes and its last uploads hold it a few seconds), shows
    // the official nothing: this start must say so itself.
    if (!IsWindowVisible(front)) return false;
    SetForegroundWindow(front);
    return true;
}

void markDataFolderWindow(HWND window)
{
    if (lockedFolderKey) SetPropA(window, FOLDER_PROPERTY, (HANDLE)(uintptr_t)lockedFolderKey);
}
