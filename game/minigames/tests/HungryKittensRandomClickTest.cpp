#include "game/minigames/hungrykittens/HungryPlayfulKitties.h"

#include "core/foundation/TMersenneTwister.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/minigames/tests/MinigameFixture.h"

#include <string>

using namespace Velt;

namespace {

// Presses and releases in any order at any time over a running game of hungry kittens:
// on the bite button (during snaps and after the end), the pause button, the result's OK
// button and anywhere else. Nothing may crash, and every ball stays inside the walls until
// a kitten catches it: the points on the field and in the kittens' scores always add up.
class HungryKittensRandomClickTest : public MinigameTest::MinigameFixture {
protected:
    HungryKittensRandomClickTest() { SetSetting("animreadoldscript", "1"); }

    // An animation of 128-pixel frames centred on their point, like the kittens' heads
    // (eight) and the balls (two).
    std::shared_ptr<TAnimatedTexture> Strip(const std::string& name, int frames)
    {
        std::string xml = "<" + name + " name='" + name + "'><img name='strip.png'/><framelist>";
        for (int i = 0; i < frames; ++i) {
            xml += "<frame x='0' y='0' w='128' h='128' regx='64' regy='64'/>";
        }
        xml += "</framelist></" + name + ">";
        AddFile(name + ".xml", xml);
        auto head = std::make_shared<TAnimatedTexture>(name.c_str());
        EXPECT_TRUE(head->ReadAnimationFile((name + ".xml").c_str()));
        head->SetLoadState(TAsset::kLoaded);
        return head;
    }

    static int PointsInPlay(HungryPlayfulKitties& game)
    {
        int points = 0;
        for (const HpcItem& ball : game.GetItems()) {
            points += ball.value;
        }
        for (const HpcKitten& kitten : game.GetKittens()) {
            points += kitten.score;
        }
        return points;
    }

    static bool InField(const HpcItem& ball)
    {
        // The centre may reach a wall's far edge in the tick it bounces.
        return ball.position.x >= 150.0f && ball.position.x <= 650.0f && ball.position.y >= 70.0f
            && ball.position.y <= 530.0f;
    }
};

TEST_F(HungryKittensRandomClickTest, NothingBreaksAndNoBallLeavesTheField)
{
    for (std::uint32_t seed : {1u, 2u, 3u}) {
        TMersenneTwister random;
        random.Seed(seed);
        HungryPlayfulKitties game;
        for (int k = 0; k < HungryPlayfulKitties::kKittenCount; ++k) {
            HpcKitten& kitten = game.GetKittens()[std::size_t(k)];
            kitten.object->GetSprite()->SetTexture(Strip("head" + std::to_string(k), 8));
            kitten.UpdateBounds();
        }
        const std::shared_ptr<TAnimatedTexture> ball = Strip("ball", 2);
        for (HpcItem& item : game.GetItems()) {
            item.actor->GetSprite()->SetTexture(ball);
            item.UpdateBounds();
        }
        ASSERT_GE(game.GetItems()[0].bounds.right - game.GetItems()[0].bounds.left, 15);
        const TPoint targets[]
            = {ClickableAt(game.GetBiteButton(), 125, 575), ClickableAt(game.GetPauseButton(), 734, 18),
                ClickableOk(game), TPoint(400, 300), TPoint(10, 590)};
        const int total = PointsInPlay(game);
        for (int tick = 0; tick < 4000; ++tick) {
            const TPoint& point = targets[random.NextUInt32() % 5];
            SendRandomPointerEvent(game, random, point);
            Tick(game);
            ASSERT_EQ(total, PointsInPlay(game)) << seed << " tick " << tick;
            for (const HpcItem& ball : game.GetItems()) {
                ASSERT_TRUE(InField(ball)) << seed << " tick " << tick << ": " << ball.position.x << ", "
                                           << ball.position.y;
            }
        }
        EXPECT_TRUE(game.HasEnded()) << seed << ": " << game.GetItems().size() << " balls left";
    }
}

} // namespace
