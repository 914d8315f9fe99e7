/*
 * Tests how a level gets started and what it offers the player. The manifest gives the list of
 * level files; starting one by its index reads the copy for the current difficulty, updates the
 * progress record and hands the file's words to a game mode. The fixture supplies these files from
 * memory and a loader that records what it receives. The last two tests leave files aside and
 * check how the current level changes the upgrade states.
 */
#include "GameFixture.h"

#include "game/framework/root/GameProgress.h"
#include "game/framework/root/LevelList.h"
#include "game/framework/root/ShopLevelLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

// A game mode that keeps the words it was handed.
class RecordingLoader : public ShopLevelLoader {
public:
    // The list is cleared on each call, so it holds the words of the latest level only, while the
    // counter runs over all calls.
    void LoadLevel(WordList& words) override
    {
        ++calls;
        received.clear();
        for (const TString& word : words) {
            received.push_back(word.c_str());
        }
    }

    int calls = 0;
    std::vector<std::string> received;
};

class LevelListTest : public GameTest::GameFixture {
protected:
    LevelListTest()
    {
        // A level file's path is levels/, the string for the difficulty, then the name from the
        // manifest. Of the three levels only day3.dat gets a file here, and only under easy/,
        // which a fresh record's difficulty selects; tests that need other files add them.
        AddStrings({{"easy_path", "easy/"}, {"normal_path", "normal/"}, {"hard_path", "hard/"},
            {"expert_path", "expert/"}});
        AddFile(LevelList::kManifest, "intro.dat\n\n  day2.dat\tday3.dat \n");
        AddFile("levels/easy/day3.dat", "Level_File Cat_Manager 2 end end_file");
        levels.ReadLevelManifest();
        // Differs from the level 2 that the tests start, so GetPlayLevel shows which of the two
        // numbers it took.
        progress.GetRecord().Current_Level = 5;
    }

    // The record's fields that a level start may change.
    struct Start {
        int playLevel;
        bool isReplay;
        int levelCash;
    };

    // Returns a copy of the fields as they are now, so call it again after each LoadLevel.
    Start StartFields() const
    {
        const ProgressRecord& record = progress.GetRecord();
        return {record.PlayLevel, record.IsReplay, record.LevelCash};
    }

    LevelList levels;
    GameProgress progress{nullptr};
    RecordingLoader loader;
};

TEST_F(LevelListTest, TheManifestNamesOneLevelPerWordWhateverTheWhiteSpace)
{
    // The blank line, the leading spaces, the tab and the trailing space give no empty names.
    const std::vector<TString> expected = {"intro.dat", "day2.dat", "day3.dat"};
    EXPECT_EQ(levels.GetLevelFiles(), expected);

    // A missing manifest leaves the list as it was.
    ClearFileRegistry();
    levels.ReadLevelManifest();
    EXPECT_EQ(levels.GetLevelFiles().size(), 3u);
}

TEST_F(LevelListTest, AStartedLevelIsTheOneBeingPlayedAndItsWordsGoToTheGameMode)
{
    progress.GetRecord().LevelCash = 250;
    // Index 2 is day3.dat. Its first word, Level_File, only marks the file as a level and is not
    // passed on; the closing end_file is. A start also sets the level's cash back from 250 to 0.
    ASSERT_TRUE(levels.LoadLevel(2, true, progress, &loader));
    EXPECT_EQ(StartFields().playLevel, 2);
    EXPECT_TRUE(StartFields().isReplay);
    EXPECT_EQ(StartFields().levelCash, 0);
    EXPECT_EQ(progress.GetPlayLevel(), 2);
    EXPECT_EQ(loader.received, (std::vector<std::string>{"Cat_Manager", "2", "end", "end_file"}));

    // The story's level stays the one being played when the start is no replay.
    ASSERT_TRUE(levels.LoadLevel(2, false, progress, &loader));
    EXPECT_EQ(StartFields().playLevel, 2);
    EXPECT_FALSE(StartFields().isReplay);
    EXPECT_EQ(progress.GetPlayLevel(), 5);
    EXPECT_EQ(loader.calls, 2);

    // Without a game mode the record is still set.
    progress.GetRecord().LevelCash = 9;
    EXPECT_TRUE(levels.LoadLevel(2, true, progress, nullptr));
    EXPECT_EQ(StartFields().levelCash, 0);
}

