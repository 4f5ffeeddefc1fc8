// The web event as entered: checks, folder names and the status text.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "resources/texts.h"
#include "results/web_event_entry.h"

namespace {

// Builds an entry with every byte of the record zeroed first, so each field ends in zeros past its
// copied text; callers pass texts that fit their fields, since strcpy copies without a limit.
WebEventEntry entry(const char* name, const char* day, const char* month, const char* year)
{
    WebEventEntry e;
    std::memset(&e, 0, sizeof e);
    std::strcpy(e.name, name);
    std::strcpy(e.day, day);
    std::strcpy(e.month, month);
    std::strcpy(e.year, year);
    return e;
}

TEST(WebEventEntry, FolderNames)
{
    struct Case {
        const char* name;
        const char* country;
        const char* eventFolder;
        const char* countryFolder;
    };
    // Each reserved character of a name becomes one '_'. For example, "Grand Prix: Nord" gives
    // "Grand_Prix__Nord": the blank and the colon each turn into '_'. Bytes above 127, such as
    // \xF4, and '&' and '\'' pass unchanged.
    const Case cases[] = {
        {"Grand Prix: Nord", "Pays Bas", "Grand_Prix__Nord_01_06_2024", "Pays_Bas"},
        {"A&B", "France", "A&B_01_06_2024", "France"},
        {"<a>:\"/\\|?* b", "Royaume Uni", "_a_________b_01_06_2024", "Royaume_Uni"},
        {"Rouen", "C\xF4te d'Ivoire", "Rouen_01_06_2024", "C\xF4te_d'Ivoire"},
        // What the server refuses in a name never leaves the dialog: a pasted
        // TAB or DEL; dots stay, as the server takes them.
        {"Tab\there\x7F", "France", "Tab_here__01_06_2024", "France"},
        {"St. Jean...", "France", "St._Jean..._01_06_2024", "France"},
        {"..", "France", ".._01_06_2024", "France"},
    };
    // For each case, the event folder is built from the name and the date "_DD_MM_YYYY", and the
    // country folder from the country. Turning the country folder back must give the country
    // again, so each blank maps to '_' and back.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        char folder[WEB_EVENT_FOLDER_WIDTH];
        buildEventFolder(entry(c.name, "01", "06", "2024"), folder);
        EXPECT_STREQ(c.eventFolder, folder);
        char country[WEB_COUNTRY_FOLDER_WIDTH];
        countryFolderFromName(c.country, country);
        EXPECT_STREQ(c.countryFolder, country);
        char back[WEB_COUNTRY_FOLDER_WIDTH];
        countryNameFromFolder(country, back);
        EXPECT_STREQ(c.country, back);
    }
    // The longest name the field takes still fits the folder field.
    const std::string longest(WEB_EVENT_NAME_LIMIT, 'n');
    char folder[WEB_EVENT_FOLDER_WIDTH];
    // The widest name plus the 11 characters of "_31_12_2099" must come out whole, not cut by the
    // folder field.
    buildEventFolder(entry(longest.c_str(), "31", "12", "2099"), folder);
    EXPECT_EQ(longest + "_31_12_2099", folder);
}

TEST(WebEventEntry, EntryChecks)
{
    struct Case {
        const char *name, *day, *month, *year;
        bool valid;
    };
    // The table requires a non-empty name, where a lone blank counts. The day and month must be
    // exactly two digits, in 01..31 and 01..12. The year must be four digits, from 2011 to 2099,
    // as the 2010 and 2100 cases bound it.
    const Case cases[] = {
        {"Rouen", "01", "06", "2024", true},   {"Rouen", "5", "06", "2024", false},
        {"Rouen", "05", "6", "2024", false},   {"Rouen", "05", "06", "24", false},
        {"", "05", "06", "2024", false},       {"Rouen", "00", "06", "2024", false},
        {"Rouen", "32", "06", "2024", false},  {"Rouen", "31", "13", "2024", false},
        {"Rouen", "31", "00", "2024", false},  {"Rouen", "01", "01", "2010", false},
        {"Rouen", "01", "01", "2011", true},   {"Rouen", "31", "12", "2099", true},
        {"Rouen", "01", "01", "2100", false},  {"Rouen", "0a", "01", "2024", false},
        {" ", "01", "01", "2024", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + c.day + " " + c.month + " " + c.year);
        EXPECT_EQ(c.valid, eventEntryIsValid(entry(c.name, c.day, c.month, c.year)));
    }
}

