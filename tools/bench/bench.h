// The figures of `./brenvik bench`. Each figure lives in a *_bench.cpp file of
// this folder and registers itself with BENCH_FIGURE; the program runs them
// in name order and prints each median as a ratio to the 10 ms timer tick.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Milliseconds of one run of what is measured.
typedef double (*BenchSample)(void* state);

struct BenchFigure {
    std::string name;
    std::vector<double> samplesMs;  // filled by the figure
};

// A figure routine measures and appends one or more figures.
typedef void (*BenchRoutine)(std::vector<BenchFigure>* figures);

bool registerBenchRoutine(const char* name, BenchRoutine routine);

#define BENCH_FIGURE(id, routine) static const bool id##Registered = registerBenchRoutine(#id, routine)

// High-resolution clock in milliseconds.
double benchNowMs();

// Runs sample `warmUp` times unmeasured, then `count` times measured.
std::vector<double> benchSamples(BenchSample sample, void* state, int warmUp, int count);
