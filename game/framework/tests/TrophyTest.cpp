/*
 * Tests how progress counters turn into trophy grades. A change made through the metric setters
 * judges the trophies, and each grade won is stored, reported to the listener and counted in
 * further counters, which can win more trophies before the first pass ends. The tests write
 * starting values straight into the record, which judges nothing, then make one change through a
 * setter and compare the awards in order. State 4 means locked, and 1, 2 and 3 are bronze, silver
 * and gold.
 */
#include "game/framework/root/GameProgress.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using Award = std::pair<int, int>;
using Awards = std::vector<Award>;

// A new player's progress whose awards are recorded instead of shown.
class TrophyTest : public ::testing::Test {
protected:
    // The listener captures this fixture and appends to awards, so the list shows the order in
    // which grades were given as well as which ones.
    TrophyTest() : progress([this](int trophy, int grade) { awards.emplace_back(trophy, grade); }) {}

    std::vector<std::int32_t> Counters(const std::vector<int>& indexes) const
    {
        std::vector<std::int32_t> values;
        for (const int index : indexes) {
            values.push_back(progress.GetIntMetric(index));
        }
        return values;
    }

    // Declared before progress so that it is built first and destroyed last, and the listener has
    // a list to write to for as long as progress exists.
    Awards awards;
    GameProgress progress;
};

TEST_F(TrophyTest, ANewPlayerHasNoTrophyAndNoCounter)
{
    // The trophies are numbered 0 to 23 and the whole-number counters 0 to 39.
    for (int trophy = 0; trophy < 24; ++trophy) {
        EXPECT_EQ(4, progress.GetTrophyState(trophy));
    }
    EXPECT_EQ(0, progress.GetIntMetric(0));
    EXPECT_EQ(0, progress.GetIntMetric(39));
    EXPECT_EQ(0.0f, progress.GetFloatMetric());
}

TEST_F(TrophyTest, ACounterJumpGivesEveryGradeWithTheNestedAwardsInBetween)
{
    // One jump from 0 to 12 passes all three thresholds of trophy 0. Bronze and silver are still
    // awarded on the way to gold instead of being skipped.
    EXPECT_EQ(12, progress.SetMetric(10, 12));
    EXPECT_EQ(3, progress.GetTrophyState(0));
    // Each grade of trophy 0 moves counters 15..17 and 25..27 once; none of them reaches a
    // threshold, so no other trophy moves.
    EXPECT_EQ((Awards{{0, 1}, {0, 2}, {0, 3}}), awards);
    EXPECT_EQ((std::vector<std::int32_t>{1, 1, 1, 1, 1, 1}), Counters({15, 16, 17, 25, 26, 27}));
}

TEST_F(TrophyTest, CounterChangesGiveTheGradesOfTheTable)
{
    // One change and the awards it must cause. The steps are plain function pointers, so their
    // lambdas capture nothing and work only on the progress passed in. A null prepare leaves a new
    // player's record as it is.
    struct Case {
        const char* name;
        void (*prepare)(GameProgress& progress);
        void (*change)(GameProgress& progress);
        Awards expected;
    };
    const Case cases[] = {
        {"counter 8 from 9 to 10", [](GameProgress& p) { p.GetRecord().IntMetrics[8] = 9; },
            [](GameProgress& p) { EXPECT_EQ(10, p.IncrementMetric(8)); }, {{1, 1}}},
        {"the float counter at 0 locks trophy 10 whatever the thresholds say", nullptr,
            [](GameProgress& p) { EXPECT_EQ(0.0f, p.SetFloatMetric(0.0f)); }, {}},
        {"a negative time counts as no time", nullptr, [](GameProgress& p) { p.SetFloatMetric(-5.0f); }, {}},
        {"45 seconds give bronze only", nullptr,
            [](GameProgress& p) { EXPECT_EQ(45.0f, p.SetFloatMetric(45.0f)); }, {{10, 1}}},
        {"8 seconds from locked give all three grades", nullptr,
            [](GameProgress& p) { p.SetFloatMetric(8.0f); }, {{10, 1}, {10, 2}, {10, 3}}},
        {"trophy 19 from locked to gold with no run-aways",
            [](GameProgress& p) {
                // Raw writes award nothing by themselves; the grades come when SetMetric judges
                // the trophies. Counter 22 then decides about gold: at 0 all three grades are
                // given, at 1 the trophy stops at silver.
                p.GetRecord().IntMetrics[23] = 48;
                p.GetRecord().IntMetrics[24] = 48;
            },
            [](GameProgress& p) { p.SetMetric(22, 0); }, {{19, 1}, {19, 2}, {19, 3}}},
        {"trophy 19 keeps silver while pets ran away",
            [](GameProgress& p) {
                p.GetRecord().IntMetrics[23] = 48;
                p.GetRecord().IntMetrics[24] = 48;
            },
            [](GameProgress& p) { p.SetMetric(22, 1); }, {{19, 1}, {19, 2}}},
        {"a saved grade 0 becomes bronze at the next change even with its counter at 0",
            [](GameProgress& p) { p.GetRecord().Trophies[3] = 0; },
            [](GameProgress& p) { p.IncrementMetric(32); }, {{3, 1}}},
        {"a grade outside the scale is never raised", [](GameProgress& p) { p.GetRecord().Trophies[0] = 7; },
            [](GameProgress& p) { p.SetMetric(10, 50); }, {}},
        {"setting a trophy's grade announces it and moves no counter", nullptr,
            [](GameProgress& p) { p.SetTrophyState(5, 3); }, {{5, 3}}},
        {"a grade or trophy outside the table is not set", nullptr,
            [](GameProgress& p) {
                // Trophy 24 is one past the last, and grade 4, the locked state, cannot be set
                // this way either. All four calls must pass without an award.
                p.SetTrophyState(24, 1);
                p.SetTrophyState(-1, 1);
                p.SetTrophyState(5, 4);
                p.SetTrophyState(5, -1);
            },
            {}},
        {"a lower value is stored as given and earns nothing",
            [](GameProgress& p) { p.GetRecord().IntMetrics[11] = 30; },
            [](GameProgress& p) { EXPECT_EQ(3, p.SetMetric(11, 3)); }, {}},
    };
    for (const Case& c : cases) {
        Awards seen;
        // Each case gets its own progress and its own list, so no grade or counter carries over
        // from the case before.
        GameProgress fresh([&seen](int trophy, int grade) { seen.emplace_back(trophy, grade); });
        if (c.prepare != nullptr) {
            c.prepare(fresh);
        }
        c.change(fresh);
        EXPECT_EQ(c.expected, seen) << c.name;
    }
}

