/*
 * Checks how a score table orders its rows, ranks them, replaces a player's own row and behaves at
 * its row limit. Rows enter in two ways: Add sorts a row in and works out the ranks, while
 * AppendLoadedRow puts it at the end with its rank as given. Most tests fill a table, then compare
 * its ranks or guids from the top row down.
 */
#include "core/services/TScoreTable.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

// Leaves the rank at its default, since Add works it out; a test that needs a particular rank sets
// it afterwards.
ScoreRow Entry(int score, const char* name, const char* guid = "")
{
    ScoreRow row;
    row.score = score;
    row.name = name;
    row.guid = guid;
    return row;
}

std::vector<int> Ranks(const TScoreTable& table)
{
    std::vector<int> ranks;
    for (const ScoreRow& row : table.GetRows())
        ranks.push_back(row.rank);
    return ranks;
}

std::vector<std::string> Guids(const TScoreTable& table)
{
    std::vector<std::string> guids;
    for (const ScoreRow& row : table.GetRows())
        guids.push_back(row.guid.c_str());
    return guids;
}

TEST(ScoreTable, RanksAreRecomputedOnEveryAdd)
{
    struct Case {
        std::vector<int> scores;
        std::vector<int> ranks;
    };
    // Scores are listed in the order they are added, ranks from the top row down. For 80, 90, 100,
    // 90 the table holds 100, 90, 90, 80: the two 90s share rank 2, and 80 gets rank 4 because
    // three rows are above it.
    const Case cases[] = {
        {{100}, {1}},
        {{-1}, {1}},
        {{80, 90, 100, 90}, {1, 2, 2, 4}},
        {{5, 5, 5}, {1, 1, 1}},
        {{-1, -1, 3}, {1, 2, 2}},
        {{0, -5, 7, 7, 7, -5}, {1, 1, 1, 4, 5, 5}},
    };
    for (const Case& c : cases) {
        TScoreTable table("m");
        for (int score : c.scores)
            table.Add(Entry(score, "p"), false);
        EXPECT_EQ(c.ranks, Ranks(table)) << ::testing::PrintToString(c.scores);
    }
}

TEST(ScoreTable, EqualScoreGoesAfterTheRowsAlreadyThere)
{
    TScoreTable table("m");
    // The guids tell the rows apart where the scores are equal.
    table.Add(Entry(90, "a", "first"), false);
    table.Add(Entry(100, "b", "top"), false);
    table.Add(Entry(90, "c", "second"), false);
    table.Add(Entry(90, "d", "third"), false);
    EXPECT_EQ((std::vector<std::string>{"top", "first", "second", "third"}), Guids(table));
}

TEST(ScoreTable, ReplaceOwnKeepsTheBetterScoreAndTheGuid)
{
    TScoreTable table("m");
    table.Add(Entry(50, "ann", "ann-guid"), false);
    table.Add(Entry(70, "bob", "bob-guid"), false);

    // An equal score doesn't count as better, so 50 against 50 is refused just like 10.
    EXPECT_FALSE(table.Add(Entry(50, "ann", "new"), true));
    EXPECT_FALSE(table.Add(Entry(10, "ann", "new"), true));
    EXPECT_EQ((std::vector<std::string>{"bob-guid", "ann-guid"}), Guids(table));

    // 80 beats Ann's 50, so her row moves above Bob's 70. It keeps the guid it had, and "new" is
    // dropped.
    EXPECT_TRUE(table.Add(Entry(80, "ann", "new"), true));
    ASSERT_EQ(2, table.GetRowCount());
    EXPECT_EQ(80, table.GetRows()[0].score);
    EXPECT_EQ("ann-guid", table.GetRows()[0].guid);
    EXPECT_EQ((std::vector<int>{1, 2}), Ranks(table));

    EXPECT_TRUE(table.Add(Entry(10, "Ann", "other"), true)); // names compare exactly
    EXPECT_EQ(3, table.GetRowCount());
    EXPECT_TRUE(table.Add(Entry(60, "cy", "cy-guid"), true)); // no own row: a plain add
    EXPECT_EQ(4, table.GetRowCount());
}

