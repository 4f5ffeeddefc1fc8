// One program per data folder: the lock's name for each spelling of a
// folder, and a second claim of a folder refused.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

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
    // A lock's name holds no backslash, whatever the path.
    EXPECT_EQ(std::string::npos, lockName(installed).find('\\'));
    EXPECT_EQ(std::string::npos, lockName(std::string(300, 'x').c_str()).find('\\'));
}

TEST(SingleProgram, ASecondClaimOfTheSameFolderIsRefused)
{
    EXPECT_TRUE(claimDataFolder("C:\\unit tests\\Folder A"));
    EXPECT_FALSE(claimDataFolder("c:/unit tests/folder a/"));
    EXPECT_TRUE(claimDataFolder("C:\\unit tests\\Folder B"));
    EXPECT_FALSE(claimDataFolder("C:\\unit tests\\Folder B"));
}

}  // namespace
