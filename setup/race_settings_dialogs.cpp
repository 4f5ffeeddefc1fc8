// The race duration, options and points dialogs: their records, fields and
// radios, run by the shared section dialog.
#include "files/race_file.h"
#include "setup/section_dialog.h"
#include "setup/setup_dialog_ids.h"
#include "setup/setup_dialogs.h"

// ---- race duration ----

static RaceDurations durations;
// These fonts are created by the shared onInit at each opening and deleted when the dialog ends.
static DialogFonts durationFonts;

// Each entry ties a rule {control, typed characters, maximum, smallest} to the record field it
// edits and the texts that name it. Only the laps field has a nonzero floor here.
static const SectionNumberField durationNumbers[] = {
    {{IDC_DUR_HOURS, 2, DURATION_HOURS_MAX, 0}, &durations.durationHours, TXT_DLG_RACE_DURATION, TXT_DLG_HOURS},
    {{IDC_DUR_MINUTES, 2, DURATION_MINUTES_MAX, 0},
     &durations.durationMinutes,
     TXT_DLG_RACE_DURATION,
     TXT_DLG_MINUTES},
    // No race of 0 laps: the field may show 0, the record keeps 1.
    {{IDC_DUR_LAPS, 4, RACE_LAPS_MAX, RACE_LAPS_MIN}, &durations.laps, TXT_DLG_BY_LAPS, NO_FIELD_DETAIL},
    {{IDC_DUR_COUNTDOWN, 4, COUNTDOWN_SECONDS_MAX, 0},
     &durations.countdownSeconds,
     TXT_DLG_COUNTDOWN,
     TXT_DLG_SECONDS},
};

// These controls are drawn in the bold font, since durationDesc leaves underlinedHeadings at 0.
// Its heading count of 3 must match this array.
static const int32_t durationHeadings[] = {IDC_DUR_HEADING, IDC_DUR_GROUP,
                                           IDC_DUR_COUNTDOWN_GROUP};

// Rebuilds both radios and the field visibility from the record's race mode, both at opening and
// after each radio click. An unknown mode checks neither radio and shows every field.
static void showDurationChoices(HWND dialog)
{
    const DurationView view = durationView(durations.raceMode);
    CheckDlgButton(dialog, IDC_DUR_BY_TIME, view.byTimeChecked ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(dialog, IDC_DUR_BY_LAPS, view.byLapsChecked ? BST_CHECKED : BST_UNCHECKED);
    static const int32_t timeFields[] = {IDC_DUR_HOURS, IDC_DUR_MINUTES, IDC_DUR_HOURS_LABEL,
                                         IDC_DUR_MINUTES_LABEL};
    for (int32_t id : timeFields)
        ShowWindow(GetDlgItem(dialog, id), view.timeFieldsShown ? SW_SHOW : SW_HIDE);
    static const int32_t lapsFields[] = {IDC_DUR_LAPS, IDC_DUR_LAPS_LABEL};
    for (int32_t id : lapsFields)
        ShowWindow(GetDlgItem(dialog, id), view.lapsFieldShown ? SW_SHOW : SW_HIDE);
}

static void onDurationChoice(HWND dialog, int32_t control)
{
    // Any other control in the dialog's range, such as a label, changes nothing here.
    if (control != IDC_DUR_BY_TIME && control != IDC_DUR_BY_LAPS) return;
    chooseRaceMode(&durations, control);
    showDurationChoices(dialog);
}

// The fields are positional: 4 number fields, 3 headings, no underline, and the control range
// IDC_DUR_BY_TIME to IDC_DUR_SECONDS_LABEL. An id outside that range ends the dialog without
// writing.
static const SectionDialogDesc durationDesc = {
    DURATIONS_SECTION_NAME, TXT_ERR_LOAD_DURATIONS_TITLE, readDurationsRecord, &durations,
    sizeof durations, durationNumbers, 4, durationHeadings, 3, 0, IDC_DUR_BY_TIME,
    IDC_DUR_SECONDS_LABEL, showDurationChoices, onDurationChoice, writeDurationsRecord};

// Every message goes to the shared procedure together with this dialog's description and fonts.
INT_PTR CALLBACK raceDurationDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return sectionDialogMessage(&durationDesc, &durationFonts, dialog, message, wParam, lParam);
}

// ---- race options ----

static RaceOptions options;
// Holds the checked and enabled state of the 13 option controls. The record rebuilds it at
// opening, each click changes it, and applyOptionsView copies it onto the controls.
static OptionsView optionsView;
static DialogFonts optionsFonts;

// The protection field is the only number field of this dialog; its floor is MIN_LAP_SECONDS_MIN.
static const SectionNumberField optionNumbers[] = {
    // A protection below 2 s would count bounces of one passing as laps.
    {{IDC_OPT_PROTECTION, 3, MIN_LAP_SECONDS_MAX, MIN_LAP_SECONDS_MIN}, &options.minLapSeconds, TXT_DLG_PROTECTION, TXT_DLG_SECONDS},
};

static const int32_t optionHeadings[] = {
    IDC_OPT_HEADING,      IDC_OPT_RANKING_HEADING, IDC_OPT_TRACK_HEADING,  IDC_OPT_START_HEADING,
    IDC_OPT_END_HEADING, IDC_OPT_BY_TIME_HEADING, IDC_OPT_BY_LAPS_HEADING};

