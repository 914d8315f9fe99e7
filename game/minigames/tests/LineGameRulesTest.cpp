/*
 * Checks the rules of the road game on boards built mostly through its script commands: whose turn
 * it is, which segments are offered, what closing a ring brings and when the game ends. A road
 * that completes a ring plants a flag for the player of the turn, which adds a claim and can keep
 * the turn. Claims that add up to seven end the game at the next turn start. After laying roads by
 * command, tests ask for a new choice of road before they read or click the markers.
 */
#include "core/foundation/TColor.h"
#include "core/graphics/TSprite.h"
#include "game/framework/world/FloorGrid.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/HexTerrain.h"
#include "game/minigames/hexmap/Road.h"
#include "game/minigames/tests/LineGameFixture.h"

#include <set>

using namespace Velt;
using LineGameTest::AllSegments;
using LineGameTest::Ring;

namespace {

using LineGameRulesTest = LineGameTest::LineGameFixture;

// The hexes at (3, 3) and (4, 4) share the segment between (3, 4) and (4, 3).
constexpr int kCentreHex = 3;
// Both constants are indices into the list of hex centres. Board order also decides which flag is
// planted first when one road closes two rings.
constexpr int kLowerRightHex = 5;
const BoardEdge kSharedSegment{3, 4, 4, 3};

TEST_F(LineGameRulesTest, TheBoardHasSevenHexesOfDistinctKindsAndThirtySegmentsTwelveShared)
{
    LineGame game;
    std::set<int> kinds;
    for (int hex = 0; hex < LineGame::kHexCount; ++hex) {
        EXPECT_EQ(game.GetHexes()[std::size_t(hex)]->GetTileXY().x, HexLattice::kHexCentres[hex].x);
        EXPECT_EQ(game.GetHexes()[std::size_t(hex)]->GetTileXY().y, HexLattice::kHexCentres[hex].y);
        kinds.insert(game.GetHexes()[std::size_t(hex)]->GetKind());
    }
    // A set drops repeats, so seven entries mean that no kind appears twice.
    EXPECT_EQ(kinds, (std::set<int>{0, 1, 2, 3, 4, 5, 6}));
    // The ring of a hex runs from its upper-right cell anticlockwise on the screen.
    const std::vector<BoardEdge> centre = LineGame::RingOf(3, 3);
    const std::vector<BoardEdge> expected = {
        {4, 2, 3, 2}, {3, 2, 2, 3}, {2, 3, 2, 4}, {2, 4, 3, 4}, {3, 4, 4, 3}, {4, 3, 4, 2}};
    EXPECT_EQ(centre, expected);
    // places adds up how often the segments appear in rings: 7 hexes with 6 each give 42. A
    // segment between two hexes counts twice, so 42 - 30 leaves 12 shared. This works only if a
    // segment compares equal whichever of its two hexes lists it.
    int places = 0;
    int shared = 0;
    for (const BoardEdge& segment : AllSegments()) {
        int rings = 0;
        for (int hex = 0; hex < LineGame::kHexCount; ++hex) {
            const std::vector<BoardEdge> ring = Ring(hex);
            rings += int(std::count(ring.begin(), ring.end(), segment));
        }
        places += rings;
        shared += rings > 1 ? 1 : 0;
    }
    EXPECT_EQ(AllSegments().size(), 30u);
    EXPECT_EQ(places, 42);
    EXPECT_EQ(shared, 12);
}

TEST_F(LineGameRulesTest, TheFirstTurnIsTheHumansWithEveryFreeSegmentOfferedOnceAtItsMiddle)
{
    LineGame game;
    EXPECT_EQ(game.GetCurrentPlayer(), LineGame::kHuman);
    ASSERT_EQ(game.GetRoadTargets().size(), 30u);
    const std::vector<BoardEdge> segments = AllSegments();
    for (std::size_t i = 0; i < segments.size(); ++i) {
        // Targets come in the order of AllSegments, where a shared segment stands at the first hex
        // that lists it.
        const RoadTarget& target = game.GetRoadTargets()[i];
        EXPECT_EQ(target.segment, segments[i]) << i;
        const TVec2 first = game.GetGrid()->GetTilePosition(target.segment.x1, target.segment.y1);
        const TVec2 second = game.GetGrid()->GetTilePosition(target.segment.x2, target.segment.y2);
        EXPECT_NEAR(target.marker->GetSpritePosition().x, (first.x + second.x) / 2, 0.01f) << i;
        EXPECT_NEAR(target.marker->GetSpritePosition().y, (first.y + second.y) / 2, 0.01f) << i;
        // The first marker has the plain name and later ones a number from 2 on, so index 1 is
        // road_target_2.
        EXPECT_EQ(RegisteredName(game, target.marker), i == 0 ? "road_target" : "road_target_" + std::to_string(i + 1));
    }
    // A laid segment is no longer offered; a segment off the grid never is.
    LayRoad(game, LineGame::kHuman, kSharedSegment);
    game.SelectRoad();
    EXPECT_EQ(game.GetRoadTargets().size(), 29u);
    EXPECT_EQ(MarkerOf(game, kSharedSegment), nullptr);
    // Cells run from 0 to 6 both ways, so a 7 or a -1 puts one end off the grid and no target is
    // added.
    game.AddRoadTarget(BoardEdge{6, 6, 7, 6});
    game.AddRoadTarget(BoardEdge{-1, 0, 0, 0});
    EXPECT_EQ(game.GetRoadTargets().size(), 29u);
}

TEST_F(LineGameRulesTest, ARoadClosingTwoRingsClaimsBothAndKeepsTheTurnOnce)
{
    LineGame game;
    for (int hex : {kCentreHex, kLowerRightHex}) {
        for (const BoardEdge& segment : Ring(hex)) {
            // Five segments of each hex are laid, ten roads in all, and the shared one is left out
            // so that a single road closes both rings.
            if (segment != kSharedSegment) {
                LayRoad(game, LineGame::kHuman, segment);
            }
        }
    }
    EXPECT_TRUE(game.GetFlags().empty());
    Send(game, "selectroad");
    ClickActor(game, MarkerOf(game, kSharedSegment));
    ASSERT_EQ(game.GetFlags().size(), 2u);
    EXPECT_EQ(game.GetFlags()[0]->GetTileXY().x, 3);
    EXPECT_EQ(game.GetFlags()[1]->GetTileXY().x, 4);
    EXPECT_EQ(game.GetFlags()[1]->GetOwner(), LineGame::kHuman);
    EXPECT_EQ(game.GetPlayers()[LineGame::kHuman].claims, 2);
    // One extra turn, used up by the turn that follows.
    EXPECT_EQ(game.GetCurrentPlayer(), LineGame::kHuman);
    EXPECT_EQ(game.GetExtraTurns(), 0);
    EXPECT_TRUE(game.GetCommandQueue().empty());
    // The ten laid roads and the shared one make eleven, which leaves 19 segments on offer.
    EXPECT_EQ(game.GetRoadTargets().size(), 30u - 11u);
    // The next road closes nothing: the turn passes and the computer waits its second.
    ClickActor(game, game.GetRoadTargets().front().marker);
    EXPECT_EQ(game.GetCurrentPlayer(), LineGame::kComputer);
    // The computer's move is queued as a command with a delay and not made within the human's
    // click.
    EXPECT_EQ(game.GetCommandQueue(), std::vector<TString>{"ai_play_road"});
    EXPECT_EQ(game.GetCommandDelay(), 1.0f);
    EXPECT_EQ(game.GetPlayers()[LineGame::kHuman].claims, 2);
}

TEST_F(LineGameRulesTest, TheComputerMovesOneSecondAfterItsTurnAndEachExtraTurnStarts)
{
    LineGame game;
    Send(game, "start_next_turn");
    ASSERT_EQ(game.GetCurrentPlayer(), LineGame::kComputer);
    // Everything but one outer segment of the top hex and one of the bottom hex: the
    // computer's two moves each close a ring.
    const BoardEdge topFree = Ring(0)[0];
    const BoardEdge bottomFree = Ring(6)[3];
    for (const BoardEdge& segment : AllSegments()) {
        if (segment != topFree && segment != bottomFree) {
            LayRoad(game, LineGame::kHuman, segment);
        }
    }
    Send(game, "selectroad");
    ASSERT_EQ(game.GetRoadTargets().size(), 2u);
    // The roads have the human's colour, yet the five closed rings count for the computer, because
    // a ring goes to the player whose turn it is.
    EXPECT_EQ(game.GetPlayers()[LineGame::kComputer].claims, 5);
    // The human cannot click on the computer's turn.
    for (const RoadTarget& target : std::vector<RoadTarget>(game.GetRoadTargets())) {
        // An empty name means the marker is not registered with the window. The loop walks a copy
        // of the list, since a click that laid a road would rebuild the original.
        EXPECT_EQ(RegisteredName(game, target.marker), "");
        ClickActor(game, target.marker);
    }
    EXPECT_EQ(game.GetRoads().size(), 28u);
    const struct {
        int ticks;
        std::size_t roads;
        int computerClaims;
    } steps[] = {{45, 28, 5}, {10, 29, 6}, {40, 29, 6}, {15, 30, 7}};
    // The steps add up to 45, 55, 95 and 110 ticks. One road appears between 45 and 55 and the
    // next between 95 and 110, so the wait starts afresh after the first move.
    for (const auto& step : steps) {
        Ticks(game, step.ticks);
        EXPECT_EQ(game.GetRoads().size(), step.roads);
        EXPECT_EQ(game.GetPlayers()[LineGame::kComputer].claims, step.computerClaims);
        EXPECT_EQ(game.GetCurrentPlayer(), LineGame::kComputer);
    }
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_FALSE(game.HasWon());
    // Roads are kept in the order they were laid: entries 0 to 27 came from the loop above, so
    // entry 28 is the computer's first.
    EXPECT_EQ(game.GetRoads()[28]->GetOwner(), LineGame::kComputer);
}

TEST_F(LineGameRulesTest, CreateCityOnAFlaggedCellTakesAnExtraTurnBack)
{
    LineGame game;
    Send(game, "createcity 0 3 3");
    // The cell already has a flag, so this plants nothing and gives no claim, but it still lowers
    // the count of extra turns, here below zero.
    Send(game, "createcity 1 3 3");
    EXPECT_EQ(game.GetFlags().size(), 1u);
    EXPECT_EQ(game.GetExtraTurns(), -1);
    EXPECT_EQ(game.GetPlayers()[LineGame::kHuman].claims, 1);
    EXPECT_EQ(game.GetPlayers()[LineGame::kComputer].claims, 0);
    // Closing a fresh ring brings the count back to 0 only: the turn passes.
    for (const BoardEdge& segment : Ring(0)) {
        LayRoad(game, LineGame::kHuman, segment);
    }
    EXPECT_EQ(game.GetExtraTurns(), 0);
    Send(game, "start_next_turn");
    EXPECT_EQ(game.GetCurrentPlayer(), LineGame::kComputer);
}

TEST_F(LineGameRulesTest, CreateRoadTakesTheNamedColourWhileClosedRingsGoToThePlayerOfTheTurn)
{
    LineGame game;
    for (const BoardEdge& segment : Ring(kCentreHex)) {
        LayRoad(game, LineGame::kComputer, segment);
    }
    ASSERT_EQ(game.GetRoads().size(), 6u);
    for (const std::shared_ptr<Road>& road : game.GetRoads()) {
        EXPECT_EQ(road->GetOwner(), LineGame::kComputer);
        EXPECT_EQ(road->GetSprite()->GetSpec().color, TColor(1.0f, 1.0f, 1.0f, 1.0f));
    }
    ASSERT_EQ(game.GetFlags().size(), 1u);
    EXPECT_EQ(game.GetFlags()[0]->GetOwner(), LineGame::kHuman);
    EXPECT_EQ(game.GetPlayers()[LineGame::kHuman].claims, 1);
    EXPECT_EQ(game.GetCurrentPlayer(), LineGame::kHuman);
    LayRoad(game, LineGame::kHuman, Ring(0)[0]);
    EXPECT_EQ(game.GetRoads().back()->GetSprite()->GetSpec().color, TColor(0.0f, 0.0f, 1.0f, 1.0f));
    // The laid ring is complete again after every road: no second flag, no extra turn.
    EXPECT_EQ(game.GetFlags().size(), 1u);
    EXPECT_EQ(game.GetExtraTurns(), 1);
}

TEST_F(LineGameRulesTest, TheGameEndsWhenTheClaimsAddUpToSevenAndTheHumanWinsWithMore)
{
    const struct {
        int human, computer;
        // 0 when the human has won, 1 when the computer has, and -1 while the game goes on.
        int result;
        // The human is not counted here: 7 to 0 gives 1 for the computer without claims, but 0 to
        // 7 gives 0.
        int withoutClaims;
        const char* info;
    } cases[] = {
        {4, 3, 0, 0, "won"},
        {3, 4, 1, 0, "lost"},
        {7, 0, 0, 1, "won"},
        {0, 7, 1, 0, "lost"},
        {3, 3, -1, 0, "Lay a road"},
        {6, 0, -1, 1, "Lay a road"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.human) + " to " + std::to_string(c.computer));
        LineGame game;
        Claim(game, c.human, c.computer);
        EXPECT_EQ(game.CheckResult(), c.result);
        EXPECT_EQ(game.IsGameOver(), c.result >= 0);
        EXPECT_EQ(game.HasWon(), c.result == 0);
        EXPECT_EQ(game.CountPlayersWithoutClaims(), c.withoutClaims);
        EXPECT_EQ(game.GetInfoText()->GetText(), TString(c.info));
    }
}

