/*
 * Writes the board of the heat to a tab-separated text file: a line of translated column labels, a
 * blank line, then one line per entrant with the eleven board texts and a remarks column. The
 * target path is worked out from the chosen and offered names, and nothing is written when they
 * are the same. The file is written through the whole-file write helpers, and a path that is too
 * long or a failed write ends in one message box.
 */
#include "race/heat_export.h"

#include <cstddef>
#include <cstdio>
#include <cstring>

#include "files/whole_file.h"
#include "resources/texts.h"
#include "ui/message_box.h"

namespace {

const char EXTENSION_LETTERS[] = "txt";
const char EXTENSION[] = ".txt";

const TextId HEADER[] = {
    TXT_EXPORT_PLACE,     TXT_EXPORT_BIKE,       TXT_EXPORT_NAME,
    TXT_EXPORT_CATEGORY,  TXT_EXPORT_CLUB,       TXT_EXPORT_LAPS,
    TXT_EXPORT_TOTAL,     TXT_EXPORT_GAP_LEADER, TXT_EXPORT_GAP_PREVIOUS,
    TXT_EXPORT_LAST_LAP,  TXT_EXPORT_BEST_LAP,   TXT_EXPORT_REMARKS,
};

// The eleven board texts of a line, in file order, with their widths.
struct RowText {
    size_t offset;
    size_t width;
};
#define ROW_TEXT(member) {offsetof(BoardRow, member), sizeof(BoardRow::member)}
const RowText ROW_TEXTS[] = {
    ROW_TEXT(positionText), ROW_TEXT(bikeNumber),      ROW_TEXT(name),
    ROW_TEXT(category),     ROW_TEXT(club),            ROW_TEXT(lapsText),
    ROW_TEXT(totalText),    ROW_TEXT(gapToLeaderText), ROW_TEXT(gapToPreviousText),
    ROW_TEXT(lastLapText),  ROW_TEXT(bestLapText),
};
#undef ROW_TEXT

}  // namespace

int32_t exportTargetPath(const char* chosen, const char* offered, char path[EXPORT_PATH_WIDTH])
{
    if (std::strcmp(chosen, offered) == 0) return EXPORT_NOTHING;
    // The letters count anywhere in the name: "heat" becomes "heat.txt", while "txtdata" is kept
    // as it is.
    const bool hasLetters = std::strstr(chosen, EXTENSION_LETTERS) != nullptr;
    const size_t length = std::strlen(chosen) + (hasLetters ? 0 : sizeof EXTENSION - 1);
    // Too long when the name plus any added extension leaves no room for the terminator.
    if (length >= EXPORT_PATH_WIDTH) return EXPORT_PATH_TOO_LONG;
    std::snprintf(path, EXPORT_PATH_WIDTH, "%s%s", chosen, hasLetters ? "" : EXTENSION);
    return EXPORT_TO_PATH;
}

int32_t writeHeatText(const char* path, const BoardRow rows[GRID_SLOTS], int32_t count)
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, path, "w+");
    if (!file) return 0;
    for (TextId label : HEADER) std::fprintf(file, "%s\t", tx(label));
    std::fputs("\n\n", file);
    for (int32_t i = 0; i < count && i < GRID_SLOTS; ++i) {
        const BoardRow& row = rows[i];
        for (const RowText& text : ROW_TEXTS)
            std::fprintf(file, "%.*s\t", (int)(text.width - 1), (const char*)&row + text.offset);
        // The remarks column holds the retired text only when retired is exactly 1.
        std::fprintf(file, "%s\t\n", row.retired == 1 ? tx(TXT_EXPORT_RETIRED) : "");
    }
    return finishWholeFileWrite(&w);
}

void exportHeatText(HWND window, const char* chosen, const char* offered, const Heat* heat)
{
    char path[EXPORT_PATH_WIDTH];
    const int32_t target = exportTargetPath(chosen, offered, path);
    if (target == EXPORT_NOTHING) return;
    // A path that is too long and a failed write both end in the same message.
    if (target == EXPORT_TO_PATH &&
        writeHeatText(path, heat->boardRows, heat->race.entrantCount))
        return;
    showMessageBox(window, tx(TXT_ERR_EXPORT_FAILED), tx(TXT_ERROR_CAPTION), MB_OK);
}
