/*
 * Tests the task that animates the mouse cursor, by moving a fake clock and ticking it by hand.
 * The task works on a CursorHolder, which names the cursor object, the wanted image and whether to
 * animate. The tests watch the sprite's frame and what the fake platform data recorded about
 * images and visibility.
 */
#include "AnimationStripFixture.h"
#include "PixelTexture.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/CursorAnimTask.h"
#include "game/framework/world/CursorHolder.h"
#include "game/framework/world/MouseObject.h"

#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

using namespace Velt;

namespace {

class CursorAnimTaskTest : public AnimationStripTest {
protected:
    CursorAnimTaskTest()
    {
        cursor->GetSprite()->SetTexture(Strip(4));
        // The holder keeps a raw pointer; the cursor member is declared before holder and task and
        // so outlives both.
        holder.cursorObject = cursor.get();
        holder.wanted = CursorImage{arrow, 1, 2};
    }

    // Ticks at 60 per second on the engine clock; the (tick, frame) of every frame change.
    std::vector<std::pair<int, int>> TickFor(int ticks)
    {
        std::vector<std::pair<int, int>> changes;
        int shown = cursor->GetSprite()->GetFrame();
        for (int tick = 1; tick <= ticks; ++tick) {
            // 17 ms is about a sixtieth of a second. Fifteen ticks make 255 ms, the first total
            // past a quarter second, as 14 make only 238.
            data->now += 17;
            task.Tick();
            if (cursor->GetSprite()->GetFrame() != shown) {
                shown = cursor->GetSprite()->GetFrame();
                changes.emplace_back(tick, shown);
            }
        }
        return changes;
    }

    std::shared_ptr<MouseObject> cursor = std::make_shared<MouseObject>();
    std::shared_ptr<TTexture> arrow = std::make_shared<PixelTexture>(16, 16, "arrow.png");
    CursorHolder holder;
    CursorAnimTask task{&holder};
};

TEST_F(CursorAnimTaskTest, TheFrameAdvancesEveryQuarterSecondAndWraps)
{
    holder.animating = true;
    // The first tick changes the frame at once, then every 15th does: 1, 16, 31, 46, 61. Frame 3
    // is the last of four, so tick 46 shows 0.
    EXPECT_EQ(TickFor(61), (std::vector<std::pair<int, int>>{{1, 1}, {16, 2}, {31, 3}, {46, 0}, {61, 1}}));
    EXPECT_FALSE(data->cursorVisible);
}

TEST_F(CursorAnimTaskTest, ThePlatformHearsOnlyOfAChangedImage)
{
    holder.animating = true;
    TickFor(31);
    // The frame changed three times in these 31 ticks, yet the image was sent once.
    ASSERT_EQ(data->cursorImages.size(), 1u);
    EXPECT_EQ(data->cursorImages[0].texture, arrow);
    EXPECT_EQ(data->cursorImages[0].hotX, 1);
    EXPECT_EQ(data->cursorImages[0].hotY, 2);

    // The same texture with another hot spot counts as a changed image.
    holder.wanted.hotY = 3;
    TickFor(15);
    ASSERT_EQ(data->cursorImages.size(), 2u);
    EXPECT_EQ(data->cursorImages[1].hotY, 3);
    EXPECT_EQ(holder.current.hotY, 3);
}

TEST_F(CursorAnimTaskTest, AHolderThatIsNotAnimatingIsLeftAlone)
{
    EXPECT_TRUE(TickFor(40).empty());
    EXPECT_TRUE(data->cursorVisible);
    EXPECT_TRUE(data->cursorImages.empty());
    EXPECT_EQ(holder.frame, 0);

    // After Detach even an animating holder must no longer be touched.
    task.Detach();
    holder.animating = true;
    EXPECT_TRUE(TickFor(20).empty());
}

} // namespace
