#include "ShopFixture.h"

#include "game/shop/mode/GameMode1.h"
#include "game/shop/mode/LevelTests.h"
#include "game/shop/mode/LevelWordReader.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using Strings = std::vector<std::string>;

Strings AsStrings(const WordList& words)
{
    Strings strings;
    for (const TString& word : words) {
        strings.push_back(word.c_str());
    }
    return strings;
}

Strings Saved(const LevelTests& tests)
{
    WordList words;
    tests.Save(words);
    return AsStrings(words);
}

// Reads the section text (the words after "Level_Tests") into the tests; answers what is
// left of the words.
Strings LoadSection(LevelTests& tests, const std::string& section)
{
    WordList words = ShopTest::Words(section);
    LevelWordReader reader(words, "levels/test.lvl");
    tests.Load(reader);
    EXPECT_FALSE(reader.EndedEarly()) << section;
    return AsStrings(words);
}

class LevelTestsTest : public ShopTest::ShopFixture {
protected:
    LevelTestsTest() : mode(std::make_unique<GameMode1>()) {}
    ~LevelTestsTest() override { mode.reset(); }

    // The level clock and the cash earned.
    void SetProgress(float seconds, int cash)
    {
        mode->SetLevelTime(seconds);
        Record().LevelCash = cash;
    }

    std::unique_ptr<GameMode1> mode;
    LevelTests tests;
};

TEST_F(LevelTestsTest, AGoalTestComparesItsStatisticWithTheWrittenValue)
{
    // The current value is both the level clock and the cash earned; "messes" and unknown
    // statistics read the integer 0 whatever it is.
    struct Row {
        int line;
        const char* test;
        bool hardMode;
        double current;
        bool expected;
    };
    const Row rows[] = {
        {__LINE__, "time >= 300", false, 299.5f, false},
        {__LINE__, "time >= 300", false, 300.0f, true},
        {__LINE__, "time >= 300", true, 329.5f, false}, // hard mode allows 30 s more
        {__LINE__, "time >= 300", true, 330.0f, true},
        {__LINE__, "time < 200", false, 199.75f, true},
        {__LINE__, "time < 200", false, 200.0f, false},
        {__LINE__, "time <= 200", false, 200.0f, true},
        {__LINE__, "time <= 200", false, 200.25f, false},
        {__LINE__, "time > 10.5", false, 10.5f, false},
        {__LINE__, "time > 10.5", false, 10.75f, true},
        {__LINE__, "time == 12.5", false, 12.5f, true},
        {__LINE__, "time == 12.5", true, 12.5f, false},
        {__LINE__, "time == 12.5", true, 42.5f, true},
        {__LINE__, "time != 12.5", false, 12.5f, false},
        {__LINE__, "time != 12.5", false, 13.0f, true},
        {__LINE__, "time < -20", true, 0.0f, true}, // -20 + 30

        {__LINE__, "cashearned >= 500", false, 499.0f, false},
        {__LINE__, "cashearned >= 500", false, 500.0f, true},
        {__LINE__, "cashearned >= 500", true, 599.0f, false}, // hard mode asks 1.2 times as much
        {__LINE__, "cashearned >= 500", true, 600.0f, true},
        {__LINE__, "cashearned >= 333", true, 399.0f, true}, // 399.6 truncated, not rounded
        {__LINE__, "cashearned == 101", true, 121.0f, true},
        {__LINE__, "cashearned > 7", true, 8.0f, false},
        {__LINE__, "cashearned > 7", true, 9.0f, true},
        {__LINE__, "cashearned == -7", true, -8.0, true}, // -8.4 truncated toward zero
        {__LINE__, "cashearned < 100", false, 99.0f, true},
        {__LINE__, "cashearned < 100", false, 100.0f, false},
        {__LINE__, "cashearned <= 100", false, 100.0f, true},
        {__LINE__, "cashearned != 100", false, 100.0f, false},
        {__LINE__, "cashearned != 100", false, 50.0f, true},
        {__LINE__, "cashearned >= 99.9", false, 99.0f, true}, // an integer statistic reads 99
        {__LINE__, "cashearned == lots", false, 0.0f, true},  // no number reads 0
        {__LINE__, "cashearned >=", false, 0.0f, true},       // a missing value too
        {__LINE__, "  cashearned   ==  40  extra", false, 40.0f, true},
        // Products beyond the int range stop at its ends.
        {__LINE__, "cashearned == 2000000000", true, INT_MAX, true},
        {__LINE__, "cashearned == -2000000000", true, INT_MIN, true},

        {__LINE__, "messes == 0", false, 50.0f, true},
        {__LINE__, "messes == 0", true, 50.0f, true},
        {__LINE__, "messes > 0", false, 50.0f, false},
        {__LINE__, "messes < 5", true, 0.0f, true},
        {__LINE__, "coins == 0", false, 50.0f, true},  // an unknown statistic is the integer 0
        {__LINE__, "Time >= 5", false, 100.0f, false}, // statistics are case-sensitive
        {__LINE__, "CashEarned == 0", false, 100.0f, true},

        // Any other operator word makes the test false.
        {__LINE__, "messes => 0", false, 0.0f, false},
        {__LINE__, "messes = 0", false, 0.0f, false},
        {__LINE__, "messes <> 1", false, 0.0f, false},
        {__LINE__, "time GE 0", false, 10.0f, false},
        {__LINE__, "cashearned", false, 0.0f, false},
        {__LINE__, "time", false, 0.0f, false},
        {__LINE__, "", false, 0.0f, false},
    };
    for (const Row& row : rows) {
        SetHardMode(row.hardMode);
        SetProgress(float(row.current), int(row.current));
        EXPECT_EQ(tests.EvaluateTest(row.test), row.expected) << "row at line " << row.line;
    }
}

