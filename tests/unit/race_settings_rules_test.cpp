// The number corrections and the radios of the race duration and options
// dialogs, without the dialogs.
#include <gtest/gtest.h>

#include <cstring>

#include "files/race_file.h"
#include "setup/race_settings_rules.h"
#include "setup/setup_dialog_ids.h"

namespace {

// The rules of the dialogs' number fields (limit, maximum, smallest stored).
const NumericEditRule hours = {IDC_DUR_HOURS, 2, 23, 0};
const NumericEditRule minutes = {IDC_DUR_MINUTES, 2, 59, 0};
const NumericEditRule laps = {IDC_DUR_LAPS, 4, 4999, 1};
const NumericEditRule countdown = {IDC_DUR_COUNTDOWN, 4, 3600, 0};
const NumericEditRule protection = {IDC_OPT_PROTECTION, 3, 999, 2};
const NumericEditRule firstPlace = {IDC_PTS_FIRST_EDIT, 3, 999, 0};
const NumericEditRule gap = {IDC_PTS_FIRST_EDIT + 1, 2, 99, 0};

TEST(RaceSettingsRules, NumberCorrections)
{
    struct Case {
        const char* what;
        const NumericEditRule* rule;
        uint32_t read;
        int32_t stored;
        bool writeBack;
    } cases[] = {
        {"hours 25", &hours, 25, 23, true},
        {"hours 23", &hours, 23, 23, false},
        {"minutes 75", &minutes, 75, 59, true},
        {"laps 5000", &laps, 5000, 4999, true},
        {"laps 0 (or empty)", &laps, 0, 1, false},
        {"laps 12", &laps, 12, 12, false},
        {"countdown 4000", &countdown, 4000, 3600, true},
        {"countdown 0", &countdown, 0, 0, false},
        {"protection empty or 0", &protection, 0, 2, false},
        {"protection 1", &protection, 1, 2, false},
        {"protection 3", &protection, 3, 3, false},
        {"points as typed", &firstPlace, 999, 999, false},
    };
    for (const Case& c : cases) {
        bool writeBack = !c.writeBack;
        EXPECT_EQ(c.stored, correctedValue(c.rule, c.read, &writeBack)) << c.what;
        EXPECT_EQ(c.writeBack, writeBack) << c.what;
    }
}

// The digits-only style stops keys, not a paste, and a paste is read whole,
// past the field's limit: what a pasted text stores, whether the field is
// rewritten and with what (-1: emptied), and whether the operator is told.
// kept is what the record held before.
TEST(RaceSettingsRules, PastedTextsInTheNumberFields)
{
    const int32_t EMPTIED = FIELD_SHOWS_NOTHING;
    struct Case {
        const NumericEditRule* rule;
        const char* pasted;
        int32_t kept;
        int32_t stored;
        bool writeBack;
        int32_t shown;
        bool refused;
    } cases[] = {
        // A sign or a letter: refused, the field shows the value kept.
        {&hours, "-5", 5, 5, true, 5, true},
        {&minutes, "-9", 30, 30, true, 30, true},
        {&laps, "-5", 12, 12, true, 12, true},
        {&countdown, "-5", 30, 30, true, 30, true},
        {&protection, "-5", 7, 7, true, 7, true},
        {&protection, "-", 7, 7, true, 7, true},
        {&protection, "+5", 7, 7, true, 7, true},
        {&firstPlace, "-99", 20, 20, true, 20, true},
        {&gap, "-9", 1, 1, true, 1, true},
        {&gap, "5a", 1, 1, true, 1, true},
        {&gap, "1 2", 1, 1, true, 1, true},
        {&minutes, "-120", 30, 30, true, 30, true},
        {&minutes, "1200x", 30, 30, true, 30, true},
        // A kept value beyond the field (a race file from elsewhere) comes
        // back within it, with the field's own correction.
        {&protection, "x", 2147483647, 999, true, 999, true},
        {&laps, "x", 0, 1, true, 1, true},
        // Blanks only: an empty field, and the field shows it empty.
        {&hours, "  ", 5, 0, true, EMPTIED, false},
        {&laps, "    ", 12, 1, true, EMPTIED, false},
        {&protection, "   ", 7, 2, true, EMPTIED, false},
        {&firstPlace, " \t ", 20, 0, true, EMPTIED, false},
        {&hours, "", 5, 0, false, EMPTIED, false},
        // Digits with blanks around them: the number, corrected as typed,
        // shown without the blanks (a laps field showing 0 still stores 1).
        {&hours, " 7", 5, 7, true, 7, false},
        {&laps, " 12 ", 1, 12, true, 12, false},
        {&laps, " 0", 12, 1, true, 0, false},
        {&protection, "1 ", 7, 2, true, 1, false},
        // Above the field's maximum: its maximum, within the field or not.
        {&hours, "99", 5, 23, true, 23, false},
        {&countdown, "9999", 5, 3600, true, 3600, false},
        {&gap, "100", 1, 99, true, 99, false},
        {&minutes, "120", 30, 59, true, 59, false},
        {&hours, "100", 5, 23, true, 23, false},
        {&countdown, "12000", 30, 3600, true, 3600, false},
        {&laps, "50000", 12, 4999, true, 4999, false},
        {&protection, "1000", 7, 999, true, 999, false},
        {&firstPlace, "1000", 20, 999, true, 999, false},
        {&protection, "2147483647", 7, 999, true, 999, false},
        {&protection, "99999999999999999999999999999999999999999999999999999999999999999999", 7,
         999, true, 999, false},
        // Longer than the field but within its maximum (leading zeros): the
        // number, shown as the field can hold it.
        {&minutes, "0045", 30, 45, true, 45, false},
        {&laps, "000000", 12, 1, true, 0, false},
        // What the keyboard types: stored, the field left as it is.
        {&minutes, "45", 30, 45, false, 45, false},
        {&minutes, "05", 30, 5, false, 5, false},
        {&laps, "0", 12, 1, false, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "field " << c.rule->control << " [" << c.pasted << "]");
        const NumberFieldRead read = readNumberFieldText(c.rule, c.pasted, c.kept);
        EXPECT_EQ(c.stored, read.value);
        EXPECT_EQ(c.writeBack, read.writeBack);
        if (c.writeBack) {
            EXPECT_EQ(c.shown, read.shown);
        }
        EXPECT_EQ(c.refused, read.refused);
    }
}

// A field opens with the stored value within what it can show.
TEST(RaceSettingsRules, FieldsOpenWithinWhatTheyCanShow)
{
    EXPECT_EQ(999, shownValue(&protection, 2147483647));  // an older version's "-5"
    EXPECT_EQ(7, shownValue(&protection, 7));
    EXPECT_EQ(0, shownValue(&hours, -5));
    EXPECT_EQ(23, shownValue(&hours, 24));
    EXPECT_EQ(99, shownValue(&gap, 1000));
}

TEST(RaceSettingsRules, RaceModeRadiosShowTheirFields)
{
    DurationView byTime = durationView(RACE_MODE_BY_TIME);
    EXPECT_EQ(1, byTime.byTimeChecked);
    EXPECT_EQ(0, byTime.byLapsChecked);
    EXPECT_EQ(1, byTime.timeFieldsShown);
    EXPECT_EQ(0, byTime.lapsFieldShown);

    DurationView byLaps = durationView(RACE_MODE_BY_LAPS);
    EXPECT_EQ(0, byLaps.byTimeChecked);
    EXPECT_EQ(1, byLaps.byLapsChecked);
    EXPECT_EQ(0, byLaps.timeFieldsShown);
    EXPECT_EQ(1, byLaps.lapsFieldShown);

    DurationView unknown = durationView("");
    EXPECT_EQ(0, unknown.byTimeChecked | unknown.byLapsChecked);
    EXPECT_EQ(1, unknown.timeFieldsShown & unknown.lapsFieldShown);

    RaceDurations durations;
    std::memset(&durations, 0, sizeof durations);
    chooseRaceMode(&durations, IDC_DUR_BY_LAPS);
    EXPECT_STREQ(RACE_MODE_BY_LAPS, durations.raceMode);
    chooseRaceMode(&durations, IDC_DUR_BY_TIME);
    EXPECT_STREQ(RACE_MODE_BY_TIME, durations.raceMode);
}

// The options dialog's record and radios, opened on these keywords.
struct OptionsDialog {
    RaceOptions options;
    OptionsView view;

