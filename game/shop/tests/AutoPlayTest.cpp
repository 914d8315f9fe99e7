// The automatic player plays the whole day of every shop level of the manifest through the
// game mode's pointer handlers, on the game's 20 ms step without drawing, from a seeded random
// sequence, and reaches the level's expert goal (and so its pass goal). The suite prints a table of every level it
// played: the goals, the player's cash and the seconds the day took to run. One test per
// level, named after its file: --gtest_filter='*AutoPlay*level7' plays level 7 alone.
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
    int actions;
    double seconds;
};

class AutoPlay : public GameLevelsFixture, public testing::WithParamInterface<ManifestLevel> {
public:
    static void TearDownTestSuite()
    {
        std::printf("\n%5s %6s %7s %6s %7s %8s\n", "level", "goal", "expert", "cash", "clicks", "seconds");
        for (const PlayedDay& day : days) {
            std::printf("%5d %6d %7d %6d %7d %8.2f\n", day.number, day.goal, day.expertGoal, day.cash,
                day.actions, day.seconds);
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
    SeedRandom(unsigned(level.index) + 1);
    const auto start = std::chrono::steady_clock::now();
    GameMode1& day = StartLevel(level, kTickMs);
    // The player drags (the options' choice of dragging over click-to-hold), so that a
    // press, the move and the release carry a pet within one tick.
    Record().UseClick = false;
    AutoPlayer player(day);
    const float closing = day.GetTests().GetTimeLimit();
    const int tickLimit = int((closing + kAfterClosingSeconds) * 1000.0f / float(kTickMs));
    for (int tick = 0; tick < tickLimit && !day.IsDayOver(); ++tick) {
        player.AfterTick();
        data->now += kTickMs;
        day.Animate();
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ASSERT_TRUE(day.IsDayOver()) << MovesText(player) << "\n"
                                 << level.file << ": the day did not end " << kAfterClosingSeconds
                                 << " s after closing time";
    const LevelData record = Game().GetLevelData(level.index);
    days.push_back(
        {level.index + 1, record.goal, record.expertGoal, Record().LevelCash, player.GetActions(), seconds});
    EXPECT_TRUE(record.completed) << level.file << ": " << Record().LevelCash << " earned of the goal "
                                  << record.goal << MovesText(player);
    EXPECT_TRUE(record.expertCompleted) << level.file << ": " << Record().LevelCash
                                        << " earned of the expert goal " << record.expertGoal << MovesText(player);
}

INSTANTIATE_TEST_SUITE_P(Manifest, AutoPlay, testing::ValuesIn(ReadManifestLevels()),
    [](const testing::TestParamInfo<ManifestLevel>& info) { return LevelTestName(info.param); });

} // namespace
