/*
 * Checks the shipped country name and code lists, the flag bitmaps made from the codes, and the
 * three databases shipped with the program. The fixture moves the current directory into the
 * generated data folder before each test and restores it afterwards, so the tests open every file
 * by a relative path. A test is skipped when no such folder is configured. crLfLines splits a file
 * into lines and refuses any line not ended by CR LF, so the list tests check the exact byte
 * format as well as the contents.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <set>
#include <string>
#include <vector>

#include "files/databases.h"
#include "test_support.h"

namespace {

// The lines of a list file, each without its CR LF; false when a line ends
// otherwise or the last one has no line end.
bool crLfLines(const std::string& bytes, std::vector<std::string>* lines)
{
    // start walks from the beginning of one line to the next; an empty input yields no lines and
    // returns true.
    size_t start = 0;
    while (start < bytes.size()) {
        const size_t end = bytes.find("\r\n", start);
        // A tail with no CR LF, such as a last line missing its end, fails the whole file.
        if (end == std::string::npos) return false;
        const std::string line = bytes.substr(start, end - start);
        // A lone CR or LF inside a line means mixed line ends: "A\nB\r\n" yields the line "A\nB",
        // which is refused.
        if (line.find('\n') != std::string::npos || line.find('\r') != std::string::npos)
            return false;
        lines->push_back(line);
        // Skips the two bytes of the CR LF.
        start = end + 2;
    }
    return true;
}

// The country lists and flags are made at build time, beside the data folder.
class ShippedCountryData : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Saved before anything can skip or fail, so TearDown always has a folder to return to.
        GetCurrentDirectoryA(MAX_PATH, saved);
        const std::string generated = generatedDataFolder();
        // An empty folder name means the build location is unknown, so the test is skipped rather
        // than failed.
        if (generated.empty()) GTEST_SKIP() << "BRENVIK_BUILD_DIR not set";
        // Every later path is relative to this folder; failing here means the generated data has
        // not been built.
        ASSERT_TRUE(SetCurrentDirectoryA(generated.c_str())) << generated << ": build it first";
    }
    void TearDown() override { SetCurrentDirectoryA(saved); }

    char saved[MAX_PATH] = "";
};

TEST_F(ShippedCountryData, Lists208NamesAndCodesInTheProgramsFormat)
{
    std::vector<std::string> names, codes;
    // Both lists are read as exact bytes, so any line end other than CR LF fails here, before the
    // counts are compared.
    ASSERT_TRUE(crLfLines(readBytes("BaseDonn\xE9" "esPays.bd"), &names));
    ASSERT_TRUE(crLfLines(readBytes("paysDrapeaux/codesPays.bd"), &codes));
    // Entry i of the names goes with entry i of the codes, so both lists must hold exactly 208
    // lines.
    ASSERT_EQ(208u, names.size());
    ASSERT_EQ(208u, codes.size());
    std::set<std::string> distinctNames, distinctCodes;
    for (size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i] + " / " + codes[i]);
        EXPECT_GE(names[i].size(), 1u);
        EXPECT_LE(names[i].size(), 34u);  // Windows-1252: one byte a character
        EXPECT_EQ(std::string::npos, names[i].find('\t'));
        EXPECT_GE(codes[i].size(), 1u);
        EXPECT_LE(codes[i].size(), 4u);
        // A code is 1 to 4 upper-case ASCII letters; find_first_not_of returning npos means no
        // other byte occurs.
        EXPECT_EQ(std::string::npos, codes[i].find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZ"));
        distinctNames.insert(names[i]);
        distinctCodes.insert(codes[i]);
    }
    // A set drops duplicates, so 208 distinct entries means no name or code is repeated.
    EXPECT_EQ(208u, distinctNames.size());
    EXPECT_EQ(208u, distinctCodes.size());
}

TEST_F(ShippedCountryData, NamesAndCodesMatchLineByLine)
{
    // The table is zeroed before each read, so a slot that neither reader fills stays as empty
    // strings and fails the last loop.
    static CountryEntry countries[COUNTRY_COUNT];
    std::memset(countries, 0, sizeof countries);
    // Both readers fill the same entries by line index, one the name and the other the code, and
    // return 1 on success.
    ASSERT_EQ(1, readCountryNames(countries));
    ASSERT_EQ(1, readCountryCodes(countries));
    const struct {
        const char* name;
        const char* code;
    } known[] = {{"France", "FRA"},       {"Allemagne", "GER"},   {"Pays-Bas", "NED"},
                 {"Suisse", "SUI"},       {"Royaume-Uni", "GBR"}, {"Afrique du Sud", "RSA"},
                 {"\xC9tats-Unis", "USA"}, {"Belgique", "BEL"},    {"Espagne", "ESP"}};
    // Each known pair is checked wherever its name appears, so a repeated name carrying another
    // code also fails.
    for (const auto& k : known) {
        bool found = false;
        for (const CountryEntry& e : countries)
            if (std::strcmp(e.name, k.name) == 0) {
                EXPECT_STREQ(k.code, e.code) << k.name;
                found = true;
            }
        EXPECT_TRUE(found) << k.name;
    }
    for (const CountryEntry& e : countries) {
        EXPECT_NE('\0', e.name[0]);
        EXPECT_NE('\0', e.code[0]);
    }
}

TEST_F(ShippedCountryData, EveryCodeHasAFlagThatLoadsAt24Bits)
{
    static CountryEntry countries[COUNTRY_COUNT];
    std::memset(countries, 0, sizeof countries);
    ASSERT_EQ(1, readCountryCodes(countries));
    for (const CountryEntry& e : countries) {
        char path[64];
        // The flag file's path is built from the code with COUNTRY_FLAG_FORMAT; 64 bytes holds it
        // for a code of up to 4 letters.
        std::snprintf(path, sizeof path, COUNTRY_FLAG_FORMAT, e.code);
        SCOPED_TRACE(path);
        const std::string bytes = readBytes(path);
        // 54 bytes is BITMAPFILEHEADER (14) plus BITMAPINFOHEADER (40), the least the header copy
        // below reads.
        ASSERT_GE(bytes.size(), 54u);
        BITMAPINFOHEADER header;
        // The info header starts right after the 14-byte file header.
        std::memcpy(&header, bytes.data() + sizeof(BITMAPFILEHEADER), sizeof header);
        EXPECT_EQ(24, header.biBitCount);
        EXPECT_EQ((DWORD)BI_RGB, header.biCompression);

        // As the board and the report load them: stretched to the cell.
        for (const SIZE size : {SIZE{0, 0}, SIZE{20, 13}, SIZE{27, 20}}) {
            // LR_CREATEDIBSECTION keeps the file's own bit depth rather than the display's, so the
            // 24-bit check still holds after stretching.
            HBITMAP flag = (HBITMAP)LoadImageA(NULL, path, IMAGE_BITMAP, size.cx, size.cy,
                                               LR_LOADFROMFILE | LR_CREATEDIBSECTION);
            ASSERT_NE(nullptr, flag);
            BITMAP info;
            ASSERT_NE(0, GetObjectA(flag, sizeof info, &info));
            EXPECT_EQ(24, info.bmBitsPixel);
            // A zero size asks for the file's own dimensions, so the expected width and height
            // fall back to the header's.
            EXPECT_EQ(size.cx ? size.cx : header.biWidth, info.bmWidth);
            EXPECT_EQ(size.cy ? size.cy : header.biHeight, info.bmHeight);
            DeleteObject(flag);
        }
    }
}

// The three databases ship empty.
TEST(ShippedDatabases, AreEmpty)
{
    // This test reads the source data folder, not the generated one, so it needs no fixture.
    const std::string data = shippedDataFolder();
    if (data.empty()) GTEST_SKIP() << "BRENVIK_SOURCE_DIR not set";
    for (const char* name : {"BaseDonn\xE9" "esCategories.bd", "BaseDonn\xE9" "esClubs.bd",
                             "BaseDonn\xE9" "esPilotes.bd"}) {
        const std::string path = data + "/" + name;
        FILE* file = std::fopen(path.c_str(), "rb");
        ASSERT_NE(nullptr, file) << path;
        // fgetc returning EOF on the very first read means the file holds no byte.
        EXPECT_EQ(EOF, std::fgetc(file)) << path;
        std::fclose(file);
    }
}

}  // namespace
