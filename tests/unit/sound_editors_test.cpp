// The sound options and custom sounds dialogs' rules without their windows:
// which control shows which keyword, and which list entry edits which line.
#include <gtest/gtest.h>
#include <windows.h>

#include <cstring>
#include <string>

#include "resources/texts.h"
#include "setup/custom_sounds_editor.h"
#include "setup/settings_dialog_ids.h"
#include "setup/sound_options_editor.h"

namespace {

SoundOptions emptyOptions()
{
    SoundOptions o;
    std::memset(&o, 0, sizeof o);
    return o;
}

TEST(SoundOptionsEditor, EachControlStoresItsOwnKeyword)
{
    struct Case {
        int32_t control;
        bool checked;
        size_t field;  // offset in SoundOptions
        const char* keyword;
    };
    const Case cases[] = {
        {IDC_SOUND_ENGLISH, true, offsetof(SoundOptions, language), "SONLANGUEAnglais"},
        {IDC_SOUND_FRENCH, true, offsetof(SoundOptions, language), "SONLANGUEFrancais"},
        {IDC_SOUND_CUSTOM, true, offsetof(SoundOptions, language), "SONLANGUEPersonn."},
        {IDC_SOUND_COUNTDOWN, true, offsetof(SoundOptions, countdownVoice), "SONDECOMPTEoui"},
        {IDC_SOUND_COUNTDOWN, false, offsetof(SoundOptions, countdownVoice), "SONDECOMPTEnon"},
        {IDC_SOUND_START, true, offsetof(SoundOptions, startSignal), "SONDEPARToui"},
        {IDC_SOUND_START, false, offsetof(SoundOptions, startSignal), "SONDEPARTnon"},
        {IDC_SOUND_PASSING, true, offsetof(SoundOptions, passingBeep), "SONPASSAGEoui"},
        {IDC_SOUND_PASSING, false, offsetof(SoundOptions, passingBeep), "SONPASSAGEnon"},
        {IDC_SOUND_BEST_LAP, true, offsetof(SoundOptions, bestLapVoice), "SONMEILLEURTOURoui"},
        {IDC_SOUND_BEST_LAP, false, offsetof(SoundOptions, bestLapVoice), "SONMEILLEURTOURnon"},
        {IDC_SOUND_RACE_CLOCK, true, offsetof(SoundOptions, raceClockVoice), "SONHORLOGEoui"},
        {IDC_SOUND_RACE_CLOCK, false, offsetof(SoundOptions, raceClockVoice), "SONHORLOGEnon"},
        {IDC_SOUND_END_OF_RACE, true, offsetof(SoundOptions, endOfRaceSignal), "SONFINCOURSEoui"},
        {IDC_SOUND_END_OF_RACE, false, offsetof(SoundOptions, endOfRaceSignal), "SONFINCOURSEnon"},
        {IDC_SOUND_BIKE_FINISH, true, offsetof(SoundOptions, bikeFinishVoice), "SONFINVOITUREoui"},
        {IDC_SOUND_BIKE_FINISH, false, offsetof(SoundOptions, bikeFinishVoice), "SONFINVOITUREnon"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keyword);
        SoundOptions o = emptyOptions();
        // Filling every byte with 'x' leaves no terminator in any field, so the string check below
        // passes only if the setter writes the whole keyword with its closing NUL.
        std::memset(&o, 'x', sizeof o);  // every field cleared first
        const bool language = c.field == offsetof(SoundOptions, language);
        EXPECT_TRUE(language ? chooseSoundLanguage(&o, c.control)
                             : setSoundSwitch(&o, c.control, c.checked));
        // Each field is read as a C string at its offset, so this check needs every SoundOptions
        // field to be a character array.
        EXPECT_STREQ(c.keyword, (const char*)&o + c.field);
        // The control shows what it stored.
        if (language) {
            EXPECT_EQ(c.control, shownLanguageRadio(&o));
        }
        // Only switch rows for this case's control are checked, and each must read back as on
        // exactly when the case checked it.
        for (const SoundSwitch& row : SOUND_SWITCHES) {
            if (row.control != c.control) continue;
            EXPECT_EQ(c.checked, shownSwitchOn(&o, row));
        }
    }
    // A control that is neither a language radio nor a switch must return false and leave every
    // byte of the zeroed options untouched.
    SoundOptions o = emptyOptions();
    EXPECT_FALSE(chooseSoundLanguage(&o, IDOK));
    EXPECT_FALSE(setSoundSwitch(&o, IDC_SOUND_MODIFY, true));
    const SoundOptions empty = emptyOptions();
    EXPECT_EQ(0, std::memcmp(&o, &empty, sizeof o));
}

// A zeroed SoundOptions stands for a missing file; taking the shown keywords must turn each empty
// switch into its "non" keyword and the language into the custom one.
TEST(SoundOptionsEditor, OkStoresWhatTheControlsShow)
{
    // A missing file: every field empty, the custom radio and no box checked.
    SoundOptions o = emptyOptions();
    EXPECT_EQ(IDC_SOUND_CUSTOM, shownLanguageRadio(&o));
    takeShownSoundKeywords(&o);
    EXPECT_STREQ("SONLANGUEPersonn.", o.language);
    EXPECT_STREQ("SONDECOMPTEnon", o.countdownVoice);
    EXPECT_STREQ("SONDEPARTnon", o.startSignal);
    EXPECT_STREQ("SONPASSAGEnon", o.passingBeep);
    EXPECT_STREQ("SONMEILLEURTOURnon", o.bestLapVoice);
    EXPECT_STREQ("SONHORLOGEnon", o.raceClockVoice);
    EXPECT_STREQ("SONFINCOURSEnon", o.endOfRaceSignal);
    EXPECT_STREQ("SONFINVOITUREnon", o.bikeFinishVoice);

    // Keywords the controls show unchanged stay as they are.
    SoundOptions french = emptyOptions();
    chooseSoundLanguage(&french, IDC_SOUND_FRENCH);
    for (const SoundSwitch& row : SOUND_SWITCHES) setSoundSwitch(&french, row.control, true);
    // Options already holding valid keywords must come back byte for byte, including the bytes
    // after each terminator.
    SoundOptions again = french;
    takeShownSoundKeywords(&again);
    EXPECT_EQ(0, std::memcmp(&french, &again, sizeof french));
}

// For each group, every control id from its list id up to list + CUSTOM_LISTEN_BUTTON must map
// back to that group and role, and the groups' entry ranges must cover each entry exactly once.
TEST(CustomSoundsEditor, EveryEntryIsReachedFromExactlyOneGroup)
{
    int reached[CUSTOM_SOUND_COUNT] = {};
    for (int32_t g = 0; g < CUSTOM_SOUND_GROUP_COUNT; ++g) {
        const CustomSoundGroup& group = CUSTOM_SOUND_GROUPS[g];
        for (int32_t role = 0; role <= CUSTOM_LISTEN_BUTTON; ++role) {
            int32_t found = -1;
            EXPECT_EQ(g, customSoundGroupOf(group.list + role, &found));
            EXPECT_EQ(role, found);
        }
        for (int32_t i = 0; i < group.count; ++i) ++reached[group.first + i];
    }
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i) EXPECT_EQ(1, reached[i]) << "entry " << i;
    int32_t role = 0;
    // A group box id and IDOK belong to no group, so both return -1.
    EXPECT_EQ(-1, customSoundGroupOf(IDC_CUSTOM_RACE_GROUP, &role));
    EXPECT_EQ(-1, customSoundGroupOf(IDOK, &role));
}

