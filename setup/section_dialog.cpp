#include "setup/section_dialog.h"

#include <cstdio>

#include "files/race_time.h"

// The opening errors show the error icon in the Spanish and English builds only.
static const UINT OPENING_ERROR_ICON = BY_LANG(0, MB_ICONERROR, MB_ICONERROR);

static void onInit(const SectionDialogSpec* spec, DialogFonts* fonts, HWND dialog)
{
    zeroFill(spec->record, (int32_t)spec->recordSize);
    readRaceFileSection(dialog, spec->sectionName, TXT_ERR_COURSE_FILE, spec->notFound,
                        OPENING_ERROR_ICON, spec->read, spec->record);

    if (spec->showChoices) spec->showChoices(dialog);
    // Each text set here is checked and corrected like a typed one.
    for (int32_t i = 0; i < spec->numberCount; ++i) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", *spec->numbers[i].value);
        SetDlgItemTextA(dialog, spec->numbers[i].rule.control, text);
    }

    createDialogFonts(fonts);
    setFontOnAllControls(dialog, fonts->regular);
    HFONT heading = spec->underlinedHeadings ? fonts->boldUnderlined : fonts->bold;
    for (int32_t i = 0; i < spec->headingCount; ++i)
        setControlFont(dialog, spec->headings[i], heading);
}

static void endSectionDialog(DialogFonts* fonts, HWND dialog)
{
    deleteDialogFonts(fonts);
    EndDialog(dialog, 0);
}

static void onNumberChange(const SectionNumberField* number, HWND dialog)
{
    const int32_t control = number->rule.control;
    SendDlgItemMessageA(dialog, control, EM_LIMITTEXT, (WPARAM)number->rule.limit, 0);
    BOOL valid = FALSE;
    const UINT read = GetDlgItemInt(dialog, control, &valid, FALSE);
    bool writeBack = false;
    *number->value = correctedValue(&number->rule, read, &writeBack);
    if (writeBack) SetDlgItemInt(dialog, control, (UINT)*number->value, FALSE);
}

static void onCommand(const SectionDialogSpec* spec, DialogFonts* fonts, HWND dialog,
                      int32_t id, WORD code)
{
    if (id == IDOK) {
        if (!spec->write(dialog, spec->record))
            showDialogError(dialog, TXT_ERR_RACE_FILE, MB_ICONERROR);
        return endSectionDialog(fonts, dialog);
    }
    if (id == IDCANCEL || id < spec->firstControl || id > spec->lastControl)
        return endSectionDialog(fonts, dialog);
    for (int32_t i = 0; i < spec->numberCount; ++i) {
        if (spec->numbers[i].rule.control != id) continue;
        // Focus and update notifications of a number field change nothing.
        if (code == EN_CHANGE) onNumberChange(&spec->numbers[i], dialog);
        return;
    }
    // Radios and check boxes act on any notification; labels send none.
    if (spec->onChoice) spec->onChoice(dialog, id);
}

INT_PTR sectionDialogMessage(const SectionDialogSpec* spec, DialogFonts* fonts, HWND dialog,
                             UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_INITDIALOG:
        onInit(spec, fonts, dialog);
        return TRUE;
    case WM_COMMAND:
        onCommand(spec, fonts, dialog, LOWORD(wParam), HIWORD(wParam));
        return TRUE;
    case WM_CLOSE:
        endSectionDialog(fonts, dialog);
        return TRUE;
    default:
        return FALSE;
    }
}