static void applyOptionsView(HWND dialog)
{
    for (int32_t k = 0; k < OPTION_CONTROL_COUNT; ++k) {
        const int32_t id = OPTION_FIRST_CONTROL + k;
        // The protection field sits inside the 3301..3313 range but is an edit box, so it is
        // neither checked nor enabled here.
        if (id == IDC_OPT_PROTECTION) continue;
        CheckDlgButton(dialog, id, optionsView.checked[k] ? BST_CHECKED : BST_UNCHECKED);
        EnableWindow(GetDlgItem(dialog, id), optionsView.enabled[k]);
    }
    // The first-passing check box is shown only when the view asks for it, which is under the
    // signal start.
    ShowWindow(GetDlgItem(dialog, IDC_OPT_FIRST_PASSING),
               optionsView.firstPassingShown ? SW_SHOW : SW_HIDE);
}

// openOptionsView may store a keyword into the record for an unknown ranking or end rule, so that
// Ok writes what the radios show.
static void showOptionChoices(HWND dialog)
{
    openOptionsView(&options, &optionsView);
    applyOptionsView(dialog);
}

static void onOptionChoice(HWND dialog, int32_t control)
{
    if (control < OPTION_FIRST_CONTROL || control >= OPTION_FIRST_CONTROL + OPTION_CONTROL_COUNT)
        return;
    // The check box's state is read from the dialog after the click. It matters only for the
    // signal start radio and the check box itself.
    clickOptionControl(&options, &optionsView, control,
                       IsDlgButtonChecked(dialog, IDC_OPT_FIRST_PASSING) == BST_CHECKED);
    applyOptionsView(dialog);
}

// One number field and 7 headings in bold, over the control range IDC_OPT_RANK_LAPS_TIME to
// IDC_OPT_BY_LAPS_HEADING.
static const SectionDialogDesc optionsDesc = {
    OPTIONS_SECTION_NAME, TXT_ERR_OPTIONS_SECTION_MISSING, readOptionsRecord, &options,
    sizeof options, optionNumbers, 1, optionHeadings, 7, 0, IDC_OPT_RANK_LAPS_TIME,
    IDC_OPT_BY_LAPS_HEADING, showOptionChoices, onOptionChoice, writeOptionsRecord};

INT_PTR CALLBACK raceOptionsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return sectionDialogMessage(&optionsDesc, &optionsFonts, dialog, message, wParam, lParam);
}

// ---- points ----

static RacePoints points;
static DialogFonts pointsFonts;

// The closing report takes these as they are typed, within their digits.
static const SectionNumberField pointNumbers[] = {
    {{IDC_PTS_FIRST_EDIT + 0, 3, PLACE_POINTS_MAX, 0}, &points.firstPlacePoints, TXT_DLG_POINTS,
     TXT_DLG_FIRST_PLACE},
    {{IDC_PTS_FIRST_EDIT + 1, 2, GAP_POINTS_MAX, 0}, &points.gapFirstSecond, TXT_DLG_POINTS, TXT_DLG_GAP_1_2},
    {{IDC_PTS_FIRST_EDIT + 2, 2, GAP_POINTS_MAX, 0}, &points.gapSecondThird, TXT_DLG_POINTS, TXT_DLG_GAP_2_3},
    {{IDC_PTS_FIRST_EDIT + 3, 2, GAP_POINTS_MAX, 0}, &points.gapThirdFourth, TXT_DLG_POINTS, TXT_DLG_GAP_3_4},
    {{IDC_PTS_FIRST_EDIT + 4, 2, GAP_POINTS_MAX, 0}, &points.gapFourthFifth, TXT_DLG_POINTS, TXT_DLG_GAP_4_5},
    {{IDC_PTS_FIRST_EDIT + 5, 2, GAP_POINTS_MAX, 0}, &points.gapPerPlaceAfter5, TXT_DLG_POINTS,
     TXT_DLG_GAP_AFTER_5},
    {{IDC_PTS_FIRST_EDIT + 6, 3, PLACE_POINTS_MAX, 0}, &points.retiredPoints, TXT_DLG_POINTS, TXT_DLG_RETIRED},
};

// These 7 headings are drawn bold and underlined, because pointsDesc sets underlinedHeadings to 1.
static const int32_t pointHeadings[] = {IDC_PTS_GROUP,        IDC_PTS_FIRST_HEAD,
                                        IDC_PTS_FIRST_HEAD + 1, IDC_PTS_FIRST_HEAD + 2,
                                        IDC_PTS_FIRST_HEAD + 3, IDC_PTS_FIRST_HEAD + 4,
                                        IDC_PTS_LAST_HEAD};

// With null showChoices and onChoice, an id in range that is not one of the 7 number fields does
// nothing.
static const SectionDialogDesc pointsDesc = {
    POINTS_SECTION_NAME, TXT_ERR_POINTS_TITLE, readPointsRecord, &points, sizeof points,
    pointNumbers, 7, pointHeadings, 7, 1, IDC_PTS_FIRST_EDIT, IDC_PTS_LAST_HEAD, nullptr, nullptr,
    writePointsRecord};

// Every message goes to the shared procedure with the points description and its fonts.
INT_PTR CALLBACK racePointsDialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    return sectionDialogMessage(&pointsDesc, &pointsFonts, dialog, message, wParam, lParam);
}
