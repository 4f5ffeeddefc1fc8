/*
 * Checks byte for byte the writers, readers and importers of the category, club, rider and country
 * files, working in a temporary folder with a paysDrapeaux subfolder. Every table sits inside a
 * Guarded wrapper whose bands on either side hold a guard byte, so any reader storing past its
 * table is caught by intact(). The tests go from exact line formats through round trips and the
 * dialogs' reading that keeps lines the table cannot hold, then held, missing and hostile files,
 * rider summaries and country lists. The last tests fill real combo boxes and are skipped when no
 * window can be created.
 */
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "files/databases.h"
#include "test_support.h"

namespace {

// File names spelled here as Windows-1252 bytes, independently of the module.
const char CATEGORIES[] = "BaseDonn\xE9" "esCategories.bd";
const char CLUBS[] = "BaseDonn\xE9" "esClubs.bd";
const char PILOTS[] = "BaseDonn\xE9" "esPilotes.bd";
const char COUNTRY_NAMES[] = "BaseDonn\xE9" "esPays.bd";
const char COUNTRY_CODES[] = "paysDrapeaux/codesPays.bd";

class Databases : public TempFolderTest {
protected:
    // The country code list is written into this subfolder, so it must exist before any test
    // writes there.
    Databases() { withSubfolder("paysDrapeaux"); }
};

// A value between two guard zones, so that a reader storing past it is caught.
const unsigned char GUARD = 0xA7;
template <typename T>
struct Guarded {
    unsigned char before[64];
    T value;
    unsigned char after[64];

