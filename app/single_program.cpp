#include "app/single_program.h"

#include <cstdio>
#include <cstring>

#include "app/main_window.h"
#include "files/race_time.h"

namespace {

// The property of the main window that names the folder whose lock it holds.
const char FOLDER_PROPERTY[] = "BrenvikDataFolder";

uint64_t lockedFolderKey = 0;

// FNV-1a of the folder's path as Windows compares paths: a lock's name can
// hold neither a backslash nor a path of any length.
uint64_t folderKey(const char* folder)
{
    char path[MAX_PATH];
    zeroFill(path, (int32_t)sizeof path);
    std::snprintf(path, sizeof path, "%s", folder);
    for (char& c : path)
        if (c == '/') c = '\\';
    size_t length = std::strlen(path);
    // "C:\" keeps its separator: it is the folder's whole name.
    while (length > 3 && path[length - 1] == '\\') path[--length] = 0;
    CharUpperBuffA(path, (DWORD)length);

    uint64_t key = 14695981039346656037ULL;
    for (size_t i = 0; i < length; ++i) {
        key ^= (unsigned char)path[i];
        key *= 1099511628211ULL;
    }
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

void bringForward(uint64_t key)
{
    HolderSearch search = {key, NULL};
    EnumWindows(findHolder, (LPARAM)&search);
    // Found only once its start-up has made the window.
    if (!search.found) return;
    if (IsIconic(search.found)) ShowWindow(search.found, SW_RESTORE);
    // A box or a dialog open over the window is what the official must see.
    SetForegroundWindow(GetLastActivePopup(search.found));
}

}  // namespace

void dataFolderLockName(const char* folder, char name[DATA_FOLDER_LOCK_NAME_WIDTH])
{
    std::snprintf(name, DATA_FOLDER_LOCK_NAME_WIDTH, "Brenvik data folder %016llx",
                  (unsigned long long)folderKey(folder));
}

bool claimDataFolder(const char* folder)
{
    char name[DATA_FOLDER_LOCK_NAME_WIDTH];
    dataFolderLockName(folder, name);
    // Never closed: the system releases it when the program ends, a crash
    // included, so no start is ever refused by a lock left behind.
    // A lock that cannot be made at all does not keep the official out.
    HANDLE lock = CreateMutexA(NULL, FALSE, name);
    if (lock && GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(lock);
        bringForward(folderKey(folder));
        return false;
    }
    lockedFolderKey = folderKey(folder);
    return true;
}

void markDataFolderWindow(HWND window)
{
    if (lockedFolderKey) SetPropA(window, FOLDER_PROPERTY, (HANDLE)(uintptr_t)lockedFolderKey);
}
