// The program's own race files known under every name Windows gives them.
#include <gtest/gtest.h>
#include <windows.h>

#include <string>

#include "files/race_file.h"
#include "files/race_own_files.h"
#include "test_support.h"

namespace {

class RaceOwnFiles : public TempFolderTest {
protected:
    RaceOwnFiles()
    {
        withSubfolder("Private");
        withSubfolder("Courses");
    }
};

std::string shortName(const std::string& path)
{
    char name[MAX_PATH];
    const DWORD n = GetShortPathNameA(path.c_str(), name, MAX_PATH);
    return n > 0 && n < MAX_PATH ? std::string(name) : path;
}

TEST_F(RaceOwnFiles, EveryNameOfTheTwoFilesAndNoOther)
{
    // The previous run's copy does not exist yet: its name in the data
    // folder is enough.
    writeBytes(RACE_FILE_PATH, "race");
    const std::string data = folder;
    const std::string shortData = shortName(data);
    ASSERT_NE(data, shortData);  // the temp folder's path holds long names
    struct Case {
        std::string path;
        RaceOwnFile want;
    };
    const Case cases[] = {
        {"Private/Course.mtcr", WORKING_RACE_FILE},
        {"Private\\Course.mtcr", WORKING_RACE_FILE},
        {"PRIVATE\\course.MTCR", WORKING_RACE_FILE},
        {data + "\\Private\\Course.mtcr", WORKING_RACE_FILE},
        {data + "/Courses/../Private/./Course.mtcr", WORKING_RACE_FILE},
        {data + "\\Private\\Course.mtcr.", WORKING_RACE_FILE},
        {shortData + "\\Private\\Course.mtcr", WORKING_RACE_FILE},
        {"ZiRevezRace.mtcr", PREVIOUS_RUN_FILE},
        {".\\zirevezrace.MTCR", PREVIOUS_RUN_FILE},
        {data + "\\ZiRevezRace.mtcr", PREVIOUS_RUN_FILE},
        {shortData + "/ZIREVEZRACE.mtcr", PREVIOUS_RUN_FILE},
        {"Courses\\Course.mtcr", NOT_A_RACE_OWN_FILE},
        {"Courses\\ZiRevezRace.mtcr", NOT_A_RACE_OWN_FILE},
        {"Private\\Course.mtcr.bak", NOT_A_RACE_OWN_FILE},
        {"Private\\Course2.mtcr", NOT_A_RACE_OWN_FILE},
        {"Course.mtcr", NOT_A_RACE_OWN_FILE},
        {data + "\\ZiRevezRace.mtcr.mtcr", NOT_A_RACE_OWN_FILE},
    };
    for (const Case& c : cases) EXPECT_EQ(c.want, raceOwnFileAt(c.path.c_str())) << c.path;

    // Once it exists: its short name, and another name of the same file.
    writeBytes(PREVIOUS_RUN_RACE_FILE, "previous");
    const std::string previousShort = shortName(data + "\\ZiRevezRace.mtcr");
    ASSERT_EQ(std::string::npos, previousShort.find("ZiRevezRace")) << previousShort;
    EXPECT_EQ(PREVIOUS_RUN_FILE, raceOwnFileAt(previousShort.c_str())) << previousShort;
    ASSERT_TRUE(CreateHardLinkA("Courses\\Lien.mtcr", PREVIOUS_RUN_RACE_FILE, NULL));
    EXPECT_EQ(PREVIOUS_RUN_FILE, raceOwnFileAt("Courses\\Lien.mtcr"));
    ASSERT_TRUE(CreateHardLinkA("Courses\\Travail.mtcr", "Private\\Course.mtcr", NULL));
    EXPECT_EQ(WORKING_RACE_FILE, raceOwnFileAt("Courses\\Travail.mtcr"));
    // A copy is another file.
    writeBytes("Courses\\Copie.mtcr", "previous");
    EXPECT_EQ(NOT_A_RACE_OWN_FILE, raceOwnFileAt("Courses\\Copie.mtcr"));
}

}  // namespace