TEST_F(LevelTestsTest, WithoutGameModeOrGameObjectTheStatisticsReadZeroAndHardModeIsOff)
{
    mode.reset();
    EXPECT_TRUE(tests.EvaluateTest("time == 0"));
    EXPECT_TRUE(tests.EvaluateTest("cashearned == 0"));
    EXPECT_FALSE(tests.EvaluateTest("time < -20"));

    // A game object without a game mode: its cash and hard mode count, the clock reads 0.
    SetHardMode(true);
    Record().LevelCash = 840;
    EXPECT_TRUE(tests.EvaluateTest("cashearned == 700"));
    EXPECT_TRUE(tests.EvaluateTest("time < -20"));
}

TEST_F(LevelTestsTest, GroupsAnswerForAnyOrAllOfTheirTests)
{
    // Empty groups: the day is never closed or lost by tests, and every goal is met.
    EXPECT_FALSE(tests.AnyEndTestMet());
    EXPECT_FALSE(tests.AnyLoseTestMet());
    EXPECT_TRUE(tests.AllWinTestsMet());
    EXPECT_TRUE(tests.AllBonusTestsMet());

    tests.AddEndTest("time >= 300");
    tests.AddEndTest("cashearned >= 1000");
    tests.AddLoseTest("time > 200");
    tests.AddWinTest("cashearned >= 500");
    tests.AddWinTest("time < 250");
    tests.AddBonusTest("cashearned >= 900");

    SetProgress(100.0f, 600);
    EXPECT_FALSE(tests.AnyEndTestMet());
    EXPECT_FALSE(tests.AnyLoseTestMet());
    EXPECT_TRUE(tests.AllWinTestsMet());
    EXPECT_FALSE(tests.AllBonusTestsMet());

    SetProgress(260.0f, 1000); // the second end test alone; the second win test fails
    EXPECT_TRUE(tests.AnyEndTestMet());
    EXPECT_TRUE(tests.AnyLoseTestMet());
    EXPECT_FALSE(tests.AllWinTestsMet());
    EXPECT_TRUE(tests.AllBonusTestsMet());
}