    void reset()
    {
        // The whole wrapper is filled with GUARD, then only the value is zeroed, leaving an empty
        // table between two guard bands.
        std::memset(this, GUARD, sizeof *this);
        std::memset(&value, 0, sizeof value);
    }
    // Looks at the bands only: true while no byte of either has changed, whatever the table holds.
    bool intact() const
    {
        for (unsigned char b : before)
            if (b != GUARD) return false;
        for (unsigned char b : after)
            if (b != GUARD) return false;
        return true;
    }
};

// Tables are big: one static instance of each for the whole file.
Guarded<CategoryRecord[CATEGORY_CAPACITY]> categories;
Guarded<ClubRecord[CLUB_CAPACITY]> clubs;
Guarded<PilotRecord[PILOT_CAPACITY]> pilots;
Guarded<PilotSummary[PILOT_CAPACITY]> summaries;
Guarded<PilotName[PILOT_CAPACITY]> names;
Guarded<CountryEntry[COUNTRY_COUNT]> countries;

std::string repeat(char c, size_t n) { return std::string(n, c); }

// Every field of a record holds a value of its own, up to its full width.
void fillPilot(PilotRecord& p, const char* name)
{
    // Zeroing first leaves every byte past each string's end at zero, so whole records compare
    // exactly with memcmp.
    std::memset(&p, 0, sizeof p);
    std::strcpy(p.name, name);
    std::strcpy(p.address, "12 rue des Ajoncs");
    std::strcpy(p.address2, "B\xE2timent C");
    std::strcpy(p.postcode, "35000");
    std::strcpy(p.town, "Rennes");
    std::strcpy(p.country, "France");
    std::strcpy(p.phone, "02 99 00 00 00");
    std::strcpy(p.email, "pilote@example.org");
    std::strcpy(p.birthDate, "03/04/2005");
    std::strcpy(p.licenceNumber, "L-774411");
    std::strcpy(p.club, "MC Rennes");
    std::strcpy(p.bikeNumber, "112");
    std::strcpy(p.category, "MX2 Espoirs");
    std::strcpy(p.transponder, "123456");
    std::strcpy(p.photoPath, "C:\\Photos\\pilote.bmp");
}

void fillClub(ClubRecord& c, const char* shortName)
{
    std::memset(&c, 0, sizeof c);
    std::strcpy(c.shortName, shortName);
    std::strcpy(c.fullName, "Moto-Club de la Vall\xE9" "e");
    std::strcpy(c.address, "Chemin du Circuit");
    std::strcpy(c.address2, "BP 7");
    std::strcpy(c.postcode, "72000");
    std::strcpy(c.town, "Le Mans");
    std::strcpy(c.country, "France");
    std::strcpy(c.phone, "02 43 00 00 00");
    std::strcpy(c.email, "club@example.org");
}

// ---- line formats, byte for byte ----

TEST_F(Databases, CategoryLinesEndWithTabAndCrLf)
{
    // reset zeroes the table, so the second record's description is empty.
    categories.reset();
    std::strcpy(categories.value[0].name, "Cadets");
    std::strcpy(categories.value[0].description, "12-14 ans");
    std::strcpy(categories.value[1].name, "Cadets");
    ASSERT_EQ(1, exportCategoryDatabase("saison.bds1", categories.value, 2));
    // Each field is followed by a TAB, the last included, and each line ends in CR LF; an empty
    // description still leaves its TAB.
    EXPECT_EQ("Cadets\t12-14 ans\t\r\nCadets\t\t\r\n", readBytes("saison.bds1"));
}

TEST_F(Databases, ClubAndPilotLinesHoldEveryFieldInOrder)
{
    clubs.reset();
    fillClub(clubs.value[0], "MCV");
    ASSERT_EQ(1, exportClubDatabase(CLUBS, clubs.value, 1));
    EXPECT_EQ("MCV\tMoto-Club de la Vall\xE9" "e\tChemin du Circuit\tBP 7\t72000\tLe Mans\tFrance\t"
              "02 43 00 00 00\tclub@example.org\t\r\n",
              readBytes(CLUBS));

    pilots.reset();
    fillPilot(pilots.value[0], "\xC9ric Lef\xE8vre");
    // A count of 2 writes the all-empty second record too: 15 TABs, one per field, then CR LF.
    ASSERT_EQ(1, exportPilotDatabase(PILOTS, pilots.value, 2));  // the second is all empty
    EXPECT_EQ("\xC9ric Lef\xE8vre\t12 rue des Ajoncs\tB\xE2timent C\t35000\tRennes\tFrance\t"
              "02 99 00 00 00\tpilote@example.org\t03/04/2005\tL-774411\tMC Rennes\t112\t"
              "MX2 Espoirs\t123456\tC:\\Photos\\pilote.bmp\t\r\n" +
                  repeat('\t', 15) + "\r\n",
              readBytes(PILOTS));
}

TEST_F(Databases, ExportWritesOnlyTheCountedRecordsWithinTheTable)
{
    pilots.reset();
    // Every slot gets its own name, so the end of the file shows which record was written last.
    for (int i = 0; i < PILOT_CAPACITY; ++i) std::snprintf(pilots.value[i].name, 40, "P%d", i);

    // A count of zero or below still creates the file, with nothing in it.
    ASSERT_EQ(1, exportPilotDatabase("none.bdp1", pilots.value, 0));
    EXPECT_EQ("", readBytes("none.bdp1"));
    ASSERT_EQ(1, exportPilotDatabase("negative.bdp1", pilots.value, -3));
    EXPECT_EQ("", readBytes("negative.bdp1"));

    // A count past the table writes the table and not one byte beyond it.
    ASSERT_EQ(1, exportPilotDatabase("all.bdp1", pilots.value, PILOT_CAPACITY + 500));
    const std::string all = readBytes("all.bdp1");
    size_t lines = 0;
    // Each record ends in one LF, so counting LF counts the records written.
    for (char c : all) lines += c == '\n';
    EXPECT_EQ((size_t)PILOT_CAPACITY, lines);
    // 21 bytes are "P999" (4), 15 TABs and CR LF (2), so the last record written is the table's
    // last slot.
    EXPECT_EQ("P999" + repeat('\t', 15) + "\r\n", all.substr(all.size() - 21));
}

TEST_F(Databases, ExportedFieldsStopAtTheirWidth)
{
    // A field filled to its last byte, without a terminating zero, is
    // written cut to width - 1, never running into the next field.
    categories.reset();
    std::memset(categories.value[0].name, 'N', CATEGORY_NAME_WIDTH);
    std::strcpy(categories.value[0].description, "d");
    ASSERT_EQ(1, exportCategoryDatabase("cut.bds1", categories.value, 1));
    EXPECT_EQ(repeat('N', 49) + "\td\t\r\n", readBytes("cut.bds1"));
}

TEST_F(Databases, WritersReportAFileThatCannotBeCreated)
{
    categories.reset();
    clubs.reset();
    pilots.reset();
    // No folder named "missing" exists in the temporary folder, so creating the file fails; each
    // writer returns 0 and leaves messages empty.
    EXPECT_EQ(0, exportCategoryDatabase("missing\\saison.bds1", categories.value, 1));
    EXPECT_EQ(0, exportClubDatabase("missing\\saison.bdc1", clubs.value, 1));
    EXPECT_EQ(0, exportPilotDatabase("missing\\saison.bdp1", pilots.value, 1));
    EXPECT_TRUE(messages.empty());
}

// ---- round trips ----

// Writes count records to the database file and to a copy, and reads each
// back (with the reader and with the importer) into back[].
template <typename Record, size_t N>
void expectRoundTrips(const char* database, const char* copy, const Record (&table)[N],
                      Record (&back)[N], int32_t count,
                      int (*exportTable)(const char*, const Record*, int32_t,
                                         const std::string*),
                      int (*readTable)(Record*), int (*importTable)(const char*, Record*))
{
    // The same table goes to the fixed database name, read by the no-argument reader, and to a
    // copy, read by the importer from its path.
    for (const char* path : {database, copy}) {
        SCOPED_TRACE(path);
        // back is a reference to an array, so sizeof back covers all N records; the memcmp below
        // then also checks that the slots past count stay zero.
        std::memset(back, 0, sizeof back);
        // No kept lines are passed, so the file holds only the counted records.
        ASSERT_EQ(1, exportTable(path, table, count, nullptr));
        ASSERT_EQ(1, path == database ? readTable(back) : importTable(path, back));
        EXPECT_EQ(0, std::memcmp(table, back, sizeof back));
    }
}

TEST_F(Databases, EveryDatabaseAndCopyReadsBackAsWritten)
{
    categories.reset();
    std::strcpy(categories.value[0].name, "MX1");
    std::strcpy(categories.value[0].description, "Open 450 cm\xB3");
    // Fields one byte short of their width check that the longest value survives the round trip
    // whole.
    std::memset(categories.value[1].name, 'c', CATEGORY_NAME_WIDTH - 1);
    std::memset(categories.value[1].description, 'd', CATEGORY_DESCRIPTION_WIDTH - 1);
    clubs.reset();
    fillClub(clubs.value[0], "\xFFvelines MC");
    fillClub(clubs.value[1], "Z");
    std::memset(clubs.value[1].email, 'e', EMAIL_WIDTH - 1);
    pilots.reset();
    for (int i = 0; i < 3; ++i) fillPilot(pilots.value[i], i == 0 ? "\xFFves" : "Dupont Jean");
    std::memset(pilots.value[2].photoPath, 'p', PHOTO_PATH_WIDTH - 1);
    // An empty field between filled ones must read back empty rather than taking the next field.
    std::memset(pilots.value[1].transponder, 0, TRANSPONDER_WIDTH);

    static CategoryRecord categoriesBack[CATEGORY_CAPACITY];
    static ClubRecord clubsBack[CLUB_CAPACITY];
    static PilotRecord pilotsBack[PILOT_CAPACITY];
    expectRoundTrips(CATEGORIES, "copie.bds1", categories.value, categoriesBack, 2,
                     exportCategoryDatabase, readCategoryDatabase, importCategoryDatabase);
    expectRoundTrips(CLUBS, "copie.bdc1", clubs.value, clubsBack, 2, exportClubDatabase,
                     readClubDatabase, importClubDatabase);
    expectRoundTrips(PILOTS, "copie.bdp1", pilots.value, pilotsBack, 3, exportPilotDatabase,
                     readPilotDatabase, importPilotDatabase);
}

// ---- the dialogs' reading, which keeps what the table cannot hold ----

// A canonical line of each database: the key, then the other fields.
std::string categoryLine(int i)
{
    return "Cat" + std::to_string(i) + "\tDescription " + std::to_string(i) + "\t\r\n";
}
std::string clubLine(int i)
{
    return "Club" + std::to_string(i) + "\tNom\t\t\t\tVille\tFrance\t\t\t\r\n";
}
std::string pilotLine(int i)
{
    // Fills country, club, bike number, category and transponder, fields 6 and 11 to 14 of the 15,
    // the ones rider summaries read.
    return "Pilote " + std::to_string(i) + "\t\t\t\t\tFrance\t\t\t\t\tMCV\t" +
           std::to_string(i % 1000) + "\tMX1\t" + std::to_string(100000 + i) + "\t\t\r\n";
}

// The dialogs read a database longer than their table, or with a line
// without a key, and write it back with the table: every line the list did
// not show comes back as it stood, whatever the writes did to the table.
template <typename Record, size_t N>
void expectLinesKept(const char* path, std::string (*line)(int), int32_t lines,
                     Guarded<Record[N]>& table,
                     int (*read)(const char*, Record*, std::string*),
                     int (*write)(const char*, const Record*, int32_t, const std::string*))
{
    SCOPED_TRACE(path);
    std::string file;
    for (int32_t i = 0; i < lines; ++i) file += line(i);
    writeBytes(path, file);
    std::string tail;
    // Lines from index N on are the ones the table cannot hold; the reader must keep them
    // verbatim.
    for (int32_t i = (int32_t)N; i < lines; ++i) tail += line(i);

    table.reset();
    // kept starts non-empty, so a reader that appended to it instead of replacing it fails the
    // comparison below.
    std::string kept = "left over";
    ASSERT_EQ(1, read(path, table.value, &kept));
    EXPECT_TRUE(table.intact());
    EXPECT_TRUE(kept == tail);
    // e.g. PILOT_CAPACITY + 5 lines leave 5 kept lines holding text.
    EXPECT_EQ(lines - (int32_t)N, countLinesHoldingText(kept));
    // Writing the N records followed by the kept lines must give back the original file byte for
    // byte.
    ASSERT_EQ(1, write(path, table.value, (int32_t)N, &kept));
    EXPECT_TRUE(readBytes(path) == file);
}

TEST_F(Databases, TheDialogsReadingKeepsTheLinesBeyondTheTable)
{
    expectLinesKept(CATEGORIES, categoryLine, CATEGORY_CAPACITY + 2, categories,
                    importCategoryDatabaseKeeping, exportCategoryDatabase);
    expectLinesKept(CLUBS, clubLine, CLUB_CAPACITY + 3, clubs, importClubDatabaseKeeping,
                    exportClubDatabase);
    expectLinesKept(PILOTS, pilotLine, PILOT_CAPACITY + 5, pilots, importPilotDatabaseKeeping,
                    exportPilotDatabase);
    // Exactly full: nothing beyond.
    expectLinesKept(PILOTS, pilotLine, PILOT_CAPACITY, pilots, importPilotDatabaseKeeping,
                    exportPilotDatabase);
}

TEST_F(Databases, TheDialogsReadingKeepsWhatFollowsALineWithoutAName)
{
    struct Case {
        const char* what;
        std::string file;
        int32_t listed;
        std::string kept;
        int32_t linesHoldingText;
    };
    const std::string a = pilotLine(1), b = pilotLine(2), c = pilotLine(3);
    const std::string nameless = "\tRue\t" + repeat('\t', 13) + "\r\n";
    // In the LF case "A" is listed; the nameless line "\tx" stops the list, and it and every line
    // after it are kept with their LF ends. A lone TAB on a line does not count as text, so the
    // blank-lines case counts 0.
    const Case cases[] = {
        {"a line without a name", a + nameless + b + c, 1, nameless + b + c, 3},
        {"blank lines at the end", a + b + "\r\n\t\r\n", 2, "\r\n\t\r\n", 0},
        {"lines ending in LF alone", "A\t\n\tx\nB\t\n", 1, "\tx\nB\t\n", 2},
        {"a last line without its end", a + "\r\n" + "C\t", 1, "\r\nC\t", 1},
        {"an empty file", "", 0, "", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        writeBytes(PILOTS, k.file);
        pilots.reset();
        std::string kept;
        ASSERT_EQ(1, importPilotDatabaseKeeping(PILOTS, pilots.value, &kept));
        EXPECT_TRUE(kept == k.kept) << kept;
        EXPECT_EQ(k.linesHoldingText, countLinesHoldingText(kept));
        // The records after the list's end are not in the table, so that no
        // sort brings them among those the list shows.
        for (int32_t i = 0; i < PILOT_CAPACITY; ++i)
            EXPECT_EQ(i < k.listed, pilots.value[i].name[0] != 0) << i;
        ASSERT_EQ(1, exportPilotDatabase("back.bdp1", pilots.value, k.listed, &kept));
        std::string written;
        for (int32_t i = 0; i < k.listed; ++i) written += pilotLine(i + 1);
        // The LF case lists only "A", written back as 15 fields and CR LF; only the kept lines
        // keep their LF.
        if (k.file[0] == 'A') written = "A\t" + repeat('\t', 14) + "\r\n";
        EXPECT_TRUE(readBytes("back.bdp1") == written + k.kept) << readBytes("back.bdp1");
    }
}

// A file whose lines end in CR alone (saved so by another program) is read
// line by line as the text mode reads CR LF: every line a record, none of
// them lost when the dialog writes the table back.
TEST_F(Databases, TheDialogsReadingTakesLinesEndedByACarriageReturnAlone)
{
    struct Case {
        const char* what;
        std::string file;
        int32_t listed;
        std::string kept;
        int32_t linesHoldingText;
    };
    std::string crOnly, beyond, beyondTail;
    // Three records whose lines end in CR alone.
    for (int32_t i = 1; i <= 3; ++i) crOnly += "C" + std::to_string(i) + "\td\t\r";
    for (int32_t i = 0; i < CATEGORY_CAPACITY + 2; ++i) {
        const std::string line = "Cat" + std::to_string(i) + "\td\t\r";
        beyond += line;
        if (i >= CATEGORY_CAPACITY) beyondTail += line;
    }
    // A CR just before CR LF makes one line end and not an empty line, so the list does not stop
    // there; CR-only and CR LF lines may be mixed in one file.
    const Case cases[] = {
        {"CR alone", crOnly, 3, "", 0},
        {"CR alone, without the last one", crOnly.substr(0, crOnly.size() - 1), 3, "", 0},
        {"CR alone beyond the table", beyond, CATEGORY_CAPACITY, beyondTail, 2},
        {"a CR before CR LF", "C1\td\t\r\r\nC2\td\t\r\r\n", 2, "", 0},
        {"CR alone after a line without a name", "C1\td\t\r\tx\t\rC3\t\r", 1, "\tx\t\rC3\t\r", 2},
        {"CR alone, then CR LF", "C1\td\t\rC2\td\t\r\nC3\td\t\r\n", 3, "", 0},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        writeBytes(CATEGORIES, k.file);
        categories.reset();
        std::string kept;
        ASSERT_EQ(1, importCategoryDatabaseKeeping(CATEGORIES, categories.value, &kept));
        EXPECT_TRUE(kept == k.kept) << kept;
        EXPECT_EQ(k.linesHoldingText, countLinesHoldingText(kept));
        int32_t listed = 0;
        while (listed < CATEGORY_CAPACITY && categories.value[listed].name[0]) ++listed;
        EXPECT_EQ(k.listed, listed);
        for (int32_t i = 0; i < listed; ++i) EXPECT_STREQ("d", categories.value[i].description);
        ASSERT_EQ(1, exportCategoryDatabase(CATEGORIES, categories.value, listed, &kept));
        std::string written;
        for (int32_t i = 0; i < listed; ++i)
            written += std::string(categories.value[i].name) + "\td\t\r\n";
        EXPECT_TRUE(readBytes(CATEGORIES) == written + k.kept) << readBytes(CATEGORIES);
    }
    // The race takes every rider of such a file, transponders included.
    writeBytes(PILOTS, "A\t" + repeat('\t', 12) + "123456\t\t\rB\t" + repeat('\t', 12) +
                           "654321\t\t\r");
    summaries.reset();
    // readPilotSummaries reads the fixed rider database itself, with no path given.
    ASSERT_EQ(1, readPilotSummaries(summaries.value));
    EXPECT_STREQ("123456", summaries.value[0].transponder);
    EXPECT_STREQ("B", summaries.value[1].name);
    EXPECT_STREQ("654321", summaries.value[1].transponder);
    EXPECT_TRUE(summaries.intact());
}

// A database another program holds is not read: the table and the lines kept
// stay as they were; nor are the rider summaries replaced by an empty table.
TEST_F(Databases, AHeldDatabaseLeavesWhatWasReadBefore)
{
    writeBytes(PILOTS, pilotLine(1) + pilotLine(2));
    // Share mode 0 refuses any other opening, and FILE_SHARE_WRITE refuses any other reader, so in
    // both cases the reader cannot open the file.
    for (DWORD share : {(DWORD)0, (DWORD)FILE_SHARE_WRITE}) {
        SCOPED_TRACE(share);
        HeldFile holder(PILOTS, share);
        ASSERT_TRUE(holder.held());
        pilots.reset();
        std::strcpy(pilots.value[0].name, "Kept");
        std::string kept = "kept lines";
        // The import returns 0 and leaves both the table and the kept lines as they stood.
        EXPECT_EQ(0, importPilotDatabaseKeeping(PILOTS, pilots.value, &kept));
        EXPECT_STREQ("Kept", pilots.value[0].name);
        EXPECT_EQ("kept lines", kept);

        summaries.reset();
        std::strcpy(summaries.value[0].name, "Kept");
        std::strcpy(summaries.value[0].transponder, "001234");
        // A failed fresh read also returns 0 and keeps the earlier summaries rather than clearing
        // them.
        EXPECT_EQ(0, readPilotSummariesAfresh(summaries.value));
        EXPECT_STREQ("Kept", summaries.value[0].name);
        EXPECT_STREQ("001234", summaries.value[0].transponder);
        EXPECT_TRUE(summaries.intact());
    }
    // Once the file is released, the fresh read replaces the summaries with the file's two riders.
    ASSERT_EQ(1, readPilotSummariesAfresh(summaries.value));
    EXPECT_STREQ("Pilote 1", summaries.value[0].name);
    EXPECT_STREQ("100001", summaries.value[0].transponder);
    EXPECT_STREQ("", summaries.value[2].name);
    EXPECT_TRUE(summaries.intact());
}

TEST_F(Databases, AnEmptyExportImportsAsAnEmptyTable)
{
    pilots.reset();
    ASSERT_EQ(1, exportPilotDatabase("vide.bdp1", pilots.value, 0));
    // Slot 0 is dirtied and cleared again, so the zero comparison below also depends on
    // clearPilotTable.
    fillPilot(pilots.value[0], "ignored");
    clearPilotTable(pilots.value);
    ASSERT_EQ(1, importPilotDatabase("vide.bdp1", pilots.value));
    static const PilotRecord zero[PILOT_CAPACITY] = {};
    EXPECT_EQ(0, std::memcmp(zero, pilots.value, sizeof zero));
    EXPECT_TRUE(pilots.intact());
}

TEST_F(Databases, ClearRoutinesZeroEveryFieldOfEverySlot)
{
    // The guard bands are filled too, so after[0] still holding 0x55 shows the clear stopped at
    // the table's end.
    std::memset(&clubs, 0x55, sizeof clubs);
    std::memset(&pilots, 0x55, sizeof pilots);
    clearClubTable(clubs.value);
    clearPilotTable(pilots.value);
    static const ClubRecord noClubs[CLUB_CAPACITY] = {};
    static const PilotRecord noPilots[PILOT_CAPACITY] = {};
    EXPECT_EQ(0, std::memcmp(noClubs, clubs.value, sizeof noClubs));
    EXPECT_EQ(0, std::memcmp(noPilots, pilots.value, sizeof noPilots));
    EXPECT_EQ(0x55, clubs.after[0]);  // nothing cleared past the table
    EXPECT_EQ(0x55, pilots.after[0]);
}

// ---- missing files ----

TEST_F(Databases, AMissingFileLeavesTheTableUntouched)
{
    categories.reset();
    clubs.reset();
    pilots.reset();
    summaries.reset();
    names.reset();
    countries.reset();
    // Filled with 'x' after reset; a reader that finds no file must not change a single byte.
    std::memset(&categories.value, 'x', sizeof categories.value);
    std::memset(&clubs.value, 'x', sizeof clubs.value);
    std::memset(&pilots.value, 'x', sizeof pilots.value);
    std::memset(&summaries.value, 'x', sizeof summaries.value);
    std::memset(&names.value, 'x', sizeof names.value);
    std::memset(&countries.value, 'x', sizeof countries.value);
    // The no-argument readers look for their fixed names in the temporary folder, where none of
    // those files exists.
    EXPECT_EQ(0, readCategoryDatabase(categories.value));
    EXPECT_EQ(0, importCategoryDatabase("absent.bds1", categories.value));
    EXPECT_EQ(0, readClubDatabase(clubs.value));
    EXPECT_EQ(0, importClubDatabase("absent.bdc1", clubs.value));
    EXPECT_EQ(0, readPilotDatabase(pilots.value));
    EXPECT_EQ(0, importPilotDatabase("absent.bdp1", pilots.value));
    EXPECT_EQ(0, readPilotSummaries(summaries.value));
    EXPECT_EQ(0, readPilotNames(names.value));
    EXPECT_EQ(0, readCountryNames(countries.value));
    EXPECT_EQ(0, readCountryCodes(countries.value));
    const auto allX = [](const void* p, size_t n) {
        for (size_t i = 0; i < n; ++i)
            if (((const char*)p)[i] != 'x') return false;
        return true;
    };
    EXPECT_TRUE(allX(categories.value, sizeof categories.value));
    EXPECT_TRUE(allX(clubs.value, sizeof clubs.value));
    EXPECT_TRUE(allX(pilots.value, sizeof pilots.value));
    EXPECT_TRUE(allX(summaries.value, sizeof summaries.value));
    EXPECT_TRUE(allX(names.value, sizeof names.value));
    EXPECT_TRUE(allX(countries.value, sizeof countries.value));
    EXPECT_TRUE(messages.empty());
}

TEST_F(Databases, ACopyThatCannotBeWrittenCanStillBeImported)
{
    // Read-only, and held open by another program that lets others only read
    // it (a spreadsheet showing it, say): reading must not ask for writing.
    writeBytes("lecture.bdp1", "Seul\t" + repeat('\t', 14) + "\r\n");
    ASSERT_TRUE(SetFileAttributesA("lecture.bdp1", FILE_ATTRIBUTE_READONLY));
    // Opened for reading and sharing reading only: a later opening that asks for write access
    // fails, while one asking only to read succeeds.
    HANDLE held = CreateFileA("lecture.bdp1", GENERIC_READ, FILE_SHARE_READ, NULL, OPEN_EXISTING,
                              FILE_ATTRIBUTE_NORMAL, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, held);
    clearPilotTable(pilots.value);
    const int read = importPilotDatabase("lecture.bdp1", pilots.value);
    // The handle and attribute are released before the asserts, since a failing ASSERT returns at
    // once and the file would stay locked and read-only.
    CloseHandle(held);
    SetFileAttributesA("lecture.bdp1", FILE_ATTRIBUTE_NORMAL);
    ASSERT_EQ(1, read);
    EXPECT_STREQ("Seul", pilots.value[0].name);
}

// ---- imports of any file the operator picks ----

TEST_F(Databases, AHostileRiderCopyIsReadWithinEveryBound)
{
    std::string file;
    // ÿ is an ordinary letter, not the end of the file.
    file += "\xFFves\tA\tB\tC\tD\tFrance\tE\tF\tG\tH\tMCV\t7\tMX1\t000111\tI\t\n";
    // An 80-character name is cut to 39, the rest of it skipped.
    file += repeat('n', 80) + "\tadresse\t\t\t\t\t\t\t\t\t\t\t\t\t\t\n";
    // Three fields: the others stay empty and the next line is the next rider.
    file += "Trois\tRue\tBis\t\n";
    for (int i = 3; i < PILOT_CAPACITY - 1; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, "Pilote %04d\t", i);
        file += line + repeat('\t', 14) + "\n";
    }
    // The last slot with every field far too long, next to the guard zone.
    for (int k = 0; k < 15; ++k) file += repeat((char)('a' + k), 300) + "\t";
    file += "\n";
    // The 1001st line finds no slot; it ends without a line end.
    file += "Surnombre\tX\tX";
    writeBytes("hostile.bdp1", file);

    pilots.reset();
    ASSERT_EQ(1, importPilotDatabase("hostile.bdp1", pilots.value));
    EXPECT_TRUE(pilots.intact());
    const PilotRecord* p = pilots.value;
    EXPECT_STREQ("\xFFves", p[0].name);
    EXPECT_STREQ("France", p[0].country);
    EXPECT_STREQ("MCV", p[0].club);
    EXPECT_STREQ("000111", p[0].transponder);
    EXPECT_STREQ("I", p[0].photoPath);
    // The rest of the long name is skipped up to its TAB, so "adresse" still lands in the address
    // field.
    EXPECT_EQ(repeat('n', 39), p[1].name);
    EXPECT_STREQ("adresse", p[1].address);
    EXPECT_STREQ("Trois", p[2].name);
    EXPECT_STREQ("Rue", p[2].address);
    EXPECT_STREQ("Bis", p[2].address2);
    EXPECT_STREQ("", p[2].postcode);
    EXPECT_STREQ("", p[2].photoPath);
    EXPECT_STREQ("Pilote 0003", p[3].name);
    EXPECT_STREQ("Pilote 0998", p[998].name);
    const PilotRecord& last = p[999];
    EXPECT_EQ(repeat('a', 39), last.name);
    EXPECT_EQ(repeat('f', 34), last.country);
    EXPECT_EQ(repeat('l', 3), last.bikeNumber);
    EXPECT_EQ(repeat('n', 6), last.transponder);
    EXPECT_EQ(repeat('o', 259), std::string(last.photoPath));
}

TEST_F(Databases, HostileCategoryAndClubCopiesStayWithinTheirTables)
{
    std::string categoryFile, clubFile;
    // One line more than the table holds, every field far longer than its width.
    for (int i = 0; i <= CATEGORY_CAPACITY; ++i)
        categoryFile += repeat('C', 70) + "\t" + repeat('D', 150) + "\t\n";
    for (int i = 0; i <= CLUB_CAPACITY; ++i)
        for (int k = 0; k < 9; ++k) clubFile += repeat('K', 60) + (k == 8 ? "\t\n" : "\t");
    writeBytes("hostile.bds1", categoryFile);
    writeBytes("hostile.bdc1", clubFile);

    categories.reset();
    clubs.reset();
    ASSERT_EQ(1, importCategoryDatabase("hostile.bds1", categories.value));
    ASSERT_EQ(1, importClubDatabase("hostile.bdc1", clubs.value));
    EXPECT_TRUE(categories.intact());
    EXPECT_TRUE(clubs.intact());
    const CategoryRecord& lastCategory = categories.value[CATEGORY_CAPACITY - 1];
    EXPECT_EQ(repeat('C', 49), lastCategory.name);
    EXPECT_EQ(repeat('D', 99), lastCategory.description);
    const ClubRecord& lastClub = clubs.value[CLUB_CAPACITY - 1];
    // Each field is cut to its own width less the terminating zero: 14 for the short name, 34 for
    // the country, 39 for the email.
    EXPECT_EQ(repeat('K', 14), lastClub.shortName);
    EXPECT_EQ(repeat('K', 34), lastClub.country);
    EXPECT_EQ(repeat('K', 39), lastClub.email);
}

TEST_F(Databases, ALastLineWithoutLineEndIsStillARecord)
{
    // The second record has no line end and is still read, its last field included.
    writeBytes("fin.bds1", "Cadets\t12-14 ans\t\r\nMinimes\t10-12");
    categories.reset();
    ASSERT_EQ(1, importCategoryDatabase("fin.bds1", categories.value));
    EXPECT_STREQ("Cadets", categories.value[0].name);
    EXPECT_STREQ("Minimes", categories.value[1].name);
    EXPECT_STREQ("10-12", categories.value[1].description);
    EXPECT_STREQ("", categories.value[2].name);
}

// ---- rider summaries and names ----

TEST_F(Databases, SummariesKeepTheRaceFieldsOfEachRider)
{
    // Fields f1 to f15 show which file field each summary member takes: club f11, country f6, bike
    // number f12, category f13, transponder f14.
    writeBytes(PILOTS,
               "f1\tf2\tf3\tf4\tf5\tf6\tf7\tf8\tf9\tf10\tf11\tf12\tf13\tf14\tf15\t\r\n"
               "Second\t\t\t\t\tSuisse\t\t\t\t\tMCG\t9\tMX2\t654321\t\t\r\n");
    summaries.reset();
    ASSERT_EQ(1, readPilotSummaries(summaries.value));
    EXPECT_TRUE(summaries.intact());
    const PilotSummary& s = summaries.value[0];
    EXPECT_STREQ("f1", s.name);
    EXPECT_STREQ("f11", s.club);
    EXPECT_STREQ("f6", s.country);
    EXPECT_STREQ("f12", s.bikeNumber);
    EXPECT_STREQ("f13", s.category);
    EXPECT_STREQ("f14", s.transponder);
    EXPECT_STREQ("Second", summaries.value[1].name);
    EXPECT_STREQ("Suisse", summaries.value[1].country);
    EXPECT_STREQ("654321", summaries.value[1].transponder);
    EXPECT_STREQ("", summaries.value[2].name);

    names.reset();
    // readPilotNames keeps only the first field of each line.
    ASSERT_EQ(1, readPilotNames(names.value));
    EXPECT_TRUE(names.intact());
    EXPECT_STREQ("f1", names.value[0]);
    EXPECT_STREQ("Second", names.value[1]);
    EXPECT_STREQ("", names.value[2]);
}

TEST_F(Databases, SummariesAndNamesOfAFullHostileDatabaseStayWithinTheirTables)
{
    // 1001 lines whose every field is far too long.
    std::string file;
    // PILOT_CAPACITY + 1 lines of 15 fields, each 100 bytes of one letter.
    for (int i = 0; i <= PILOT_CAPACITY; ++i)
        for (int k = 0; k < 15; ++k) file += repeat((char)('a' + k), 100) + (k == 14 ? "\t\n" : "\t");
    writeBytes(PILOTS, file);
    summaries.reset();
    names.reset();
    ASSERT_EQ(1, readPilotSummaries(summaries.value));
    ASSERT_EQ(1, readPilotNames(names.value));
    EXPECT_TRUE(summaries.intact());
    EXPECT_TRUE(names.intact());
    const PilotSummary& last = summaries.value[PILOT_CAPACITY - 1];
    EXPECT_EQ(repeat('a', 39), last.name);
    EXPECT_EQ(repeat('k', 14), last.club);
    EXPECT_EQ(repeat('f', 34), last.country);
    EXPECT_EQ(repeat('l', 3), last.bikeNumber);
    EXPECT_EQ(repeat('m', 49), last.category);
    EXPECT_EQ(repeat('n', 6), last.transponder);
    EXPECT_EQ(repeat('a', 39), names.value[PILOT_CAPACITY - 1]);
}

// ---- country lists ----

std::string numberedLines(const char* format, int count)
{
    // e.g. format "C%d" and count 3 give "C0\r\nC1\r\nC2\r\n".
    std::string lines;
    for (int i = 0; i < count; ++i) {
        char line[64];
        std::snprintf(line, sizeof line, format, i);
        lines += std::string(line) + "\r\n";
    }
    return lines;
}

TEST_F(Databases, CountryListsFillEntryIFromLineI)
{
    // Entry i must get its name from line i of the names file and its code from line i of the
    // codes file.
    writeBytes(COUNTRY_NAMES, numberedLines("Pays num\xE9ro %d", COUNTRY_COUNT));
    writeBytes(COUNTRY_CODES, numberedLines("C%d", COUNTRY_COUNT));
    countries.reset();
    ASSERT_EQ(1, readCountryNames(countries.value));
    ASSERT_EQ(1, readCountryCodes(countries.value));
    EXPECT_TRUE(countries.intact());
    EXPECT_STREQ("Pays num\xE9ro 0", countries.value[0].name);
    EXPECT_STREQ("C0", countries.value[0].code);
    EXPECT_STREQ("Pays num\xE9ro 207", countries.value[207].name);
    EXPECT_STREQ("C207", countries.value[207].code);
}

TEST_F(Databases, ShortLongAndOverfullCountryLists)
{
    // Three names, the last without a line end; blanks are part of a name.
    writeBytes(COUNTRY_NAMES, "France\r\nPays-Bas\r\nC\xF4te d'Ivoire ");
    // A code too long for its field and more lines than the table holds.
    writeBytes(COUNTRY_CODES, "FRANCE\r\n" + numberedLines("%d", COUNTRY_COUNT + 5));
    countries.reset();
    ASSERT_EQ(1, readCountryNames(countries.value));
    ASSERT_EQ(1, readCountryCodes(countries.value));
    EXPECT_TRUE(countries.intact());
    EXPECT_STREQ("France", countries.value[0].name);
    EXPECT_STREQ("Pays-Bas", countries.value[1].name);
    EXPECT_STREQ("C\xF4te d'Ivoire ", countries.value[2].name);
    EXPECT_STREQ("", countries.value[3].name);
    EXPECT_STREQ("FRAN", countries.value[0].code);
    EXPECT_STREQ("0", countries.value[1].code);
    EXPECT_STREQ("206", countries.value[207].code);

    // A 60-byte name is cut to 34, and nothing is stored past the table.
    writeBytes(COUNTRY_NAMES, repeat('L', 60) + "\r\n");
    countries.reset();
    ASSERT_EQ(1, readCountryNames(countries.value));
    EXPECT_EQ(repeat('L', 34), countries.value[0].name);
    EXPECT_TRUE(countries.intact());
}

// ---- drop-down lists ----
// Real combo boxes need a display: the unit run has one (a virtual screen
// when there is none), and a skip fails it.

class ComboFill : public Databases {
protected:
    void SetUp() override
    {
        Databases::SetUp();
        // A popup with no parent needs no other window; CBS_DROPDOWNLIST without CBS_SORT keeps
        // items in the order they are added.
        combo = CreateWindowExA(0, "COMBOBOX", "", WS_POPUP | CBS_DROPDOWNLIST | WS_VSCROLL, 0, 0,
                                200, 200, NULL, NULL, GetModuleHandleA(NULL), NULL);
        // The end-to-end suite runs these on its virtual screen.
        if (!combo) GTEST_SKIP() << "no display to create windows on";
        // A first item already in the list; each fill must add after it and leave it in place.
        SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "d\xE9j\xE0 l\xE0");
    }
    void TearDown() override
    {
        if (combo) DestroyWindow(combo);
        Databases::TearDown();
    }
    // The items after the one the fixture put first.
    std::string added() const
    {
        std::string items;
        const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
        // Starts at index 1, skipping the item the fixture added.
        for (int i = 1; i < count; ++i) {
            char text[300] = "";
            SendMessageA(combo, CB_GETLBTEXT, i, (LPARAM)text);
            items += std::string(text) + "|";
        }
        return items;
    }
    HWND combo = NULL;
};

