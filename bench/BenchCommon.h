#pragma once

// What the benchmarks share: the screen size of the scenes they draw, and the timing of the
// blocks that their "ratio" counters compare.

#include <benchmark/benchmark.h>

#include <chrono>

// The game's screen, which the drawing benchmarks render at.
constexpr int kScreenWidth = 800;
constexpr int kScreenHeight = 600;

// Wall-clock seconds of count calls of the operation in a row.
template <typename Operation>
double BlockSeconds(Operation& operation, benchmark::IterationCount count)
{
    const auto begin = std::chrono::steady_clock::now();
    for (benchmark::IterationCount i = 0; i < count; ++i) {
        operation();
    }
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}