TEST_F(LevelTestsTest, UpdateLatchesTheGoalOnlyWithWinAndBonusTestsAndTheExpertGoalOnlyAfterIt)
{
    // The win test holds only early in the day.
    tests.AddWinTest("time < 100");
    SetProgress(50.0f, 0);
    tests.Update();
    SetProgress(150.0f, 0);
    tests.Update();
    EXPECT_FALSE(tests.AllWinTestsMet()) << "no bonus test: nothing latches";

    tests.AddBonusTest("cashearned >= 500");
    SetProgress(50.0f, 0);
    tests.Update();
    SetProgress(150.0f, 0);
    tests.Update();
    EXPECT_TRUE(tests.AllWinTestsMet()) << "the goal stays reached";
    EXPECT_FALSE(tests.AllBonusTestsMet());

    // The bonus test holding before the goal does not latch the expert goal.
    tests.Clear();
    tests.AddWinTest("cashearned >= 500");
    tests.AddBonusTest("time < 100");
    SetProgress(50.0f, 0);
    tests.Update();
    SetProgress(150.0f, 500);
    tests.Update();
    EXPECT_TRUE(tests.AllWinTestsMet());
    EXPECT_FALSE(tests.AllBonusTestsMet());

    // Both on one tick latch both, for the rest of the day.
    tests.Clear();
    tests.AddWinTest("cashearned >= 500");
    tests.AddBonusTest("time < 100");
    SetProgress(50.0f, 500);
    tests.Update();
    SetProgress(150.0f, 0);
    tests.Update();
    EXPECT_TRUE(tests.AllWinTestsMet());
    EXPECT_TRUE(tests.AllBonusTestsMet());

    // Clearing drops the latches with the tests.
    tests.Clear();
    tests.AddWinTest("cashearned >= 500");
    EXPECT_FALSE(tests.AllWinTestsMet());
}

TEST_F(LevelTestsTest, TheTimeLimitIsTheFirstTimeValueNotBelowZero)
{
    struct Row {
        int line;
        Strings end, lose, win, bonus;
        float expected;
    };
    const Row rows[] = {
        {__LINE__, {"time >= 240"}, {}, {"time <= 200"}, {}, 240.0f},
        {__LINE__, {}, {}, {"cashearned >= 500"}, {"messes == 0"}, -1.0f},
        {__LINE__, {"cashearned >= 5"}, {"time >= 100"}, {"time <= 200"}, {}, 100.0f},
        {__LINE__, {}, {"time > -5"}, {"time <= 200"}, {}, 200.0f}, // negative values are passed over
        {__LINE__, {"time > -5"}, {}, {"time > -7"}, {}, -7.0f},    // the last negative one stays
        {__LINE__, {}, {}, {}, {"time < 90"}, -1.0f},               // bonus tests are not searched
        {__LINE__, {"Time >= 240"}, {}, {}, {}, -1.0f},
        {__LINE__, {"time >= 90.5"}, {}, {}, {}, 90.5f},
    };
    for (const Row& row : rows) {
        tests.Clear();
        for (const std::string& text : row.end) {
            tests.AddEndTest(text.c_str());
        }
        for (const std::string& text : row.lose) {
            tests.AddLoseTest(text.c_str());
        }
        for (const std::string& text : row.win) {
            tests.AddWinTest(text.c_str());
        }
        for (const std::string& text : row.bonus) {
            tests.AddBonusTest(text.c_str());
        }
        EXPECT_EQ(tests.GetTimeLimit(), row.expected) << "row at line " << row.line;
    }
    // As written: hard mode's allowance is not part of it.
    tests.Clear();
    tests.AddEndTest("time >= 240");
    SetHardMode(true);
    EXPECT_EQ(tests.GetTimeLimit(), 240.0f);
}

