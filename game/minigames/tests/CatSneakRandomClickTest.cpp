#include "game/minigames/hiddencats/CatSneak.h"

#include "core/foundation/TMersenneTwister.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/minigames/tests/CatSneakFixture.h"

#include <vector>

using namespace Velt;

namespace {

using CatSneakRandomClickTest = CatSneakTest::CatSneakFixture;

// Presses, drags and releases in any order over a running game of hidden cats and past its
// end: on the cats (found or not, bobbing or not), the pause and OK buttons and anywhere
// else. Nothing may crash, the found count never passes the cats hidden and always equals
// the cats that vanished, and the result, once shown, stays.
TEST_F(CatSneakRandomClickTest, EveryCatIsFoundAtMostOnceWhateverThePresses)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        TMersenneTwister random;
        random.Seed(seed);
        CatSneak game;
        std::vector<TPoint> targets = {ClickableAt(game.GetPauseButton(), 734, 18), ClickableOk(game),
            TPoint(400, 300), TPoint(10, 590), TPoint(-5, 700)};
        const std::vector<std::shared_ptr<Cat>> cats = AllCats(game);
        for (const std::shared_ptr<Cat>& cat : cats) {
            targets.push_back(WhereDrawn(*cat));
        }
        bool shown = false;
        for (int tick = 0; tick < 5000; ++tick) {
            const int presses = int(random.NextUInt32() % 3);
            for (int press = 0; press < presses; ++press) {
                const TPoint& point = targets[random.NextUInt32() % targets.size()];
                SendRandomPointerEvent(game, random, point,
                    {Pointer::kPress, Pointer::kRelease, Pointer::kMove, Pointer::kMove});
            }
            // Any pause dialog a press opened goes again, as the player would close it.
            CloseAllDialogs();
            Tick(game);
            unsigned vanished = 0;
            for (const std::shared_ptr<Cat>& cat : cats) {
                vanished += cat->IsActive() ? 0u : 1u;
            }
            ASSERT_LE(game.GetFoundCount(), 25u) << seed << " tick " << tick;
            ASSERT_EQ(vanished, game.GetFoundCount()) << seed << " tick " << tick;
            ASSERT_TRUE(game.IsReportShown() || !shown) << seed << " tick " << tick;
            shown = game.IsReportShown();
        }
        EXPECT_TRUE(shown) << seed;
    }
}

} // namespace
