// Runs every registered figure and prints medians against the 10 ms tick.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <map>

#include "bench.h"

// Divisor for the ratio column: a median of 25 ms prints 2.5000.
static const double TICK_MS = 10.0;

static std::map<std::string, BenchRoutine>& routines()
{
    // Function-local static, so BENCH_FIGURE initializers in other files can register before main
    // whatever the static initialization order. The map keeps routines in name order, and a
    // repeated name replaces the earlier routine.
    static std::map<std::string, BenchRoutine> all;
    return all;
}

bool registerBenchRoutine(const char* name, BenchRoutine routine)
{
    routines()[name] = routine;
    // The result only serves to initialize the static bool that BENCH_FIGURE declares.
    return true;
}

double benchNowMs()
{
    static LARGE_INTEGER frequency = {};
    // The counter frequency is queried only on the first call.
    if (!frequency.QuadPart) QueryPerformanceFrequency(&frequency);
    LARGE_INTEGER now;
    QueryPerformanceCounter(&now);
    return (double)now.QuadPart * 1000.0 / (double)frequency.QuadPart;
}

std::vector<double> benchSamples(BenchSample sample, void* state, int warmUp, int count)
{
    for (int i = 0; i < warmUp; ++i) sample(state);
    std::vector<double> out;
    for (int i = 0; i < count; ++i) out.push_back(sample(state));
    return out;
}

static double median(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    // An even count averages the middle two: {4, 1, 3, 2} sorts to 1 2 3 4 and gives 2.5.
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

int main()
{
    std::vector<BenchFigure> figures;
    for (auto& entry : routines()) entry.second(&figures);
    std::printf("%-58s %10s %10s %8s\n", "figure", "median ms", "/ 10 ms", "samples");
    for (const BenchFigure& f : figures) {
        const double ms = median(f.samplesMs);
        std::printf("%-58s %10.3f %10.4f %8zu\n", f.name.c_str(), ms, ms / TICK_MS, f.samplesMs.size());
    }
    // Exits with status 1 when no routine appended any figure.
    return figures.empty() ? 1 : 0;
}
