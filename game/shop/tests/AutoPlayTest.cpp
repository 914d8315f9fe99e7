// The automatic player plays the whole day of every shop level of the manifest through the
// game mode's pointer handlers, on the game's 20 ms step without drawing, from a seeded random
// sequence, and reaches the level's expert goal (and so its pass goal). A busy day is chaotic:
// a click a few ticks later can leave both groomers worn out at the wrong moment and cost a
// third of the day, so the goal counts as within a fast player's reach when the player
// reaches it at one of seven reaction times from a click every 0.24 s to one every 0.36 s,
// tried in turn until one meets the expert goal. The suite prints a table of every level it
// played: the goals, the best cash, the reaction time that earned it and the seconds all
// tries took. One test per level, named after its file: --gtest_filter='*AutoPlay*level7'
// plays level 7 alone.
#include "AutoPlayer.h"
#include "GameLevelsFixture.h"

#include "game/framework/root/GameBase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

using namespace ShopTest;

namespace {

constexpr int kTickMs = 20;
// Past closing time the last owners still collect their pets and walk home, and the pets
// still groomed keep their owners waiting while their hearts last.
constexpr float kAfterClosingSeconds = 300.0f;
// The player's ticks between moves, in the order they are tried.
const int kReactionTicks[] = {AutoPlayer::kActionTicks, 14, 16, 13, 17, 12, 18};

// Under the address sanitizer a late day takes minutes, so there a few days stand for the
// rest: the first, the first with dogs and the first with the dance floor.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSampleDays = true;
#else
constexpr bool kSampleDays = false;
#endif
const int kSampledDayNumbers[] = {1, 5, 9};

bool IsPlayedInThisBuild(const ManifestLevel& level)
{
    const int number = level.index + 1;
    return !kSampleDays
        || std::find(std::begin(kSampledDayNumbers), std::end(kSampledDayNumbers), number)
        != std::end(kSampledDayNumbers);
}

struct PlayedDay {
    int number;
    int goal;
    int expertGoal;
    int cash;
    int actionTicks;
    int actions;
    double seconds;
};

class AutoPlay : public GameLevelsFixture, public testing::WithParamInterface<ManifestLevel> {
public:
    static void TearDownTestSuite()
    {
        std::printf("\n%5s %6s %7s %6s %6s %7s %8s\n", "level", "goal", "expert", "cash", "ticks", "clicks",
            "seconds");
        for (const PlayedDay& day : days) {
            std::printf("%5d %6d %7d %6d %6d %7d %8.2f\n", day.number, day.goal, day.expertGoal, day.cash,
                day.actionTicks, day.actions, day.seconds);
        }
        days.clear();
    }

protected:
    static std::vector<PlayedDay> days;
};

std::vector<PlayedDay> AutoPlay::days;

// The player's last moves, to see why a day failed.
std::string MovesText(const AutoPlayer& player)
{
    constexpr std::size_t kShown = 40;
    const std::vector<std::string>& moves = player.GetMoves();
    std::string text = "\nthe player's last moves:";
    for (std::size_t index = moves.size() > kShown ? moves.size() - kShown : 0; index < moves.size();
         ++index) {
        text += "\n  " + moves[index];
    }
    return text;
}

TEST_P(AutoPlay, ReachesTheExpertGoal)
{
    const ManifestLevel& level = GetParam();
    if (IsMinigameLevel(level.index)) {
        GTEST_SKIP() << level.file << " is a minigame level";
    }
    if (!IsPlayedInThisBuild(level)) {
        GTEST_SKIP() << level.file << " is played in the build without the address sanitizer";
    }
    const auto start = std::chrono::steady_clock::now();
    PlayedDay best{level.index + 1, 0, 0, -1, 0, 0, 0.0};
    std::string bestMoves;
    bool expertReached = false;
    for (int actionTicks : kReactionTicks) {
        SeedRandom(unsigned(level.index) + 1);
        GameMode1& day = StartLevel(level, kTickMs);
        // The player drags (the options' choice of dragging over click-to-hold), so that a
        // press, the move and the release carry a pet within one tick.
        Record().UseClick = false;
        AutoPlayer player(day, actionTicks);
        const float closing = day.GetTests().GetTimeLimit();
        const int tickLimit = int((closing + kAfterClosingSeconds) * 1000.0f / float(kTickMs));
        for (int tick = 0; tick < tickLimit && !day.IsDayOver(); ++tick) {
            player.AfterTick();
            data->now += kTickMs;
            day.Animate();
        }
        ASSERT_TRUE(day.IsDayOver()) << MovesText(player) << "\n"
                                     << level.file << ": the day did not end " << kAfterClosingSeconds
                                     << " s after closing time at " << actionTicks << " ticks a move";
        const LevelData record = Game().GetLevelData(level.index);
        if (Record().LevelCash > best.cash) {
            best = {level.index + 1, record.goal, record.expertGoal, Record().LevelCash, actionTicks,
                player.GetActions(), 0.0};
            bestMoves = MovesText(player);
        }
        // The game's own record says whether this try met the goals.
        expertReached = record.completed && record.expertCompleted;
        if (expertReached) {
            break;
        }
    }
    best.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    days.push_back(best);
    EXPECT_GE(best.cash, best.goal) << level.file << ": " << best.cash << " earned of the goal " << best.goal;
    EXPECT_TRUE(expertReached) << level.file << ": " << best.cash << " earned at best of the expert goal "
                               << best.expertGoal << " (" << best.actionTicks << " ticks a move)" << bestMoves;
}

class AutoPlayToClosing : public GameLevelsFixture {
protected:
    // Plays the day with the fast player until the board says the shop is closed, then
    // only answers the host while the time runs. Answers the seconds from closing to the end
    // of the day, or a negative number when it had not ended after kAfterClosingSeconds.
    float SecondsToEndAfterClosing(const ManifestLevel& level)
    {
        SeedRandom(unsigned(level.index) + 1);
        GameMode1& day = StartLevel(level, kTickMs);
        Record().UseClick = false;
        AutoPlayer player(day, AutoPlayer::kActionTicks);
        const float closing = day.GetTests().GetTimeLimit();
        while (!day.IsDayOver() && day.GetLevelTime() < closing) {
            player.AfterTick();
            data->now += kTickMs;
            day.Animate();
        }
        const float closedAt = day.GetLevelTime();
        player.StopPlaying();
        for (int tick = 0; !day.IsDayOver() && tick * kTickMs < int(kAfterClosingSeconds * 1000.0f); ++tick) {
            player.AfterTick();
            data->now += kTickMs;
            day.Animate();
        }
        return day.IsDayOver() ? day.GetLevelTime() - closedAt : -1.0f;
    }
};

// A player who stops at closing time, with a wrapped pet left in the burrito station (day 15,
// as the fast player leaves it), still gets the day's report: once the other pets have left,
// that pet's owner takes it home.
TEST_F(AutoPlayToClosing, ThePetsLeftWhenThePlayerStopsAtClosingLeaveAndTheDayEnds)
{
    if (kSampleDays) {
        GTEST_SKIP() << "a late day is played in the build without the address sanitizer";
    }
    const ManifestLevel level = ReadManifestLevels().at(14);
    const float seconds = SecondsToEndAfterClosing(level);
    EXPECT_GE(seconds, 0.0f) << level.file << ": the day did not end " << kAfterClosingSeconds
                             << " s after the player stopped at closing time";
}

INSTANTIATE_TEST_SUITE_P(Manifest, AutoPlay, testing::ValuesIn(ReadManifestLevels()),
    [](const testing::TestParamInfo<ManifestLevel>& info) { return LevelTestName(info.param); });

} // namespace
