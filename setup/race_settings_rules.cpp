#include "setup/race_settings_rules.h"

#include <cstddef>
#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"
#include "setup/setup_dialog_ids.h"

// ---- race duration ----

DurationView durationView(const char* raceMode)
{
    DurationView view = {0, 0, 1, 1};
    if (std::strcmp(raceMode, RACE_MODE_BY_TIME) == 0) {
        view.byTimeChecked = 1;
        view.lapsFieldShown = 0;
    } else if (std::strcmp(raceMode, RACE_MODE_BY_LAPS) == 0) {
        view.byLapsChecked = 1;
        view.timeFieldsShown = 0;
    }
    return view;
}

void chooseRaceMode(RaceDurations* durations, int32_t control)
{
    const char* mode = control == IDC_DUR_BY_TIME ? RACE_MODE_BY_TIME : RACE_MODE_BY_LAPS;
    copyFixedText(durations->raceMode, RACE_MODE_WIDTH, mode);
}

// ---- race options ----

static int32_t& at(int32_t (&flags)[OPTION_CONTROL_COUNT], int32_t control)
{
    return flags[control - OPTION_FIRST_CONTROL];
}

// The radios that only store their keyword, by group, on controls in a row;
// the group's last radio is the one shown for a keyword it does not know.
struct KeywordGroup {
    int32_t firstControl;
    size_t field;  // offset in RaceOptions
    int32_t width;
    int32_t count;
    const char* keywords[3];
};

static const KeywordGroup keywordGroups[] = {
    {IDC_OPT_RANK_LAPS_TIME, offsetof(RaceOptions, ranking), RANKING_WIDTH, 2,
     {RANKING_LAPS_AND_TIME, RANKING_BEST_LAP}},
    {IDC_OPT_TIME_SIGNAL, offsetof(RaceOptions, endRuleTime), END_RULE_TIME_WIDTH, 3,
     {END_TIME_ON_SIGNAL, END_TIME_FINISH_LAP, END_TIME_TWO_MORE_LAPS}},
    {IDC_OPT_LAPS_SIGNAL, offsetof(RaceOptions, endRuleLaps), END_RULE_LAPS_WIDTH, 3,
     {END_LAPS_ON_SIGNAL, END_LAPS_FINISH_LAP, END_LAPS_ALL_LAPS}},
};

static const KeywordGroup* groupOf(int32_t control)
{
    for (const KeywordGroup& group : keywordGroups)
        if (control >= group.firstControl && control < group.firstControl + group.count)
            return &group;
    return nullptr;
}

// Checks the radio, unchecks the others of its group, stores its keyword.
static void chooseRadio(RaceOptions* options, OptionsView* view, int32_t control)
{
    const KeywordGroup* group = groupOf(control);
    for (int32_t k = 0; k < group->count; ++k)
        at(view->checked, group->firstControl + k) = group->firstControl + k == control;
    copyFixedText((char*)options + group->field, (size_t)group->width,
                  group->keywords[control - group->firstControl]);
}

// The index of the group's keyword stored in the options, -1 for an empty or
// unknown one.
static int32_t storedKeyword(const RaceOptions* options, const KeywordGroup* group)
{
    const char* stored = (const char*)options + group->field;
    for (int32_t k = 0; k < group->count; ++k)
        if (std::strcmp(stored, group->keywords[k]) == 0) return k;
    return -1;
}

// The group's radio of the stored keyword, else its last radio, whose keyword
// is then stored so that Ok writes what the operator saw.
static void showStoredKeyword(RaceOptions* options, OptionsView* view, const KeywordGroup* group)
{
    const int32_t stored = storedKeyword(options, group);
    chooseRadio(options, view, group->firstControl + (stored >= 0 ? stored : group->count - 1));
}

static bool equals(const char* field, const char* keyword)
{
    return std::strcmp(field, keyword) == 0;
}

