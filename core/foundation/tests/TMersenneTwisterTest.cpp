/*
 * Compares the generator's output with published reference values and with std::mt19937, then
 * checks how keys are taken in. Each test builds its own generators, seeds them and reads
 * successive outputs, so one test leaves nothing behind for another. The key tests compare two
 * generators side by side, since only a differing output stream reveals a difference in state.
 */
#include "core/foundation/TMersenneTwister.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace {

using Velt::TMersenneTwister;

const uint32_t kReferenceKey[] = {0x123, 0x234, 0x345, 0x456};

// The authors' published output for their test key: the first ten values and the
// thousandth.
TEST(TMersenneTwister, ReferenceKeyGivesThePublishedSequence)
{
    const uint32_t expected[] = {1067595299u, 955945823u, 477289528u, 4107218783u, 4228976476u, 3344332714u,
        3355579695u, 227628506u, 810200273u, 2591290167u};
    TMersenneTwister generator;
    generator.SeedByArray(kReferenceKey, 4);
    for (uint32_t value : expected)
        EXPECT_EQ(value, generator.NextUInt32());
    // Ten values are used up already; discarding 989 more, for i from 10 to 998, makes the next
    // one the thousandth.
    for (int i = 10; i < 999; ++i)
        generator.NextUInt32();
    EXPECT_EQ(3460025646u, generator.NextUInt32());
}

TEST(TMersenneTwister, NextDoubleIsTheReference53BitReal)
{
    TMersenneTwister generator;
    generator.SeedByArray(kReferenceKey, 4);
    // A double uses up two 32-bit outputs: the first is led by 1067595299 / 2^32, about 0.2486,
    // the second by the third output, 477289528 / 2^32, about 0.1111.
    EXPECT_EQ(0.24856890158782508, generator.NextDouble());
    EXPECT_EQ(0.11112762955044497, generator.NextDouble());
}

TEST(TMersenneTwister, SeedMatchesTheStandardLibraryGenerator)
{
    for (uint32_t seed : {5489u, 0u, 0xffffffffu}) {
        TMersenneTwister generator;
        generator.Seed(seed);
        std::mt19937 standard(seed);
        for (int i = 0; i < 2000; ++i)
            ASSERT_EQ(standard(), generator.NextUInt32()) << "seed " << seed << " output " << i;
    }
}

TEST(TMersenneTwister, DefaultGeneratorUsesTheFixedKey)
{
    const uint32_t fixedKey[] = {0xD4C4CF4Bu, 0x3E2019A7u, 0xE6489797u, 0x5746FCB5u};
    TMersenneTwister byDefault;
    TMersenneTwister seeded;
    // This earlier seed must leave no trace: the key alone decides the stream.
    seeded.Seed(1);
    seeded.SeedByArray(fixedKey, 4);
    for (int i = 0; i < 700; ++i)
        ASSERT_EQ(seeded.NextUInt32(), byDefault.NextUInt32()) << i;
}

TEST(TMersenneTwister, EmptyKeyLeavesTheStateAlone)
{
    TMersenneTwister generator;
    TMersenneTwister untouched;
    generator.SeedByArray(kReferenceKey, 0);
    // A null key counts as empty even with a non-zero length.
    generator.SeedByArray(nullptr, 4);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(untouched.NextUInt32(), generator.NextUInt32());
}

TEST(TMersenneTwister, KeyLongerThanTheStateIsMixedWhole)
{
    uint32_t longKey[700];
    for (uint32_t i = 0; i < 700; ++i)
        longKey[i] = i * 2654435761u;
    TMersenneTwister whole;
    whole.SeedByArray(longKey, 700);
    TMersenneTwister truncated;
    truncated.SeedByArray(longKey, 624);
    bool differs = false;
    for (int i = 0; i < 10; ++i)
        differs = differs || whole.NextUInt32() != truncated.NextUInt32();
    EXPECT_TRUE(differs);
}

} // namespace
