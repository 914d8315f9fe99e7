/*
 * Pins down the text form of a level record: two flags and four integers, one word each. Save
 * appends six words to a list and Load takes six from its front, so several records can follow one
 * another in one list and be read back in the same order. The tests cover both directions, odd
 * number texts and lists that end too early.
 */
#include "WordListTexts.h"

#include "game/framework/app/LevelData.h"

#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

TEST(LevelData, SavesSixWordsBehindWhatTheListHeld)
{
    // The word already in the list stays first and three records add 18 more, so both the order of
    // the fields and the order of the Save calls are checked.
    WordList words{"LevelData"};
    LevelData{true, false, 1250, 800, 960, 2}.Save(words);
    LevelData{}.Save(words);
    LevelData{false, true, -150, -1, 0, -7}.Save(words);
    EXPECT_EQ((std::vector<std::string>{"LevelData", "1", "0", "1250", "800", "960", "2", "0", "0", "0", "0",
                  "0", "0", "0", "1", "-150", "-1", "0", "-7"}),
        Texts(words));
}

TEST(LevelData, LoadsEachWordAsAtoiWithinTheIntRange)
{
    struct Case {
        std::vector<std::string> words;
        LevelData expected;
    };
    // A flag is true for whatever number is not 0, so "2" and "-1" both count, while "true" reads
    // as 0. Digits are read up to the first other character: "12abc" gives 12 and "0x10" gives 0.
    // Numbers beyond the int range stop at its ends.
    const Case cases[] = {
        {{"1", "0", "1250", "800", "960", "2"}, {true, false, 1250, 800, 960, 2}},
        {{"2", "-1", "-150", "+7", " 12", "0"}, {true, true, -150, 7, 12, 0}},
        {{"true", "false", "abc", "12abc", "0x10", "-"}, {false, false, 0, 12, 0, 0}},
        {{"0", "0", "99999999999", "-99999999999", "2147483647", "-2147483648"},
            {false, false, 2147483647, -2147483647 - 1, 2147483647, -2147483647 - 1}},
    };
    for (const Case& c : cases) {
        WordList words = Words(c.words);
        // Every field starts out different from 0, so one that Load failed to overwrite would show
        // up.
        LevelData record{true, true, 5, 5, 5, 5};
        record.Load(words);
        // The message uses the words at 0 and 2, so a new case needs at least three words.
        EXPECT_EQ(c.expected, record) << c.words[0] << " " << c.words[2];
        EXPECT_TRUE(words.empty());
    }
}

TEST(LevelData, LoadLeavesTheWordsAfterItsOwnSixInOrder)
{
    WordList words = Words({"1", "1", "10", "20", "30", "40", "LevelData", "next"});
    LevelData record;
    record.Load(words);
    EXPECT_EQ((LevelData{true, true, 10, 20, 30, 40}), record);
    EXPECT_EQ((std::vector<std::string>{"LevelData", "next"}), Texts(words));
}

TEST(LevelData, SaveThenLoadGivesTheRecordBack)
{
    const LevelData records[]
        = {{}, {true, false, 1250, 800, 960, 2}, {false, true, -2147483647 - 1, 2147483647, -1, 3}};
    for (const LevelData& original : records) {
        WordList words;
        original.Save(words);
        LevelData copy{true, true, 9, 9, 9, 9};
        copy.Load(words);
        EXPECT_EQ(original, copy);
        EXPECT_TRUE(words.empty());
    }
}

TEST(LevelData, AShortListReadsZeroForTheMissingWordsAndSaysSo)
{
    VeltTest::LogCapture log;
    WordList words = Words({"1", "0", "300"});
    // The three words present fill the flags and the first integer; the other fields become 0
    // instead of keeping their old 9.
    LevelData record{false, true, 9, 9, 9, 9};
    record.Load(words);
    EXPECT_EQ((LevelData{true, false, 300, 0, 0, 0}), record);
    EXPECT_TRUE(words.empty());

    // The saved-game reader keeps calling Load for every level: an empty list stays safe.
    for (int level = 0; level < 48; ++level) {
        record.Load(words);
    }
    EXPECT_EQ(LevelData{}, record);
    const std::vector<std::string> lines = log.Take();
    ASSERT_FALSE(lines.empty());
    // The first line logged must come from the load that found 3 of its 6 words, ahead of the
    // later loads from the empty list.
    EXPECT_NE(std::string::npos, lines.front().find("3 words short")) << lines.front();
}

} // namespace