// The four end radios that the staggered start does not allow.
static const int32_t freeEndRadios[] = {IDC_OPT_TIME_SIGNAL, IDC_OPT_TIME_TWO_LAPS,
                                        IDC_OPT_LAPS_SIGNAL, IDC_OPT_LAPS_FINISH_LAP};

static void enableFreeEndRadios(OptionsView* view, int32_t enabled)
{
    for (int32_t id : freeEndRadios) at(view->enabled, id) = enabled;
}

static void checkStart(OptionsView* view, int32_t control)
{
    for (int32_t id = IDC_OPT_START_SIGNAL; id <= IDC_OPT_START_STAGGERED; ++id)
        at(view->checked, id) = id == control;
}

static void setStartRule(RaceOptions* options, const char* keyword)
{
    copyFixedText(options->startRule, START_RULE_WIDTH, keyword);
}

static void setSignalStart(RaceOptions* options, int32_t boxChecked)
{
    setStartRule(options, boxChecked ? START_ON_SIGNAL : START_ON_SIGNAL_FIRST_PASSING_FREE);
}

void openOptionsView(RaceOptions* options, OptionsView* view)
{
    zeroFill(view, (int32_t)sizeof *view);
    for (int32_t& enabled : view->enabled) enabled = 1;
    const bool timeRuleKnown = storedKeyword(options, groupOf(IDC_OPT_TIME_SIGNAL)) >= 0;
    for (const KeywordGroup& group : keywordGroups) showStoredKeyword(options, view, &group);

    // The start rule stays as read: no radio stands for an unknown one.
    const char* start = options->startRule;
    if (equals(start, START_ON_SIGNAL) || equals(start, START_ON_SIGNAL_FIRST_PASSING_FREE)) {
        checkStart(view, IDC_OPT_START_SIGNAL);
        view->firstPassingShown = 1;
        at(view->checked, IDC_OPT_FIRST_PASSING) = equals(start, START_ON_SIGNAL);
    } else if (equals(start, START_ON_FIRST_BIKE)) {
        checkStart(view, IDC_OPT_START_FIRST_BIKE);
        at(view->checked, IDC_OPT_FIRST_PASSING) = 1;
    } else if (equals(start, START_STAGGERED)) {
        checkStart(view, IDC_OPT_START_STAGGERED);
        at(view->checked, IDC_OPT_FIRST_PASSING) = 1;
        enableFreeEndRadios(view, 0);
        // The staggered start allows only its own time-race end: an empty or
        // unknown rule takes it, not the two extra laps it greys out.
        if (!timeRuleKnown) chooseRadio(options, view, IDC_OPT_TIME_FINISH_LAP);
    }
}

void clickOptionControl(RaceOptions* options, OptionsView* view, int32_t control,
                        int32_t boxChecked)
{
    if (groupOf(control)) return chooseRadio(options, view, control);
    switch (control) {
    case IDC_OPT_START_SIGNAL:
        checkStart(view, control);
        view->firstPassingShown = 1;
        at(view->checked, IDC_OPT_FIRST_PASSING) = boxChecked;
        setSignalStart(options, boxChecked);
        enableFreeEndRadios(view, 1);
        break;
    case IDC_OPT_START_FIRST_BIKE:
        checkStart(view, control);
        view->firstPassingShown = 0;
        setStartRule(options, START_ON_FIRST_BIKE);
        enableFreeEndRadios(view, 1);
        break;
    case IDC_OPT_START_STAGGERED:
        // Riders start one by one: the heat can only end when each has done
        // his own race.
        checkStart(view, control);
        view->firstPassingShown = 0;
        setStartRule(options, START_STAGGERED);
        chooseRadio(options, view, IDC_OPT_TIME_FINISH_LAP);
        chooseRadio(options, view, IDC_OPT_LAPS_ALL_LAPS);
        enableFreeEndRadios(view, 0);
        break;
    case IDC_OPT_FIRST_PASSING:
        at(view->checked, IDC_OPT_FIRST_PASSING) = boxChecked;
        setSignalStart(options, boxChecked);
        break;
    default:
        break;
    }
}
