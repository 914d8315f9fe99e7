/*
 * Checks a 15-bit generator: its exact sequence, restarting by seed, its range, and its use from
 * several threads at once. Fixed seeds make each run repeat the same values. The threaded test
 * compares against a second generator with the same seed that is read by one caller.
 */
#include "core/foundation/TRand15.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

namespace {

using Velt::TRand15;

TEST(TRand15, GivesTheClassicRuntimeSequence)
{
    // The first values of the classic C runtime generator for seeds 1 and 0.
    TRand15 seedOne;
    // The classic step is state * 214013 + 2531011, giving bits 16 to 30. From seed 1 the state
    // becomes 2745024, and 2745024 / 65536 is 41.
    EXPECT_EQ(41, seedOne.Next());
    EXPECT_EQ(18467, seedOne.Next());
    EXPECT_EQ(6334, seedOne.Next());
    TRand15 seedZero(0);
    EXPECT_EQ(38, seedZero.Next());
    EXPECT_EQ(7719, seedZero.Next());
}

TEST(TRand15, SeedRestartsTheSequence)
{
    TRand15 generator;
    generator.Seed(12345);
    const int first = generator.Next();
    const int second = generator.Next();
    generator.Seed(12345);
    EXPECT_EQ(first, generator.Next());
    EXPECT_EQ(second, generator.Next());
}

TEST(TRand15, ValuesCoverTheWholeFifteenBitRange)
{
    TRand15 generator(7);
    // Each bound starts at the opposite end, so it reaches 0 or kMax only if that value is drawn.
    int lowest = TRand15::kMax;
    int highest = 0;
    for (int i = 0; i < 200000; ++i) {
        const int value = generator.Next();
        ASSERT_GE(value, 0);
        ASSERT_LE(value, TRand15::kMax);
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_EQ(0, lowest);
    EXPECT_EQ(TRand15::kMax, highest);
}

// Concurrent callers each take distinct steps of the one sequence: together they see
// exactly the values a single caller would have seen.
TEST(TRand15, ConcurrentCallersShareOneSequenceWithoutLosingSteps)
{
    constexpr int kThreads = 4;
    constexpr int kPerThread = 5000;
    TRand15 reference(99);
    // A multiset keeps repeated values but ignores order, which depends on how the threads
    // interleave.
    std::multiset<int> expected;
    for (int i = 0; i < kThreads * kPerThread; ++i)
        expected.insert(reference.Next());

    TRand15 shared(99);
    std::vector<std::vector<int>> drawn(kThreads);
    std::vector<std::thread> threads;
    for (int t = 0; t < kThreads; ++t) {
        // Each thread appends only to its own list, so the generator is the only thing they share.
        threads.emplace_back([&shared, &drawn, t] {
            for (int i = 0; i < kPerThread; ++i)
                drawn[t].push_back(shared.Next());
        });
    }
    for (std::thread& thread : threads)
        thread.join();

    std::multiset<int> seen;
    for (const std::vector<int>& values : drawn)
        seen.insert(values.begin(), values.end());
    EXPECT_EQ(expected, seen);
}

TEST(TRand15, ProcessWideInstanceIsOneObject)
{
    EXPECT_EQ(&TRand15::GetInstance(), &TRand15::GetInstance());
}

} // namespace