// Script commands that name no player or a cell off the grid, or a flag on a cell without a
// hex, are ignored with one warning.
TEST_F(LineGameRulesTest, CreateCommandsWithABadPlayerOrCellAreIgnoredWithOneWarning)
{
    // Cells such as (3, 2) lie on the grid but are no hex centre, so they take a road and not a
    // flag. The row with -2147483648 tries the range check at the smallest 32-bit integer. The
    // last row expects one road and no warning, so a command without numbers is still carried out.
    const struct {
        const char* command;
        int warnings;
    } cases[] = {
        {"createcity 2 3 3", 1},
        {"createcity -1 3 3", 1},
        {"createcity 0 7 3", 1},
        {"createcity 0 3 -1", 1},
        {"createcity 1 0 0", 1},
        {"createcity 0 3 2", 1},
        {"createcity 0 6 6", 1},
        {"createroad 2 3 4 4 3", 1},
        {"createroad -1 3 4 4 3", 1},
        {"createroad 0 6 6 7 6", 1},
        {"createroad 0 3 4 4 -2147483648", 1},
        {"createcity 1 2 5", 0},
        {"createroad 1 6 6 6 5", 0},
        {"createroad", 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        LineGame game;
        // Messages from building the game are discarded, so the count covers this one command.
        log.Take();
        Send(game, c.command);
        EXPECT_EQ(Warnings(), c.warnings);
        // An accepted command leaves exactly one piece on the board and a refused one leaves none.
        EXPECT_EQ(game.GetFlags().size() + game.GetRoads().size(), c.warnings == 0 ? 1u : 0u);
        EXPECT_EQ(game.GetPlayers()[0].claims + game.GetPlayers()[1].claims, int(game.GetFlags().size()));
    }
}

// Flags that a script tries to plant beside the hexes count for nobody, so the game still
// ends once the seven hexes are claimed.
TEST_F(LineGameRulesTest, FlagsOffTheHexesLeaveTheGameToEndOnTheSevenHexes)
{
    LineGame game;
    // Had this flag and the next one counted, the claims would reach seven with two hexes still
    // free.
    Send(game, "createcity 0 0 0");
    Send(game, "createcity 1 3 2");
    Claim(game, 4, 3);
    EXPECT_EQ(game.GetFlags().size(), 7u);
    EXPECT_TRUE(game.IsGameOver());
    EXPECT_TRUE(game.HasWon());
}

} // namespace
