// One implementation of the categories, clubs and riders dialogs: a table
// loaded from its database file, the keys in a list, the selected record
// edited in place, Add and Delete, import and export copies, and the file
// written on Ok. Each dialog is described by a DatabaseDialogDesc.
#pragma once
#include <windows.h>

#include <cstdint>
#include <string>

#include "resources/texts.h"
#include "setup/database_editor.h"
#include "setup/dialog_support.h"
#include "setup/pilot_reconcile.h"

// A drop-down list of the dialog, filled from its file at opening.
struct DialogChoiceList {
    int32_t control;
    int (*fill)(HWND combo);  // 0 when its file cannot be read
    TextId cannotRead;
};

enum { DIALOG_CHOICE_LISTS = 3 };

// What the dialog keeps while it is open.
struct DatabaseDialogState {
    char rememberedFolder[MAX_PATH];
    int32_t count;  // items of the key list
    DialogFonts fonts;
    int32_t listLoaded[DIALOG_CHOICE_LISTS];
    char photoPath[MAX_PATH];  // the photo shown
    // The lines of the file read that the list does not show, written back
    // after the records as they stand.
    std::string keptLines;
    // The database file is there but could not be read at opening: Ok must
    // not replace it with the table, which lacks its records.
    int32_t databaseUnread;
};

// The dialog's own controls.
struct DatabaseDialogControls {
    int32_t newKeyControl;
    int32_t newKeyLimit;
    int32_t keyListControl;
    int32_t numberListControl;
    int32_t selectedKeyControl;
    int32_t addButton;
    int32_t deleteButton;
    int32_t importButton;
    int32_t exportButton;
    int32_t boldLabels[2];
    int32_t firstControl;  // every id of the dialog lies in first .. last
    int32_t lastControl;
};

// Its database file, the copies, and the messages about them.
struct DatabaseDialogFiles {
    const char* databaseFile;
    const char* copyExtension;  // ".bds1"
    TextId cannotOpen;          // opening and Ok
    TextId cannotImport;
    TextId cannotExport;
    TextId copyFilter;
    // The database or a copy into the table and *kept (the reader that keeps
    // what the list cannot show, files/databases.h), through a copy of the
    // table that replaces it only when the file was read.
    int (*readFile)(const char* path, void* records, std::string* kept);
    // The records, then kept as it stands.
    int (*writeCopy)(const char* path, const void* records, int32_t count,
                     const std::string* kept);
    void (*clearTable)(void* records);
};

struct DatabaseDialogDesc {
    DatabaseTable table;
    const EditorField* fields;
    int32_t fieldCount;
    const DialogChoiceList* choiceLists;
    int32_t choiceListCount;
    const DatabaseDialogControls* controls;
    const DatabaseDialogFiles* files;
    // Riders: clubs and categories reconciled after every load, and the photo.
    void (*afterLoad)(const DatabaseDialogDesc* desc, const DatabaseDialogState* state,
                      HWND dialog);
    const EditorField* photo;
};

// The message handling shared by the three dialog procedures.
INT_PTR databaseDialogMessage(const DatabaseDialogDesc* desc, DatabaseDialogState* state,
                              HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

// The first entries (at most atMost) of one of the dialog's drop-down lists,
// and whether its file was read when the dialog opened.
void readChoiceEntries(const DatabaseDialogDesc* desc, const DatabaseDialogState* state,
                       HWND dialog, int32_t control, int32_t atMost, ChoiceEntries* entries);
