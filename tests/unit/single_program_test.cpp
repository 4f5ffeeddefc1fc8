// One program per data folder: the lock's name for each spelling of a
// folder, what an attempt to make the lock tells, and a second claim of a
// folder refused, whoever holds it.
#include <gtest/gtest.h>

#include <windows.h>
#include <sddl.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "app/main_window.h"
#include "app/single_program.h"

namespace {

std::string lockName(const char* folder)
{
    char name[DATA_FOLDER_LOCK_NAME_WIDTH];
    std::memset(name, 0x7F, sizeof name);
    dataFolderLockName(folder, name);
    EXPECT_NE(nullptr, std::memchr(name, 0, sizeof name)) << folder;
    return std::string(name);
}

TEST(SingleProgram, OneLockNamePerFolderWhateverItsSpelling)
{
    const char* installed = "C:\\Program Files\\Brenvik Dezozazuv";
    struct Case {
        const char* folder;
        bool same;
    } cases[] = {
        {"C:\\Program Files\\Brenvik Dezozazuv", true},
        {"c:\\program files\\brenvik dezozazuv", true},
        {"C:/Program Files/Brenvik Dezozazuv/", true},
        {"C:\\PROGRAM FILES\\BRENVIK DEZOZAZUV\\\\", true},
        {"C:\\Program Files\\Brenvik Dezozazuv2", false},
        {"D:\\Program Files\\Brenvik Dezozazuv", false},
        {"C:\\Program Files", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.same, lockName(installed) == lockName(c.folder)) << c.folder;

    // Accented letters in another case are the same folder to Windows.
    EXPECT_EQ(lockName("C:\\Courses\\Épreuves été"), lockName("c:\\courses\\ÉPREUVES ÉTÉ"));
    // A drive's root keeps its separator.
    EXPECT_EQ(lockName("C:\\"), lockName("c:/"));
    EXPECT_NE(lockName("C:\\"), lockName("D:\\"));
    // Every session's programs see the lock, and a path's backslashes never
    // reach its name (they would name other namespaces).
    const std::string global = "Global\\";
    for (const std::string& name : {lockName(installed), lockName(std::string(300, 'x').c_str())}) {
        EXPECT_EQ(global, name.substr(0, global.size()));
        EXPECT_EQ(std::string::npos, name.find('\\', global.size()));
    }
}

TEST(SingleProgram, ASecondClaimOfTheSameFolderIsRefused)
{
    EXPECT_EQ(DATA_FOLDER_FREE, claimDataFolder("C:\\unit tests\\Folder A"));
    EXPECT_EQ(DATA_FOLDER_HELD, claimDataFolder("c:/unit tests/folder a/"));
    EXPECT_EQ(DATA_FOLDER_FREE, claimDataFolder("C:\\unit tests\\Folder B"));
    EXPECT_EQ(DATA_FOLDER_HELD, claimDataFolder("C:\\unit tests\\Folder B"));
}

// A folder that is there is known by itself, not by the path that reaches
// it: a start from its short name, through "..", or with the "\\?\" prefix
// finds the lock that a start from its long name holds.
TEST(SingleProgram, AFolderReachedByAnotherPathIsHeldToo)
{
    const std::string folder = "C:\\unit tests\\Reached By Many Paths";
    CreateDirectoryA("C:\\unit tests", NULL);
    CreateDirectoryA(folder.c_str(), NULL);
    char shortName[MAX_PATH];
    ASSERT_NE(0u, GetShortPathNameA(folder.c_str(), shortName, MAX_PATH));
    const std::string spellings[] = {
        shortName,
        "C:\\unit tests\\..\\unit tests\\Reached By Many Paths",
        "\\\\?\\" + folder,
    };
    for (const std::string& spelling : spellings)
        EXPECT_EQ(lockName(folder.c_str()), lockName(spelling.c_str())) << spelling;
    EXPECT_EQ(DATA_FOLDER_FREE, claimDataFolder(folder.c_str()));
    for (const std::string& spelling : spellings)
        EXPECT_EQ(DATA_FOLDER_HELD, claimDataFolder(spelling.c_str())) << spelling;
}

TEST(SingleProgram, OnlyALockMadeAnewIsFree)
{
    const struct {
        bool made;
        DWORD error;
        DataFolderLock state;
    } cases[] = {
        {true, ERROR_SUCCESS, DATA_FOLDER_FREE},
        {true, ERROR_ALREADY_EXISTS, DATA_FOLDER_HELD},
        // It exists, and this user may not open it.
        {false, ERROR_ACCESS_DENIED, DATA_FOLDER_HELD},
        // Another kind of object has the name.
        {false, ERROR_INVALID_HANDLE, DATA_FOLDER_UNKNOWN},
        {false, ERROR_NOT_ENOUGH_MEMORY, DATA_FOLDER_UNKNOWN},
        {false, ERROR_SUCCESS, DATA_FOLDER_UNKNOWN},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.state, judgeDataFolderLock(c.made, c.error)) << c.made << " " << c.error;
}

// The main window of the program holding folder, made by this process:
// hidden, with style.
HWND makeHolder(const char* folder, DWORD style)
{
    EXPECT_EQ(DATA_FOLDER_FREE, claimDataFolder(folder));
    WNDCLASSA windowClass = {};
    windowClass.lpfnWndProc = DefWindowProcA;
    windowClass.hInstance = GetModuleHandleA(NULL);
    windowClass.lpszClassName = MAIN_WINDOW_CLASS;
    RegisterClassA(&windowClass);
    HWND holder = CreateWindowExA(0, MAIN_WINDOW_CLASS, "holder", style, 0, 0, 200, 100, NULL,
                                  NULL, GetModuleHandleA(NULL), NULL);
    if (holder) markDataFolderWindow(holder);
    return holder;
}

// The holder's main window as a later start finds it: hidden while its
// start-up reads its files, a box of the start-up over it, shown, minimised,
// and hidden again (minimised or not) while it closes and ends its uploads.
TEST(SingleProgram, OnlyAHolderThatShowsSomethingIsBroughtForward)
{
    HWND starting = makeHolder("C:\\unit tests\\holder starting", WS_POPUP);
    if (!starting) GTEST_SKIP() << "no display to create windows on";
    // Nothing the official could see: the start must say so itself.
    EXPECT_FALSE(bringDataFolderHolderForward("C:\\unit tests\\holder starting"));
    // A box over the hidden window is what the official must see.
    HWND box = CreateWindowExA(0, "STATIC", "box", WS_POPUP, 0, 0, 50, 20, starting, NULL,
                               GetModuleHandleA(NULL), NULL);
    ASSERT_NE(nullptr, box);
    ShowWindow(box, SW_SHOWNOACTIVATE);
    SetActiveWindow(box);
    EXPECT_TRUE(bringDataFolderHolderForward("C:\\unit tests\\holder starting"));

    HWND shown = makeHolder("C:\\unit tests\\holder shown", WS_POPUP);
    ShowWindow(shown, SW_SHOWNOACTIVATE);
    EXPECT_TRUE(bringDataFolderHolderForward("C:\\unit tests\\holder shown"));
    ShowWindow(shown, SW_SHOWMINNOACTIVE);
    EXPECT_TRUE(bringDataFolderHolderForward("C:\\unit tests\\holder shown"));
    EXPECT_FALSE(IsIconic(shown));

    // Closing: hidden, minimised or not, and left so.
    for (DWORD style : {(DWORD)WS_POPUP, (DWORD)(WS_POPUP | WS_MINIMIZE)}) {
        char folder[64];
        std::snprintf(folder, sizeof folder, "C:\\unit tests\\holder closing %lx", style);
        HWND closing = makeHolder(folder, style);
        EXPECT_FALSE(bringDataFolderHolderForward(folder)) << style;
        EXPECT_FALSE(IsWindowVisible(closing)) << style;
        DestroyWindow(closing);
        // Gone: nothing to bring forward.
        EXPECT_FALSE(bringDataFolderHolderForward(folder)) << style;
    }
    for (HWND window : {starting, shown}) DestroyWindow(window);
}

// What another program can leave under a folder's lock name: a lock that
// this user may not open (a program started as administrator, or by another
// user, made it), or another kind of object. Held open until closed.
HANDLE holdForeignLock(const char* folder, const char* kind)
{
    char name[DATA_FOLDER_LOCK_NAME_WIDTH];
    dataFolderLockName(folder, name);
    if (std::strcmp(kind, "other") == 0) return CreateEventA(NULL, TRUE, FALSE, name);
    SECURITY_ATTRIBUTES security = {sizeof security, NULL, FALSE};
    // A DACL without an entry: nobody may open it.
    EXPECT_TRUE(ConvertStringSecurityDescriptorToSecurityDescriptorA(
        "D:", SDDL_REVISION_1, &security.lpSecurityDescriptor, NULL));
    HANDLE lock = CreateMutexExA(&security, name, 0, SYNCHRONIZE);
    LocalFree(security.lpSecurityDescriptor);
    return lock;
}

TEST(SingleProgram, AForeignLockKeepsTheFolder)
{
    const struct {
        const char* kind;
        DataFolderLock state;
    } cases[] = {{"denied", DATA_FOLDER_HELD}, {"other", DATA_FOLDER_UNKNOWN}};
    for (const auto& c : cases) {
        const std::string folder = std::string("C:\\unit tests\\foreign ") + c.kind;
        HANDLE foreign = holdForeignLock(folder.c_str(), c.kind);
        ASSERT_NE(nullptr, foreign) << c.kind;
        EXPECT_EQ(c.state, claimDataFolder(folder.c_str())) << c.kind;
        CloseHandle(foreign);
        // Gone with its holder: the folder is free.
        EXPECT_EQ(DATA_FOLDER_FREE, claimDataFolder(folder.c_str())) << c.kind;
    }
}

// Not in the unit run: tests/e2e/second_start_test.sh runs it to hold a
// foreign lock on a data folder (BRENVIK_LOCK_FOLDER, of the kind
// BRENVIK_LOCK_KIND) while the program starts, until its input ends. The
// kind "program" is the lock a program working in that folder takes.
TEST(ForeignDataFolderLock, HeldUntilTheInputEnds)
{
    const char* folder = std::getenv("BRENVIK_LOCK_FOLDER");
    const char* kind = std::getenv("BRENVIK_LOCK_KIND");
    if (!folder || !kind) GTEST_SKIP() << "run by tests/e2e/second_start_test.sh";
    HANDLE foreign = NULL;
    if (std::strcmp(kind, "program") == 0) {
        // Released when this process ends.
        ASSERT_EQ(DATA_FOLDER_FREE, claimDataFolder(folder)) << "the folder's lock was taken already";
    } else {
        SetLastError(ERROR_SUCCESS);
        foreign = holdForeignLock(folder, kind);
        ASSERT_NE(nullptr, foreign) << kind;
        ASSERT_EQ((DWORD)ERROR_SUCCESS, GetLastError()) << "the folder's lock was taken already";
    }
    std::printf("held\n");
    std::fflush(stdout);
    while (std::getchar() != EOF) {
    }
    if (foreign) CloseHandle(foreign);
}

}  // namespace
