#include "detailed_results.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "files/text_fields.h"
#include "files/whole_file.h"

namespace {

// Reads the count and the times of one slot's line, after its name; consumes
// the line end. Times past the count or past the 5000th are read and dropped;
// a line with fewer times than its count keeps the count of those it holds,
// so the viewer never shows passings that are not in the file.
int readPassings(FILE* file, RiderRecord* record)
{
    char number[16];
    int end = readTabField(file, number, sizeof number);
    long count = std::strtol(number, nullptr, 10);
    if (count < 0) count = 0;
    if (count > DETAILED_MAX_PASSINGS) count = DETAILED_MAX_PASSINGS;
    int32_t read = 0;
    while (end == '\t') {
        end = readTabField(file, number, sizeof number);
        if (number[0] == '\0') continue;  // the empty field before the line end
        if (read < count) record->passingTimes[read++] = (int32_t)std::strtol(number, nullptr, 10);
    }
    record->passingCount = read;
    return end;
}

}  // namespace

int writeDetailedResults(const RiderRecord riders[GRID_SLOTS], const char* ranking)
{
    WholeFileWrite w;
    FILE* file = beginWholeFileWrite(&w, DETAILED_RESULTS_FILE, "w+");
    if (!file) return 0;
    std::fprintf(file, "%s\t\n", ranking);
    for (int s = 0; s < GRID_SLOTS; ++s) {
        const RiderRecord& r = riders[s];
        // Times sit at 1..passingCount; the array ends at entry 5000.
        const int32_t count =
            r.passingCount > DETAILED_MAX_PASSINGS ? DETAILED_MAX_PASSINGS : r.passingCount;
        std::fprintf(file, "%.*s\t%d\t", (int)sizeof r.name - 1, r.name, (int)count);
        for (int32_t i = 1; i <= count; ++i) std::fprintf(file, "%d\t", (int)r.passingTimes[i]);
        std::fputc('\n', file);
    }
    return finishWholeFileWrite(&w);
}

int readDetailedResults(RiderRecord records[GRID_SLOTS], char* ranking)
{
    FILE* file = std::fopen(DETAILED_RESULTS_FILE, "r+");
    if (!file) return 0;

    std::memset(ranking, 0, DETAILED_RANKING_WIDTH);
    for (int s = 0; s < GRID_SLOTS; ++s) {
        RiderRecord& r = records[s];
        std::memset(r.name, 0, sizeof r.name);
        r.passingCount = 0;
        std::memset(r.passingTimes, 0, DETAILED_MAX_PASSINGS * sizeof r.passingTimes[0]);
        std::memset(r.lapTimes, 0, DETAILED_MAX_PASSINGS * sizeof r.lapTimes[0]);
        std::memset(r.positions, 0, DETAILED_MAX_PASSINGS * sizeof r.positions[0]);
    }

    if (readTabField(file, ranking, DETAILED_RANKING_WIDTH) == '\t') skipLine(file);
    for (int s = 0; s < GRID_SLOTS; ++s) {
        const int end = readTabField(file, records[s].name, sizeof records[s].name);
        if (end == EOF) break;
        if (end == '\t' && readPassings(file, &records[s]) == EOF) break;
    }
    std::fclose(file);
    return 1;
}
