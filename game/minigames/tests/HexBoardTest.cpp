/*
 * Checks the hex board from its arithmetic up to the pieces on it: first how two edges compare and
 * how the seven hexes share corners, then where a newly built game puts its tiles and hexes, and
 * last how single roads, cities and hexes draw themselves. Expected pixels are written as
 * literals, while corners and neighbours come from HexLattice, so a change to either the grid or
 * the lattice shows up as a mismatch between them. Pieces are judged by the draw spec of their
 * sprite, whose m[2] row holds the position and m[0] row the direction of the x axis.
 */
#include "core/foundation/TRand15.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/FloorGrid.h"
#include "game/minigames/hexmap/BoardEdge.h"
#include "game/minigames/hexmap/City.h"
#include "game/minigames/hexmap/HexLattice.h"
#include "game/minigames/hexmap/HexTerrain.h"
#include "game/minigames/hexmap/Road.h"
#include "game/minigames/tests/SctFixture.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <utility>

using namespace Velt;

namespace {

// Tests that build a game, a piece or a picture run on this fixture; the edge and lattice tests
// are pure calculation and use plain TEST.
class HexBoardTest : public SctTest::SctFixture {};

// Measured in pixels from the lattice's own centre constants, so the distance column also ties
// those constants to the positions the grid returns.
float DistanceFromCentre(const TVec2& point)
{
    return std::hypot(point.x - HexLattice::kCentreX, point.y - HexLattice::kCentreY);
}

TEST(BoardEdgeTest, EdgesAreEqualWhenTheyJoinTheSamePointsInEitherOrder)
{
    // The negative row shows that coordinates off the grid compare like any others, and the
    // all-zero row that an edge with both ends on one point still equals itself.
    const struct {
        BoardEdge a, b;
        bool equal;
    } cases[] = {
        {{2, 3, 3, 2}, {2, 3, 3, 2}, true},
        {{2, 3, 3, 2}, {3, 2, 2, 3}, true},
        {{0, 0, 0, 0}, {0, 0, 0, 0}, true},
        {{2, 3, 3, 2}, {2, 3, 3, 3}, false},
        // Sharing one end is not enough, nor the same numbers in another pairing.
        {{2, 3, 3, 2}, {2, 3, 2, 2}, false},
        {{2, 3, 3, 2}, {3, 2, 3, 2}, false},
        {{-1, 4, 4, -1}, {4, -1, -1, 4}, true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a == c.b, c.equal) << SctTest::EdgeText(c.a) << " / " << SctTest::EdgeText(c.b);
        // Inequality is checked on its own so that the two operators cannot drift apart.
        EXPECT_EQ(c.a != c.b, !c.equal);
    }
}

TEST(HexLatticeTest, TheSevenHexesHaveTwentyFourCornersAndThirtyEdges)
{
    // Sets drop repeats, so a corner or edge that several hexes share counts once.
    std::set<std::pair<int, int>> corners;
    std::set<std::pair<std::pair<int, int>, std::pair<int, int>>> edges;
    for (const TPoint& hex : HexLattice::kHexCentres) {
        for (int k = 0; k < HexLattice::kNeighbourCount; ++k) {
            const TPoint a = HexLattice::Neighbour(hex, k);
            // At k = 5 this asks for neighbour 6, so the last edge closes the ring only because
            // the index wraps to 0.
            const TPoint b = HexLattice::Neighbour(hex, k + 1);
            corners.insert({a.x, a.y});
            // Two hexes walk their shared edge in opposite directions; minmax puts the smaller end
            // first so both give the same entry. It returns references to the temporary pairs,
            // which is fine here because insert copies them within the same expression.
            edges.insert(std::minmax(std::make_pair(a.x, a.y), std::make_pair(b.x, b.y)));
        }
    }
    // Seven hexes of six edges give 42, and 12 of those edges lie between two hexes, so 42 - 12 =
    // 30 remain. The corners agree with Euler's formula: 24 - 30 + 7 = 1.
    EXPECT_EQ(corners.size(), 24u);
    EXPECT_EQ(edges.size(), 30u);
    // Neighbour indices wrap both ways.
    EXPECT_EQ(HexLattice::Neighbour(TPoint(3, 3), -1).x, HexLattice::Neighbour(TPoint(3, 3), 5).x);
    EXPECT_EQ(HexLattice::Neighbour(TPoint(3, 3), 6).y, HexLattice::Neighbour(TPoint(3, 3), 0).y);
}

TEST_F(HexBoardTest, TilesLieOnTheLatticeAndTheBoundaryKeepsTheCornersOnly)
{
    SCT game;
    FloorGrid& grid = *game.GetGrid();
    // The table below holds for this grid size alone, so another size stops the test here.
    ASSERT_EQ(grid.GetWidth(), 7);
    ASSERT_EQ(grid.GetHeight(), 7);
    // A step in x moves 80 pixels right; a step in y moves 40 right and 69.28 down. Tile (4, 1) is
    // thus at x = 40 + 320 + 40 = 400 and y = 67.15 + 69.28, about 136.44. The outermost hex
    // corners lie 80 * sqrt(7) = 211.66 from the centre and the next lattice points lie at 240, so
    // the limit of the board has to fall between the two.
    const struct {
        TPoint tile;
        float x, y, distance;
        bool onBoard;
    } cases[] = {
        {{3, 3}, 400.0f, 275.0f, 0.0f, true},
        {{4, 1}, 400.0f, 136.44f, 138.56f, true},
        {{3, 4}, 440.0f, 344.28f, 80.0f, true},
        {{4, 0}, 360.0f, 67.15f, 211.66f, true},
        {{2, 6}, 440.0f, 482.85f, 211.66f, true},
        {{6, 0}, 520.0f, 67.15f, 240.0f, false},
        {{0, 3}, 160.0f, 275.0f, 240.0f, false},
        {{0, 0}, 40.0f, 67.15f, 415.69f, false},
        {{-1, 3}, 0.0f, 0.0f, 0.0f, false},
        {{7, 3}, 0.0f, 0.0f, 0.0f, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(SctTest::PointText(c.tile));
        EXPECT_EQ(game.IsOnBoard(c.tile), c.onBoard);
        // Tiles off the grid are asked only whether they are on the board; the zeros in their rows
        // are never compared.
        if (!grid.IsValidTile(c.tile.x, c.tile.y)) {
            continue;
        }
        const TVec2 position = grid.GetTilePosition(c.tile.x, c.tile.y);
        EXPECT_NEAR(position.x, c.x, 0.05f);
        EXPECT_NEAR(position.y, c.y, 0.05f);
        EXPECT_NEAR(DistanceFromCentre(position), c.distance, 0.05f);
    }
    // Every hex corner is on the board.
    for (const TPoint& hex : HexLattice::kHexCentres) {
        for (int k = 0; k < HexLattice::kNeighbourCount; ++k) {
            EXPECT_TRUE(game.IsOnBoard(HexLattice::Neighbour(hex, k))) << SctTest::PointText(hex) << " " << k;
        }
    }
}

TEST_F(HexBoardTest, HexesStandOnTheirCentresInBoardOrderAndShowEachColourOnce)
{
    for (unsigned seed : {1u, 2u, 7u, 1234u}) {
        // Seeding comes before the game is built, so that whatever its construction draws is
        // repeatable for each seed.
        SeedRandom(seed);
        SCT game;
        // The loop indexes kHexCentres with the same i, so the count must match before it starts.
        ASSERT_EQ(game.GetHexes().size(), 7u);
        std::vector<int> kinds;
        for (std::size_t i = 0; i < game.GetHexes().size(); ++i) {
            const HexTerrain& hex = *game.GetHexes()[i];
            EXPECT_EQ(hex.GetTileXY().x, HexLattice::kHexCentres[i].x);
            EXPECT_EQ(hex.GetTileXY().y, HexLattice::kHexCentres[i].y);
            const TVec3 drawnAt = hex.GetImage()->GetSpec().transform.m[2];
            const TVec2 centre = game.GetGrid()->GetTilePosition(hex.GetTileXY().x, hex.GetTileXY().y);
            // Exact comparison is intended: the hex must take the grid's position as it is,
            // without an offset of its own.
            EXPECT_EQ(drawnAt.x, centre.x);
            EXPECT_EQ(drawnAt.y, centre.y);
            EXPECT_EQ(drawnAt.z, 1.0f);
            // A new hex starts with its unlit picture; twinkling begins with the draws.
            EXPECT_EQ(hex.GetImage()->GetTexture(), hex.GetUnlitPicture());
            kinds.push_back(hex.GetKind());
        }
        // The order of the kinds depends on the seed, so they are sorted first; a missing or
        // doubled kind then shows as a gap or a repeat in 0 to 6.
        std::sort(kinds.begin(), kinds.end());
        EXPECT_EQ(kinds, (std::vector<int>{0, 1, 2, 3, 4, 5, 6})) << seed;
    }
    // The centre hex is drawn at the middle of the board, the top one above it.
    SCT game;
    EXPECT_EQ(game.GetHexes()[3]->GetImage()->GetSpec().transform.m[2].y, 275.0f);
    EXPECT_NEAR(game.GetHexes()[0]->GetImage()->GetSpec().transform.m[2].y, 136.4f, 0.05f);
}

TEST_F(HexBoardTest, AHexOfAKnownKindTwinklesAndOneOfAnyOtherKindNever)
{
    // Kinds 0 and 6 are the two ends of the known range, 7 and -1 the first values outside it.
    const struct {
        int kind;
        const char* lit;
        const char* unlit;
        bool twinkles;
    } cases[] = {
        {0, "minigames/sct/on/tan_blue.png", "minigames/sct/off/off_tan_blue.png", true},
        {6, "minigames/sct/on/tan_purple.png", "minigames/sct/off/off_tan_purple.png", true},
        {7, nullptr, nullptr, false},
        {-1, nullptr, nullptr, false},
    };
    for (const auto& c : cases) {
        std::shared_ptr<TTexture> litPicture;
        std::shared_ptr<TTexture> unlitPicture;
        // The pictures are created before SetKind, because the hex must end up with these same
        // texture objects, compared by pointer.
        if (c.lit != nullptr) {
            litPicture = Picture(c.lit, 150, 130);
            unlitPicture = Picture(c.unlit, 150, 130);
        }
        auto hex = std::make_shared<HexTerrain>();
        hex->SetKind(c.kind);
        EXPECT_EQ(hex->GetKind(), c.kind);
        if (c.unlit == nullptr) {
            EXPECT_EQ(hex->GetImage()->GetTexture(), nullptr) << c.kind;
        } else {
            EXPECT_EQ(hex->GetLitPicture(), litPicture) << c.kind;
            EXPECT_EQ(hex->GetUnlitPicture(), unlitPicture) << c.kind;
            EXPECT_EQ(hex->GetImage()->GetTexture(), unlitPicture) << c.kind;
        }
        int toggles = 0;
        // Toggles are counted by comparing the lit state before and after each draw, so the
        // starting state doesn't matter.
        bool lit = hex->IsLit();
        DrawIn2dFrame([&] {
            for (int draw = 0; draw < 500; ++draw) {
                hex->Draw(IdentitySpec());
                toggles += hex->IsLit() != lit ? 1 : 0;
                lit = hex->IsLit();
            }
        });
        if (c.twinkles) {
            // One toggle in 25 draws on average.
            EXPECT_GT(toggles, 5) << c.kind;
            EXPECT_LT(toggles, 60) << c.kind;
            // The picture must follow the state the last draw left, whichever it is.
            EXPECT_EQ(hex->GetImage()->GetTexture(), lit ? hex->GetLitPicture() : hex->GetUnlitPicture());
        } else {
            EXPECT_EQ(toggles, 0) << c.kind;
            EXPECT_EQ(hex->GetImage()->GetTexture(), nullptr) << c.kind;
        }
    }
}

TEST_F(HexBoardTest, TheBoardKnowsWhichClassOfActorStandsOnATile)
{
    SCT game;
    // A new game already has cities at (3, 4) and (3, 2). The class name has to match as well as
    // the tile, so a hex's tile answers no for "City" and a city's tile no for "HexTerrain".
    const struct {
        const char* className;
        TPoint tile;
        bool found;
    } cases[] = {
        {"HexTerrain", {3, 3}, true},
        {"HexTerrain", {2, 5}, true},
        {"HexTerrain", {3, 4}, false},
        {"City", {3, 4}, true},
        {"City", {3, 2}, true},
        {"City", {3, 3}, false},
        // Another class's name, an empty tile, tiles off the grid.
        {"GSTileActor", {3, 3}, false},
        {"HexTerrain", {0, 0}, false},
        {"HexTerrain", {-1, 3}, false},
        {"HexTerrain", {3, 7}, false},
        {"HexTerrain", {7, 0}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(game.TileHasActorOfClass(c.className, c.tile.x, c.tile.y), c.found)
            << c.className << " " << SctTest::PointText(c.tile);
    }
}

TEST_F(HexBoardTest, ARoadLiesOnTheMiddleOfItsEdgeAlongItAndTakesItsOwnersTint)
{
    SCT game;
    // Edge (3, 4)-(3, 3) runs from (400, 275) to (440, 344.28), a step of 40 right and 69.28 down,
    // which is 60 degrees or 1.0472. Swapping the ends turns the road by half a circle, as the
    // first two rows show.
    const struct {
        BoardEdge edge;
        float angle;
    } cases[] = {
        // From the second end to the first: right is 0, the y axis points down.
        {{4, 3, 3, 3}, 0.0f},
        {{3, 3, 4, 3}, 3.14159f},
        {{3, 4, 3, 3}, 1.0472f},
        {{2, 4, 3, 3}, 2.0944f},
    };
    for (const auto& c : cases) {
        Road road;
        // -1 means that nobody owns the road yet.
        EXPECT_EQ(road.GetOwner(), -1);
        road.SetEnds(c.edge.x1, c.edge.y1, c.edge.x2, c.edge.y2, game.GetGrid());
        road.SetOwner(0, TColor(0.0f, 0.0f, 1.0f, 1.0f));
        const TVec2 a = game.GetGrid()->GetTilePosition(c.edge.x1, c.edge.y1);
        const TVec2 b = game.GetGrid()->GetTilePosition(c.edge.x2, c.edge.y2);
        const TDrawSpec& spec = road.GetSprite()->GetSpec();
        SCOPED_TRACE(SctTest::EdgeText(c.edge));
        EXPECT_NEAR(spec.transform.m[2].x, (a.x + b.x) / 2, 0.01f);
        EXPECT_NEAR(spec.transform.m[2].y, (a.y + b.y) / 2, 0.01f);
        EXPECT_EQ(spec.transform.m[2].z, 1.0f);
        // Cosine and sine are compared instead of the angle, since pi and -pi are the same
        // direction.
        EXPECT_NEAR(spec.transform.m[0].x, std::cos(c.angle), 0.001f);
        EXPECT_NEAR(spec.transform.m[0].y, std::sin(c.angle), 0.001f);
        EXPECT_EQ(road.GetEdge(), c.edge);
        EXPECT_EQ(road.GetOwner(), 0);
        EXPECT_EQ(spec.color.b, 1.0f);
        EXPECT_EQ(spec.color.r, 0.0f);
    }
}

TEST_F(HexBoardTest, ACityShowsItsOwnersFlagAQuarterSizeStandingOnItsPoleFoot)
{
    // The owner's flag is handed to the city, which must show this same texture.
    auto flag = Picture("minigames/sct/flags/heroflag.png", 256, 256);
    City city;
    EXPECT_EQ(city.GetOwner(), -1);
    city.SetOwner(1, flag);
    EXPECT_EQ(city.GetOwner(), 1);
    EXPECT_EQ(city.GetSprite()->GetTexture(), flag);
    EXPECT_EQ(city.GetScale().x, 0.25f);
    EXPECT_EQ(city.GetScale().y, 0.25f);
    EXPECT_EQ(city.GetOutlineColour().a, 1.0f);
    const TDrawSpec& spec = city.GetSprite()->GetSpec();
    EXPECT_NE(spec.flags & TDrawSpec::kAnchorAtOrigin, 0u);
    // On a 256-pixel flag the origin is half way across and 26 pixels above the bottom edge. At
    // quarter size the flag is 64 pixels wide and that point lies 6.5 pixels above its lower edge.
    EXPECT_EQ(spec.origin.x, 128.0f);
    EXPECT_EQ(spec.origin.y, 230.0f);
}

} // namespace
