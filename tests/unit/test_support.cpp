/*
 * Supports the unit tests with a fresh temporary current folder per test, which TearDown removes
 * recursively. While a test runs, message boxes go to `recordMessage`, which appends them to the
 * shared `messages` and answers IDOK. `HeldFile` keeps a file open with chosen sharing to act as
 * another program. Other helpers read or write whole files, put text on the clipboard, and build
 * data folder paths from environment variables.
 */
#include "test_support.h"

#include "ui/message_box.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void TempFolderTest::SetUp()
{
    // Boxes are recorded, never shown: a box would block the test run.
    messages.clear();
    setMessageBoxHandler(recordMessage);
    GetCurrentDirectoryA(MAX_PATH, saved);
    char temp[MAX_PATH];
    GetTempPathA(MAX_PATH, temp);
    static int counter = 0;
    char name[MAX_PATH];
    // The process id, a per-process counter and the tick count keep folders distinct across tests
    // in one run and across runs at once.
    std::snprintf(name, sizeof name, "%sbrenvik-test-%lu-%d-%lu", temp, GetCurrentProcessId(),
                  ++counter, GetTickCount());
    folder = name;
    ASSERT_TRUE(CreateDirectoryA(folder.c_str(), nullptr)) << folder;
    ASSERT_TRUE(SetCurrentDirectoryA(folder.c_str())) << folder;
    for (const std::string& sub : subfolders)
        ASSERT_TRUE(CreateDirectoryA(sub.c_str(), nullptr)) << sub;
}

void TempFolderTest::TearDown()
{
    // Drops the test's handler, so a box from code run outside a fixture is not recorded into
    // `messages`.
    setMessageBoxHandler(NULL);
    SetCurrentDirectoryA(saved);
    // Empty only if SetUp stopped before naming the folder; the current folder is restored first,
    // since a folder that is current cannot be removed.
    if (!folder.empty()) removeTree(folder);
}

void removeTree(const std::string& dir)
{
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((dir + "\\*").c_str(), &found);
    if (h != INVALID_HANDLE_VALUE) {
        do {
            const std::string name = found.cFileName;
            // Skipping these entries keeps the recursion from climbing back into the same or the
            // parent folder.
            if (name == "." || name == "..") continue;
            const std::string full = dir + "\\" + name;
            if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) removeTree(full);
            else DeleteFileA(full.c_str());
        } while (FindNextFileA(h, &found));
        FindClose(h);
    }
    // Runs after the loop has emptied the folder, because RemoveDirectoryA fails on a folder that
    // is not empty.
    RemoveDirectoryA(dir.c_str());
}

std::string readBytes(const char* name)
{
    std::string bytes;
    FILE* f = std::fopen(name, "rb");
    if (!f) return bytes;
    char chunk[65536];
    size_t got;
    while ((got = std::fread(chunk, 1, sizeof chunk, f)) > 0) bytes.append(chunk, got);
    std::fclose(f);
    return bytes;
}

void writeBytes(const char* name, const std::string& bytes)
{
    FILE* f = std::fopen(name, "wb");
    ASSERT_NE(nullptr, f) << name;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

void HeldFile::hold(const char* path, DWORD share)
{
    release();
    // OPEN_EXISTING does not create a missing file; `handle` then stays invalid, which `held()`
    // reports.
    handle = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, share, NULL, OPEN_EXISTING,
                         FILE_ATTRIBUTE_NORMAL, NULL);
}

void HeldFile::release()
{
    if (handle != INVALID_HANDLE_VALUE) CloseHandle(handle);
    handle = INVALID_HANDLE_VALUE;
}

// A folder named by an environment variable, as Wine sees it; "" when unset.
static std::string folderFromEnvironment(const char* variable)
{
    const char* value = std::getenv(variable);
    if (!value || !*value) return "";
    std::string dir = value;
    // A path starting with '/' gets the "Z:" drive prefix.
    if (dir[0] == '/') dir = "Z:" + dir;  // a Linux path seen from Wine
    return dir;
}

std::string shippedDataFolder()
{
    const std::string source = folderFromEnvironment("BRENVIK_SOURCE_DIR");
    return source.empty() ? "" : source + "/data";
}

std::string generatedDataFolder()
{
    const std::string build = folderFromEnvironment("BRENVIK_BUILD_DIR");
    return build.empty() ? "" : build + "/data-generated";
}

std::vector<Message> messages;

int WINAPI recordMessage(HWND owner, LPCSTR text, LPCSTR caption, UINT type)
{
    messages.push_back({owner, text, caption, type});
    return IDOK;
}

bool putTextOnClipboard(const char* text)
{
    HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, std::strlen(text) + 1);
    std::strcpy((char*)GlobalLock(memory), text);
    GlobalUnlock(memory);
    // Once SetClipboardData succeeds, the system owns the memory, so it is freed here only when
    // the clipboard cannot be opened.
    if (!OpenClipboard(NULL)) {
        GlobalFree(memory);
        return false;
    }
    EmptyClipboard();
    SetClipboardData(CF_TEXT, memory);
    CloseClipboard();
    return true;
}
