#include "core/foundation/TMersenneTwister.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/tests/CatCatRevFixture.h"

using namespace Velt;

namespace {

// Presses, releases and moves in any order at any time over a running dance floor: on every
// square (while the cat is idle, during moves, after hits and after the end), the pause and
// OK buttons and beside the floor. Nothing may crash, a move is counted at most once, the
// counts never pass 10 and the game still ends.
using CatCatRevRandomClickTest = MinigameTest::CatCatRevFixture;

TEST_F(CatCatRevRandomClickTest, CountsStayWithinTheMovesAndNeverPassTen)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        TMersenneTwister random;
        random.Seed(seed);
        SeedRandom(seed);
        CatCatRevolution game;
        ClickableSquares(game);
        std::vector<TPoint> targets = {ClickableAt(game.GetPauseButton(), 734, 18), ClickableOk(game),
            TPoint(10, 590), TPoint(799, 599)};
        for (int square = 0; square < CatCatRevolution::kSquareCount; ++square) {
            targets.push_back(SquarePoint(square));
        }
        for (int tick = 0; tick < 4000; ++tick) {
            const TPoint& point = targets[random.NextUInt32() % targets.size()];
            SendRandomPointerEvent(game, random, point);
            Tick(game);
            ASSERT_LE(game.GetHits(), CatCatRevolution::kGameLength) << seed << " tick " << tick;
            ASSERT_LE(game.GetMisses(), CatCatRevolution::kGameLength) << seed << " tick " << tick;
            ASSERT_LE(game.GetHits() + game.GetMisses(), game.GetMoves()) << seed << " tick " << tick;
            ASSERT_GE(game.GetHits() + game.GetMisses() + 1, game.GetMoves()) << seed << " tick " << tick;
            ASSERT_GE(game.GetCurrentMove(), 0);
            ASSERT_LT(game.GetCurrentMove(), CatCatRevolution::kSquareCount);
        }
        EXPECT_TRUE(game.IsReportShown()) << seed;
        EXPECT_TRUE(game.GetHits() == 10 || game.GetMisses() == 10) << seed;
    }
}

} // namespace