TEST_F(TrophyTest, SettingAGradeMovesNoCounter)
{
    progress.SetTrophyState(5, 3);
    EXPECT_EQ(3, progress.GetTrophyState(5));
    // These counters tally grades won through counters. A grade set directly bypasses them, unlike
    // the awards of a counter jump.
    EXPECT_EQ((std::vector<std::int32_t>{0, 0, 0, 0, 0, 0}), Counters({15, 16, 17, 25, 26, 27}));
}

TEST_F(TrophyTest, TheFourteenthBronzeAmongTheFirstFourteenGivesTrophy14AtOnce)
{
    for (int trophy = 0; trophy <= 13; ++trophy) {
        if (trophy != 12) {
            progress.GetRecord().Trophies[std::size_t(trophy)] = 1;
        }
    }
    // The thirteen bronzes above were written raw and so were not tallied. Both tallies are set to
    // 13 by hand to match them, leaving trophy 12 as the one still to win.
    progress.GetRecord().IntMetrics[15] = 13;
    progress.GetRecord().IntMetrics[25] = 13;
    progress.IncrementMetric(14);
    // Trophy 12's bronze (counter 14 >= 1) brings counter 15 to 14, whose nested evaluation
    // gives trophy 14 its bronze before the outer pass goes on.
    EXPECT_EQ((Awards{{12, 1}, {14, 1}}), awards);
    // Counter 15 takes in only trophies 0 to 13, so it goes from 13 to 14 with trophy 12. Counter
    // 25 also counts trophy 14's own bronze: 13 + 1 + 1 = 15.
    EXPECT_EQ(14, progress.GetIntMetric(15));
    EXPECT_EQ(15, progress.GetIntMetric(25));
}

TEST_F(TrophyTest, Trophy20IsJudgedAfterTheTrophiesThatFollowIt)
{
    progress.GetRecord().IntMetrics[23] = 48;
    progress.GetRecord().IntMetrics[25] = 23;
    progress.GetRecord().IntMetrics[28] = 5;
    // Counter 32 serves as the trigger that gets the prepared values judged. The bronzes of
    // trophies 19 and 21 raise counter 25 from 23 to 25 before trophy 20 is judged, and its own
    // bronze makes it 26.
    progress.IncrementMetric(32);
    EXPECT_EQ((Awards{{19, 1}, {21, 1}, {20, 1}}), awards);
    EXPECT_EQ(26, progress.GetIntMetric(25));
}

TEST_F(TrophyTest, AwardsWithoutAListenerAreOnlyRecorded)
{
    // An empty listener is allowed: the grades are stored and the call is left out.
    GameProgress silent{GameProgress::AwardListener()};
    silent.SetMetric(10, 12);
    EXPECT_EQ(3, silent.GetTrophyState(0));
}

TEST_F(TrophyTest, CounterIndexesOutsideTheTableReadZeroAndChangeNothing)
{
    EXPECT_EQ(0, progress.IncrementMetric(40));
    EXPECT_EQ(0, progress.SetMetric(-1, 5));
    EXPECT_EQ(0, progress.GetIntMetric(40));
    // An unknown trophy reads 0, not the 4 of a locked one, so the two can be told apart.
    EXPECT_EQ(0, progress.GetTrophyState(24));
    // The largest 32-bit value: incrementing must stay there instead of overflowing.
    progress.GetRecord().IntMetrics[0] = 2147483647;
    EXPECT_EQ(2147483647, progress.IncrementMetric(0));
}

} // namespace
