#include "setup/race_settings_rules.h"

#include <cstring>

#include "files/race_time.h"
#include "files/text_fields.h"
#include "setup/setup_dialog_ids.h"

int32_t correctedValue(const NumericEditRule* rule, uint32_t read, bool* writeBack)
{
    *writeBack = false;
    int64_t value = (int64_t)read;
    if (rule->maximum > 0 && value > rule->maximum) {
        value = rule->maximum;
        *writeBack = true;
    }
    if (value < rule->smallest) value = rule->smallest;
    if (value > INT32_MAX) value = INT32_MAX;
    return (int32_t)value;
}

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

// Checks control and unchecks the other radios of its group first .. last.
static void checkInGroup(OptionsView* view, int32_t first, int32_t last, int32_t control)
{
    for (int32_t id = first; id <= last; ++id) at(view->checked, id) = id == control;
}

static void setKeyword(char* field, int32_t width, const char* keyword)
{
    copyFixedText(field, (size_t)width, keyword);
}

// The four end radios that the staggered start does not allow.
static const int32_t freeEndRadios[] = {IDC_OPT_TIME_SIGNAL, IDC_OPT_TIME_TWO_LAPS,
                                        IDC_OPT_LAPS_SIGNAL, IDC_OPT_LAPS_FINISH_LAP};

static void enableFreeEndRadios(OptionsView* view, int32_t enabled)
{
    for (int32_t id : freeEndRadios) at(view->enabled, id) = enabled;
}

static void setSignalStart(RaceOptions* options, int32_t boxChecked)
{
    setKeyword(options->startRule, START_RULE_WIDTH,
               boxChecked ? START_ON_SIGNAL : START_ON_SIGNAL_NOT_COUNTED);
}

static bool equals(const char* field, const char* keyword)
{
    return std::strcmp(field, keyword) == 0;
}

void openOptionsView(RaceOptions* options, OptionsView* view)
{
    zeroFill(view, (int32_t)sizeof *view);
    for (int32_t& enabled : view->enabled) enabled = 1;

    if (equals(options->ranking, RANKING_LAPS_AND_TIME)) {
        checkInGroup(view, IDC_OPT_RANK_LAPS_TIME, IDC_OPT_RANK_BEST_LAP, IDC_OPT_RANK_LAPS_TIME);
    } else {
        checkInGroup(view, IDC_OPT_RANK_LAPS_TIME, IDC_OPT_RANK_BEST_LAP, IDC_OPT_RANK_BEST_LAP);
        setKeyword(options->ranking, RANKING_WIDTH, RANKING_BEST_LAP);
    }

    const char* start = options->startRule;
    if (equals(start, START_ON_SIGNAL) || equals(start, START_ON_SIGNAL_NOT_COUNTED)) {
        at(view->checked, IDC_OPT_START_SIGNAL) = 1;
        view->firstPassingShown = 1;
        at(view->checked, IDC_OPT_FIRST_PASSING) = equals(start, START_ON_SIGNAL);
    } else if (equals(start, START_FIRST_BIKE)) {
        at(view->checked, IDC_OPT_START_FIRST_BIKE) = 1;
        at(view->checked, IDC_OPT_FIRST_PASSING) = 1;
    } else if (equals(start, START_STAGGERED)) {
        at(view->checked, IDC_OPT_START_STAGGERED) = 1;
        at(view->checked, IDC_OPT_FIRST_PASSING) = 1;
        enableFreeEndRadios(view, 0);
    }

    int32_t endTime = IDC_OPT_TIME_TWO_LAPS;
    if (equals(options->endRuleTime, END_TIME_SIGNAL)) endTime = IDC_OPT_TIME_SIGNAL;
    if (equals(options->endRuleTime, END_TIME_FINISH_LAP)) endTime = IDC_OPT_TIME_FINISH_LAP;
    if (endTime == IDC_OPT_TIME_TWO_LAPS)
        setKeyword(options->endRuleTime, END_RULE_TIME_WIDTH, END_TIME_TWO_MORE_LAPS);
    checkInGroup(view, IDC_OPT_TIME_SIGNAL, IDC_OPT_TIME_TWO_LAPS, endTime);

    int32_t endLaps = IDC_OPT_LAPS_ALL_LAPS;
    if (equals(options->endRuleLaps, END_LAPS_SIGNAL)) endLaps = IDC_OPT_LAPS_SIGNAL;
    if (equals(options->endRuleLaps, END_LAPS_FINISH_LAP)) endLaps = IDC_OPT_LAPS_FINISH_LAP;
    if (endLaps == IDC_OPT_LAPS_ALL_LAPS)
        setKeyword(options->endRuleLaps, END_RULE_LAPS_WIDTH, END_LAPS_ALL_LAPS);
    checkInGroup(view, IDC_OPT_LAPS_SIGNAL, IDC_OPT_LAPS_ALL_LAPS, endLaps);
}

