#pragma once

// What the benchmarks share: the screen size of the scenes they draw, and the timing of the
// blocks that their "ratio" counters compare. Every ratio is timed by the calling thread's
// CPU clock: unlike the wall clock, it is not stretched by other programs that take the core
// away, so runs on a shared machine agree within a few percent.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>

#include <time.h>

// The game's screen, which the drawing benchmarks render at.
constexpr int kBenchScreenWidth = 800;
constexpr int kBenchScreenHeight = 600;

// The CPU seconds the calling thread has run.
inline double ThreadCpuSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
}

// The calling thread's CPU seconds in one call of the operation.
template <typename Operation>
double CpuSecondsOf(Operation&& operation)
{
    const double begin = ThreadCpuSeconds();
    operation();
    return ThreadCpuSeconds() - begin;
}

// The calling thread's CPU seconds in count calls of the operation in a row.
template <typename Operation>
double BlockCpuSeconds(Operation& operation, benchmark::IterationCount count)
{
    const double begin = ThreadCpuSeconds();
    for (benchmark::IterationCount i = 0; i < count; ++i) {
        operation();
    }
    return ThreadCpuSeconds() - begin;
}

// The best block times of ours and of the baseline, in CPU seconds: blocks of the
// benchmark's iteration count / rounds calls, the two taking turns, so that both meet the
// same state of the machine.
struct BestBlocks {
    double ours = std::numeric_limits<double>::max();
    double baseline = std::numeric_limits<double>::max();
    benchmark::IterationCount block = 1;

    double Ratio() const { return ours / baseline; }
};

template <typename Ours, typename Baseline>
BestBlocks TimeBestBlocks(benchmark::State& state, Ours& ours, Baseline& baseline, int rounds)
{
    BestBlocks best;
    best.block = std::max<benchmark::IterationCount>(1, state.iterations() / rounds);
    for (int round = 0; round < rounds; ++round) {
        best.ours = std::min(best.ours, BlockCpuSeconds(ours, best.block));
        best.baseline = std::min(best.baseline, BlockCpuSeconds(baseline, best.block));
    }
    return best;
}