TEST(WebEventEntry, StoredEventFolders)
{
    struct Case {
        const char* stored;
        const char *name, *day, *month, *year;  // nullptr: not usable
    };
    // Only folders of at least 12 characters are read: one name character plus "_DD_MM_YYYY". The
    // name keeps its underscores as stored. The separators must be '_', and the date must pass the
    // same ranges as the entry checks.
    const Case cases[] = {
        {"Rouen_12_05_2024", "Rouen", "12", "05", "2024"},
        {"Grand_Prix__Nord_01_06_2024", "Grand_Prix__Nord", "01", "06", "2024"},
        {"X_01_01_2011", "X", "01", "01", "2011"},
        {"_01_01_2011", nullptr, nullptr, nullptr, nullptr},  // shorter than 12
        {"Rouen_12_05_2010", nullptr, nullptr, nullptr, nullptr},
        {"Rouen_12_13_2024", nullptr, nullptr, nullptr, nullptr},
        {"Rouen_32_05_2024", nullptr, nullptr, nullptr, nullptr},
        {"Rouen-12_05_2024", nullptr, nullptr, nullptr, nullptr},
        {"Rouen_12-05_2024", nullptr, nullptr, nullptr, nullptr},
        {"Rouen_12_05-2024", nullptr, nullptr, nullptr, nullptr},
        {"Rouen_1a_05_2024", nullptr, nullptr, nullptr, nullptr},
        {"", nullptr, nullptr, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        // Values no stored folder could give, so a refused folder that still wrote into the entry
        // would show.
        WebEventEntry e = entry("untouched", "99", "99", "9999");
        const bool usable = parseEventFolder(c.stored, &e);
        EXPECT_EQ(c.name != nullptr, usable);
        if (!c.name) {
            // On a refused folder only the name is compared with its starting value.
            EXPECT_STREQ("untouched", e.name);
            continue;
        }
        EXPECT_STREQ(c.name, e.name);
        EXPECT_STREQ(c.day, e.day);
        EXPECT_STREQ(c.month, e.month);
        EXPECT_STREQ(c.year, e.year);
    }
}

TEST(WebEventEntry, StatusTexts)
{
    // The status text takes two flags and the entry: connected first, then activated.
    const WebEventEntry event = entry("Grand_Prix__Nord", "01", "06", "2024");
    char status[WEB_STATUS_WIDTH];
    // Without a connection the text is the not-connected one whatever the activated flag says. The
    // event, in quotes with its date as DD/MM/YYYY, appears only when both flags are set.
    buildWebStatusText(false, false, event, status);
    EXPECT_EQ(std::string(tx(TXT_WEB_STATUS_NOT_CONNECTED)), status);
    buildWebStatusText(false, true, event, status);
    EXPECT_EQ(std::string(tx(TXT_WEB_STATUS_NOT_CONNECTED)), status);
    buildWebStatusText(true, false, event, status);
    EXPECT_EQ(std::string(tx(TXT_WEB_STATUS_CONNECTED)) + tx(TXT_WEB_STATUS_NOT_ACTIVATED), status);
    buildWebStatusText(true, true, event, status);
    EXPECT_EQ(std::string(tx(TXT_WEB_STATUS_CONNECTED)) + tx(TXT_WEB_STATUS_ACTIVATED) +
                  tx(TXT_WEB_STATUS_EVENT) + "'Grand_Prix__Nord 01/06/2024'",
              status);
    // The longest event still fits the status field whole.
    const std::string longest(WEB_EVENT_NAME_LIMIT, 'n');
    buildWebStatusText(true, true, entry(longest.c_str(), "31", "12", "2099"), status);
    // Searching for the quoted event rather than comparing the whole text shows it was not cut by
    // WEB_STATUS_WIDTH.
    EXPECT_NE(std::string::npos, std::string(status).find("'" + longest + " 31/12/2099'"));
}

}  // namespace