void clickOptionControl(RaceOptions* options, OptionsView* view, int32_t control,
                        int32_t boxChecked)
{
    switch (control) {
    case IDC_OPT_RANK_LAPS_TIME:
    case IDC_OPT_RANK_BEST_LAP:
        checkInGroup(view, IDC_OPT_RANK_LAPS_TIME, IDC_OPT_RANK_BEST_LAP, control);
        setKeyword(options->ranking, RANKING_WIDTH,
                   control == IDC_OPT_RANK_LAPS_TIME ? RANKING_LAPS_AND_TIME : RANKING_BEST_LAP);
        break;
    case IDC_OPT_START_SIGNAL:
        checkInGroup(view, IDC_OPT_START_SIGNAL, IDC_OPT_START_STAGGERED, control);
        view->firstPassingShown = 1;
        at(view->checked, IDC_OPT_FIRST_PASSING) = boxChecked;
        setSignalStart(options, boxChecked);
        enableFreeEndRadios(view, 1);
        break;
    case IDC_OPT_START_FIRST_BIKE:
        checkInGroup(view, IDC_OPT_START_SIGNAL, IDC_OPT_START_STAGGERED, control);
        view->firstPassingShown = 0;
        setKeyword(options->startRule, START_RULE_WIDTH, START_FIRST_BIKE);
        enableFreeEndRadios(view, 1);
        break;
    case IDC_OPT_START_STAGGERED:
        // Riders start one by one: the heat can only end when each has done
        // his own race.
        checkInGroup(view, IDC_OPT_START_SIGNAL, IDC_OPT_START_STAGGERED, control);
        view->firstPassingShown = 0;
        setKeyword(options->startRule, START_RULE_WIDTH, START_STAGGERED);
        setKeyword(options->endRuleTime, END_RULE_TIME_WIDTH, END_TIME_FINISH_LAP);
        checkInGroup(view, IDC_OPT_TIME_SIGNAL, IDC_OPT_TIME_TWO_LAPS, IDC_OPT_TIME_FINISH_LAP);
        setKeyword(options->endRuleLaps, END_RULE_LAPS_WIDTH, END_LAPS_ALL_LAPS);
        checkInGroup(view, IDC_OPT_LAPS_SIGNAL, IDC_OPT_LAPS_ALL_LAPS, IDC_OPT_LAPS_ALL_LAPS);
        enableFreeEndRadios(view, 0);
        break;
    case IDC_OPT_FIRST_PASSING:
        at(view->checked, IDC_OPT_FIRST_PASSING) = boxChecked;
        setSignalStart(options, boxChecked);
        break;
    case IDC_OPT_TIME_SIGNAL:
    case IDC_OPT_TIME_FINISH_LAP:
    case IDC_OPT_TIME_TWO_LAPS: {
        static const char* const keywords[] = {END_TIME_SIGNAL, END_TIME_FINISH_LAP,
                                               END_TIME_TWO_MORE_LAPS};
        checkInGroup(view, IDC_OPT_TIME_SIGNAL, IDC_OPT_TIME_TWO_LAPS, control);
        setKeyword(options->endRuleTime, END_RULE_TIME_WIDTH,
                   keywords[control - IDC_OPT_TIME_SIGNAL]);
        break;
    }
    case IDC_OPT_LAPS_SIGNAL:
    case IDC_OPT_LAPS_FINISH_LAP:
    case IDC_OPT_LAPS_ALL_LAPS: {
        static const char* const keywords[] = {END_LAPS_SIGNAL, END_LAPS_FINISH_LAP,
                                               END_LAPS_ALL_LAPS};
        checkInGroup(view, IDC_OPT_LAPS_SIGNAL, IDC_OPT_LAPS_ALL_LAPS, control);
        setKeyword(options->endRuleLaps, END_RULE_LAPS_WIDTH,
                   keywords[control - IDC_OPT_LAPS_SIGNAL]);
        break;
    }
    default:
        break;
    }
}