TEST_F(LevelTestsTest, LoadingReadsEntriesUpToTheSectionEndAndReplacesTheTests)
{
    tests.AddWinTest("messes == 0");
    tests.AddBonusTest("messes == 0");
    tests.Update(); // latches both
    const Strings rest = LoadSection(tests,
        "testwin end " // no words: nothing, and the next word is an entry word again
        "testlose time > 5 end "
        "junk 12 " // skipped at entry level
        "testbonus cashearned >= 900 end "
        "testwin cashearned >= 500 end "
        "testend time >= 300 end "
        "testwin messes == 0 end "
        "end Station_Manager end");
    EXPECT_EQ(rest, (Strings{"Station_Manager", "end"}));
    EXPECT_EQ(Saved(tests),
        (Strings{"Level_Tests", "testend", "time >= 300", "end", "testlose", "time > 5", "end", "testwin",
            "cashearned >= 500", "end", "testwin", "messes == 0", "end", "testbonus", "cashearned >= 900",
            "end", "end"}));
    // The latches were cleared with the old tests.
    EXPECT_FALSE(tests.AllWinTestsMet());
    EXPECT_FALSE(tests.AllBonusTestsMet());

    LoadSection(tests, "end");
    EXPECT_EQ(Saved(tests), (Strings{"Level_Tests", "end"}));
    EXPECT_TRUE(log.Take().empty());
}

TEST_F(LevelTestsTest, SavedTestsReadBackFromTheFileTheyAreWrittenTo)
{
    tests.AddBonusTest("cashearned >= 900");
    tests.AddEndTest("time >= 300");
    tests.AddWinTest("cashearned >= 500");
    tests.AddLoseTest("time > 5");
    tests.AddWinTest("time < 200.5");
    tests.AddEndTest("cashearned >= 2000");
    const Strings saved = Saved(tests);

    // The level writer puts one list element on each line.
    std::string file;
    for (const std::string& element : saved) {
        file += element + "\n";
    }
    WordList words = ShopTest::Words(file);
    TString keyword;
    ASSERT_TRUE(TakeWord(words, keyword));
    EXPECT_STREQ(keyword.c_str(), "Level_Tests");
    LevelTests copy;
    LevelWordReader reader(words, "default.lvl");
    copy.Load(reader);
    EXPECT_TRUE(words.empty());
    EXPECT_FALSE(reader.EndedEarly());
    EXPECT_EQ(Saved(copy), saved);
    EXPECT_EQ(copy.GetTimeLimit(), 300.0f);
}

TEST_F(LevelTestsTest, ATruncatedSectionStopsAtTheLastWordAndWarnsOnceNamingTheFile)
{
    struct Row {
        int line;
        const char* section;
        Strings saved;
    };
    const Row rows[] = {
        // Inside an entry: its words so far make the test.
        {__LINE__, "testend time >= 300 end testwin cashearned >=",
            {"Level_Tests", "testend", "time >= 300", "end", "testwin", "cashearned >=", "end", "end"}},
        {__LINE__, "testlose", {"Level_Tests", "end"}},
        // At entry level.
        {__LINE__, "testbonus messes == 0 end junk",
            {"Level_Tests", "testbonus", "messes == 0", "end", "end"}},
        {__LINE__, "", {"Level_Tests", "end"}},
    };
    for (const Row& row : rows) {
        WordList words = ShopTest::Words(row.section);
        LevelWordReader reader(words, "levels/easy/level_3.lvl");
        tests.Load(reader);
        EXPECT_TRUE(reader.EndedEarly()) << "row at line " << row.line;
        EXPECT_EQ(Saved(tests), row.saved) << "row at line " << row.line;
        // Further requests keep answering "end" without another line.
        EXPECT_STREQ(reader.NextWord().c_str(), "end");
        EXPECT_EQ(log.Take(),
            Strings{"Warning: level file levels/easy/level_3.lvl ends early; its open sections end there"})
            << "row at line " << row.line;
    }
}

} // namespace
