#include "core/foundation/TMersenneTwister.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/minigames/tests/CatCountFixture.h"

#include <string>

using namespace Velt;

namespace {

using CatCountRandomClickTest = MinigameTest::CatCountFixture;

// Presses, drags and releases in any order at any time over a running game of cat counting:
// on the confirm button and the scroll bar while the panel slides, stands or is away, on the
// pause and OK buttons, on the cats and anywhere else. Nothing may crash, the guess and the
// number stay within 0 to 15, and a game never ends both won and lost.
TEST_F(CatCountRandomClickTest, TheGuessStaysWithinZeroToFifteenWhateverIsClicked)
{
    const TPoint spots[] = {TPoint(400, 400), TPoint(300, 350), TPoint(400, 350), TPoint(500, 350),
        TPoint(620, 350), TPoint(180, 352), TPoint(734, 18), TPoint(400, 405), TPoint(360, 264), TPoint(10, 590)};
    int ended = 0;
    for (std::uint32_t seed : {1u, 2u, 3u, 4u}) {
        TMersenneTwister random;
        random.Seed(seed);
        SeedRandom(seed);
        CatCount game;
        game.GetGuessPanel().GetScrollbar()->SetHitThreshold(0);
        ClickableAt(game.GetGuessPanel().GetConfirm(), 0, 0);
        ClickableAt(game.GetPauseButton(), 0, 0);
        ClickableAt(game.GetResultPanel().GetOkButton(), 0, 0);
        for (int tick = 0; tick < 3000; ++tick) {
            const TPoint& point = spots[random.NextUInt32() % std::size(spots)];
            SendRandomPointerEvent(game, random, point,
                {Pointer::kPress, Pointer::kRelease, Pointer::kMove, Pointer::kMove, Pointer::kNothing});
            if (random.NextUInt32() % 3 != 0) {
                Tick(game);
            }
            const int guess = game.GetGuessPanel().GetGuess();
            ASSERT_GE(guess, 0) << seed << " tick " << tick;
            ASSERT_LE(guess, 15) << seed << " tick " << tick;
            const int number = std::stoi(game.GetGuessPanel().GetNumber()->GetText().c_str());
            ASSERT_GE(number, 0) << seed << " tick " << tick;
            ASSERT_LE(number, 15) << seed << " tick " << tick;
            ASSERT_FALSE(game.HasWon() && game.HasLost()) << seed << " tick " << tick;
        }
        ended += game.IsReportShown() ? 1 : 0;
        EXPECT_EQ(game.IsReportShown(), game.HasReported()) << seed;
    }
    // The clicks reach the end of most games.
    EXPECT_GE(ended, 2);
}

} // namespace