TEST_F(LevelListTest, ALevelThatCannotStartChangesNothing)
{
    AddFile("levels/easy/intro.dat", "level_file Cat_Manager end");
    AddFile("levels/easy/day2.dat", " \n ");
    struct Case {
        const char* what;
        int level;
    };
    // The files added above give levels 0 and 1 a bad start; the manifest has three names, so 3 is
    // the first index past the end.
    const Case cases[] = {
        {"first word in lower case", 0},
        {"empty file", 1},
        {"index below the list", -1},
        {"index past the list", 3},
    };
    progress.GetRecord().LevelCash = 77;
    for (const Case& c : cases) {
        EXPECT_FALSE(levels.LoadLevel(c.level, true, progress, &loader)) << c.what;
        // The record still has the -1 of a fresh one and the cash of 77, so a start must be known
        // to succeed before it writes to the record.
        EXPECT_EQ(StartFields().playLevel, -1) << c.what;
        EXPECT_FALSE(StartFields().isReplay) << c.what;
        EXPECT_EQ(StartFields().levelCash, 77) << c.what;
    }
    EXPECT_EQ(loader.calls, 0);

    // Another difficulty reads its own copy, which does not exist here.
    progress.GetRecord().Difficulty = 2;
    // The same index and loader worked with the easy copy, so only the difficulty makes this fail.
    EXPECT_FALSE(levels.LoadLevel(2, true, progress, &loader));
}

// Upgrade states: 1 buyable, 2 bought, 3 not offered.
TEST_F(LevelListTest, EachLevelOffersItsUpgradesAndGivesTheWallsAndFloors)
{
    struct Case {
        const char* what;
        int currentLevel;
        std::vector<std::pair<int, int>> before;
        std::vector<std::pair<int, int>> after;
    };
    // A fresh record has its upgrades at 3, and a level changes only its own. Level 12 makes 9
    // buyable, gives 10 as bought and leaves 11 at 3 until level 16 gives it. A bought upgrade is
    // not put back on offer: at level 1, upgrade 0 stays at 2 while 6 goes from 3 to 1.
    const Case cases[] = {
        {"level 12 the first time", 12, {}, {{9, 1}, {10, 2}, {11, 3}}},
        {"level 16 with 12 bought", 16, {{12, 2}}, {{12, 2}, {11, 2}, {13, 3}}},
        {"level 33: one given, two offered", 33, {{24, 3}}, {{22, 2}, {24, 1}, {25, 1}}},
        {"level 1 keeps a bought upgrade", 1, {{0, 2}}, {{0, 2}, {6, 1}}},
        {"a new player", -1, {}, {{0, 3}, {6, 3}}},
        {"level 3 offers nothing", 3, {{5, 1}}, {{5, 1}, {2, 3}, {3, 3}}},
        {"past the last level that offers", 46, {}, {{32, 3}}},
    };
    for (const Case& c : cases) {
        GameProgress fresh{nullptr};
        fresh.GetRecord().Current_Level = c.currentLevel;
        for (const auto& [upgrade, state] : c.before) {
            // Set before the unlock call, so the case can show what an earlier state does to the
            // result.
            fresh.GetRecord().Upgrades[std::size_t(upgrade)] = state;
        }
        fresh.UnlockUpgradesForLevel();
        for (const auto& [upgrade, state] : c.after) {
            EXPECT_EQ(fresh.GetUpgradeState(upgrade), state) << c.what << ", upgrade " << upgrade;
        }
    }
}

TEST_F(LevelListTest, EveryUpgradeIsOfferedByTheLevelsOneToFortyFive)
{
    // One player goes through all the levels, so the states add up as in a real game. An upgrade
    // that no level offers would still be 3 at the end.
    GameProgress player{nullptr};
    for (int level = 1; level <= 45; ++level) {
        player.GetRecord().Current_Level = level;
        player.UnlockUpgradesForLevel();
    }
    for (int upgrade = 0; upgrade < ProgressRecord::kUpgradeCount; ++upgrade) {
        // These four are given outright and end as bought; the rest are only made buyable, since
        // nothing is purchased here.
        const bool given = upgrade == 10 || upgrade == 11 || upgrade == 20 || upgrade == 22;
        EXPECT_EQ(player.GetUpgradeState(upgrade), given ? 2 : 1) << "upgrade " << upgrade;
    }
}

} // namespace