TEST_F(ComboFill, ListsAreAddedInFileOrder)
{
    writeBytes(COUNTRY_NAMES, "Suisse\r\nAllemagne\r\n\xC9gypte");
    ASSERT_EQ(1, fillCountryCombo(combo));
    EXPECT_EQ("Suisse|Allemagne|\xC9gypte|", added());

    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "x");
    // The club list shows only the short name: the 30-byte name is cut to 14.
    writeBytes(CLUBS, "MCV\tMoto-Club\t\t\t\t\t\t\t\t\r\n" + repeat('Z', 30) + "\t\r\nAMC\t\r\n");
    ASSERT_EQ(1, fillClubCombo(combo));
    EXPECT_EQ("MCV|" + repeat('Z', 14) + "|AMC|", added());

    SendMessageA(combo, CB_RESETCONTENT, 0, 0);
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM) "x");
    writeBytes(CATEGORIES, "MX2\tEspoirs\t\r\nCadets\t12-14 ans\t\r\n");
    ASSERT_EQ(1, fillCategoryCombo(combo));
    EXPECT_EQ("MX2|Cadets|", added());
}

TEST_F(ComboFill, CountryComboTakesAtMost208Lines)
{
    // 218 numbered lines and one long line, of which only 208 are added; with the fixture's item
    // the count is 209.
    writeBytes(COUNTRY_NAMES, numberedLines("%d", COUNTRY_COUNT + 10) + repeat('P', 50) + "\r\n");
    ASSERT_EQ(1, fillCountryCombo(combo));
    EXPECT_EQ(COUNTRY_COUNT + 1, (int)SendMessageA(combo, CB_GETCOUNT, 0, 0));
}

TEST_F(ComboFill, AMissingFileLeavesTheListAsItWas)
{
    EXPECT_EQ(0, fillCountryCombo(combo));
    EXPECT_EQ(0, fillClubCombo(combo));
    EXPECT_EQ(0, fillCategoryCombo(combo));
    // Only the fixture's item remains after the three failed fills.
    EXPECT_EQ(1, (int)SendMessageA(combo, CB_GETCOUNT, 0, 0));
    EXPECT_TRUE(messages.empty());
}

}  // namespace
