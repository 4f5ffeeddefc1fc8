/*
 * Checks the sort routines of the category, club and rider tables on the same set of cases. Each
 * case's keys go into the key field of all three tables with a slot tag in another field, and
 * after sorting the tags show which input record each output slot holds. The cases fix the
 * expected order: A-Z compared without case, bytes above 'z' after every letter, digits and blanks
 * before letters, empty slots last, and equal keys in reverse slot order. Two further tests check
 * full-width keys and that a full rider table keeps every record exactly once.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "files/database_sort.h"

namespace {

// Keys in slot order, and what the sort must leave: each output slot names
// the input slot whose record it holds (-1: any empty slot).
struct SortCase {
    const char* what;
    std::vector<const char*> keys;
    std::vector<int> expected;
};

// In the second case "a", "b" and "c" come first, then the three spellings of "elite" from the
// latest slot down: 5, 3, then 1.
const SortCase sortCases[] = {
    {"accents sort after z, case is ignored",
     {"bernard", "Alain", "Zo\xE9", "\xC9ric", "", ""},
     {1, 0, 2, 3, -1, -1}},
    {"equal keys come out in reverse slot order",
     {"b", "ELITE", "a", "Elite", "c", "elite"},
     {2, 0, 4, 5, 3, 1}},
    {"empty slots anywhere go last",
     {"", "moto", "", "", "Cross", ""},
     {4, 1, -1, -1, -1, -1}},
    {"digits and blanks before letters, e before \xE9",
     {"Zo\xE9", "Zoe", " Z", "10", "9"},
     {2, 3, 4, 1, 0}},
    {"A-Z only are lowered: \xC9 stays after every letter",
     {"\xC9tienne", "etienne", "Zed"},
     {1, 2, 0}},
    {"a sorted table without equal keys is unchanged",
     {"Alpha", "beta", "Gamma", ""},
     {0, 1, 2, -1}},
    {"a table of empty slots stays empty",
     {"", "", ""},
     {-1, -1, -1}},
};

// A category's description, a club's full name and a rider's licence number
// record the slot each record came from.
std::string slotTag(int slot)
{
    // 16 bytes holds "slot " and any int with its zero.
    char tag[16];
    std::snprintf(tag, sizeof tag, "slot %d", slot);
    return tag;
}

std::string describe(const std::vector<std::string>& keys)
{
    std::string text;
    // The brackets make empty keys visible in a failure message, as in "[a][][b]".
    for (const std::string& k : keys) text += "[" + k + "]";
    return text;
}

// Runs one case on each of the three tables; the tables are static, so the
// rest of each table stays empty.
TEST(DatabaseSort, CasesOnEveryTable)
{
    static CategoryRecord categories[CATEGORY_CAPACITY];
    static ClubRecord clubs[CLUB_CAPACITY];
    static PilotRecord pilots[PILOT_CAPACITY];
    for (const SortCase& c : sortCases) {
        SCOPED_TRACE(c.what);
        std::memset(categories, 0, sizeof categories);
        std::memset(clubs, 0, sizeof clubs);
        std::memset(pilots, 0, sizeof pilots);
        for (size_t i = 0; i < c.keys.size(); ++i) {
            std::strcpy(categories[i].name, c.keys[i]);
            std::strcpy(clubs[i].shortName, c.keys[i]);
            std::strcpy(pilots[i].name, c.keys[i]);
            // Empty slots keep no tag, as in a real table.
            if (!*c.keys[i]) continue;
            std::strcpy(categories[i].description, slotTag((int)i).c_str());
            std::strcpy(clubs[i].fullName, slotTag((int)i).c_str());
            std::strcpy(pilots[i].licenceNumber, slotTag((int)i).c_str());
        }
        sortCategoryTable(categories);
        sortClubTable(clubs);
        sortPilotTable(pilots);

        std::vector<std::string> want, gotCategories, gotClubs, gotPilots;
        for (size_t r = 0; r < c.expected.size(); ++r) {
            const int from = c.expected[r];
            // An entry is the key and tag of the input slot: from 2 with key "a" gives "a/slot 2";
            // -1 gives "".
            want.push_back(from < 0 ? "" : c.keys[from] + std::string("/") + slotTag(from));
            // For an empty name only the description is shown, which is "" unless a tagged record
            // lost its key in the sort.
            gotCategories.push_back(categories[r].name[0] ? std::string(categories[r].name) + "/" +
                                                                categories[r].description
                                                          : std::string(categories[r].description));
            gotClubs.push_back(clubs[r].shortName[0]
                                   ? std::string(clubs[r].shortName) + "/" + clubs[r].fullName
                                   : std::string(clubs[r].fullName));
            gotPilots.push_back(pilots[r].name[0]
                                    ? std::string(pilots[r].name) + "/" + pilots[r].licenceNumber
                                    : std::string(pilots[r].licenceNumber));
        }
        EXPECT_EQ(describe(want), describe(gotCategories)) << "categories";
        EXPECT_EQ(describe(want), describe(gotClubs)) << "clubs";
        EXPECT_EQ(describe(want), describe(gotPilots)) << "riders";
    }
}

TEST(DatabaseSort, LongestKeysStillSortBeforeTheEmptySlots)
{
    static ClubRecord clubs[CLUB_CAPACITY];
    std::memset(clubs, 0, sizeof clubs);
    // Fills the short name to its last usable byte, 14 'z', leaving the zero from the memset as
    // terminator.
    std::memset(clubs[3].shortName, 'z', CLUB_SHORT_NAME_WIDTH - 1);
    std::strcpy(clubs[7].shortName, "a");
    sortClubTable(clubs);
    EXPECT_STREQ("a", clubs[0].shortName);
    EXPECT_EQ(std::string(14, 'z'), clubs[1].shortName);
    for (int i = 2; i < CLUB_CAPACITY; ++i) EXPECT_STREQ("", clubs[i].shortName) << i;

    static PilotRecord pilots[PILOT_CAPACITY];
    std::memset(pilots, 0, sizeof pilots);
    std::memset(pilots[0].name, 'y', PILOT_NAME_WIDTH - 1);
    // "Y" lowered is "y", a prefix of the longer key, so it sorts first.
    std::strcpy(pilots[1].name, "Y");
    sortPilotTable(pilots);
    EXPECT_STREQ("Y", pilots[0].name);
    EXPECT_EQ(std::string(39, 'y'), pilots[1].name);
}

// Every field of a record as one text, to compare whole records.
std::string wholeRecord(const PilotRecord& p)
{
    // The '|' between fields keeps two records with shifted field contents from joining into the
    // same text.
    std::string text;
    for (const char* field : {p.name, p.address, p.address2, p.postcode, p.town, p.country,
                              p.phone, p.email, p.birthDate, p.licenceNumber, p.club,
                              p.bikeNumber, p.category, p.transponder, p.photoPath})
        text += std::string(field) + "|";
    return text;
}

std::string lowered(const char* key)
{
    std::string text = key;
    // Only A-Z are lowered, matching the comparison the sort cases expect.
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = (char)(c - 'A' + 'a');
    return text;
}

TEST(DatabaseSort, AFullRiderTableLosesAndDoublesNothing)
{
    static PilotRecord pilots[PILOT_CAPACITY];
    std::memset(pilots, 0, sizeof pilots);
    // 1000 riders in a scrambled order, with accented and ÿ first letters and
    // pairs of names equal but for their case; every field filled.
    const char* firsts[] = {"Martin", "martin", "\xC9lodie", "Bernard", "\xFF" "ves", "Zo\xE9"};
    std::vector<std::string> before;
    for (int i = 0; i < PILOT_CAPACITY; ++i) {
        PilotRecord& p = pilots[i];
        // 7919 shares no factor with 1000, so n takes each value from 0 to 999 once, in scrambled
        // order: i = 1 gives n = 919.
        const int n = (i * 7919) % PILOT_CAPACITY;
        // Names pair up by n / 2: n = 0 gives "Martin 000" and n = 1 gives "martin 000", equal but
        // for case.
        std::snprintf(p.name, sizeof p.name, "%s %03d", firsts[n % 6], n / 2);
        // The licence number records the slot each rider started in, as L0000 to L0999.
        std::snprintf(p.licenceNumber, sizeof p.licenceNumber, "L%04d", i);
        std::strcpy(p.address, "1 place du Circuit");
        std::strcpy(p.country, "France");
        std::snprintf(p.bikeNumber, sizeof p.bikeNumber, "%d", i % 999);
        std::snprintf(p.transponder, sizeof p.transponder, "%06d", 100000 + i);
        std::snprintf(p.photoPath, sizeof p.photoPath, "photos\\%d.bmp", i);
        before.push_back(wholeRecord(p));
    }
    sortPilotTable(pilots);

    std::vector<std::string> after;
    for (int i = 0; i < PILOT_CAPACITY; ++i) after.push_back(wholeRecord(pilots[i]));
    // Sorting both lists compares them as multisets, so a lost or doubled record makes them
    // differ.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_TRUE(before == after) << "records lost or doubled";

    for (int r = 1; r < PILOT_CAPACITY; ++r) {
        const std::string previous = lowered(pilots[r - 1].name);
        const std::string current = lowered(pilots[r].name);
        // std::string compares bytes as unsigned char, so bytes above 'z' order after letters here
        // as in the sort.
        ASSERT_LE(previous, current) << "slot " << r;
        // Equal keys: the record that stood later comes first.
        if (previous == current) {
            // The licence numbers are zero-padded to four digits, so comparing them as text orders
            // them by starting slot.
            EXPECT_GT(std::string(pilots[r - 1].licenceNumber), pilots[r].licenceNumber) << r;
        }
    }
}

}  // namespace
