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

// The first level with one fault put in; each must be named.
struct BrokenLevel {
    const char* from;
    const char* to;
    const char* fault;
};

class LevelCheckFaults : public GameLevelsFixture, public testing::WithParamInterface<BrokenLevel> {};

TEST_P(LevelCheckFaults, NamesTheFault)
{
    const ManifestLevel first = ReadManifestLevels().front();
    std::string text;
    for (const Velt::TString& word : LevelWords(first)) {
        text += std::string(word.c_str()) + " ";
    }
    const std::size_t at = text.find(GetParam().from);
    ASSERT_NE(at, std::string::npos) << GetParam().from;
    text.replace(at, std::string(GetParam().from).size(), GetParam().to);

    mode = std::make_unique<GameMode1>();
    SetPlayLevel(first.index);
    TakeLog();
    WordList words = Words(text);
    words.pop_front();
    mode->LoadLevel(words);
    LevelChecker checker(first.index, first.file, LevelWordStrings(Words(text)));
    checker.CheckShopLevel(*mode, Game().GetDatabase(), TakeLog());
    EXPECT_NE(checker.Report().find(GetParam().fault), std::string::npos) << checker.Report();
}

const BrokenLevel kBrokenLevels[] = {
    {"Wants 1 end", "Wants 3 end", "wants service 3"},
    {"cashearned >= 60", "cashearned >= 50", "easy_goals"},
    {"event 110", "event 190", "outside the day"},
    {"event 70", "event 180", "outside the day"},
    {"Employee emp_1", "Employee emp_9", "no data object \"emp_9\""},
    {"Durbility 1", "Durability 1", "unknown word \"Durability\""},
    {"Customer_Manager", "Customers_Manager", "unknown word \"Customers_Manager\""},
    {"seasons/season1.png", "seasons/season9.png", "seasons/season9.png"},
    {"tutorials/level1.tut", "tutorials/level0.tut", "no file \"tutorials/level0.tut\""},
    {"testend time >= 180 end", "testend time => 180 end", "is no statistic, operator and value"},
    // A runner pays nothing: the day's ceiling falls below what its goals ask.
    {"Cat_Type 2 Health 20", "Cat_Type 2 Runner Health 20", "% of the ceiling 80 the customers can pay"},
    // Three more customers: most of the day's customers would not be needed for the goal.
    {"Customer_Manager",
        "Customer_Manager Customer Type 2 Cat Cat_Type 0 Health 20 Durbility 1 Wants 1 end end end"
        " Customer Type 3 Cat Cat_Type 3 Health 20 Durbility 1 Wants 1 end end end"
        " Customer Type 4 Cat Cat_Type 1 Health 20 Durbility 1 Wants 1 end end end",
        "is below 50% of the ceiling 160"},
};

INSTANTIATE_TEST_SUITE_P(FirstLevel, LevelCheckFaults, testing::ValuesIn(kBrokenLevels));

} // namespace
