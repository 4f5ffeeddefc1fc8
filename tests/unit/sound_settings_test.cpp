/*
 * Tests reading and writing the sound options file and the custom sounds file in a temporary
 * folder. GuardedField and GuardedTable wrap the buffers the readers fill in guard bytes, so any
 * store past a field's width or past the table shows up. GuardedOptions passes its eight fields to
 * readSoundOptions in the order of the file's lines. Round trips come first, then damaged, missing
 * and unwritable files, and last the files shipped in the data folder.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/sound_settings.h"
#include "test_support.h"

namespace {

class SoundSettingsTest : public TempFolderTest {
protected:
    SoundSettingsTest() { withSubfolder("Private"); }
};

// A field with guard bytes on both sides, so a reader that stores past the
// field's width is caught.
const char GUARD = (char)0xA7;
struct GuardedField {
    // Sixteen guard bytes, then up to 64 bytes for the field, then sixteen more. width marks how
    // much of the middle the reader may use.
    char storage[16 + 64 + 16];
    int width;
    char* field() { return storage + 16; }
    void fill(int w, const char* text)
    {
        width = w;
        // Guard bytes fill everything, including the part of the middle beyond width, before the
        // starting text is copied in. That text must be shorter than width.
        std::memset(storage, GUARD, sizeof storage);
        std::strcpy(field(), text);
    }
    // Checks the first 16 bytes and every byte from field()[width] onward, so even a terminator
    // stored one byte too far fails.
    bool guardsIntact() const
    {
        for (int i = 0; i < 16; ++i)
            if (storage[i] != GUARD) return false;
        for (int i = 16 + width; i < (int)sizeof storage; ++i)
            if (storage[i] != GUARD) return false;
        return true;
    }
};

// Widths in the order the options file lists its fields, which is also the order GuardedOptions
// and makeOptions use.
const int fieldWidths[8] = {SOUND_LANGUAGE_WIDTH,   SOUND_COUNTDOWN_WIDTH,  SOUND_START_WIDTH,
                            SOUND_PASSING_WIDTH,    SOUND_BEST_LAP_WIDTH,   SOUND_RACE_CLOCK_WIDTH,
                            SOUND_END_OF_RACE_WIDTH, SOUND_BIKE_FINISH_WIDTH};

struct GuardedOptions {
    GuardedField f[8];
    void fill(const char* text)
    {
        for (int i = 0; i < 8; ++i) f[i].fill(fieldWidths[i], text);
    }
    int read()
    {
        return readSoundOptions(f[0].field(), f[1].field(), f[2].field(), f[3].field(),
                                f[4].field(), f[5].field(), f[6].field(), f[7].field());
    }
};

SoundOptions makeOptions(const char* const keywords[8])
{
    SoundOptions o;
    // Zeroes the struct, then copies the eight keywords into their fields in file order.
    std::memset(&o, 0, sizeof o);
    char* fields[8] = {o.language,       o.countdownVoice, o.startSignal,     o.passingBeep,
                       o.bestLapVoice,   o.raceClockVoice, o.endOfRaceSignal, o.bikeFinishVoice};
    for (int i = 0; i < 8; ++i) std::strcpy(fields[i], keywords[i]);
    return o;
}

// ---- sound options ----

struct OptionsCase {
    const char* keywords[8];
    // When onDisk is null, only the read-back is checked, not the bytes on disk.
    const char* onDisk;  // expected bytes, or null
};

const OptionsCase optionsCases[] = {
    {{"SONLANGUEFrancais", "SONDECOMPTEoui", "SONDEPARToui", "SONPASSAGEoui", "SONMEILLEURTOURoui",
      "SONHORLOGEoui", "SONFINCOURSEoui", "SONFINVOITUREoui"},
     "SONLANGUEFrancais\r\nSONDECOMPTEoui\r\nSONDEPARToui\r\nSONPASSAGEoui\r\n"
     "SONMEILLEURTOURoui\r\nSONHORLOGEoui\r\nSONFINCOURSEoui\r\nSONFINVOITUREoui\r\n"},
    {{"SONLANGUEAnglais", "SONDECOMPTEnon", "SONDEPARTnon", "SONPASSAGEnon", "SONMEILLEURTOURnon",
      "SONHORLOGEnon", "SONFINCOURSEnon", "SONFINVOITUREnon"},
     nullptr},
    {{"SONLANGUEPersonn.", "SONDECOMPTEoui", "SONDEPARTnon", "SONPASSAGEoui", "SONMEILLEURTOURnon",
      "SONHORLOGEoui", "SONFINCOURSEnon", "SONFINVOITUREoui"},
     nullptr},
};

TEST_F(SoundSettingsTest, OptionsRoundTrip)
{
    for (const OptionsCase& c : optionsCases) {
        SCOPED_TRACE(c.keywords[0]);
        // Writes the options, then reads them back into empty guarded fields. Every keyword must
        // come back whole, with no guard byte changed. In the first case the file must be the
        // eight keywords, each followed by CR LF.
        ASSERT_EQ(1, writeSoundOptions(makeOptions(c.keywords)));
        if (c.onDisk) {
            EXPECT_EQ(c.onDisk, readBytes(SOUND_OPTIONS_FILE));
        }
        GuardedOptions g;
        g.fill("");
        ASSERT_EQ(1, g.read());
        for (int i = 0; i < 8; ++i) {
            EXPECT_STREQ(c.keywords[i], g.f[i].field()) << "field " << i;
            EXPECT_TRUE(g.f[i].guardsIntact()) << "field " << i;
        }
    }
}

// Each field starts as "old"; lines missing at the end keep it.
struct HostileOptionsCase {
    const char* what;
    const char* file;
    const char* expected[8];
};

// The cases expect two modes. When the file holds at least eight words, the words fill the fields
// in order, blank lines are skipped and later words are ignored. With fewer words, each line gives
// its words to the next fields, a line with none empties one field, and fields never reached keep
// their text. Over-long words are cut to width - 1.
const HostileOptionsCase hostileOptionsCases[] = {
    {"empty line empties its own field only",
     "SONLANGUEAnglais\r\nSONDECOMPTEnon\r\n\r\nSONPASSAGEoui\r\nSONMEILLEURTOURoui\r\n"
     "SONHORLOGEnon\r\nSONFINCOURSEoui\r\nSONFINVOITUREnon\r\n",
     {"SONLANGUEAnglais", "SONDECOMPTEnon", "", "SONPASSAGEoui", "SONMEILLEURTOURoui",
      "SONHORLOGEnon", "SONFINCOURSEoui", "SONFINVOITUREnon"}},
    {"empty first line, as the dialog writes for a language never set",
     "\nSONDECOMPTEoui\nSONDEPARToui\nSONPASSAGEoui\nSONMEILLEURTOURoui\nSONHORLOGEoui\n"
     "SONFINCOURSEoui\nSONFINVOITUREoui\n",
     {"", "SONDECOMPTEoui", "SONDEPARToui", "SONPASSAGEoui", "SONMEILLEURTOURoui", "SONHORLOGEoui",
      "SONFINCOURSEoui", "SONFINVOITUREoui"}},
    {"blank-only line counts as empty", "SONLANGUEFrancais\r\n \t \r\nSONDEPARToui\r\n",
     {"SONLANGUEFrancais", "", "SONDEPARToui", "old", "old", "old", "old", "old"}},
    {"truncated file keeps the fields it does not reach", "SONLANGUEFrancais\r\nSONDECOMPTEoui",
     {"SONLANGUEFrancais", "SONDECOMPTEoui", "old", "old", "old", "old", "old", "old"}},
    {"empty file", "", {"old", "old", "old", "old", "old", "old", "old", "old"}},
    {"over-long words are cut to width - 1 and do not spill into the next field",
     "SONLANGUEFrancaisXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX\r\n"
     "SONDECOMPTEouiYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYYY\r\nSONDEPARToui\r\n"
     "SONPASSAGEoui\r\nSONMEILLEURTOURoui\r\nSONHORLOGEoui\r\nSONFINCOURSEoui\r\n"
     "SONFINVOITUREouiZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZZ",
     {"SONLANGUEFrancaisX", "SONDECOMPTEouiY", "SONDEPARToui", "SONPASSAGEoui",
      "SONMEILLEURTOURoui", "SONHORLOGEoui", "SONFINCOURSEoui", "SONFINVOITUREoui_"}},
    {"surrounding blanks and stray CR",
     "  SONLANGUEAnglais  \r\r\n\tSONDECOMPTEoui \r\nSONDEPARToui\r\r\n",
     {"SONLANGUEAnglais", "SONDECOMPTEoui", "SONDEPARToui", "old", "old", "old", "old", "old"}},
    {"all eight on one line, blanks and TABs between",
     "SONLANGUEAnglais SONDECOMPTEnon\tSONDEPARToui  SONPASSAGEnon SONMEILLEURTOURoui "
     "SONHORLOGEnon\t\tSONFINCOURSEoui SONFINVOITUREnon\r\n",
     {"SONLANGUEAnglais", "SONDECOMPTEnon", "SONDEPARToui", "SONPASSAGEnon", "SONMEILLEURTOURoui",
      "SONHORLOGEnon", "SONFINCOURSEoui", "SONFINVOITUREnon"}},
    {"eight keywords with blank lines between them are read in order",
     "\r\nSONLANGUEAnglais\r\n\r\nSONDECOMPTEnon\r\n \t\r\nSONDEPARToui\r\nSONPASSAGEnon\r\n\r\n"
     "\r\nSONMEILLEURTOURoui\r\nSONHORLOGEnon\r\nSONFINCOURSEoui\r\n\r\nSONFINVOITUREnon\r\n",
     {"SONLANGUEAnglais", "SONDECOMPTEnon", "SONDEPARToui", "SONPASSAGEnon", "SONMEILLEURTOURoui",
      "SONHORLOGEnon", "SONFINCOURSEoui", "SONFINVOITUREnon"}},
    {"eight words shared out over lines, blank lines between, a ninth ignored",
     "SONLANGUEFrancais SONDECOMPTEoui\r\n\r\nSONDEPARToui SONPASSAGEoui SONMEILLEURTOURoui\r\n"
     "SONHORLOGEoui\r\n\r\nSONFINCOURSEoui SONFINVOITUREoui extra\r\n",
     {"SONLANGUEFrancais", "SONDECOMPTEoui", "SONDEPARToui", "SONPASSAGEoui", "SONMEILLEURTOURoui",
      "SONHORLOGEoui", "SONFINCOURSEoui", "SONFINVOITUREoui"}},
    {"fewer than eight words: shared lines, and an empty line stands for its field",
     "SONLANGUEFrancais SONDECOMPTEoui\r\n\r\nSONPASSAGEoui SONMEILLEURTOURoui SONHORLOGEoui\r\n"
     "SONFINCOURSEoui\r\n",
     {"SONLANGUEFrancais", "SONDECOMPTEoui", "", "SONPASSAGEoui", "SONMEILLEURTOURoui",
      "SONHORLOGEoui", "SONFINCOURSEoui", "old"}},
    {"lines past the eighth are ignored",
     "a\nb\nc\nd\ne\nf\ng\nh\ni\nj\n", {"a", "b", "c", "d", "e", "f", "g", "h"}},
};

TEST_F(SoundSettingsTest, OptionsReaderOnHostileFiles)
{
    for (const HostileOptionsCase& c : hostileOptionsCases) {
        SCOPED_TRACE(c.what);
        writeBytes(SOUND_OPTIONS_FILE, c.file);
        GuardedOptions g;
        g.fill("old");
        ASSERT_EQ(1, g.read());
        for (int i = 0; i < 8; ++i) {
            std::string expected = c.expected[i];
            // "_" marks a word cut exactly at the field's width - 1.
            if (!expected.empty() && expected.back() == '_') {
                expected.pop_back();
                expected.append(fieldWidths[i] - 1 - expected.size(), 'Z');
            }
            EXPECT_EQ(expected, g.f[i].field()) << "field " << i;
            // A length below the width leaves room for the terminator inside the field.
            EXPECT_LT((int)std::strlen(g.f[i].field()), fieldWidths[i]) << "field " << i;
            EXPECT_TRUE(g.f[i].guardsIntact()) << "field " << i;
        }
    }
}

TEST_F(SoundSettingsTest, MissingOptionsFileLeavesBuffersUntouched)
{
    GuardedOptions g;
    g.fill("kept");
    // The whole object is copied, so memcmp covers every guard byte, field and width. With no
    // file, the reader must return 0 and change none of them.
    const GuardedOptions before = g;
    EXPECT_EQ(0, g.read());
    EXPECT_EQ(0, std::memcmp(&before, &g, sizeof g));
}

TEST_F(SoundSettingsTest, OptionsWriterFailsWhenTheFileCannotBeCreated)
{
    // A folder in the file's place cannot be opened for writing.
    ASSERT_TRUE(CreateDirectoryA(SOUND_OPTIONS_FILE, nullptr));
    const char* const keywords[8] = {"SONLANGUEFrancais", "", "", "", "", "", "", ""};
    EXPECT_EQ(0, writeSoundOptions(makeOptions(keywords)));
}

// ---- custom sounds ----

struct GuardedTable {
    // 64 guard bytes on each side of the table. fill sets all of it to GUARD, the table included,
    // and then clears the table, so the cleared state is the starting point.
    char before[64];
    CustomSoundTable table;
    char after[64];
    void fill()
    {
        std::memset(this, GUARD, sizeof *this);
        clearCustomSounds(&table);
    }
    bool guardsIntact() const
    {
        for (char c : before)
            if (c != GUARD) return false;
        for (char c : after)
            if (c != GUARD) return false;
        return true;
    }
};

TEST_F(SoundSettingsTest, CustomSoundsRoundTrip)
{
    static CustomSoundTable written;
    clearCustomSounds(&written);
    std::strcpy(written.paths[0], "C:\\Mes sons\\départ.wav");
    std::strcpy(written.paths[3], "sons/bip.wav");
    // width - 1 characters of p, the longest path that still leaves room for a terminator.
    std::memset(written.paths[25], 'p', CUSTOM_SOUND_PATH_WIDTH - 1);  // longest path
    std::strcpy(written.paths[45], "D:\\scan fini.wav");
    ASSERT_EQ(1, writeCustomSounds(CUSTOM_SOUNDS_FILE, written));

    const std::string bytes = readBytes(CUSTOM_SOUNDS_FILE);
    // The first line must be 24 bytes, with é stored as the single byte 0xE9, ending in CR LF.
    EXPECT_EQ(0, bytes.compare(0, 24, "C:\\Mes sons\\d\xE9part.wav\r\n"));
    size_t lineEnds = 0;
    // Counts CR LF pairs, stepping past each one found. There must be exactly one per table entry,
    // empty entries included.
    for (size_t at = bytes.find("\r\n"); at != std::string::npos; at = bytes.find("\r\n", at + 2))
        ++lineEnds;
    EXPECT_EQ((size_t)CUSTOM_SOUND_COUNT, lineEnds);

    static GuardedTable read;
    read.fill();
    ASSERT_EQ(1, readCustomSounds(CUSTOM_SOUNDS_FILE, &read.table));
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i)
        EXPECT_STREQ(written.paths[i], read.table.paths[i]) << "path " << i;
    EXPECT_TRUE(read.guardsIntact());
}

TEST_F(SoundSettingsTest, EmptyCustomSoundsAre46EmptyLines)
{
    static CustomSoundTable table;
    clearCustomSounds(&table);
    ASSERT_EQ(1, writeCustomSounds(CUSTOM_SOUNDS_FILE, table));
    std::string expected;
    // Each empty entry is written as a bare CR LF, so 46 entries make 92 bytes.
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i) expected += "\r\n";
    EXPECT_EQ(expected, readBytes(CUSTOM_SOUNDS_FILE));
}

TEST_F(SoundSettingsTest, CustomSoundsReaderOnHostileFiles)
{
    const std::string longLine(400, 'L');
    struct Case {
        const char* what;
        std::string file;
        int index;             // a path to check
        std::string expected;  // its text
        int untouchedFrom;     // first path that must stay cleared
    };
    // untouchedFrom is the first entry that must still be empty after the read. A last line with
    // no CR LF still fills its entry. A 400-character line is cut to 259 characters and the rest
    // is dropped, so next.wav lands in entry 1, not 2.
    const Case cases[] = {
        {"empty file", "", 0, "", 0},
        {"truncated without a last line end", "a.wav\r\nb c.wav", 1, "b c.wav", 2},
        {"over-long line cut to 259, next line stays in its place", longLine + "\r\nnext.wav\r\n", 0,
         std::string(259, 'L'), 2},
        {"next line after an over-long one", longLine + "\r\nnext.wav\r\n", 1, "next.wav", 2},
        {"stray CR before the line end", "a.wav\r\r\n", 0, "a.wav", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        writeBytes(CUSTOM_SOUNDS_FILE, c.file);
        static GuardedTable g;
        // The same object serves every case, and fill puts back the guards and the cleared table
        // each time.
        g.fill();
        ASSERT_EQ(1, readCustomSounds(CUSTOM_SOUNDS_FILE, &g.table));
        EXPECT_EQ(c.expected, g.table.paths[c.index]);
        for (int i = c.untouchedFrom; i < CUSTOM_SOUND_COUNT; ++i)
            EXPECT_EQ('\0', g.table.paths[i][0]) << "path " << i;
        EXPECT_TRUE(g.guardsIntact());
    }

    // Lines past the 46th never reach the table.
    std::string many;
    // Fifty lines, s0.wav to s49.wav. Entries 0 to 45 take the first 46, the rest are never
    // stored, and the guards show nothing was written past the table.
    for (int i = 0; i < 50; ++i) many += "s" + std::to_string(i) + ".wav\n";
    writeBytes(CUSTOM_SOUNDS_FILE, many);
    static GuardedTable g;
    g.fill();
    ASSERT_EQ(1, readCustomSounds(CUSTOM_SOUNDS_FILE, &g.table));
    EXPECT_STREQ("s0.wav", g.table.paths[0]);
    EXPECT_STREQ("s45.wav", g.table.paths[45]);
    EXPECT_TRUE(g.guardsIntact());
}

TEST_F(SoundSettingsTest, MissingCustomSoundsFileLeavesTableUntouched)
{
    static GuardedTable g, before;
    g.fill();
    // A non-empty entry 7 makes the table differ from a freshly cleared one, so clearing the table
    // before failing to open the file would show up in the memcmp.
    std::strcpy(g.table.paths[7], "kept.wav");
    before = g;
    EXPECT_EQ(0, readCustomSounds(CUSTOM_SOUNDS_FILE, &g.table));
    EXPECT_EQ(0, std::memcmp(&before, &g, sizeof g));
}

// ---- the files the data folder ships with ----

TEST_F(SoundSettingsTest, ShippedFilesReadFrenchVoicesAllOnAndNoCustomSound)
{
    const std::string data = shippedDataFolder();
    if (data.empty()) GTEST_SKIP() << "BRENVIK_SOURCE_DIR not set";
    // The reads run with the data folder as the current folder. The temporary folder is restored
    // before any ASSERT can end the test, so a failure cannot leave later tests in the data
    // folder.
    ASSERT_TRUE(SetCurrentDirectoryA(data.c_str())) << data;

    GuardedOptions g;
    g.fill("");
    const int optionsRead = g.read();
    static GuardedTable sounds;
    sounds.fill();
    // A non-empty entry 0 shows whether the shipped file's empty first line clears it.
    std::strcpy(sounds.table.paths[0], "cleared by an empty line?");
    const int soundsRead = readCustomSounds(CUSTOM_SOUNDS_FILE, &sounds.table);
    const std::string customBytes = readBytes(CUSTOM_SOUNDS_FILE);
    SetCurrentDirectoryA(folder.c_str());

    ASSERT_EQ(1, optionsRead);
    const char* const expected[8] = {SOUND_LANGUAGE_FRENCH, SOUND_COUNTDOWN_ON,   SOUND_START_ON,
                                     SOUND_PASSING_ON,      SOUND_BEST_LAP_ON,    SOUND_RACE_CLOCK_ON,
                                     SOUND_END_OF_RACE_ON,  SOUND_BIKE_FINISH_ON};
    for (int i = 0; i < 8; ++i) EXPECT_STREQ(expected[i], g.f[i].field()) << "field " << i;

    ASSERT_EQ(1, soundsRead);
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i)
        EXPECT_STREQ("", sounds.table.paths[i]) << "path " << i;
    // Twice the entry count in bytes means every shipped line is a bare CR LF.
    EXPECT_EQ((size_t)CUSTOM_SOUND_COUNT * 2, customBytes.size());
}

}  // namespace
