/*
 * Builds the help document's path from the data folder and this build's text, then hands it to a
 * replaceable opener that defaults to ShellExecuteA.
 */
#include "app/help_document.h"

#include <shellapi.h>

#include <cstdio>

#include "files/race_time.h"
#include "resources/texts.h"

static DocumentOpener documentOpener = ShellExecuteA;

void setDocumentOpener(DocumentOpener opener)
{
    documentOpener = opener ? opener : ShellExecuteA;
}

void helpDocumentPath(const char* dataFolder, char path[MAX_PATH])
{
    // Cleared first, so every byte after the terminator is zero too.
    zeroFill(path, MAX_PATH);
    std::snprintf(path, MAX_PATH, "%s%s", dataFolder, tx(TXT_HELP_DOCUMENT));
}

void openHelpDocument(HWND window, const char* dataFolder)
{
    char path[MAX_PATH];
    helpDocumentPath(dataFolder, path);
    documentOpener(window, "open", path, NULL, NULL, SW_SHOWNORMAL);
}
