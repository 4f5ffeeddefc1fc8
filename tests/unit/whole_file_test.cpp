// Files written whole: the replacement step itself, and every writer of the
// program on a file it must not spoil. The WholeFileFullDisk suite needs the
// full-disk shim (tests/e2e/full_disk_shim.c) preloaded into Wine and runs
// from tests/e2e/disk_full_test.sh.
#include <gtest/gtest.h>

#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "decoder/interface_settings.h"
#include "files/databases.h"
#include "files/detailed_results.h"
#include "files/display_settings.h"
#include "files/race_file.h"
#include "files/server_settings.h"
#include "files/sound_settings.h"
#include "files/web_settings.h"
#include "files/whole_file.h"
#include "race/heat_export.h"
#include "race/rider_records.h"
#include "results/live_results_file.h"
#include "results/report_image.h"
#include "test_support.h"

namespace {

const std::string OLD_BYTES = "what the file held\r\nbefore\r\n";

// The names of the temporaries in the folder of path ("" when none are left).
std::string temporariesBeside(const char* path)
{
    const std::string file = path;
    const size_t cut = file.find_last_of("\\/");
    const std::string folder = cut == std::string::npos ? "." : file.substr(0, cut);
    std::string names;
    WIN32_FIND_DATAA found;
    HANDLE h = FindFirstFileA((folder + "\\~*").c_str(), &found);
    if (h == INVALID_HANDLE_VALUE) return names;
    do names += std::string(found.cFileName) + " ";
    while (FindNextFileA(h, &found));
    FindClose(h);
    return names;
}

bool exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void setReadOnly(const char* path, bool readOnly)
{
    SetFileAttributesA(path, readOnly ? FILE_ATTRIBUTE_READONLY : FILE_ATTRIBUTE_NORMAL);
}

class WholeFile : public TempFolderTest {
protected:
    WholeFile()
    {
        withSubfolder("Private");
        withSubfolder("WebResults");
    }
};

// ---- the replacement step ----

// "a.txt" holds the old bytes, and its whole-file write has text written.
bool beginOverOldFile(WholeFileWrite* w, const char* text)
{
    writeBytes("a.txt", OLD_BYTES);
    FILE* file = beginWholeFileWrite(w, "a.txt", "w");
    if (!file) return false;
    std::fputs(text, file);
    std::fflush(file);
    return true;
}

TEST_F(WholeFile, OldFileStaysUntilTheFinish)
{
    WholeFileWrite w;
    ASSERT_TRUE(beginOverOldFile(&w, "new\n"));
    EXPECT_EQ(OLD_BYTES, readBytes("a.txt"));
    EXPECT_EQ(1, finishWholeFileWrite(&w));
    EXPECT_EQ("new\r\n", readBytes("a.txt"));
    EXPECT_EQ("", temporariesBeside("a.txt"));

    // A file not there yet appears only whole.
    FILE* file = beginWholeFileWrite(&w, "Private/b.bin", "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("new\n", file);
    EXPECT_FALSE(exists("Private/b.bin"));
    EXPECT_EQ(1, finishWholeFileWrite(&w));
    EXPECT_EQ("new\n", readBytes("Private/b.bin"));
    EXPECT_EQ("", temporariesBeside("Private/b.bin"));
}

TEST_F(WholeFile, AbandonedWriteLeavesTheOldFile)
{
    WholeFileWrite w;
    ASSERT_TRUE(beginOverOldFile(&w, "half of it"));
    abandonWholeFileWrite(&w);
    EXPECT_EQ(OLD_BYTES, readBytes("a.txt"));
    EXPECT_EQ("", temporariesBeside("a.txt"));
}

// A replacement that cannot be made: the file as it was, no temporary left.
struct ReplaceFailure {
    const char* name;
    std::function<void()> before;  // run after the writing, before the finish
    std::function<void()> after;
};

TEST_F(WholeFile, FailedReplaceLeavesTheOldFile)
{
    FILE* held = nullptr;
    const ReplaceFailure cases[] = {
        {"a read-only file", [] { setReadOnly("a.txt", true); },
         [] {
             EXPECT_NE(0u, GetFileAttributesA("a.txt") & FILE_ATTRIBUTE_READONLY);
             setReadOnly("a.txt", false);
         }},
        // The program itself still reading it.
        {"a file held open", [&held] { held = std::fopen("a.txt", "r"); },
         [&held] { std::fclose(held); }},
    };
    for (const ReplaceFailure& c : cases) {
        WholeFileWrite w;
        ASSERT_TRUE(beginOverOldFile(&w, "new\n")) << c.name;
        c.before();
        EXPECT_EQ(0, finishWholeFileWrite(&w)) << c.name;
        c.after();
        EXPECT_EQ(OLD_BYTES, readBytes("a.txt")) << c.name;
        EXPECT_EQ("", temporariesBeside("a.txt")) << c.name;
    }

    // A folder in the file's place stays a folder.
    ASSERT_TRUE(CreateDirectoryA("folder", nullptr));
    WholeFileWrite w;
    ASSERT_NE(nullptr, beginWholeFileWrite(&w, "folder", "w"));
    EXPECT_EQ(0, finishWholeFileWrite(&w));
    EXPECT_NE(0u, GetFileAttributesA("folder") & FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ("", temporariesBeside("folder"));
}

TEST_F(WholeFile, MissingFolderCreatesNothing)
{
    WholeFileWrite w;
    EXPECT_EQ(nullptr, beginWholeFileWrite(&w, "nowhere/a.txt", "w"));
    EXPECT_EQ(nullptr, beginWholeFileEdit(&w, "nowhere/a.txt"));
    EXPECT_EQ(0, copyFileWhole("nowhere/a.txt", "b.txt"));
    EXPECT_FALSE(exists("nowhere"));
    EXPECT_FALSE(exists("b.txt"));
    EXPECT_EQ("", temporariesBeside("b.txt"));
}

TEST_F(WholeFile, EditStartsFromTheOldBytes)
{
    writeBytes("a.txt", "ab\r\ncd\r\n");
    WholeFileWrite w;
    FILE* file = beginWholeFileEdit(&w, "a.txt");
    ASSERT_NE(nullptr, file);
    // Text mode, for reading and writing.
    EXPECT_EQ('a', std::fgetc(file));
    EXPECT_EQ('b', std::fgetc(file));
    EXPECT_EQ('\n', std::fgetc(file));
    std::fseek(file, 0, SEEK_CUR);
    std::fputs("CD\n", file);
    EXPECT_EQ("ab\r\ncd\r\n", readBytes("a.txt"));
    EXPECT_EQ(1, finishWholeFileWrite(&w));
    EXPECT_EQ("ab\r\nCD\r\n", readBytes("a.txt"));
    EXPECT_EQ("", temporariesBeside("a.txt"));

    // Nothing to start from: no temporary either.
    EXPECT_EQ(nullptr, beginWholeFileEdit(&w, "missing.txt"));
    EXPECT_EQ("", temporariesBeside("missing.txt"));
}

TEST_F(WholeFile, CopyIsByteForByte)
{
    const std::string bytes = std::string("x\r\ny\x1A\nz", 8) + std::string(1, '\0') + "\xFF\r";
    writeBytes("source.mtcr", bytes);
    writeBytes("copy.mtcr", OLD_BYTES);
    EXPECT_EQ(1, copyFileWhole("source.mtcr", "copy.mtcr"));
    EXPECT_EQ(bytes, readBytes("copy.mtcr"));
    EXPECT_EQ("", temporariesBeside("copy.mtcr"));
    EXPECT_EQ(1, copyFileWhole("source.mtcr", "Private/new.mtcr"));
    EXPECT_EQ(bytes, readBytes("Private/new.mtcr"));
    // Onto itself.
    EXPECT_EQ(1, copyFileWhole("source.mtcr", "source.mtcr"));
    EXPECT_EQ(bytes, readBytes("source.mtcr"));

    // No source: the destination as it was.
    writeBytes("copy.mtcr", OLD_BYTES);
    EXPECT_EQ(0, copyFileWhole("missing.mtcr", "copy.mtcr"));
    EXPECT_EQ(OLD_BYTES, readBytes("copy.mtcr"));
    EXPECT_EQ("", temporariesBeside("copy.mtcr"));
}

// A file whose full path has `total` characters, `nameLength` of them its
// own name, made under the test's folder with folders long enough.
std::string pathOfLength(const std::string& base, size_t total, size_t nameLength)
{
    const size_t room = total - 1 - nameLength - base.size();  // the folders, separators in
    const size_t first = (room - 2) / 2;
    std::string path = base + "\\" + std::string(first, 'f');
    EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path.size();
    path += "\\" + std::string(room - 2 - first, 'g');
    EXPECT_TRUE(CreateDirectoryA(path.c_str(), nullptr)) << path.size();
    const std::string name =
        nameLength > 5 ? std::string(nameLength - 5, 'n') + ".mtcr" : std::string(nameLength, 'n');
    path += "\\" + name;
    EXPECT_EQ(total, path.size());
    return path;
}

// Windows takes a full path of up to 259 characters: a file that can be read
// can be written whole, whatever the length of its own name.
TEST_F(WholeFile, LongestPathsAreWrittenToo)
{
    const struct {
        size_t total;
        size_t nameLength;
    } cases[] = {{256, 40}, {257, 6}, {258, 2}, {259, 11}, {259, 5}, {259, 1}};
    const std::string bytes = "x\r\ny\n";
    writeBytes("source.mtcr", bytes);
    for (const auto& c : cases) {
        const std::string path = pathOfLength(folder, c.total, c.nameLength);
        const char* file = path.c_str();
        const std::string where = std::to_string(c.total) + "/" + std::to_string(c.nameLength);
        writeBytes(file, OLD_BYTES);
        ASSERT_EQ(OLD_BYTES, readBytes(file)) << where;

        WholeFileWrite w;
        FILE* written = beginWholeFileWrite(&w, file, "w");
        ASSERT_NE(nullptr, written) << where;
        std::fputs("new\n", written);
        EXPECT_EQ(1, finishWholeFileWrite(&w)) << where;
        EXPECT_EQ("new\r\n", readBytes(file)) << where;

        FILE* edited = beginWholeFileEdit(&w, file);
        ASSERT_NE(nullptr, edited) << where;
        std::fputs("N", edited);
        EXPECT_EQ(1, finishWholeFileWrite(&w)) << where;
        EXPECT_EQ("New\r\n", readBytes(file)) << where;

        EXPECT_EQ(1, copyFileWhole("source.mtcr", file)) << where;
        EXPECT_EQ(bytes, readBytes(file)) << where;
        EXPECT_EQ("", temporariesBeside(file)) << where;
    }
}

// The temporaries' names are the program's, but a folder may hold one that a
// crash left, one made read-only, a folder of that name, or the very file
// being written.
TEST_F(WholeFile, TemporaryTakesAFreeName)
{
    const auto clear = [] {
        SetFileAttributesA("~0.tmp", FILE_ATTRIBUTE_NORMAL);
        DeleteFileA("~0.tmp");
        RemoveDirectoryA("~0.tmp");
    };
    const struct {
        const char* name;
        const char* file;
        std::function<void()> before;
        std::string left;  // the temporaries found after the write
        std::string leftBytes;
    } cases[] = {
        {"a crash's leftover", "race.mtcr", [] { writeBytes("~0.tmp", "cut"); }, "", ""},
        {"a read-only leftover", "race.mtcr",
         [] {
             writeBytes("~0.tmp", "cut");
             setReadOnly("~0.tmp", true);
         },
         "~0.tmp ", "cut"},
        {"a folder", "race.mtcr", [] { CreateDirectoryA("~0.tmp", nullptr); }, "~0.tmp ", ""},
        {"the file itself", "~0.tmp", [] {}, "~0.tmp ", "new\r\n"},
    };
    for (const auto& c : cases) {
        writeBytes(c.file, OLD_BYTES);
        c.before();
        WholeFileWrite w;
        FILE* file = beginWholeFileWrite(&w, c.file, "w");
        ASSERT_NE(nullptr, file) << c.name;
        std::fputs("new\n", file);
        EXPECT_EQ(OLD_BYTES, readBytes(c.file)) << c.name;
        EXPECT_EQ(1, finishWholeFileWrite(&w)) << c.name;
        EXPECT_EQ("new\r\n", readBytes(c.file)) << c.name;
        EXPECT_EQ(c.left, temporariesBeside(c.file)) << c.name;
        EXPECT_EQ(c.leftBytes, readBytes("~0.tmp")) << c.name;
        clear();
    }
}

// Writes open at once in one folder, the same file twice among them, and a
// copy made meanwhile: each ends whole, the last finished last.
TEST_F(WholeFile, WritesOpenAtOnceInOneFolder)
{
    writeBytes("a.txt", OLD_BYTES);
    writeBytes("source.mtcr", "race\r\n");
    const char* const files[] = {"a.txt", "b.txt", "a.txt", "Private/c.txt"};
    WholeFileWrite w[4];
    for (int k = 0; k < 4; ++k) {
        FILE* file = beginWholeFileWrite(&w[k], files[k], "w");
        ASSERT_NE(nullptr, file) << k;
        std::fprintf(file, "write %d\n", k);
    }
    EXPECT_EQ(1, copyFileWhole("source.mtcr", "d.mtcr"));
    for (int k : {1, 2, 3, 0}) EXPECT_EQ(1, finishWholeFileWrite(&w[k])) << k;
    EXPECT_EQ("write 0\r\n", readBytes("a.txt"));
    EXPECT_EQ("write 1\r\n", readBytes("b.txt"));
    EXPECT_EQ("write 3\r\n", readBytes("Private/c.txt"));
    EXPECT_EQ("race\r\n", readBytes("d.mtcr"));
    EXPECT_EQ("", temporariesBeside("a.txt"));
    EXPECT_EQ("", temporariesBeside("Private/c.txt"));
}

// ---- every writer of the program ----

RiderRecord riders[GRID_SLOTS];
BoardRow rows[GRID_SLOTS];

void makeEmptyGrid()
{
    clearRiderRecords(riders);
    for (RiderRecord& r : riders) std::strcpy(r.name, "(NA)");
    resetRiderRecords(riders);
    std::memset(rows, 0, sizeof rows);
}

// A small picture as the closing report hands it over.
int32_t writePictureTo(const char* path)
{
    HDC screen = GetDC(NULL);
    HBITMAP page = CreateCompatibleBitmap(screen, 40, 30);
    const int32_t written = writeReportBitmap(screen, page, path);
    DeleteObject(page);
    ReleaseDC(NULL, screen);
    return written;
}

struct FileWriter {
    const char* path;                // the file it replaces
    std::function<int32_t()> write;  // 1 when written
    int32_t boxesOnFailure;          // boxes it shows itself when it fails
    std::function<void()> prepare = [] {};
};

const std::string NEW_SOURCE = "another race\r\n";

std::vector<FileWriter> everyWriter()
{
    static DisplaySettings display;
    static COLORREF colors[DISPLAY_CUSTOM_COLOR_COUNT];
    static SoundOptions sounds;
    static CustomSoundTable customSounds;
    static CategoryRecord categories[CATEGORY_CAPACITY];
    static ClubRecord clubs[CLUB_CAPACITY];
    static PilotRecord pilots[PILOT_CAPACITY];
    static ServerSettings server;
    static InterfaceSettings interfaceSettings = {"COM3", 1, "KestruneKX2"};
    static RaceClockText clock = {"0:20:00", "0:01:00", "0:19:00"};
    std::strcpy(categories[0].name, "MX1");
    std::strcpy(pilots[0].name, "Dupont Jean");
    std::strcpy(clubs[0].shortName, "MC Rouen");
    setDefaultServerSettings(&server);
    std::strcpy(server.host, "results.example");
    return {
        {DISPLAY_SETTINGS_FILE,
         [] { return (int32_t)writeDisplaySettings(DISPLAY_SETTINGS_FILE, display, colors); }, 0},
        {"board.scrn2",
         [] { return (int32_t)writeDisplaySettings("board.scrn2", display, colors); }, 0},
        {WEB_SETTINGS_FILE,
         [] { return (int32_t)writeWebSettings(NULL, "Rouen_12_05_2024", "France", "", 0, 0); },
         1},
        {SOUND_OPTIONS_FILE, [] { return (int32_t)writeSoundOptions(sounds); }, 0},
        {CUSTOM_SOUNDS_FILE,
         [] { return (int32_t)writeCustomSounds(CUSTOM_SOUNDS_FILE, customSounds); }, 0},
        {CATEGORY_DATABASE_FILE,
         [] { return (int32_t)exportCategoryDatabase(CATEGORY_DATABASE_FILE, categories, 1); }, 0},
        {CLUB_DATABASE_FILE,
         [] { return (int32_t)exportClubDatabase(CLUB_DATABASE_FILE, clubs, 1); }, 0},
        {PILOT_DATABASE_FILE,
         [] { return (int32_t)exportPilotDatabase(PILOT_DATABASE_FILE, pilots, 1); }, 0},
        {"riders.bdp1", [] { return (int32_t)exportPilotDatabase("riders.bdp1", pilots, 1); }, 0},
        {SERVER_SETTINGS_FILE, [] { return (int32_t)writeServerSettings(server); }, 0},
        {SERVER_PASSWORD_FILE, [] { return (int32_t)storeServerPassword("secret"); }, 0},
        {DETAILED_RESULTS_FILE,
         [] { return (int32_t)writeDetailedResults(riders, RANKING_LAPS_AND_TIME); }, 0},
        {INTERFACE_SETTINGS_FILE,
         [] { return (int32_t)writeInterfaceSettings(&interfaceSettings); }, 0},
        {"heat.txt", [] { return writeHeatText("heat.txt", rows, 3); }, 0},
        {LIVE_RESULTS_FILE,
         [] { return (int32_t)writeLiveResultsFile(LIVE_RESULTS_FILE, rows, clock, "2", "", 3); },
         0},
        {REPORT_BMP_PATH, [] { return writePictureTo(REPORT_BMP_PATH); }, 0},
        {REPORT_JPEG_PATH, [] { return convertReportImageToJpeg("page.bmp", REPORT_JPEG_PATH); }, 0,
         [] { ASSERT_EQ(1, writePictureTo("page.bmp")); }},
        {RACE_FILE_PATH, [] { return writeResultsSection(NULL, riders, "Grand Prix"); }, 0},
        {RACE_FILE_PATH, [] { return writeDetailsSection(NULL, "Open", "Rouen", "", "", ""); }, 0},
        {RACE_FILE_PATH,
         [] { return writeDurationsSection(NULL, RACE_MODE_BY_LAPS, 0, 20, 8, 10); }, 0},
        {RACE_FILE_PATH,
         [] {
             return writeOptionsSection(NULL, RANKING_BEST_LAP, 3, START_STAGGERED,
                                        END_TIME_ON_SIGNAL, END_LAPS_ALL_LAPS);
         },
         0},
        {RACE_FILE_PATH, [] { return writePointsSection(NULL, 25, 3, 2, 2, 1, 1, 0); }, 0},
        {RACE_FILE_PATH,
         [] {
             int32_t results[5];
             writeDefaultRaceFile(NULL, riders, results);
             for (int32_t ok : results)
                 if (ok != 1) return 0;
             return 1;
         },
         0},
        // Save, Save as and Load race, and the previous run's copy.
        {"ZiRevezRace.mtcr", [] { return copyFileWhole("source.mtcr", "ZiRevezRace.mtcr"); }, 0,
         [] { writeBytes("source.mtcr", NEW_SOURCE); }},
    };
}

// Each writer on its file as the spoiler leaves it: 1 and a new content
// when spoil does nothing, else 0 with the file byte for byte as it was and
// the writer's own box alone.
void checkEveryWriter(bool fails, const std::function<void(const char*)>& spoil,
                      const std::function<void(const char*)>& mend)
{
    makeEmptyGrid();
    for (const FileWriter& w : everyWriter()) {
        writeBytes(w.path, OLD_BYTES);
        w.prepare();
        messages.clear();
        spoil(w.path);
        const int32_t written = w.write();
        mend(w.path);
        EXPECT_EQ("", temporariesBeside(w.path)) << w.path;
        if (!fails) {
            EXPECT_EQ(1, written) << w.path;
            EXPECT_NE(OLD_BYTES, readBytes(w.path)) << w.path;
            EXPECT_TRUE(messages.empty()) << w.path;
            continue;
        }
        EXPECT_EQ(0, written) << w.path;
        EXPECT_EQ(OLD_BYTES, readBytes(w.path)) << w.path;
        EXPECT_EQ((size_t)w.boxesOnFailure, messages.size()) << w.path;
    }
}

TEST_F(WholeFile, EveryWriterReplacesItsFile)
{
    checkEveryWriter(false, [](const char*) {}, [](const char*) {});
}

TEST_F(WholeFile, EveryWriterLeavesAReadOnlyFileAsItWas)
{
    checkEveryWriter(true, [](const char* path) { setReadOnly(path, true); },
                     [](const char* path) {
                         EXPECT_NE(0u, GetFileAttributesA(path) & FILE_ATTRIBUTE_READONLY) << path;
                         setReadOnly(path, false);
                     });
}

// ---- what a power cut left ----

// The folder of path, with its separator ("" for the current folder).
std::string folderOf(const std::string& path)
{
    const size_t cut = path.find_last_of("\\/");
    return cut == std::string::npos ? "" : path.substr(0, cut + 1);
}

// The names of temporariesBeside in order, one blank between them.
std::string sortedNames(const std::string& names)
{
    std::vector<std::string> list;
    size_t at = 0;
    for (size_t blank; (blank = names.find(' ', at)) != std::string::npos; at = blank + 1)
        list.push_back(names.substr(at, blank - at));
    std::sort(list.begin(), list.end());
    std::string sorted;
    for (const std::string& name : list) sorted += (sorted.empty() ? "" : " ") + name;
    return sorted;
}

// Files beside each file the program writes, as a power cut during earlier
// writes left them (the program's temporaries) or the official put them
// there (names like them that the program never gives): the next write there
// removes the first and keeps the others byte for byte, and a read-only one
// or a folder of the program's names too.
TEST_F(WholeFile, NextWriteInAFolderRemovesWhatAPowerCutLeft)
{
    const char* const left[] = {"~0.tmp", "~1.tmp", "~5.tmp", "~9.tmp"};
    const char* const kept[] = {"~10.tmp", "~a.tmp", "x~1.tmp", "~1.tmp.bak", "~1.tm", "~1tmp",
                                "~1tm", "~1", "~", "1.tmp"};
    makeEmptyGrid();
    for (const FileWriter& w : everyWriter()) {
        const std::string folder = folderOf(w.path);
        writeBytes(w.path, OLD_BYTES);
        w.prepare();
        for (const char* name : left) writeBytes((folder + name).c_str(), "cut by a power cut");
        for (const char* name : kept) writeBytes((folder + name).c_str(), name);
        writeBytes((folder + "~2.tmp").c_str(), "read-only");
        setReadOnly((folder + "~2.tmp").c_str(), true);
        ASSERT_TRUE(CreateDirectoryA((folder + "~3.tmp").c_str(), nullptr));

        EXPECT_EQ(1, w.write()) << w.path;
        EXPECT_NE(OLD_BYTES, readBytes(w.path)) << w.path;
        for (const char* name : left) EXPECT_FALSE(exists(folder + name)) << w.path << " " << name;
        for (const char* name : kept) EXPECT_EQ(name, readBytes((folder + name).c_str())) << w.path;
        EXPECT_EQ("read-only", readBytes((folder + "~2.tmp").c_str())) << w.path;
        EXPECT_TRUE(exists(folder + "~3.tmp")) << w.path;

        setReadOnly((folder + "~2.tmp").c_str(), false);
        DeleteFileA((folder + "~2.tmp").c_str());
        RemoveDirectoryA((folder + "~3.tmp").c_str());
        for (const char* name : kept) DeleteFileA((folder + name).c_str());
    }

    // A file of a short name takes shorter temporaries: those of its own
    // name's length go with "~0.tmp" to "~9.tmp", those of another length stay.
    for (const char* name : {"~0tm", "~7tm", "~4.tmp"}) writeBytes(name, "cut");
    for (const char* name : {"~0tmp", "~0t", "~0"}) writeBytes(name, name);
    writeBytes("source.mtcr", "race\r\n");
    EXPECT_EQ(1, copyFileWhole("source.mtcr", "a.bd"));
    EXPECT_EQ("~0 ~0t ~0tmp", sortedNames(temporariesBeside("a.bd")));
}

// Writes under way in the folder are not what a power cut left: a write's
// temporary stays its own until it is finished, also while nothing holds it
// open (between its close and its taking the file's place; the results' Save
// as closes and opens it again between two steps), for the next write's
// cleanup and for the temporary that write takes.
TEST_F(WholeFile, NextWriteLeavesTheWritesUnderWay)
{
    writeBytes("race.mtcr", OLD_BYTES);
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, "race.mtcr", "wb");
    ASSERT_NE(nullptr, file);
    std::fputs("under way\r\n", file);
    std::fclose(file);

    writeBytes("source.mtcr", "race\r\n");
    EXPECT_EQ(1, copyFileWhole("source.mtcr", "other.mtcr"));
    EXPECT_EQ("race\r\n", readBytes("other.mtcr"));
    WholeFileWrite second;
    ASSERT_NE(nullptr, beginWholeFileWrite(&second, "third.mtcr", "w"));
    abandonWholeFileWrite(&second);

    w.file = std::fopen(w.temporary, "ab");
    ASSERT_NE(nullptr, w.file);
    std::fputs("whole\r\n", w.file);
    EXPECT_EQ(1, finishWholeFileWrite(&w));
    EXPECT_EQ("under way\r\nwhole\r\n", readBytes("race.mtcr"));
    EXPECT_EQ("", temporariesBeside("race.mtcr"));
}

// ---- a full disk (the preloaded shim) ----

// The shim fails every write into BRENVIK_FULL_DISK_DIR (which holds the
// test folders) while the file BRENVIK_FULL_DISK_FLAG exists.
class WholeFileFullDisk : public WholeFile {
protected:
    void SetUp() override
    {
        WholeFile::SetUp();
        const char* flagPath = std::getenv("BRENVIK_FULL_DISK_FLAG");
        if (!flagPath || !std::getenv("BRENVIK_FULL_DISK_DIR"))
            GTEST_SKIP() << "needs the full-disk shim (tests/e2e/disk_full_test.sh)";
        flag = std::string("Z:") + flagPath;
    }
    void TearDown() override
    {
        freeDisk();
        WholeFile::TearDown();
    }

    void fillDisk()
    {
        HANDLE h = CreateFileA(flag.c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
        ASSERT_NE(INVALID_HANDLE_VALUE, h) << flag;
        CloseHandle(h);
        // The shim is there: a plain write fails.
        FILE* probe = std::fopen("probe.bin", "wb");
        ASSERT_NE(nullptr, probe);
        std::fputc('x', probe);
        EXPECT_NE(0, std::fflush(probe)) << "the disk is not full: is the shim preloaded?";
        std::fclose(probe);
        DeleteFileA("probe.bin");
    }
    void freeDisk()
    {
        if (!flag.empty()) DeleteFileA(flag.c_str());
    }

    std::string flag;
};

// When the disk fills: before anything is written, after a part went to the
// disk, or with the last bytes still in the stream's buffer, so that only the
// close finds it (Wine's fclose alone would not tell it). Written with fputs,
// which keeps small writes in the buffer.
struct FillMoment {
    const char* name;
    size_t before;    // bytes written before the disk fills
    bool flushed;     // those bytes sent to the disk first
    size_t after;     // bytes written after
};

TEST_F(WholeFileFullDisk, WriteFailingPartWayLeavesTheOldFile)
{
    const FillMoment moments[] = {
        {"before the first write", 0, false, 5000},
        {"part way", 300000, true, 300000},
        {"at the close", 100, false, 0},
    };
    const std::string line = std::string(99, 'x') + "\n";
    for (const FillMoment& m : moments) {
        writeBytes("a.txt", OLD_BYTES);
        WholeFileWrite w;
        FILE* file = beginWholeFileWrite(&w, "a.txt", "w");
        ASSERT_NE(nullptr, file) << m.name;
        for (size_t n = 0; n < m.before; n += 100) std::fputs(line.c_str(), file);
        if (m.flushed) {
            EXPECT_EQ(0, std::fflush(file)) << m.name;
        }
        fillDisk();
        for (size_t n = 0; n < m.after; n += 100) std::fputs(line.c_str(), file);
        EXPECT_EQ(0, finishWholeFileWrite(&w)) << m.name;
        freeDisk();
        EXPECT_EQ(OLD_BYTES, readBytes("a.txt")) << m.name;
        EXPECT_EQ("", temporariesBeside("a.txt")) << m.name;
    }
}

TEST_F(WholeFileFullDisk, EveryWriterLeavesItsFileAsItWas)
{
    checkEveryWriter(true, [this](const char*) { fillDisk(); },
                     [this](const char*) { freeDisk(); });
}

}  // namespace
