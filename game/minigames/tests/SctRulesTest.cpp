#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/HexLattice.h"
#include "game/minigames/hexmap/Road.h"
#include "game/minigames/tests/SctFixture.h"

#include <set>

using namespace Velt;
using Strings = std::vector<std::string>;

namespace {

class SctRulesTest : public SctTest::SctFixture {
protected:
    // The 24 hex corners and the 30 edges of the board.
    static std::vector<TPoint> Corners()
    {
        std::vector<TPoint> corners;
        std::set<std::pair<int, int>> seen;
        for (const TPoint& hex : HexLattice::kHexCentres) {
            for (int k = 0; k < HexLattice::kNeighbourCount; ++k) {
                const TPoint corner = HexLattice::Neighbour(hex, k);
                if (seen.insert({corner.x, corner.y}).second) {
                    corners.push_back(corner);
                }
            }
        }
        return corners;
    }

    static std::vector<BoardEdge> Edges()
    {
        std::vector<BoardEdge> edges;
        for (const TPoint& hex : HexLattice::kHexCentres) {
            for (int k = 0; k < HexLattice::kNeighbourCount; ++k) {
                const TPoint a = HexLattice::Neighbour(hex, k);
                const TPoint b = HexLattice::Neighbour(hex, k + 1);
                const BoardEdge edge{a.x, a.y, b.x, b.y};
                if (std::find(edges.begin(), edges.end(), edge) == edges.end()) {
                    edges.push_back(edge);
                }
            }
        }
        return edges;
    }

    // Neither player can place anything: the computer owns a road on every edge and a city
    // on every free corner; then the scores are set.
    static void BlockTheBoard(SCT& game, int humanScore, int computerScore)
    {
        for (const BoardEdge& edge : Edges()) {
            LayRoad(game, SCT::kComputer, edge);
        }
        for (const TPoint& corner : Corners()) {
            if (!game.TileHasActorOfClass("City", corner.x, corner.y)) {
                Send(game, "createcity 1 " + SctTest::PointText(corner));
            }
        }
        game.GetPlayers()[SCT::kHuman].score = humanScore;
        game.GetPlayers()[SCT::kComputer].score = computerScore;
    }

