/*
 * Exercises how a GSTileActor claims floor tiles for its footprint, and how its group, size,
 * exemptions and place are saved and read. The manager holds one 10 by 4 grid as number 0, which
 * is the number the saved blocks refer to. Placing an actor releases its old tiles, claims the new
 * ones and derives floor position and depth from the claimed cells. Tiles refer to actors weakly,
 * so the tests count claims by comparing locked entries with the actor in question.
 */
#include "FloorFixture.h"

#include "game/framework/world/FloorGridManager.h"
#include "game/framework/world/GSTileActor.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Velt;
using namespace FloorTest;

namespace {

// Counts the tile changes and keeps the messages it receives.
class RecordingTileActor : public GSTileActor {
public:
    void OnTileChanged() override { ++tileChanges; }
    void HandleMessage(TString message) override { messages.emplace_back(message.c_str()); }

    int tileChanges = 0;
    std::vector<std::string> messages;
};

class GSTileActorTest : public ::testing::Test {
protected:
    // Members are built in declaration order, so manager and grid both exist by now. As the first
    // grid added it gets number 0.
    GSTileActorTest() { manager.AddGrid(grid); }

    // Tiles of the grid that list the actor.
    int TilesHolding(const std::shared_ptr<GSTileActor>& who) const
    {
        int count = 0;
        for (int i = 0; i < grid->GetTileCount(); ++i) {
            for (const auto& entry : grid->GetTile(i).GetActors()) {
                // An entry whose actor is gone locks to null and so does not match a living actor.
                count += entry.lock() == who ? 1 : 0;
            }
        }
        return count;
    }

