/*
 * Answers whether one grade of one trophy is earned by comparing a single counter of a progress
 * record with a fixed threshold. Holds looks the test up in a constant table by trophy and grade,
 * and EvaluationOrder gives the sequence in which to ask. The record is only read, so storing an
 * award is left to the caller.
 */
#include "game/framework/root/TrophyTable.h"

#include "game/framework/root/ProgressRecord.h"

#include <cstdint>

namespace {

enum class TrophyCompare { IntAtLeast, IntAtMost, FloatAtMost };

// compare also decides which array counter indexes: IntMetrics for the two Int tests, FloatMetrics
// for FloatAtMost.
struct TrophyTest {
    TrophyCompare compare;
    int counter;
    int threshold;
};

constexpr TrophyTest AtLeast(int counter, int threshold)
{
    return {TrophyCompare::IntAtLeast, counter, threshold};
}

// Bronze, silver, gold of every trophy, trophy 0 first.
constexpr TrophyTest kTrophyTests[TrophyTable::kTrophyCount][3] = {
    {AtLeast(10, 6), AtLeast(10, 9), AtLeast(10, 12)},
    {AtLeast(8, 10), AtLeast(8, 25), AtLeast(8, 50)},
    {AtLeast(11, 25), AtLeast(11, 30), AtLeast(11, 35)},
    {AtLeast(3, 10), AtLeast(3, 25), AtLeast(3, 50)},
    {AtLeast(12, 1), AtLeast(12, 10), AtLeast(12, 25)},
    {AtLeast(4, 10), AtLeast(4, 25), AtLeast(4, 50)},
    {AtLeast(2, 10), AtLeast(2, 25), AtLeast(2, 50)},
    {AtLeast(5, 10), AtLeast(5, 25), AtLeast(5, 50)},
    {AtLeast(13, 1), AtLeast(13, 5), AtLeast(13, 10)},
    {AtLeast(7, 10), AtLeast(7, 25), AtLeast(7, 50)},
    {{TrophyCompare::FloatAtMost, 0, 60}, {TrophyCompare::FloatAtMost, 0, 30},
        {TrophyCompare::FloatAtMost, 0, 10}},
    {AtLeast(9, 10), AtLeast(9, 25), AtLeast(9, 50)},
    {AtLeast(14, 1), AtLeast(14, 5), AtLeast(14, 10)},
    {AtLeast(6, 10), AtLeast(6, 25), AtLeast(6, 50)},
    {AtLeast(15, 14), AtLeast(16, 14), AtLeast(17, 14)},
    {AtLeast(18, 1), AtLeast(18, 5), AtLeast(18, 10)},
    {AtLeast(19, 10), AtLeast(19, 15), AtLeast(19, 20)},
    {AtLeast(20, 5), AtLeast(20, 7), AtLeast(20, 10)},
    {AtLeast(21, 1), AtLeast(21, 15), AtLeast(21, 33)},
    {AtLeast(23, 48), AtLeast(24, 48), {TrophyCompare::IntAtMost, 22, 0}},
    {AtLeast(25, 23), AtLeast(26, 23), AtLeast(27, 23)},
    {AtLeast(28, 5), AtLeast(28, 10), AtLeast(28, 15)},
    {AtLeast(29, 10), AtLeast(29, 25), AtLeast(29, 50)},
    {AtLeast(30, 10), AtLeast(30, 25), AtLeast(30, 50)},
};

// Its tests watch counters 25, 26 and 27 for 23, the number of trophies besides itself.
constexpr int kLastTrophyInOrder = 20;

} // namespace

bool TrophyTable::Holds(int trophy, int grade, const ProgressRecord& record)
{
    // Both indexes are checked before the table is touched; a grade below bronze would otherwise
    // give a negative column.
    if (trophy < 0 || trophy >= kTrophyCount || grade < ProgressRecord::kTrophyBronze
        || grade > ProgressRecord::kTrophyGold) {
        return false;
    }
    // Grades count from 1 and columns from 0: trophy 0 in silver (2) reads column 1, counter 10 at
    // least 9.
    const TrophyTest& test = kTrophyTests[trophy][grade - 1];
    switch (test.compare) {
    case TrophyCompare::IntAtLeast:
        return record.IntMetrics[std::size_t(test.counter)] >= test.threshold;
    case TrophyCompare::IntAtMost:
        return record.IntMetrics[std::size_t(test.counter)] <= test.threshold;
    case TrophyCompare::FloatAtMost:
        // A counter of 0 passes all three thresholds, so the caller has to rule out "no time yet"
        // first.
        return record.FloatMetrics[std::size_t(test.counter)] <= float(test.threshold);
    }
    return false;
}

const std::array<int, TrophyTable::kTrophyCount>& TrophyTable::EvaluationOrder()
{
    // Built once, on the first call; later calls return the same array.
    static const std::array<int, kTrophyCount> order = [] {
        std::array<int, kTrophyCount> trophies{};
        int at = 0;
        for (int trophy = 0; trophy < kTrophyCount; ++trophy) {
            if (trophy != kLastTrophyInOrder) {
                trophies[std::size_t(at++)] = trophy;
            }
        }
        // The loop has filled slots 0 to 22, so at is 23 here, the last slot.
        trophies[std::size_t(at)] = kLastTrophyInOrder;
        return trophies;
    }();
    return order;
}
