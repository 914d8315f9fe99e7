#include "core/foundation/TMersenneTwister.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/tests/CatMemoryFixture.h"

#include <memory>
#include <string>

using namespace Velt;

namespace {

// Presses, moves and releases in any order at any time over running games of kitten memory:
// on the sections (during playback, flashes, the player's turn and after the end), the pause
// and OK buttons and elsewhere; most releases on a section are on the one expected, so
// that games run long. Nothing may crash, the step index never leaves the sequence, the
// counts stay within a game's twelve attempts, and the sections are clickable exactly in the
// player's turn. An ended game is followed by a new one.
class CatMemoryRandomClickTest : public MinigameTest::CatMemoryFixture {
protected:
    // A new game whose sections take clicks on an opaque picture.
    std::unique_ptr<CatMemoryGame> NewGame()
    {
        auto game = std::make_unique<CatMemoryGame>();
        for (FloorSection& section : game->GetSections()) {
            section.unlitImage = Picture("minigames/test_off.png", 100, 90);
            section.litImage = Picture("minigames/test_on.png", 100, 90);
            section.object->GetSprite()->SetTexture(section.unlitImage);
            section.object->SetHitThreshold(0);
        }
        return game;
    }

    static void ExpectWithinBounds(CatMemoryGame& game, long tick)
    {
        const int length = int(game.GetSequence().size());
        ASSERT_GE(length, 1) << tick;
        ASSERT_LE(length, CatMemoryGame::kMaxAttempts) << tick;
        for (int section : game.GetSequence()) {
            ASSERT_TRUE(section >= 0 && section < CatMemoryGame::kSectionCount) << tick;
        }
        ASSERT_FALSE(game.IsShowingSequence() && game.IsPlayersTurn()) << tick;
        if (game.IsPlayersTurn()) {
            ASSERT_GE(game.GetStepIndex(), 0) << tick;
            ASSERT_LT(game.GetStepIndex(), length) << tick;
        } else {
            ASSERT_GE(game.GetStepIndex(), -1) << tick;
            ASSERT_LE(game.GetStepIndex(), length) << tick;
        }
        ASSERT_EQ(game.IsPlayersTurn(), AnySectionRegistered(game)) << tick;
        ASSERT_LE(game.GetCompleted(), CatMemoryGame::kMaxAttempts) << tick;
        ASSERT_LE(game.GetMisses(), CatMemoryGame::kMissesAllowed + 1) << tick;
        ASSERT_LE(game.GetCompleted() + game.GetMisses(), CatMemoryGame::kMaxAttempts) << tick;
        ASSERT_FALSE(game.HasWon() && game.HasLost()) << tick;
    }
};

TEST_F(CatMemoryRandomClickTest, NothingBreaksAndTheStepIndexStaysInTheSequence)
{
    int wins = 0;
    int losses = 0;
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        SCOPED_TRACE(seed);
        TMersenneTwister random;
        random.Seed(seed);
        SeedRandom(seed);
        std::unique_ptr<CatMemoryGame> game = NewGame();
        int games = 1;
        long endedAt = -1;
        for (long tick = 0; tick < 6000; ++tick) {
            TPoint point(10, 590);
            switch (random.NextUInt32() % 6) {
            case 0:
                point = ClickableAt(game->GetPauseButton(), 734, 18);
                break;
            case 1:
                // The OK button lies on section 5, which takes the clicks there until the end.
                if (game->IsResultShown()) {
                    point = ClickableOk(*game);
                }
                break;
            case 2:
            case 3: {
                const int step = game->GetStepIndex();
                const bool inSequence = step >= 0 && step < int(game->GetSequence().size());
                point = SectionPoint(inSequence && random.NextUInt32() % 6 != 0 ? game->GetSequence()[std::size_t(step)]
                                                                                : int(random.NextUInt32() % 9));
                break;
            }
            default:
                break;
            }
            SendRandomPointerEvent(*game, random, point);
            Tick(*game);
            ExpectWithinBounds(*game, tick);
            if (HasFatalFailure()) {
                return;
            }
            if (game->IsResultShown() && endedAt < 0) {
                endedAt = tick;
                wins += game->HasWon() ? 1 : 0;
                losses += game->HasLost() ? 1 : 0;
            }
            if (endedAt >= 0 && tick - endedAt > 20) {
                game = NewGame();
                ++games;
                endedAt = -1;
            }
        }
        EXPECT_GE(games, 2);
    }
    EXPECT_GE(wins, 1);
    EXPECT_GE(losses, 1);
}

} // namespace
