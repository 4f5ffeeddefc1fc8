#include "race/heat_export.h"

#include <cstdio>
#include <cstring>

#include "files/message_box.h"
#include "resources/texts.h"

namespace {

const char EXTENSION_LETTERS[] = "txt";
const char EXTENSION[] = ".txt";

const TextId HEADER[] = {
    TXT_EXPORT_PLACE,    TXT_EXPORT_BIKE,       TXT_EXPORT_NAME,         TXT_EXPORT_CATEGORY,
    TXT_EXPORT_CLUB,     TXT_EXPORT_LAPS,       TXT_EXPORT_TOTAL,        TXT_EXPORT_GAP_LEADER,
    TXT_EXPORT_GAP_PREVIOUS, TXT_EXPORT_LAST_LAP, TXT_EXPORT_BEST_LAP, TXT_EXPORT_REMARKS,
};

// One board text and its TAB; the field's width bounds what is read.
template <size_t N>
void field(FILE* file, const char (&text)[N])
{
    std::fprintf(file, "%.*s\t", (int)(N - 1), text);
}

}  // namespace

int32_t exportTargetPath(const char* chosen, const char* offered, char path[EXPORT_PATH_WIDTH])
{
    if (std::strcmp(chosen, offered) == 0) return EXPORT_NOTHING;
    const bool hasLetters = std::strstr(chosen, EXTENSION_LETTERS) != nullptr;
    const size_t length = std::strlen(chosen) + (hasLetters ? 0 : sizeof EXTENSION - 1);
    if (length >= EXPORT_PATH_WIDTH) return EXPORT_PATH_TOO_LONG;
    std::snprintf(path, EXPORT_PATH_WIDTH, "%s%s", chosen, hasLetters ? "" : EXTENSION);
    return EXPORT_TO_PATH;
}

int32_t writeHeatText(const char* path, const BoardRow rows[GRID_SLOTS], int32_t count)
{
    FILE* file = std::fopen(path, "w+");
    if (!file) return 0;
    for (TextId label : HEADER) std::fprintf(file, "%s\t", tx(label));
    std::fputs("\n\n", file);
    for (int32_t i = 0; i < count && i < GRID_SLOTS; ++i) {
        const BoardRow& row = rows[i];
        field(file, row.positionText);
        field(file, row.bikeNumber);
        field(file, row.name);
        field(file, row.category);
        field(file, row.club);
        field(file, row.lapsText);
        field(file, row.totalText);
        field(file, row.gapToLeaderText);
        field(file, row.gapToPreviousText);
        field(file, row.lastLapText);
        field(file, row.bestLapText);
        std::fprintf(file, "%s\t\n", row.retired == 1 ? tx(TXT_EXPORT_RETIRED) : "");
    }
    const bool failed = std::ferror(file) != 0;
    return std::fclose(file) == 0 && !failed ? 1 : 0;
}

void exportHeatText(HWND window, const char* chosen, const char* offered, const Heat* heat)
{
    char path[EXPORT_PATH_WIDTH];
    const int32_t target = exportTargetPath(chosen, offered, path);
    if (target == EXPORT_NOTHING) return;
    if (target == EXPORT_TO_PATH &&
        writeHeatText(path, heat->boardRows, heat->race.entrantCount))
        return;
    showMessageBox(window, tx(TXT_ERR_EXPORT_FAILED), tx(TXT_ERROR_CAPTION), MB_OK);
}
