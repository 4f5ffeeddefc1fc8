// The shape shared by the race duration, options and points dialogs: each
// reads its section of the working race file into a private record when it
// opens, keeps the record up to date at every change of a control, and writes
// the whole section on Ok. Echap, the close box and any id the dialog does
// not know end it without writing.
#pragma once
#include <windows.h>

#include <cstddef>
#include <cstdint>

#include "files/race_file_section.h"
#include "setup/dialog_support.h"
#include "setup/race_settings_rules.h"

// A number field, the record field it edits, and its name in a box.
struct SectionNumberField {
    NumericEditRule rule;
    int32_t* value;
    TextId label;
    TextId detail;  // or NO_FIELD_DETAIL
};

struct SectionDialogDesc {
    const char* sectionName;
    TextId notFound;
    RaceSectionReader read;
    void* record;  // zeroed at every opening, then read
    size_t recordSize;
    const SectionNumberField* numbers;
    int32_t numberCount;
    const int32_t* headings;  // in the heading font, the rest in the normal one
    int32_t headingCount;
    int32_t underlinedHeadings;
    int32_t firstControl;  // the dialog's own ids, besides Ok and Echap
    int32_t lastControl;
    // Radios and check boxes: shown from the record at opening, and a
    // notification of one of them (null for the points dialog).
    void (*showChoices)(HWND dialog);
    void (*onChoice)(HWND dialog, int32_t control);
    // Writes the record's section; 0 when the race file cannot be opened.
    int32_t (*write)(HWND owner, const void* record);
};

INT_PTR sectionDialogMessage(const SectionDialogDesc* desc, DialogFonts* fonts, HWND dialog,
                             UINT message, WPARAM wParam, LPARAM lParam);
