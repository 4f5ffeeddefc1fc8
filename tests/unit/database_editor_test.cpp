// Adding, deleting and editing records of the database dialogs without the
// dialogs: refusals, order, selection, and what Ok then writes.
#include <gtest/gtest.h>

#include <cstddef>
#include <cstring>
#include <string>
#include <vector>

#include "files/database_sort.h"
#include "files/databases.h"
#include "setup/database_editor.h"
#include "setup/dialog_support.h"
#include "setup/pilot_reconcile.h"
#include "test_support.h"

namespace {

// Shared by every test in this file; each test reloads them with loadCategories or loadPilots
// before using them.
CategoryRecord categories[CATEGORY_CAPACITY];
PilotRecord pilots[PILOT_CAPACITY];

// Describes the category array to the editor functions: its records, their size, how many fit, the
// key width, the key rule and the sort to run after a change. The same functions work on either
// table through this description.
const DatabaseTable categoryTable = {categories, sizeof(CategoryRecord), CATEGORY_CAPACITY,
                                     CATEGORY_NAME_WIDTH, KEY_UNIQUE_EXACT,
                                     [](void* t) { sortCategoryTable((CategoryRecord*)t); }};
// KEY_RIDER_NAME brings the rider refusals checked in RiderNameRefusals: duplicates once A-Z are
// lowered, and reserved names.
const DatabaseTable pilotTable = {pilots, sizeof(PilotRecord), PILOT_CAPACITY, PILOT_NAME_WIDTH,
                                  KEY_RIDER_NAME,
                                  [](void* t) { sortPilotTable((PilotRecord*)t); }};

// Each EditorField gives a type, the offset of the member it edits inside one record and that
// member's width; storeFieldText writes through it.
const EditorField description = {2107, EDITOR_TEXT, offsetof(CategoryRecord, description),
                                 CATEGORY_DESCRIPTION_WIDTH, 98};
const EditorField transponder = {2319, EDITOR_TRANSPONDER, offsetof(PilotRecord, transponder),
                                 TRANSPONDER_WIDTH, 6};
const EditorField photo = {0, EDITOR_TEXT, offsetof(PilotRecord, photoPath), PHOTO_PATH_WIDTH, 0};

// The tables as a dialog holds them after reading these keys from a file.
int32_t loadCategories(const std::vector<std::string>& names)
{
    // Zeroing every slot first leaves the slots past names empty, as they are after reading a
    // file.
    std::memset(categories, 0, sizeof categories);
    for (size_t i = 0; i < names.size(); ++i) std::strcpy(categories[i].name, names[i].c_str());
    return (int32_t)names.size();
}

int32_t loadPilots(const std::vector<std::string>& names)
{
    clearPilotTable(pilots);
    for (size_t i = 0; i < names.size(); ++i) std::strcpy(pilots[i].name, names[i].c_str());
    return (int32_t)names.size();
}

std::vector<std::string> listed(const DatabaseTable& table, int32_t count)
{
    std::vector<std::string> keys;
    // recordKey reads slot i's key through the table description; asking for more slots than count
    // shows whether the slots after the list stayed empty.
    for (int32_t i = 0; i < count; ++i) keys.push_back(recordKey(&table, i));
    return keys;
}

class DatabaseEditor : public TempFolderTest {};

TEST_F(DatabaseEditor, AddedCategoryIsSortedInSelectedAndWrittenInListOrder)
{
    int32_t count = loadCategories({"Cadets", "Vétérans"});
    std::strcpy(categories[1].description, "40 ans et plus");

    // addRecord returns the slot selected after the sort, or -1 when it refuses, and raises count
    // by one on success.
    const int32_t selected = addRecord(&categoryTable, "Open", &count);

    EXPECT_EQ(1, selected);  // the number list shows 2
    EXPECT_EQ((std::vector<std::string>{"Cadets", "Open", "Vétérans"}),
              listed(categoryTable, count));
    ASSERT_EQ(1, exportCategoryDatabase("out.bd", categories, count));
    // The description set on the second record is written beside it after the sort, so the sort
    // moved whole records and not only their keys.
    EXPECT_EQ("Cadets\t\t\r\nOpen\t\t\r\nV\xE9t\xE9rans\t40 ans et plus\t\r\n",
              readBytes("out.bd"));
}

TEST_F(DatabaseEditor, CategoryRefusalsChangeNothing)
{
    struct Case {
        const char* what;
        const char* key;
    } cases[] = {
        {"empty", ""},
        {"leading blank", " Open"},
        {"exact duplicate", "Open"},
    };
    // Each case reloads the same two records, so every refusal is checked from the same starting
    // state.
    for (const Case& c : cases) {
        int32_t count = loadCategories({"Cadets", "Open"});
        EXPECT_EQ(-1, addRecord(&categoryTable, c.key, &count)) << c.what;
        EXPECT_EQ(2, count) << c.what;
        // Three slots are listed so the test also sees that the slot past count was never written.
        EXPECT_EQ((std::vector<std::string>{"Cadets", "Open", ""}), listed(categoryTable, 3))
            << c.what;
    }

    std::vector<std::string> full;
    // Keys "Cat 100" to "Cat 149" are all distinct, so only the full table can cause the refusal.
    for (int i = 0; i < CATEGORY_CAPACITY; ++i) full.push_back("Cat " + std::to_string(100 + i));
    int32_t count = loadCategories(full);
    EXPECT_EQ(-1, addRecord(&categoryTable, "Zoo", &count)) << "51st category";
    EXPECT_EQ(CATEGORY_CAPACITY, count);
}

TEST_F(DatabaseEditor, KeyDifferingOnlyByCaseIsAddedAndTheFirstMatchIsSelected)
{
    int32_t count = loadCategories({"Cadets", "Open", "Vétérans"});
    // KEY_UNIQUE_EXACT refuses only exact duplicates, so a key differing from an existing one by
    // case alone is accepted.
    const int32_t selected = addRecord(&categoryTable, "open", &count);
    // Equal sort keys come out later slot first.
    EXPECT_EQ((std::vector<std::string>{"Cadets", "open", "Open", "Vétérans"}),
              listed(categoryTable, count));
    // The added record stood in the last slot, so among equal sort keys it comes out first, at
    // slot 1.
    EXPECT_EQ(1, selected);
}

// The record selected after Add is the one just added, spelt exactly so,
// wherever a twin that differs by case (accents included) sorts: the edits
// that follow go to it and never to the twin.
TEST_F(DatabaseEditor, TheAddedRecordIsSelectedByItsExactSpelling)
{
    struct Case {
        const DatabaseTable* table;
        std::vector<std::string> keys;
        const char* added;
        std::vector<std::string> listedAfter;
    } cases[] = {
        {&pilotTable, {"Élodie"}, "élodie", {"Élodie", "élodie"}},
        {&categoryTable, {"Élite", "Open"}, "élite", {"Open", "Élite", "élite"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.added);
        // Picks the loader that matches the table the case uses.
        int32_t count = c.table == &pilotTable ? loadPilots(c.keys) : loadCategories(c.keys);
        const int32_t selected = addRecord(c.table, c.added, &count);
        EXPECT_EQ(c.listedAfter, listed(*c.table, count));
        ASSERT_GE(selected, 0);
        // The key at the selected slot must be the added spelling, whichever of the twins sorts
        // first.
        EXPECT_STREQ(c.added, recordKey(c.table, selected));
    }

    // The bike number typed next is the new rider's; her twin keeps hers.
    const EditorField bikeNumber = {2317, EDITOR_TEXT, offsetof(PilotRecord, bikeNumber),
                                    BIKE_NUMBER_WIDTH, 3};
    int32_t count = loadPilots({"Élodie"});
    std::strcpy(pilots[0].bikeNumber, "7");
    const int32_t selected = addRecord(&pilotTable, "élodie", &count);
    // storeFieldText writes into the selected slot's field and returns true when it stored
    // something.
    EXPECT_TRUE(storeFieldText(&pilotTable, selected, count, &bikeNumber, "42"));
    ASSERT_EQ(2, count);
    // With two records, the twin is whichever slot was not selected.
    const int32_t twin = selected == 0 ? 1 : 0;
    EXPECT_STREQ("élodie", pilots[selected].name);
    EXPECT_STREQ("42", pilots[selected].bikeNumber);
    EXPECT_STREQ("Élodie", pilots[twin].name);
    EXPECT_STREQ("7", pilots[twin].bikeNumber);
}

TEST_F(DatabaseEditor, RiderNameRefusals)
{
    struct Case {
        const char* name;
        bool refused;
    } cases[] = {
        {"Dupont", true},        // DUPONT with A-Z lowered
        {"(NA)", true},          // the empty grid place
        {"Ma Course12", true},   // "Course1" begins the race file's section names
        {" X", true},            // leading blank
        {"", true},
        {"(na)", false},
        {"Élodie", false},       // only A-Z are lowered: not the same as élodie
        {"Dupont Jean", false},
    };
    // Each case starts from the same two riders, so a refusal leaves count at 2 and an acceptance
    // brings it to 3.
    for (const Case& c : cases) {
        int32_t count = loadPilots({"DUPONT", "élodie"});
        const int32_t selected = addRecord(&pilotTable, c.name, &count);
        EXPECT_EQ(c.refused, selected < 0) << c.name;
        EXPECT_EQ(c.refused ? 2 : 3, count) << c.name;
        if (!c.refused) {
            EXPECT_STREQ(c.name, pilots[selected].name);
        }
    }
}

TEST_F(DatabaseEditor, TheThousandAndFirstRiderIsRefused)
{
    std::vector<std::string> names;
    // "Pilote 1000" to "Pilote 1999" are all distinct, so only the full table can cause the
    // refusal.
    for (int i = 0; i < PILOT_CAPACITY; ++i) names.push_back("Pilote " + std::to_string(1000 + i));
    int32_t count = loadPilots(names);
    EXPECT_EQ(-1, addRecord(&pilotTable, "Zoé", &count));
    EXPECT_EQ(PILOT_CAPACITY, count);
}

TEST_F(DatabaseEditor, DeleteRemovesTheRecordAndKeepsTheRestListed)
{
    int32_t count = loadCategories({"Cadets", "Open", "Vétérans"});
    std::strcpy(categories[1].description, "toutes motos");
    // deleteRecord takes the key of the selected record; the records after it close the gap.
    deleteRecord(&categoryTable, "Open", &count);
    EXPECT_EQ((std::vector<std::string>{"Cadets", "Vétérans"}), listed(categoryTable, count));
    // OR-ing the first byte of both fields checks in one test that each freed slot lost its name
    // and its description.
    for (int i = count; i < CATEGORY_CAPACITY; ++i)
        EXPECT_EQ(0, categories[i].name[0] | categories[i].description[0]) << "slot " << i;

    // No record selected: nothing goes, not even from the list.
    deleteRecord(&categoryTable, "", &count);
    EXPECT_EQ(2, count);
}

TEST_F(DatabaseEditor, DeletingAKeyAnImportHeldTwiceListsNoEmptyRecord)
{
    int32_t count = loadCategories({"Open", "Cadets", "Open"});
    // Both records holding the key go, so the list shows no empty record in place of the second
    // one.
    deleteRecord(&categoryTable, "Open", &count);
    EXPECT_EQ((std::vector<std::string>{"Cadets"}), listed(categoryTable, count));
}

TEST_F(DatabaseEditor, EditsGoToTheSelectedRecordOnly)
{
    int32_t count = loadCategories({"Cadets", "Open"});
    const std::string longText(150, 'x');
    // 150 characters are cut to the field's width less its terminating zero.
    EXPECT_TRUE(storeFieldText(&categoryTable, 1, count, &description, longText.c_str()));
    EXPECT_EQ(std::string(CATEGORY_DESCRIPTION_WIDTH - 1, 'x'), categories[1].description);
    EXPECT_STREQ("", categories[0].description);

    // An empty table has no selected record: nothing is stored anywhere.
    count = loadCategories({});
    // With count 0, neither -1 nor 0 names a record, so both calls return false.
    EXPECT_FALSE(storeFieldText(&categoryTable, -1, count, &description, "perdu"));
    EXPECT_FALSE(storeFieldText(&categoryTable, 0, count, &description, "perdu"));
    for (const CategoryRecord& c : categories) EXPECT_STREQ("", c.description);
}

// Cells pasted from a spreadsheet hold TABs, and a pasted text may hold line
// ends: in a TAB-separated file either would move every later field.
TEST_F(DatabaseEditor, PastedTabsAndLineEndsBecomeBlanks)
{
    int32_t count = loadCategories({"Cadets"});
    // Each TAB, CR and LF becomes one blank, so the CR LF pair becomes two blanks and the final LF
    // a trailing blank.
    EXPECT_TRUE(storeFieldText(&categoryTable, 0, count, &description, "12\t14 ans\r\nfilles\n"));
    EXPECT_STREQ("12 14 ans  filles ", categories[0].description);

    count = loadPilots({"DUPONT"});
    // Keys are cleaned like fields before they are checked and stored.
    const int32_t slot = addRecord(&pilotTable, "MARTIN\tPaul", &count);
    ASSERT_GE(slot, 0);
    EXPECT_STREQ("MARTIN Paul", pilots[slot].name);
    // A key that is all pasted break begins with a blank once cleaned: refused.
    EXPECT_EQ(-1, addRecord(&pilotTable, "\tX", &count));
    EXPECT_EQ(2, count);
}

TEST_F(DatabaseEditor, TransponderIsStoredOnlyWhenSixDigits)
{
    int32_t count = loadPilots({"DUPONT"});
    std::strcpy(pilots[0].transponder, "111111");
    // The edit takes digits only when typed; a paste brings anything.
    struct Case {
        const char* typed;
        const char* stored;
    } cases[] = {{"12345", "111111"}, {"", "111111"},       {"12a456", "111111"},
                 {"12 456", "111111"}, {"1234\t6", "111111"}, {"-12345", "111111"},
                 {"1234567", "111111"}, {"654321", "654321"}};
    // Only six digits replace the stored value; every other text leaves the earlier "111111" in
    // place.
    for (const Case& c : cases) {
        storeFieldText(&pilotTable, 0, count, &transponder, c.typed);
        EXPECT_STREQ(c.stored, pilots[0].transponder) << c.typed;
    }
}

TEST_F(DatabaseEditor, PhotoActionsWithAnEmptyTableStoreNothing)
{
    int32_t count = loadPilots({});
    // With -1 selected in an empty table the call returns false and no slot receives the path.
    EXPECT_FALSE(storeFieldText(&pilotTable, -1, count, &photo, "C:\\photo.bmp"));
    for (const PilotRecord& p : pilots) EXPECT_STREQ("", p.photoPath);

    count = loadPilots({"DUPONT"});
    EXPECT_TRUE(storeFieldText(&pilotTable, 0, count, &photo, "C:\\photo.bmp"));
    EXPECT_STREQ("C:\\photo.bmp", pilots[0].photoPath);
    // An empty text clears the path and still counts as stored.
    EXPECT_TRUE(storeFieldText(&pilotTable, 0, count, &photo, ""));
    EXPECT_STREQ("", pilots[0].photoPath);
}

TEST_F(DatabaseEditor, ExportNames)
{
    char out[260];
    // A name already holding the extension, even followed by more, is left as it is.
    ASSERT_TRUE(nameWithExtension("C:\\saison", ".bds1", out));
    EXPECT_STREQ("C:\\saison.bds1", out);
    ASSERT_TRUE(nameWithExtension("C:\\saison.bds1.old", ".bds1", out));
    EXPECT_STREQ("C:\\saison.bds1.old", out);

    // The name plus its extension must fit a path with its terminating zero.
    const std::string fits(254, 'a');
    // 254 characters plus 5 of extension make 259, which fits with its zero in 260 bytes; 255
    // would need 261 and is refused.
    ASSERT_TRUE(nameWithExtension(fits.c_str(), ".bdp1", out));
    EXPECT_EQ(259u, std::strlen(out));
    const std::string tooLong(255, 'a');
    EXPECT_FALSE(nameWithExtension(tooLong.c_str(), ".bdp1", out));
}

TEST_F(DatabaseEditor, RidersLoseClubsAndCategoriesNoLongerInTheirLists)
{
    static ChoiceEntries clubs;
    static ChoiceEntries categoryList;
    // loaded marks whether the list could be read; the entries are copied as the list's text.
    auto setList = [](ChoiceEntries& list, int32_t loaded, std::vector<std::string> entries) {
        std::memset(&list, 0, sizeof list);
        list.loaded = loaded;
        list.count = (int32_t)entries.size();
        for (size_t i = 0; i < entries.size(); ++i) std::strcpy(list.text[i], entries[i].c_str());
    };
    auto load = [] {
        loadPilots({"A", "B", "C"});
        std::strcpy(pilots[0].club, "MCV");
        std::strcpy(pilots[0].category, "Open");
        std::strcpy(pilots[1].club, "mcv");  // the comparison is exact
        std::strcpy(pilots[1].category, "Gone");
    };

    load();
    setList(clubs, 1, {"MCV", "Other"});
    setList(categoryList, 1, {"Open"});
    // A rider whose club or category is not in its loaded list, by exact comparison, has that
    // field emptied; an empty field stays empty.
    reconcilePilotChoices(pilots, &clubs, &categoryList);
    EXPECT_STREQ("MCV", pilots[0].club);
    EXPECT_STREQ("Open", pilots[0].category);
    EXPECT_STREQ("", pilots[1].club);
    EXPECT_STREQ("", pilots[1].category);
    EXPECT_STREQ("", pilots[2].club);

    // A clubs file that could not be read empties nobody's club.
    load();
    // With the clubs list marked unread, no club is checked, but categories are still checked
    // against their loaded list, so "Gone" is emptied again.
    setList(clubs, 0, {});
    reconcilePilotChoices(pilots, &clubs, &categoryList);
    EXPECT_STREQ("MCV", pilots[0].club);
    EXPECT_STREQ("mcv", pilots[1].club);
    EXPECT_STREQ("", pilots[1].category);
}

}  // namespace
