#pragma once

// What the benchmarks share: the screen size of the scenes they draw, and the timing of the
// blocks that their "ratio" counters compare.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <limits>

#include <time.h>

// The game's screen, which the drawing benchmarks render at.
constexpr int kBenchScreenWidth = 800;
constexpr int kBenchScreenHeight = 600;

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

// CPU seconds of the calling thread in count calls of the operation in a row: unlike the
// wall clock, not stretched by other programs that take the core away.
template <typename Operation>
double BlockCpuSeconds(Operation& operation, benchmark::IterationCount count)
{
    timespec begin{};
    timespec end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &begin);
    for (benchmark::IterationCount i = 0; i < count; ++i) {
        operation();
    }
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return double(end.tv_sec - begin.tv_sec) + double(end.tv_nsec - begin.tv_nsec) * 1e-9;
}

// Which clock a block is timed with.
enum class BlockClock {
    kWall,      // what a user waits for
    kThreadCpu, // the work alone, on a machine that others share
};

// The best block times of ours and of the baseline, in seconds: blocks of the benchmark's
// iteration count / rounds calls, the two taking turns, so that both meet the same state of
// the machine.
struct BestBlocks {
    double ours = std::numeric_limits<double>::max();
    double baseline = std::numeric_limits<double>::max();
    benchmark::IterationCount block = 1;

    double Ratio() const { return ours / baseline; }
};

template <typename Ours, typename Baseline>
BestBlocks TimeBestBlocks(
    benchmark::State& state, Ours& ours, Baseline& baseline, int rounds, BlockClock clock = BlockClock::kWall)
{
    BestBlocks best;
    best.block = std::max<benchmark::IterationCount>(1, state.iterations() / rounds);
    for (int round = 0; round < rounds; ++round) {
        const bool wall = clock == BlockClock::kWall;
        best.ours
            = std::min(best.ours, wall ? BlockSeconds(ours, best.block) : BlockCpuSeconds(ours, best.block));
        best.baseline = std::min(
            best.baseline, wall ? BlockSeconds(baseline, best.block) : BlockCpuSeconds(baseline, best.block));
    }
    return best;
}
