#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TVgSemaphore.h"
#include "core/graphics/assets/TAsset.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TLoader.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "platform/TEngineNeighbours.h"
#include "platform/TPlatformData.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

TEST(EngineNeighbours, NoFlipCenterReachesTheTextures)
{
    SetSetting("noflipcenter", "1");
    TEngineNeighbours neighbours;
    {
        TPlatform platform(new TPlatformData("game", 0, true), &neighbours);
        EXPECT_TRUE(TTexture::IsNoFlipCenter());
    }
    TTexture::SetNoFlipCenter(false);
}

TEST(EngineNeighbours, ADisplayModeClipsToTheScreenAndTeardownDestroysTheRenderer)
{
    TEngineNeighbours neighbours;
    auto platform = std::make_unique<TPlatform>(new TPlatformData("game", 0, true), &neighbours);
    // Without a window the mode change fails, after the renderer was made.
    EXPECT_FALSE(platform->SetDisplayMode(640, 480, false, false, 0));
    ASSERT_NE(nullptr, TRendererImpl::GetInstance());

    for (int i = 0; i < 2; ++i) {
        neighbours.ApplyDisplayMode(800 + i, 600);
        TRenderer* renderer = TRenderer::GetInstance();
        TRect clip = renderer->GetClipRect();
        EXPECT_EQ(0, clip.left);
        EXPECT_EQ(0, clip.top);
        EXPECT_EQ(800 + i, clip.right);
        EXPECT_EQ(600, clip.bottom);
    }

    DestroyGameState();
    platform.reset();
    EXPECT_EQ(nullptr, TRendererImpl::GetInstance());
}

TEST(EngineNeighbours, TheAssetManagerAndItsLoaderLiveWithTheFacade)
{
    TEngineNeighbours neighbours;
    auto platform = std::make_unique<TPlatform>(new TPlatformData("game", 0, true), &neighbours);
    TAssetManager* manager = GetAssetManager();
    ASSERT_NE(nullptr, manager);
    TLoader* loader = TLoader::GetInstance();
    ASSERT_NE(nullptr, loader);
    EXPECT_EQ(loader, manager->GetLoader());

    // Loads under way for the old device are redone after a display mode change.
    EXPECT_FALSE(loader->IsDiscarding());
    platform->SetDisplayMode(640, 480, false, false, 0);
    EXPECT_TRUE(loader->IsDiscarding());

    DestroyGameState();
    platform.reset();
    EXPECT_EQ(nullptr, GetAssetManager());
    EXPECT_EQ(nullptr, TLoader::GetInstance());
}

// A load that the test can watch begin.
class SignallingAsset : public TAsset {
public:
    bool Process() override
    {
        started.Release();
        return true;
    }
    TVgSemaphore started;
};

TEST(EngineNeighbours, TeardownWhileTheDeviceIsLostStillStopsTheLoader)
{
    TEngineNeighbours neighbours;
    auto platform = std::make_unique<TPlatform>(new TPlatformData("game", 0, true), &neighbours);
    TLoader* loader = TLoader::GetInstance();
    ASSERT_NE(nullptr, loader);
    neighbours.ReleaseFinishedLoads();  // the first frame starts the loader thread

    // A lost device holds the loader paused on the main thread; a job queued meanwhile
    // leaves the loader thread waiting for the processing lock.
    loader->Pause();
    auto asset = std::make_shared<SignallingAsset>();
    asset->Load(false);

    DestroyGameState();
    platform.reset();  // returns only when the loader could stop
    EXPECT_EQ(nullptr, TLoader::GetInstance());
}

} // namespace