    // A new game per seed until the roll (made by roll) shows one of the faces.
    template <typename Roll>
    std::unique_ptr<SCT> GameRolling(std::set<int> faces, Roll roll)
    {
        for (unsigned seed = 1; seed < 200; ++seed) {
            SeedRandom(seed);
            auto game = std::make_unique<SCT>();
            roll(*game);
            if (faces.count(game->GetLastFace()) != 0) {
                return game;
            }
        }
        ADD_FAILURE() << "no seed rolls the face";
        return nullptr;
    }
};

TEST_F(SctRulesTest, ThePlayersAreTheUserInBlueAndTheComputerUntinted)
{
    SCT game;
    ASSERT_EQ(game.GetPlayers().size(), 2u);
    const SctPlayer& human = game.GetPlayers()[0];
    const SctPlayer& computer = game.GetPlayers()[1];
    EXPECT_EQ(human.name, TString("Ann"));
    EXPECT_EQ(computer.name, TString("Rover"));
    EXPECT_EQ(human.index, 0);
    EXPECT_EQ(computer.index, 1);
    EXPECT_EQ(human.colour.b, 1.0f);
    EXPECT_EQ(human.colour.r + human.colour.g, 0.0f);
    EXPECT_EQ(computer.colour.r + computer.colour.g + computer.colour.b, 3.0f);
    // The starting cities: the human's below the centre, the computer's above; one point each.
    ASSERT_EQ(game.GetCities().size(), 2u);
    EXPECT_EQ(SctTest::PointText(game.GetCities()[0]->GetTileXY()), "3 4");
    EXPECT_EQ(game.GetCities()[0]->GetOwner(), 0);
    EXPECT_EQ(SctTest::PointText(game.GetCities()[1]->GetTileXY()), "3 2");
    EXPECT_EQ(game.GetCities()[1]->GetOwner(), 1);
    EXPECT_EQ(human.score, 1);
    EXPECT_EQ(computer.score, 1);
    // The human moves first and may click the die.
    EXPECT_EQ(game.GetCurrentPlayer(), 0);
    EXPECT_EQ(RegisteredName(game, game.GetDie()), SCT::kDieName);
    EXPECT_EQ(Help(game), "roll");
}

TEST_F(SctRulesTest, RoadTargetsFollowTheNetworkOnTheBoardAndSkipTakenEdges)
{
    const struct {
        const char* name;
        std::vector<std::pair<int, BoardEdge>> roads;
        int player;
        Strings targets;
    } cases[] = {
        // The first road touches a hex at the player's city; the first edge appended is also
        // the last, so it is offered twice.
        {"first road at the human's city", {}, 0, {"3 4 4 3", "3 4 2 4", "3 4 3 5", "3 4 4 3"}},
        {"first road at the computer's city", {}, 1, {"3 2 3 1", "3 2 2 3", "3 2 4 2", "3 2 3 1"}},
        // An edge taken by either player, in either direction, is never offered.
        {"first road with an edge taken by the other player", {{1, {4, 3, 3, 4}}}, 0,
            {"3 4 2 4", "3 4 3 5"}},
        // From both ends of the road the edges of their corners; the outward edge at the rim,
        // (2, 1) to (2, 0), lies off the board.
        {"a road to the rim", {{0, {3, 1, 2, 1}}}, 0, {"3 1 3 2", "3 1 4 0", "2 1 1 2"}},
        {"a road to the rim and a taken edge reversed", {{0, {3, 1, 2, 1}}, {1, {1, 2, 2, 1}}}, 0,
            {"3 1 3 2", "3 1 4 0"}},
        // Two roads of the player in a row.
        // Duplicates stay unless they stood next to each other before the taken edges went.
        {"a chain of two roads", {{0, {3, 4, 3, 5}}, {0, {3, 5, 2, 6}}}, 0,
            {"3 4 2 4", "3 4 4 3", "3 5 4 5", "3 5 4 5", "2 6 1 6"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCT game;
        for (const auto& road : c.roads) {
            LayRoad(game, road.first, road.second);
        }
        if (c.player == SCT::kComputer) {
            game.StartNextTurn();
        }
        Send(game, "selectroad");
        EXPECT_EQ(RoadTargets(game), c.targets);
    }
}

TEST_F(SctRulesTest, CityTargetsStandAtTheEndsOfThePlayersRoadsTwoEdgesFromEveryCity)
{
    const struct {
        const char* name;
        std::vector<BoardEdge> roads;
        Strings targets;
    } cases[] = {
        // A player with a city and no road has nowhere to found another.
        {"no road", {}, {}},
        // (2, 4) joins the human's city; (1, 5) ends both roads: offered twice when its two
        // entries are apart in the list, once when they are next to each other.
        {"shared end apart", {{2, 4, 1, 5}, {1, 6, 1, 5}}, {"1 5", "1 6", "1 5"}},
        {"shared end next to each other", {{2, 4, 1, 5}, {1, 5, 1, 6}}, {"1 5", "1 6"}},
        // Each end of this road joins a city: (4, 2) the computer's, (4, 3) the human's.
        {"ends beside cities", {{4, 2, 4, 3}}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCT game;
        for (const BoardEdge& road : c.roads) {
            LayRoad(game, SCT::kHuman, road);
        }
        Send(game, "selectcity");
        EXPECT_EQ(CityTargets(game), c.targets);
    }
}

TEST_F(SctRulesTest, MarkersAreClickableOnTheHumansTurnOnly)
{
    SCT game;
    Send(game, "selectroad");
    ASSERT_EQ(game.GetRoadTargets().size(), 4u);
    std::set<std::string> names;
    for (const SCT::RoadTarget& target : game.GetRoadTargets()) {
        names.insert(RegisteredName(game, target.marker));
        // Half the size of the check picture, on the middle of its edge.
        EXPECT_EQ(target.marker->GetScale().x, 0.5f);
        const TVec2 a = game.GetGrid()->GetTilePosition(target.edge.x1, target.edge.y1);
        const TVec2 b = game.GetGrid()->GetTilePosition(target.edge.x2, target.edge.y2);
        EXPECT_NEAR(target.marker->GetSpritePosition().x, (a.x + b.x) / 2, 0.01f);
        EXPECT_NEAR(target.marker->GetSpritePosition().y, (a.y + b.y) / 2, 0.01f);
    }
    EXPECT_EQ(names, (std::set<std::string>{"road_target", "road_target_2", "road_target_3", "road_target_4"}));
    const std::shared_ptr<GSActor> cleared = game.GetRoadTargets()[0].marker;
    game.ClearRoadTargets();
    EXPECT_TRUE(game.GetRoadTargets().empty());
    EXPECT_EQ(RegisteredName(game, cleared), "");

    // The computer's turn: the lists fill the same way, nothing is registered.
    game.StartNextTurn();
    ASSERT_EQ(game.GetCurrentPlayer(), 1);
    EXPECT_EQ(RegisteredName(game, game.GetDie()), "");
    Send(game, "selectroad");
    EXPECT_EQ(game.GetRoadTargets().size(), 4u);
    for (const SCT::RoadTarget& target : game.GetRoadTargets()) {
        EXPECT_EQ(RegisteredName(game, target.marker), "");
    }
    game.ClearRoadTargets();
    EXPECT_TRUE(game.GetRoadTargets().empty());
}

TEST_F(SctRulesTest, TheGameEndsAtTheStartOfATurnWithFourCitiesOrWhenNobodyCanPlay)
{
    const struct {
        const char* name;
        int humanCities, computerCities;
        bool blocked;
        int humanScore, computerScore;
        bool humanWins;
    } cases[] = {
        {"the human's fourth city", 3, 0, false, 0, 0, true},
        {"the computer's fourth city", 0, 3, false, 0, 0, false},
        // Both at four (only by script): the first in list order.
        {"both at four", 3, 3, false, 0, 0, true},
        {"blocked, the human ahead", 0, 0, true, 3, 2, true},
        {"blocked, the computer ahead", 0, 0, true, 1, 3, false},
        {"blocked, a tie", 0, 0, true, 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SCT game;
        for (int i = 0; i < c.humanCities; ++i) {
            Send(game, "createcity 0 1 5");
        }
        for (int i = 0; i < c.computerCities; ++i) {
            Send(game, "createcity 1 5 0");
        }
        if (c.blocked) {
            BlockTheBoard(game, c.humanScore, c.computerScore);
        }
        // Placing alone ends nothing.
        EXPECT_FALSE(game.IsGameOver());
        EXPECT_EQ(game.CheckGameOver(), c.humanWins ? 0 : 1);
        Send(game, "start_next_turn");
        EXPECT_TRUE(game.IsGameOver());
        EXPECT_EQ(game.HasHumanWon(), c.humanWins);
        EXPECT_EQ(Help(game), c.humanWins ? "won" : "lost");
        // No die to click, no command waiting, no targets left over.
        EXPECT_EQ(RegisteredName(game, game.GetDie()), "");
        EXPECT_TRUE(game.GetCommandQueue().empty());
        EXPECT_TRUE(game.GetRoadTargets().empty());
        EXPECT_TRUE(game.GetCityTargets().empty());
    }
    // The check leaves the current player as it found it.
    SCT game;
    game.StartNextTurn();
    EXPECT_EQ(game.CheckGameOver(), -1);
    EXPECT_EQ(game.GetCurrentPlayer(), 1);
    EXPECT_TRUE(game.GetRoadTargets().empty());
}

TEST_F(SctRulesTest, TheDieDecidesWhichTargetsTheHumanIsOffered)
{
    // The human's road (3, 5)-(2, 6) goes on along three edges; of its ends only (2, 6) lies
    // two edges from the cities.
    const struct {
        std::set<int> faces;
        std::size_t roads, cities;
        const char* help;
    } cases[] = {
        {{0, 1, 2}, 3, 0, "road"},
        {{3, 4}, 0, 1, "city"},
        {{5}, 3, 1, "road or city"},
    };
    for (const auto& c : cases) {
        std::unique_ptr<SCT> game = GameRolling(c.faces, [](SCT& sct) {
            LayRoad(sct, 0, {3, 5, 2, 6});
            sct.HumanRollDice();
        });
        ASSERT_NE(game, nullptr);
        SCOPED_TRACE(game->GetLastFace());
        EXPECT_EQ(game->GetRoadTargets().size(), c.roads);
        EXPECT_EQ(game->GetCityTargets().size(), c.cities);
        EXPECT_EQ(Help(*game), c.help);
        // The die shows its face and cannot be clicked again this turn; the blur runs a second.
        EXPECT_EQ(RegisteredName(*game, game->GetDie()), "");
        EXPECT_EQ(game->GetRollTime(), 1.0f);
        EXPECT_TRUE(game->GetBlur()->IsActive());
        EXPECT_TRUE(game->GetCommandQueue().empty());
        // Only the human rolls by the die.
        game->StartNextTurn();
        const int face = game->GetLastFace();
        game->HumanRollDice();
        EXPECT_EQ(game->GetLastFace(), face);
        EXPECT_TRUE(game->GetRoadTargets().empty());
    }
}

TEST_F(SctRulesTest, ARollWithoutAPlayPassesTheTurnAfterItsDelay)
{
    // At the start neither player has a road, so a 4 or a 5 finds no city.
    std::unique_ptr<SCT> game = GameRolling({3, 4}, [](SCT& sct) { sct.HumanRollDice(); });
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Help(*game), "no plays");
    EXPECT_EQ(game->GetCommandQueue(), std::vector<TString>{"start_next_turn"});
    EXPECT_EQ(game->GetCommandDelay(), 1.5f);
    Ticks(*game, 74);
    EXPECT_EQ(game->GetCurrentPlayer(), 0);
    Ticks(*game, 2);
    // The computer's turn began and queued its roll, which waits for its own delay.
    EXPECT_EQ(game->GetCurrentPlayer(), 1);
    EXPECT_EQ(Help(*game), "comp roll");
    EXPECT_EQ(game->GetCommandQueue(), std::vector<TString>{"ai_roll_dice"});
    EXPECT_EQ(game->GetCommandDelay(), 1.0f);
    // The blur went when its second ran out.
    EXPECT_FALSE(game->GetBlur()->IsActive());

    std::unique_ptr<SCT> computer = GameRolling({3, 4}, [this](SCT& sct) {
        sct.StartNextTurn();
        Ticks(sct, 51);
    });
    ASSERT_NE(computer, nullptr);
    EXPECT_EQ(Help(*computer), "comp no plays");
    EXPECT_EQ(computer->GetCommandQueue(), std::vector<TString>{"start_next_turn"});
    Ticks(*computer, 46);
    EXPECT_EQ(computer->GetCurrentPlayer(), 1);
    Ticks(*computer, 5);
    EXPECT_EQ(computer->GetCurrentPlayer(), 0);
    EXPECT_EQ(Help(*computer), "roll");
    EXPECT_TRUE(computer->GetCommandQueue().empty());
}

TEST_F(SctRulesTest, TheComputerFoundsACityWheneverItCanElseLaysARoad)
{
    // The computer's roads (3, 2)-(3, 1)-(2, 1) leave (2, 1) free for its city.
    const struct {
        std::set<int> faces;
        const char* command;
        const char* help;
        std::size_t roads, cities;
    } cases[] = {
        {{0, 1, 2}, "ai_play_road", "comp road", 3, 2},
        {{3, 4}, "ai_play_city", "comp city", 2, 3},
        {{5}, "ai_play_city", "comp city", 2, 3},
    };
    for (const auto& c : cases) {
        std::unique_ptr<SCT> game = GameRolling(c.faces, [](SCT& sct) {
            LayRoad(sct, 1, {3, 2, 3, 1});
            LayRoad(sct, 1, {3, 1, 2, 1});
            sct.StartNextTurn();
            Send(sct, "ai_roll_dice");
        });
        ASSERT_NE(game, nullptr);
        SCOPED_TRACE(game->GetLastFace());
        EXPECT_EQ(Help(*game), c.help);
        ASSERT_FALSE(game->GetCommandQueue().empty());
        EXPECT_EQ(game->GetCommandQueue().back(), TString(c.command));
        Send(*game, c.command);
        EXPECT_EQ(game->GetRoads().size(), c.roads);
        EXPECT_EQ(game->GetCities().size(), c.cities);
        EXPECT_EQ(game->GetRoads().back()->GetOwner(), 1);
        EXPECT_EQ(game->GetCities().back()->GetOwner(), 1);
        EXPECT_EQ(game->GetPlayers()[1].score, int(c.cities) - 1);
        // Placing ends the computer's turn.
        EXPECT_EQ(game->GetCurrentPlayer(), 0);
    }
    // With nothing to place the turn still passes.
    SCT game;
    game.StartNextTurn();
    Send(game, "ai_play_city");
    EXPECT_EQ(game.GetCurrentPlayer(), 0);
    EXPECT_EQ(game.GetCities().size(), 2u);
}

TEST_F(SctRulesTest, TheCreateCommandsPlaceWithoutRulesButOnlyForAPlayerAndATile)
{
    const struct {
        const char* command;
        std::size_t cities, roads;
        const char* placed;
        bool warns;
    } cases[] = {
        // The centre hex's tile, no check, scores, no turn change.
        {"createcity 1 3 3", 3, 0, "3 3", false},
        {"createcity 0 0 0", 3, 0, "0 0", false},
        {"createcity 0 6 6", 3, 0, "6 6", false},
        // Only the player: a road from (0, 0) to (0, 0).
        {"createroad 0", 2, 1, "0 0 0 0", false},
        {"createroad 1 3 4 4 3 extra words", 2, 1, "3 4 4 3", false},
        {"createcity 2 3 3", 2, 0, nullptr, true},
        {"createcity -1 3 3", 2, 0, nullptr, true},
        {"createcity 0 7 0", 2, 0, nullptr, true},
        {"createcity 0 0 -1", 2, 0, nullptr, true},
        {"createcity 0 99999999999 1", 2, 0, nullptr, true},
        {"createroad 5 3 4 4 3", 2, 0, nullptr, true},
        {"createroad 0 3 4 4 7", 2, 0, nullptr, true},
        {"createroad 0 -2147483648 0 0 0", 2, 0, nullptr, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        SCT game;
        log.Take();
        Send(game, c.command);
        EXPECT_EQ(Warnings(), c.warns ? 1 : 0);
        EXPECT_EQ(game.GetCities().size(), c.cities);
        EXPECT_EQ(game.GetRoads().size(), c.roads);
        EXPECT_EQ(game.GetCurrentPlayer(), 0);
        if (c.placed != nullptr && c.cities > 2) {
            EXPECT_EQ(SctTest::PointText(game.GetCities().back()->GetTileXY()), c.placed);
            EXPECT_EQ(game.GetPlayers()[std::size_t(game.GetCities().back()->GetOwner())].score, 2);
        }
        if (c.placed != nullptr && c.roads > 0) {
            EXPECT_EQ(SctTest::EdgeText(game.GetRoads().back()->GetEdge()), c.placed);
        }
    }
}

TEST_F(SctRulesTest, OnlyTheWholeMessageQuitsOrSkipsAndOtherWordsDoNothing)
{
    SCT* game = OpenGame();
    ASSERT_NE(game, nullptr);
    for (const char* ignored : {"quit now", "skip it", " quit", "", "start", "createcities 0 1 5", "AI_ROLL_DICE"}) {
        Send(*game, ignored);
        Settle();
        ASSERT_NE(TopNamed("sct_modal"), nullptr) << ignored;
        EXPECT_EQ(game->GetCurrentPlayer(), 0) << ignored;
        EXPECT_EQ(game->GetCities().size(), 2u) << ignored;
    }
    Send(*game, "quit");
    Settle();
    EXPECT_EQ(TopNamed("sct_modal"), nullptr);
    EXPECT_EQ(SCT::GetCurrent(), nullptr);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kSCT), nullptr);
}

} // namespace