TEST(CustomSoundsEditor, ListEntriesEditTheirOwnLine)
{
    // A static is zeroed only once, so the memset still resets it before the paths are written.
    static CustomSoundsDialogState state;
    std::memset(&state, 0, sizeof state);
    // Each path names its own index, so any path shown or changed tells which entry it came from.
    for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i)
        std::snprintf(state.table.paths[i], CUSTOM_SOUND_PATH_WIDTH, "s%d.wav", i);

    // The expected names depend on which texts BY_LANG picks for this build.
    const bool english = BY_LANG(false, true, true);
    struct Case {
        int32_t group, selection, index;
        const char* name;
    };
    // Each index is the group's first entry plus the selection: group 1 starts at 4, so selection
    // 21 is entry 25, and group 2 starts at 26, so selection 3 is entry 29.
    const Case cases[] = {
        {0, 0, 0, english ? "race start" : "Départ"},
        {0, 3, 3, english ? "rejected laps" : "Tour rejeté"},
        {1, 0, 4, english ? "2 laps to go" : "Arrivée dans 2 tours"},
        {1, 2, 6, english ? "bike 1 end of race" : "Fin de course Moto 1"},
        {1, 21, 25, english ? "bike 20 end of race" : "Fin de course Moto 20"},
        {2, 3, 29, english ? "  5 minutes before starting" : "  5 minutes avant départ"},
        {2, 12, 38, english ? "one" : "un"},
        {3, 3, 42, english ? "time elapsed" : "Temps écoulé"},
        {4, 2, 45, english ? "scan error" : "Erreur scan"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.index, selectCustomSound(&state, c.group, c.selection));
        // Selecting an entry also copies its path into the group's shown path.
        EXPECT_EQ("s" + std::to_string(c.index) + ".wav", state.shownPath[c.group]);
        char name[64];
        customSoundName(c.index, name, sizeof name);
        EXPECT_STREQ(c.name, name);

        // Setting a path writes both the table entry for the group's current selection and the
        // group's shown path.
        setSelectedCustomSound(&state, c.group, "C:\\Mes sons\\nouveau.wav");
        EXPECT_STREQ("C:\\Mes sons\\nouveau.wav", state.table.paths[c.index]);
        EXPECT_STREQ("C:\\Mes sons\\nouveau.wav", state.shownPath[c.group]);
        // Counting the entries that no longer match "s<i>.wav" proves the edit reached only the
        // selected line.
        int changed = 0;
        for (int i = 0; i < CUSTOM_SOUND_COUNT; ++i)
            if (std::strcmp(state.table.paths[i], ("s" + std::to_string(i) + ".wav").c_str()) != 0)
                ++changed;
        EXPECT_EQ(1, changed);
        // Restoring the edited entry lets the next case count changes against an untouched table.
        std::snprintf(state.table.paths[c.index], CUSTOM_SOUND_PATH_WIDTH, "s%d.wav", c.index);
    }

    // Reopening shows the first entry of every group.
    resetCustomSoundSelections(&state);
    for (int32_t g = 0; g < CUSTOM_SOUND_GROUP_COUNT; ++g) {
        EXPECT_EQ(0, state.selection[g]);
        EXPECT_EQ("s" + std::to_string(CUSTOM_SOUND_GROUPS[g].first) + ".wav", state.shownPath[g]);
    }
}

}  // namespace