    OptionsDialog(const char* ranking, const char* start, const char* endTime,
                  const char* endLaps)
    {
        std::memset(&options, 0, sizeof options);
        std::strcpy(options.ranking, ranking);
        options.minLapSeconds = 2;
        std::strcpy(options.startRule, start);
        std::strcpy(options.endRuleTime, endTime);
        std::strcpy(options.endRuleLaps, endLaps);
        openOptionsView(&options, &view);
    }
    // A radio or the check box; box: the check box's state after the click.
    void click(int32_t control, int32_t box = 1)
    {
        clickOptionControl(&options, &view, control, box);
    }
    int32_t checked(int32_t id) const { return view.checked[id - OPTION_FIRST_CONTROL]; }
    int32_t enabled(int32_t id) const { return view.enabled[id - OPTION_FIRST_CONTROL]; }
};

const int32_t freeEndRadios[] = {IDC_OPT_TIME_SIGNAL, IDC_OPT_TIME_TWO_LAPS, IDC_OPT_LAPS_SIGNAL,
                                 IDC_OPT_LAPS_FINISH_LAP};

TEST(RaceSettingsRules, OptionsOpenWithTheRadiosOfTheirKeywords)
{
    struct Case {
        const char* start;
        int32_t startRadio;  // 0: none
        int32_t boxShown;
        int32_t boxChecked;
        int32_t endRadiosEnabled;
    } cases[] = {
        {START_ON_SIGNAL, IDC_OPT_START_SIGNAL, 1, 1, 1},
        {START_ON_SIGNAL_FIRST_PASSING_FREE, IDC_OPT_START_SIGNAL, 1, 0, 1},
        {START_ON_FIRST_BIKE, IDC_OPT_START_FIRST_BIKE, 0, 1, 1},
        {START_STAGGERED, IDC_OPT_START_STAGGERED, 0, 1, 0},
        {"DEPARTAutre", 0, 0, 0, 1},
    };
    for (const Case& c : cases) {
        OptionsDialog dialog(RANKING_LAPS_AND_TIME, c.start, END_TIME_ON_SIGNAL,
                             END_LAPS_FINISH_LAP);
        for (int32_t id = IDC_OPT_START_SIGNAL; id <= IDC_OPT_START_STAGGERED; ++id)
            EXPECT_EQ(id == c.startRadio, dialog.checked(id)) << c.start << " radio " << id;
        EXPECT_EQ(c.boxShown, dialog.view.firstPassingShown) << c.start;
        EXPECT_EQ(c.boxChecked, dialog.checked(IDC_OPT_FIRST_PASSING)) << c.start;
        for (int32_t id : freeEndRadios)
            EXPECT_EQ(c.endRadiosEnabled, dialog.enabled(id)) << c.start;
        // The end radios keep their marks as read, even when greyed.
        const int32_t shown[] = {IDC_OPT_TIME_SIGNAL, IDC_OPT_LAPS_FINISH_LAP,
                                 IDC_OPT_RANK_LAPS_TIME};
        for (int32_t id : shown) EXPECT_EQ(1, dialog.checked(id)) << c.start << " radio " << id;
        EXPECT_STREQ(c.start, dialog.options.startRule) << "kept as read";
    }
}

TEST(RaceSettingsRules, EmptyOrUnknownKeywordsStoreTheRadioShown)
{
    OptionsDialog dialog("", "", "FINTEMPSAutre", "");
    const struct {
        int32_t radio;
        const char* stored;
        const char* keyword;
    } shown[] = {
        {IDC_OPT_RANK_BEST_LAP, dialog.options.ranking, RANKING_BEST_LAP},
        {IDC_OPT_TIME_TWO_LAPS, dialog.options.endRuleTime, END_TIME_TWO_MORE_LAPS},
        {IDC_OPT_LAPS_ALL_LAPS, dialog.options.endRuleLaps, END_LAPS_ALL_LAPS},
    };
    for (const auto& s : shown) {
        EXPECT_EQ(1, dialog.checked(s.radio)) << s.keyword;
        EXPECT_STREQ(s.keyword, s.stored);
    }
    // No start radio shows: nothing to store for the start.
    EXPECT_STREQ("", dialog.options.startRule);

    // Under the staggered start the time-race end is the one that start
    // forces, never the two extra laps it greys out.
    for (const char* endTime : {"", "FINTEMPSAutre"}) {
        OptionsDialog staggered(RANKING_LAPS_AND_TIME, START_STAGGERED, endTime, "");
        EXPECT_STREQ(END_TIME_FINISH_LAP, staggered.options.endRuleTime) << "[" << endTime << "]";
        EXPECT_EQ(1, staggered.checked(IDC_OPT_TIME_FINISH_LAP)) << "[" << endTime << "]";
        EXPECT_EQ(0, staggered.checked(IDC_OPT_TIME_TWO_LAPS)) << "[" << endTime << "]";
        EXPECT_STREQ(END_LAPS_ALL_LAPS, staggered.options.endRuleLaps) << "[" << endTime << "]";
    }
}

TEST(RaceSettingsRules, StaggeredStartForcesItsEndRulesAndOtherStartsReleaseThem)
{
    OptionsDialog dialog(RANKING_LAPS_AND_TIME, START_ON_SIGNAL, END_TIME_ON_SIGNAL,
                         END_LAPS_ON_SIGNAL);
    const RaceOptions& options = dialog.options;

    dialog.click(IDC_OPT_START_STAGGERED);
    EXPECT_STREQ(START_STAGGERED, options.startRule);
    EXPECT_STREQ(END_TIME_FINISH_LAP, options.endRuleTime);
    EXPECT_STREQ(END_LAPS_ALL_LAPS, options.endRuleLaps);
    EXPECT_EQ(1, dialog.checked(IDC_OPT_TIME_FINISH_LAP));
    EXPECT_EQ(1, dialog.checked(IDC_OPT_LAPS_ALL_LAPS));
    EXPECT_EQ(0, dialog.view.firstPassingShown);
    for (int32_t id : freeEndRadios) {
        EXPECT_EQ(0, dialog.enabled(id)) << id;
        EXPECT_EQ(0, dialog.checked(id)) << id;
    }

    const int32_t otherStarts[] = {IDC_OPT_START_FIRST_BIKE, IDC_OPT_START_SIGNAL};
    for (int32_t start : otherStarts) {
        dialog.click(IDC_OPT_START_STAGGERED);
        dialog.click(start);
        for (int32_t id : freeEndRadios) EXPECT_EQ(1, dialog.enabled(id)) << start << " " << id;
        EXPECT_STREQ(END_TIME_FINISH_LAP, options.endRuleTime) << start;
        EXPECT_STREQ(END_LAPS_ALL_LAPS, options.endRuleLaps) << start;
    }
    EXPECT_STREQ(START_ON_SIGNAL, options.startRule);
}

TEST(RaceSettingsRules, FirstPassingBoxChoosesBetweenTheTwoSignalStarts)
{
    OptionsDialog dialog(RANKING_LAPS_AND_TIME, START_ON_SIGNAL, END_TIME_ON_SIGNAL,
                         END_LAPS_ON_SIGNAL);
    // The box is unchecked, then another start and back: the box keeps its
    // state and decides the keyword.
    const struct {
        int32_t control;
        int32_t box;
        const char* startRule;
        int32_t boxShown;
    } steps[] = {
        {IDC_OPT_FIRST_PASSING, 0, START_ON_SIGNAL_FIRST_PASSING_FREE, 1},
        {IDC_OPT_START_FIRST_BIKE, 0, START_ON_FIRST_BIKE, 0},
        {IDC_OPT_START_SIGNAL, 0, START_ON_SIGNAL_FIRST_PASSING_FREE, 1},
        {IDC_OPT_FIRST_PASSING, 1, START_ON_SIGNAL, 1},
    };
    for (const auto& step : steps) {
        dialog.click(step.control, step.box);
        EXPECT_STREQ(step.startRule, dialog.options.startRule) << step.control;
        EXPECT_EQ(step.boxShown, dialog.view.firstPassingShown) << step.control;
    }
}

TEST(RaceSettingsRules, EachRadioStoresItsKeyword)
{
    OptionsDialog dialog(RANKING_LAPS_AND_TIME, START_ON_SIGNAL, END_TIME_ON_SIGNAL,
                         END_LAPS_ON_SIGNAL);
    const RaceOptions& o = dialog.options;
    const struct {
        int32_t radio;
        const char* stored;
        const char* keyword;
    } radios[] = {
        {IDC_OPT_RANK_BEST_LAP, o.ranking, RANKING_BEST_LAP},
        {IDC_OPT_RANK_LAPS_TIME, o.ranking, RANKING_LAPS_AND_TIME},
        {IDC_OPT_TIME_FINISH_LAP, o.endRuleTime, END_TIME_FINISH_LAP},
        {IDC_OPT_TIME_TWO_LAPS, o.endRuleTime, END_TIME_TWO_MORE_LAPS},
        {IDC_OPT_TIME_SIGNAL, o.endRuleTime, END_TIME_ON_SIGNAL},
        {IDC_OPT_LAPS_FINISH_LAP, o.endRuleLaps, END_LAPS_FINISH_LAP},
        {IDC_OPT_LAPS_ALL_LAPS, o.endRuleLaps, END_LAPS_ALL_LAPS},
        {IDC_OPT_LAPS_SIGNAL, o.endRuleLaps, END_LAPS_ON_SIGNAL},
    };
    for (const auto& r : radios) {
        dialog.click(r.radio);
        EXPECT_STREQ(r.keyword, r.stored);
        EXPECT_EQ(1, dialog.checked(r.radio)) << r.keyword;
    }
    EXPECT_EQ(0, dialog.checked(IDC_OPT_RANK_BEST_LAP));
    EXPECT_EQ(0, dialog.checked(IDC_OPT_TIME_TWO_LAPS));
    EXPECT_EQ(0, dialog.checked(IDC_OPT_LAPS_ALL_LAPS));
}

}  // namespace