TEST(ScoreTable, AFullTableDropsItsLastRowOrRefusesTheNewOne)
{
    TScoreTable table("m");
    // Scores fall by one per row from 1000, so every row has a rank of its own. The last row has
    // 501, which the next add has to tie with.
    for (int i = 0; i < TScoreTable::kMaxRows; ++i)
        table.Add(Entry(1000 - i, "p", i == TScoreTable::kMaxRows - 1 ? "last" : ""), false);
    ASSERT_EQ(TScoreTable::kMaxRows, table.GetRowCount());

    EXPECT_FALSE(table.Add(Entry(501, "low", "low"), false)); // equal to the last row still comes after it
    EXPECT_EQ(TScoreTable::kMaxRows, table.GetRowCount());
    EXPECT_EQ("last", table.GetRows().back().guid);

    // The new top row pushes out the row with 501, which leaves 502 at the end.
    EXPECT_TRUE(table.Add(Entry(2000, "high", "high"), false));
    EXPECT_EQ(TScoreTable::kMaxRows, table.GetRowCount());
    EXPECT_EQ("high", table.GetRows().front().guid);
    EXPECT_EQ(502, table.GetRows().back().score);
    EXPECT_EQ(TScoreTable::kMaxRows, table.GetRows().back().rank);

    TScoreTable loaded("m");
    // Loading stops at the limit too: the three rows too many are ignored.
    for (int i = 0; i < TScoreTable::kMaxRows + 3; ++i)
        loaded.AppendLoadedRow(Entry(1, "p"));
    EXPECT_EQ(TScoreTable::kMaxRows, loaded.GetRowCount());
}

TEST(ScoreTable, AFullTableRecomputesRanksAsWrittenUnlessReplaceOwnChangesNothing)
{
    // Ranks as a file may hold them: taken as written when loading, all wrong here.
    TScoreTable loaded("m");
    std::vector<int> written;
    std::vector<int> recomputed;
    for (int i = 0; i < TScoreTable::kMaxRows; ++i) {
        // Row 2 repeats the 999 of row 1, so the scores run 1000, 999, 999, 997 and the right
        // ranks 1, 2, 2, 4. The tie shows that ranks come from the scores and not merely from the
        // position.
        ScoreRow row = Entry(i == 2 ? 999 : 1000 - i, i == 0 ? "own" : "p");
        row.rank = 7;
        loaded.AppendLoadedRow(row);
        written.push_back(7);
        recomputed.push_back(i == 2 ? 2 : i + 1);
    }
    const int lastScore = loaded.GetRows().back().score;

    struct Case {
        const char* what;
        ScoreRow entry;
        bool replaceOwn;
        std::vector<int> ranks;
    };
    // The first three entries get as far as the ranking before the full table turns them away, so
    // the ranks are put right although Add returns false. The last one loses to the player's own
    // 1000 and returns earlier, which leaves every rank at 7.
    const Case cases[] = {
        {"a score below every row is refused", Entry(1, "low"), false, recomputed},
        {"a score equal to the last row is refused", Entry(lastScore, "low"), false, recomputed},
        {"replace-own without a row of the player", Entry(1, "low"), true, recomputed},
        {"replace-own with a lower score of the player", Entry(1, "own"), true, written},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case, because a refused add may still rewrite the ranks.
        TScoreTable table = loaded;
        EXPECT_FALSE(table.Add(c.entry, c.replaceOwn)) << c.what;
        EXPECT_EQ(TScoreTable::kMaxRows, table.GetRowCount()) << c.what;
        EXPECT_EQ(loaded.GetRows().back().score, table.GetRows().back().score) << c.what;
        EXPECT_EQ(c.ranks, Ranks(table)) << c.what;
    }
}

} // namespace
