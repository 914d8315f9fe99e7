// Every level of the manifest, loaded by the game mode from the built program folder as a
// player's day starts it, passes the designer's checks of LevelChecker. One test per level,
// named after its file: --gtest_filter='*LevelCheck*level7' checks level 7 alone.
#include "GameLevelsFixture.h"
#include "LevelChecker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace ShopTest;

namespace {

class LevelCheck : public GameLevelsFixture, public testing::WithParamInterface<ManifestLevel> {};

std::vector<std::string> LevelWordStrings(const WordList& words)
{
    std::vector<std::string> strings;
    for (const Velt::TString& word : words) {
        strings.emplace_back(word.c_str());
    }
    return strings;
}

TEST_P(LevelCheck, LoadsWithoutFaults)
{
    const ManifestLevel& level = GetParam();
    GameMode1& started = StartLevel(level, 20);
    LevelChecker checker(level.index, level.file, LevelWordStrings(LevelWords(level)));
    if (IsMinigameLevel(level.index)) {
        checker.CheckMinigameLevel(Game().GetDatabase(), TakeLog());
    } else {
        EXPECT_FALSE(started.GetStations().GetStations().empty()) << level.file << " built no shop";
        checker.CheckShopLevel(started, Game().GetDatabase(), TakeLog());
    }
    EXPECT_EQ(checker.Report(), "");
}

INSTANTIATE_TEST_SUITE_P(Manifest, LevelCheck, testing::ValuesIn(ReadManifestLevels()),
    [](const testing::TestParamInfo<ManifestLevel>& info) { return LevelTestName(info.param); });

} // namespace
