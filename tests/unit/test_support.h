// Helpers the unit tests share: a fresh current folder per test, whole-file
// bytes, a recorder for the message boxes the code under test would show, and
// the repository's data folder.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

// Each test runs in a fresh empty folder under the temp folder, made current,
// with message boxes recorded in `messages` instead of shown; TearDown goes
// back to the previous folder and removes the test's folder.
class TempFolderTest : public ::testing::Test {
protected:
    // Names a subfolder SetUp also makes in the fresh folder; a derived
    // fixture calls this from its constructor.
    void withSubfolder(const char* name) { subfolders.push_back(name); }

    void SetUp() override;
    void TearDown() override;

    std::string folder;  // the fresh folder's full path

private:
    char saved[MAX_PATH] = "";
    std::vector<std::string> subfolders;
};

// Removes a folder and everything in it.
void removeTree(const std::string& dir);

// The file's whole content ("" when it cannot be opened), and a file made of
// exactly these bytes.
std::string readBytes(const char* name);
void writeBytes(const char* name, const std::string& bytes);

// A file held open as another program holds it (a virus scanner, a
// spreadsheet), sharing only what share allows (0: nothing, FILE_SHARE_READ:
// others may read it), until release() or the end of the scope.
class HeldFile {
public:
    HeldFile() = default;
    explicit HeldFile(const char* path, DWORD share = 0) { hold(path, share); }
    HeldFile(const HeldFile&) = delete;
    HeldFile& operator=(const HeldFile&) = delete;
    ~HeldFile() { release(); }
    void hold(const char* path, DWORD share = 0);
    void release();
    bool held() const { return handle != INVALID_HANDLE_VALUE; }

private:
    HANDLE handle = INVALID_HANDLE_VALUE;
};

// The repository's data folder as a Windows path, or "" when unknown.
std::string shippedDataFolder();
// The data files made at build time (build/data-generated, laid out like the
// data folder) as a Windows path, or "" when unknown.
std::string generatedDataFolder();

// Message boxes recorded instead of shown: a fixture clears messages and
// hands recordMessage to the code's message seam.
struct Message {
    HWND owner;
    std::string text;
    std::string caption;
    UINT type;
};
extern std::vector<Message> messages;
int WINAPI recordMessage(HWND owner, LPCSTR text, LPCSTR caption, UINT type);

// Puts text on the clipboard, as a copy from another program does; false when
// the clipboard cannot be opened.
bool putTextOnClipboard(const char* text);
