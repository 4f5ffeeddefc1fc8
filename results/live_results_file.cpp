#include "live_results_file.h"

#include <cstdio>
#include <cstring>

#include "files/whole_file.h"

int writeLiveResultsFile(const char* path, const BoardRow rows[GRID_SLOTS],
                         RaceClockText clockText, const char* raceName, const char* videoLink,
                         int32_t count)
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, path, "w+");
    if (!file) return 0;
    std::fprintf(file, "%d\n", (int)count);
    std::fprintf(file, "%s\t", clockText.durationText);
    std::fprintf(file, "%s\t", clockText.elapsedText);
    std::fprintf(file, "%s\t\n", clockText.remainingText);
    for (int32_t i = 0; i < count && i < GRID_SLOTS; ++i) {
        const BoardRow& row = rows[i];
        const char* const fields[] = {row.positionText,     row.bikeNumber,  row.name,
                                      row.category,         row.club,        row.lapsText,
                                      row.totalText,        row.gapToLeaderText,
                                      row.gapToPreviousText, row.lastLapText, row.bestLapText};
        for (const char* field : fields) std::fprintf(file, "%s\t", field);
        std::fprintf(file, "%s\t%s\t\n", row.finished == 1 ? "Fin" : "",
                     row.retired == 1 ? "A" : "");
    }
    std::fprintf(file, "%s\t\n", raceName);
    std::fprintf(file, "%s\t\n", videoLink);
    // A full disk shows only in the stream's error flag or at the close.
    return finishWholeFileWriteCached(&w);
}

bool readLiveResultsText(const char* path, char* text, size_t size, uint32_t* length)
{
    std::memset(text, 0, size);
    *length = 0;
    FILE* file = std::fopen(path, "r+");
    if (!file) return false;
    // Text mode turns CR LF back into LF. The runtime squeezes the line ends
    // inside the buffer and leaves raw bytes behind the count it returns: the
    // text ends at that count.
    const size_t count = std::fread(text, 1, size - 1, file);
    text[count] = '\0';
    std::fclose(file);
    *length = (uint32_t)std::strlen(text);
    return true;
}