    FloorGridManager manager;
    std::shared_ptr<FloorGrid> grid = SquareGrid(10, 4);
    std::shared_ptr<RecordingTileActor> actor = std::make_shared<RecordingTileActor>();
};

TEST_F(GSTileActorTest, AFootprintIsClampedOnlyWhenItFits)
{
    actor->SetSize(3, 1);
    // A width of 3 fits into 10 columns, so x is pulled back from 9 to 10 - 3 = 7 and the tiles 7,
    // 8 and 9 are claimed.
    actor->SetTile(grid, 9, 0);
    EXPECT_EQ(actor->GetTileXY().x, 7);
    EXPECT_EQ(TilesHolding(actor), 3);
    // Centre of the footprint's corner tiles (7, 0) and (9, 0).
    EXPECT_EQ(actor->GetSpritePosition(), TVec2(80.0f, 0.0f));

    const auto narrow = SquareGrid(2, 4);
    // Three columns cannot fit into two, so x stays 9 and lies outside. The claims on the first
    // grid are released all the same, which is what the count of 0 below checks.
    actor->SetTile(narrow, 9, 0);
    EXPECT_EQ(actor->GetTileXY().x, 9);
    EXPECT_EQ(TilesHolding(actor), 0);
    EXPECT_EQ(narrow->CountOccupants(), 0);
    // Nothing claimed: depth and floor position keep their last values instead of
    // becoming no numbers.
    EXPECT_EQ(actor->GetFloorPosition(), TVec2(8.0f, 0.0f));
    EXPECT_EQ(actor->GetDepth(), 0.0f);
}

TEST_F(GSTileActorTest, OnlyCellsInsideTheGridAreClaimed)
{
    // Too tall to clamp: the rows inside are claimed, the ones below are not.
    actor->SetSize(2, 6);
    // Of columns -1 and 0 and rows 1 to 6, the grid has (0, 1), (0, 2) and (0, 3). Their mean is
    // the floor position (0, 2). The width alone would fit, but x is still not clamped.
    actor->SetTile(grid, -1, 1);
    EXPECT_EQ(actor->GetTileXY().x, -1);
    EXPECT_EQ(TilesHolding(actor), 3);
    EXPECT_EQ(actor->GetFloorPosition(), TVec2(0.0f, 2.0f));
}

TEST_F(GSTileActorTest, ExemptCellsAreLeftFree)
{
    // Exemptions are relative to the footprint's corner: with the actor at (3, 1), cell (1, 1) is
    // tile (4, 2). The averages below therefore run over (3, 1), (4, 1) and (3, 2), giving x = 10
    // / 3 and y = 4 / 3.
    actor->AddAreaExemption(1, 1);
    actor->SetSize(2, 2);
    actor->SetTile(grid, 3, 1);
    EXPECT_EQ(TilesHolding(actor), 3);
    EXPECT_TRUE(grid->GetTile(4, 2).GetActors().empty());
    EXPECT_FLOAT_EQ(actor->GetFloorPosition().x, 3.0f + 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(actor->GetFloorPosition().y, 1.0f + 1.0f / 3.0f);
    EXPECT_FLOAT_EQ(actor->GetDepth(), (10.0f + 10.0f + 20.0f) / 3.0f);
}

TEST_F(GSTileActorTest, MovingReleasesTheOldTilesAndTellsTheSubclass)
{
    actor->SetTile(grid, 2, 2);
    // Repeating the same place is not a change, so the subclass hears of the first call alone.
    actor->SetTile(grid, 2, 2);
    EXPECT_EQ(actor->tileChanges, 1);
    actor->SetTileXY(5, 1);
    EXPECT_EQ(actor->tileChanges, 2);
    EXPECT_TRUE(grid->GetTile(2, 2).GetActors().empty());
    EXPECT_EQ(TilesHolding(actor), 1);
    const auto other = SquareGrid(10, 4);
    // Changing the grid moves the claim but keeps the coordinates, and OnTileChanged is not called
    // for that.
    actor->SetFloor(other);
    EXPECT_EQ(actor->tileChanges, 2);
    EXPECT_EQ(TilesHolding(actor), 0);
    EXPECT_EQ(other->CountOccupants(), 1);
}

TEST_F(GSTileActorTest, SizeSetsTheOrientationOnlyWhenClearlyLonger)
{
    struct Case {
        int w, h, orientation;
    };
    // Each row starts from the orientation the row before left.
    const Case table[] = {{4, 2, 2}, {3, 2, 2}, {1, 3, 1}, {2, 2, 1}, {5, 1, 2}};
    // The rows share one actor, so their order matters: 2x2 expects 1 because 1x3 has just set it.
    for (const Case& c : table) {
        actor->SetSize(c.w, c.h);
        EXPECT_EQ(actor->GetOrientation(), c.orientation) << c.w << "x" << c.h;
    }
}

TEST_F(GSTileActorTest, TheMessageTimerSendsOncePerCompletedUpdate)
{
    // Message, period in seconds and number of periods. Two quarter-second updates complete the
    // single period, and the half second after that finds the timer finished.
    actor->GetMessageTimer().Set("CatDone", 0.5f, 1);
    actor->Update(0.25f);
    EXPECT_FLOAT_EQ(actor->GetMessageTimer().GetProgress(), 0.5f);
    EXPECT_TRUE(actor->messages.empty());
    actor->Update(0.25f);
    actor->Update(0.5f);
    EXPECT_EQ(actor->messages, std::vector<std::string>{"CatDone"});
    EXPECT_FLOAT_EQ(actor->GetMessageTimer().GetProgress(), 1.0f);

    // A long step completes several periods but sends once; a period of 0 never sends.
    actor->messages.clear();
    actor->GetMessageTimer().Set("Tick", 0.1f, 3);
    // One second covers all three periods of 0.1 at once, which ends the timer with a single
    // message. The second update has nothing left to send.
    actor->Update(1.0f);
    actor->Update(1.0f);
    EXPECT_EQ(actor->messages.size(), 1u);
    actor->GetMessageTimer().Set("Never", 0.0f, 5);
    actor->Update(1.0f);
    EXPECT_EQ(actor->messages.size(), 1u);
}

TEST_F(GSTileActorTest, TheTileActorBlockReadsBackWhatWasWritten)
{
    actor->SetGroup(2);
    actor->AddAreaExemption(0, 1);
    actor->SetSize(2, 2);
    actor->SetTile(grid, 4, 1);
    WordList words;
    actor->Save(words);
    const std::vector<std::string> written = Texts(words);
    // The last 14 words are the tile actor's own part, behind the nested actor block. The
    // exemptions carry their own end, and floorpos lists x, y and the grid number.
    const std::vector<std::string> tail(written.end() - 14, written.end());
    EXPECT_EQ(written.front(), "tileactor");
    EXPECT_EQ(written[1], "actor");
    EXPECT_EQ(tail, (std::vector<std::string>{"group", "2", "size", "2", "2", "areaexemptions", "0", "1", "end",
                        "floorpos", "4", "1", "0", "end"}));

    const auto copy = std::make_shared<GSTileActor>();
    // Reading replaces the exemptions instead of adding to them, so this one must be gone
    // afterwards.
    copy->AddAreaExemption(1, 0);
    copy->Load(words);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(copy->GetGroup(), 2);
    EXPECT_TRUE(copy->IsAreaExemption(0, 1));
    EXPECT_FALSE(copy->IsAreaExemption(1, 0));
    EXPECT_EQ(copy->GetTile(), TileRef(grid, 4, 1));
    // The copy claims the same tiles as the original, which still stands there. Four cells less
    // one exempt cell leave 3.
    EXPECT_EQ(TilesHolding(copy), 3);
}

TEST_F(GSTileActorTest, AGroupReadOutsideZeroToFourIsNoGroup)
{
    struct Case {
        const char* word;
        int group;
        int cost; // of the actor's tile
    };
    const Case table[] = {
        {"0", 0, 11},
        {"2", 2, 6},
        {"4", 4, 1},
        {"5", 4, 1},
        {"-1", 4, 1},
        {"32", 4, 1},
        {"2147483647", 4, 1},
        {"-2147483648", 4, 1},
    };
    for (const Case& c : table) {
        // The reader dies at the end of its row and the tile holds it weakly, so the cost reflects
        // this row's actor alone.
        const auto reader = std::make_shared<GSTileActor>();
        WordList words = Words({"tileactor", "group", c.word, "floorpos", "1", "1", "0", "end"});
        reader->Load(words);
        EXPECT_EQ(reader->GetGroup(), c.group) << c.word;
        FloorTile& tile = grid->GetTile(1, 1);
        EXPECT_EQ(tile.GetMoveCost(), c.cost) << c.word;
        if (c.group == 4) {
            // The low four bits stand for groups 0 to 3. Group 4 sets none of them and so blocks
            // no walker.
            EXPECT_EQ(tile.GetOccupantMask() & 0x0Fu, 0u) << c.word;
            for (int walker = 0; walker <= 4; ++walker) {
                EXPECT_FALSE(tile.BlocksRoute(walker)) << c.word << " walker " << walker;
                EXPECT_FALSE(tile.BlocksStanding(walker)) << c.word << " walker " << walker;
            }
        }
    }
}

TEST_F(GSTileActorTest, GridNumbersThatNameNoGridLeaveTheActorOffTheGrid)
{
    for (const char* index : {"1", "-1", "99999"}) {
        const auto reader = std::make_shared<GSTileActor>();
        WordList words = Words({"tileactor", "floorpos", "2", "3", index, "end"});
        reader->Load(words);
        EXPECT_EQ(reader->GetFloor().lock(), nullptr) << index;
        // The place may also come as floor and curtile, without the leading block word. A bad grid
        // number loses the grid, but the coordinates are still taken over.
        words = Words({"floor", index, "curtile", "1", "1", "end"});
        reader->Load(words);
        EXPECT_EQ(reader->GetFloor().lock(), nullptr) << index;
        EXPECT_EQ(reader->GetTileXY().x, 1);
    }
    EXPECT_EQ(grid->CountOccupants(), 0);
}

TEST_F(GSTileActorTest, ReadingSkipsUnknownWordsAndStopsAtTheEndOfTheList)
{
    // The list breaks off inside the exemptions. The complete pair (2, 0) counts, while the lone 1
    // makes no pair. Of the three cells from (0, 0) on, two are claimed.
    WordList words = Words({"tileactor", "junk", "size", "3", "1", "floor", "0", "areaexemptions", "2", "0", "1"});
    actor->Load(words);
    EXPECT_TRUE(words.empty());
    EXPECT_EQ(actor->GetSize().x, 3);
    EXPECT_TRUE(actor->IsAreaExemption(2, 0));
    EXPECT_EQ(TilesHolding(actor), 2);
}

} // namespace
