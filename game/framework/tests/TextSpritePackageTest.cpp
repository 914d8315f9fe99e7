// The text sprite: its sprite shows the package's render, redone only when the package
// changed, recoloured through a fill, rendered again after a device reset, and its reset
// listener gone before the rest of it.
#include "GameFixture.h"

#include "core/foundation/TTask.h"
#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TTexture.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/widgets/TextSpritePackage.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Velt;

namespace {

class TextSpritePackageTest : public GameTest::GameFixture {
protected:
    // Blank textures take the pixel formats the device offers, as after a device start.
    TextSpritePackageTest() { EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device)); }

    void ResetDevice() { platform->GetDeviceResetTaskList()->Run(0); }

    static std::shared_ptr<TextSpritePackage> Make(const char* text)
    {
        auto sprite = std::make_shared<TextSpritePackage>();
        sprite->GetPackage()->SetText(text);
        return sprite;
    }

    static const std::shared_ptr<TTexture>& Shown(const TextSpritePackage& sprite)
    {
        return sprite.GetSprite()->GetTexture();
    }
};

// Runs a function once from the device-reset list; the list deletes it afterwards.
class OnceTask : public TTask {
public:
    explicit OnceTask(std::function<void()> work) : m_work(std::move(work)) {}
    bool IsReady(int /*phase*/) const override { return true; }
    bool Run() override
    {
        m_work();
        return false;
    }

private:
    std::function<void()> m_work;
};

TEST_F(TextSpritePackageTest, RefreshRendersOnlyWhenThePackageChanged)
{
    const auto sprite = Make("");
    sprite->Refresh();
    EXPECT_EQ(nullptr, Shown(*sprite));

    sprite->GetPackage()->SetText("Fluffy");
    sprite->Refresh();
    const std::shared_ptr<TTexture> first = Shown(*sprite);
    ASSERT_NE(nullptr, first);
    EXPECT_TRUE(first->IsRenderTarget());
    sprite->Refresh();
    EXPECT_EQ(first, Shown(*sprite));

    sprite->GetPackage()->SetOutlineWidth(2);
    sprite->Refresh();
    EXPECT_NE(first, Shown(*sprite));
    ASSERT_NE(nullptr, Shown(*sprite));
}

TEST_F(TextSpritePackageTest, AFillRecoloursTheRenderAndANullFillKeepsTheEarlierOne)
{
    const auto sprite = Make("Sudsy");
    EXPECT_FALSE(sprite->IsFillOn());
    sprite->SetFill(nullptr);
    EXPECT_FALSE(sprite->IsFillOn());

    const std::shared_ptr<TTexture> fill = TTexture::CreateBlank(256, 64, true, 0);
    ASSERT_NE(nullptr, fill);
    sprite->SetFill(fill);
    sprite->SetFill(nullptr);
    EXPECT_TRUE(sprite->IsFillOn());
    EXPECT_EQ(fill, sprite->GetFill());
    sprite->Refresh();
    ASSERT_NE(nullptr, Shown(*sprite));
    // The recoloured copy is a plain lockable texture, not the render target itself.
    EXPECT_FALSE(Shown(*sprite)->IsRenderTarget());
}

TEST_F(TextSpritePackageTest, ADeviceResetRendersTheTextAgain)
{
    const auto sprite = Make("Bubbles");
    sprite->Refresh();
    const std::shared_ptr<TTexture> before = Shown(*sprite);
    ASSERT_NE(nullptr, before);
    ResetDevice();
    ASSERT_NE(nullptr, Shown(*sprite));
    EXPECT_NE(before, Shown(*sprite));
    // The listener stays registered for the next reset.
    const std::shared_ptr<TTexture> after = Shown(*sprite);
    ResetDevice();
    EXPECT_NE(after, Shown(*sprite));

    // An empty text is left alone.
    const auto empty = Make("");
    ResetDevice();
    EXPECT_EQ(nullptr, Shown(*empty));
}

TEST_F(TextSpritePackageTest, TheListenerLeavesTheResetListBeforeThePackageGoes)
{
    // Destroyed by a task that runs before its listener in the same reset: the listener
    // must not run for it.
    std::shared_ptr<TextSpritePackage> doomed;
    platform->AddDeviceResetTask(new OnceTask([&] { doomed.reset(); }));
    doomed = Make("Gone");
    doomed->Refresh();
    ResetDevice();
    EXPECT_EQ(nullptr, doomed);

    // Destroyed between resets: the next reset runs without it.
    auto survivor = Make("Stays");
    auto gone = Make("Goes");
    gone.reset();
    ResetDevice();
    EXPECT_NE(nullptr, Shown(*survivor));

    // A text sprite that no shared pointer holds is not rendered by a reset.
    TextSpritePackage unowned;
    unowned.GetPackage()->SetText("Loose");
    ResetDevice();
    EXPECT_EQ(nullptr, Shown(unowned));
}

} // namespace
