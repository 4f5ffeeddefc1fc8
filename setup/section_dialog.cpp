#include "setup/section_dialog.h"

#include <cstdio>

#include "files/race_time.h"

// The race file was there but could not be read at opening (another program
// held it): the record is empty, and Ok must not write it over the section.
static int32_t raceFileUnread = 0;

static void onInit(const SectionDialogDesc* desc, DialogFonts* fonts, HWND dialog)
{
    zeroFill(desc->record, (int32_t)desc->recordSize);
    readRaceFileSection(dialog, desc->sectionName, TXT_ERR_COURSE_FILE, desc->notFound,
                        DIALOG_ERROR_ICON, desc->read, desc->record, &raceFileUnread);

    if (desc->showChoices) desc->showChoices(dialog);
    // Each text set here is checked and corrected like a typed one.
    for (int32_t i = 0; i < desc->numberCount; ++i) {
        char text[16];
        const SectionNumberField& number = desc->numbers[i];
        readPastesWhole(GetDlgItem(dialog, number.rule.control));
        std::snprintf(text, sizeof text, "%d", (int)shownValue(&number.rule, *number.value));
        SetDlgItemTextA(dialog, number.rule.control, text);
    }

    createDialogFonts(fonts);
    setFontOnAllControls(dialog, fonts->regular);
    HFONT heading = desc->underlinedHeadings ? fonts->boldUnderlined : fonts->bold;
    for (int32_t i = 0; i < desc->headingCount; ++i)
        setControlFont(dialog, desc->headings[i], heading);
}

static void endSectionDialog(DialogFonts* fonts, HWND dialog)
{
    deleteDialogFonts(fonts);
    EndDialog(dialog, 0);
}

static void onCommand(const SectionDialogDesc* desc, DialogFonts* fonts, HWND dialog,
                      int32_t id, WORD code)
{
    if (id == IDOK) {
        if (raceFileUnread) {
            // The dialog stays, for Echap.
            showDialogError(dialog, TXT_ERR_RACE_FILE_NOT_REPLACED, MB_ICONERROR);
            return;
        }
        if (!desc->write(dialog, desc->record))
            showDialogError(dialog, TXT_ERR_RACE_FILE, MB_ICONERROR);
        return endSectionDialog(fonts, dialog);
    }
    if (id == IDCANCEL || id < desc->firstControl || id > desc->lastControl)
        return endSectionDialog(fonts, dialog);
    for (int32_t i = 0; i < desc->numberCount; ++i) {
        if (desc->numbers[i].rule.control != id) continue;
        // Focus and update notifications of a number field change nothing.
        const SectionNumberField& number = desc->numbers[i];
        if (code == EN_CHANGE)
            takeNumberField(dialog, &number.rule, number.value, number.label, number.detail);
        return;
    }
    // Radios and check boxes act on any notification; labels send none.
    if (desc->onChoice) desc->onChoice(dialog, id);
}

INT_PTR sectionDialogMessage(const SectionDialogDesc* desc, DialogFonts* fonts, HWND dialog,
                             UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInit(desc, fonts, dialog);
        return TRUE;
    case WM_COMMAND:
        onCommand(desc, fonts, dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        endSectionDialog(fonts, dialog);
        return TRUE;
    default:
        return FALSE;
    }
}
