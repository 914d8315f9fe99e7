/*
 * Checks that the engine facade, TPlatform, reaches the window manager, sound, renderer, asset
 * loader and game state through TEngineNeighbours, and that its teardown ends them. The tests
 * build a facade on the neighbours object, act through settings, game state or the facade itself,
 * and then look at the global instances. Since those instances outlive a single statement and are
 * shared by the whole process, most tests finish by destroying the game state, then resetting the
 * facade, and several check that the instances are null afterwards. The neighbours object is
 * declared before the facade that holds its address, so it is destroyed after it.
 */
#include "core/foundation/TGameState.h"
#include "core/foundation/TGameStateHandler.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TScriptFunctionBinder.h"
#include "core/foundation/TSettings.h"
#include "core/foundation/TVgSemaphore.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAsset.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/graphics/assets/TLoader.h"
#include "core/graphics/effects/TSilhouette.h"
#include "core/sound/TSoundManager.h"
#include "core/ui/TUiSoundPlayer.h"
#include "core/ui/TWindowManager.h"
#include "core/ui/TWindowScript.h"
#include "platform/TEngineNeighbours.h"
#include "platform/TPlatformData.h"
#include "platform/recording/TRecordingDevice.h"
#include "platform/recording/TRecordingResourceQuery.h"
#include "testing/LogCapture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Velt;

namespace {

TEST(EngineNeighbours, NoFlipCenterReachesTheTextures)
{
    // The setting is stored before the facade exists, so the textures must have the flag by the
    // time construction ends.
    SetSetting("noflipcenter", "1");
    TEngineNeighbours neighbours;
    {
        TPlatform platform(new TPlatformData("game", 0, true), &neighbours);
        EXPECT_TRUE(TTexture::IsNoFlipCenter());
    }
    // The flag is static and would otherwise stay on for the tests that run later in this process.
    TTexture::SetNoFlipCenter(false);
}

TEST(EngineNeighbours, TheWindowManagerGetsTheMainScriptAndTheStringTableFlag)
{
    TEngineNeighbours neighbours;
    // The raw pointer is kept to reach the window manager and is used only while the facade lives;
    // the test does not delete the object.
    TPlatformData* data = new TPlatformData("game", 0, true);
    auto platform = std::make_unique<TPlatform>(data, &neighbours);
    TWindowManager* windowManager = data->GetWindowManager();
    ASSERT_NE(nullptr, windowManager);
    ASSERT_NE(nullptr, windowManager->GetScript());
    // Functions published through the binder become globals of the main script.
    TScriptFunctionBinder* binder = neighbours.GetMainScriptBinder(*windowManager);
    ASSERT_NE(nullptr, binder);
    binder->BindStringFunction("Shout", [](const TString& text) { return text + "!"; });
    TWindowScript* script = windowManager->GetScript();
    // Zero means the chunk ran. The Lua call goes through the C++ lambda and stores its result in
    // a global, which is then read back as "purr!".
    ASSERT_EQ(0, script->DoLuaString("shouted = Shout('purr')", -1, 0));
    EXPECT_STREQ("purr!", script->GetGlobalString("shouted").c_str());
    // The standard widgets and the engine's own windows can be created by name.
    for (const char* type : {"Button", "Bitmap", "Slider", "Text", "TextEdit", "Window", "XSellWindow"}) {
        EXPECT_NE(nullptr, script->FindCreator(type)) << type;
    }

    neighbours.MarkStringTableLoaded(*windowManager);
    // The mark is observed through the setter's return value; the same call passes false.
    EXPECT_TRUE(windowManager->SetStringTableFlag(false));

    DestroyGameState();
    platform.reset();
}

TEST(EngineNeighbours, TheMetricsHandlerTakesNoStateAndNoPortalPausesTheGame)
{
    TEngineNeighbours neighbours;
    std::unique_ptr<TGameStateHandler> handler(neighbours.CreateMetricsHandler());
    ASSERT_NE(nullptr, handler);
    EXPECT_FALSE(handler->OnSetState("gamemode", "1"));
    EXPECT_FALSE(handler->QueryMuteGame());
    EXPECT_EQ(0u, neighbours.GetPortalPausedTime());
}

TEST(EngineNeighbours, MutingReachesTheSoundManagerAndTeardownDeletesIt)
{
    TEngineNeighbours neighbours;
    // Without a sound manager there is no volume control to hand out, and the same must hold again
    // after teardown.
    EXPECT_EQ(nullptr, neighbours.GetMasterVolumeControl());
    auto platform = std::make_unique<TPlatform>(new TPlatformData("game", 0, true), &neighbours);
    // The constructor registers the object as the instance, and the test never deletes it: the
    // facade's teardown does.
    TSoundManager* sound = new TSoundManager();
    EXPECT_EQ(sound, TSoundManager::GetInstance());
    EXPECT_EQ(sound, neighbours.GetMasterVolumeControl());

    sound->SetMasterVolume(0.8f);
    TGameState::Instance()->SetState("mute", "1");
    // Muting brings the group volume to exactly zero without losing the master volume, so unmuting
    // gives 0.8 again with no further call.
    EXPECT_EQ(0.0f, sound->GetGroupVolume(-1));
    TGameState::Instance()->SetState("mute", "0");
    EXPECT_FLOAT_EQ(0.8f, sound->GetGroupVolume(-1));
    sound->SetMasterVolume(1.5f);
    // Volumes above the range are clamped: 1.5 is stored as 1.0.
    EXPECT_EQ(1.0f, sound->GetMasterVolume());

    DestroyGameState();
    platform.reset();
    EXPECT_EQ(nullptr, TSoundManager::GetInstance());
    EXPECT_EQ(nullptr, neighbours.GetMasterVolumeControl());
}

TEST(EngineNeighbours, TheWidgetsSoundPlayerGoesBeforeTheSoundManager)
{
    VeltTest::LogCapture log;
    TEngineNeighbours neighbours;
    auto platform = std::make_unique<TPlatform>(new TPlatformData("game", 0, true), &neighbours);
    // The pointer is not kept, because the manager registers itself and is deleted by the teardown
    // below.
    new TSoundManager(false);
    neighbours.InstallUiSounds();
    ASSERT_NE(nullptr, TUiSoundPlayer::GetInstalled());
    TUiSoundPlayer::Play("audio/nosuchsound?inmemory");
    TUiSoundPlayer::Play("audio/nosuchsound?inmemory");

    DestroyGameState();
    platform.reset();
    // Both instances must be null after the reset. The sound player works through the sound
    // manager, so neither may be left behind holding on to the other.
    EXPECT_EQ(nullptr, TSoundManager::GetInstance());
    EXPECT_EQ(nullptr, TUiSoundPlayer::GetInstalled());
}

TEST(EngineNeighbours, ADisplayModeClipsToTheScreenAndTeardownDestroysTheRenderer)
{
    TEngineNeighbours neighbours;
    auto platform = std::make_unique<TPlatform>(new TPlatformData("game", 0, true), &neighbours);
    // Without a window the mode change fails, after the renderer was made.
    EXPECT_FALSE(platform->SetDisplayMode(640, 480, false, false, 0));
    ASSERT_NE(nullptr, TRendererImpl::GetInstance());

    for (int i = 0; i < 2; ++i) {
        // The neighbour is called directly, as the facade's own mode change fails without a
        // window. The widths 800 and 801 differ so that the second round proves the clip is
        // replaced and not just set once; right equals the width, not the width less one.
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
    // The manager and the global accessor must agree on one loader, or loads queued through one
    // would not be seen through the other.
    EXPECT_EQ(loader, manager->GetLoader());

    // Loads under way for the old device are redone after a display mode change.
    EXPECT_FALSE(loader->IsDiscarding());
    // The result is ignored: there is no window, so the mode change itself fails, yet the loader
    // has to start discarding all the same.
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
    neighbours.ReleaseFinishedLoads(); // the first frame starts the loader thread

    // A lost device holds the loader paused on the main thread; a job queued meanwhile
    // leaves the loader thread waiting for the processing lock.
    loader->Pause();
    // The test keeps its own reference until it returns, so the asset outlives the loader that is
    // stopped below.
    auto asset = std::make_shared<SignallingAsset>();
    asset->Load(false);

    DestroyGameState();
    platform.reset(); // returns only when the loader could stop
    EXPECT_EQ(nullptr, TLoader::GetInstance());
}

// A facade with the engine's neighbours over a plain platform data object.
class EngineFacadeTest : public ::testing::Test {
protected:
    EngineFacadeTest()
        : platform(std::make_unique<TPlatform>(new TPlatformData("game", 0, true), &neighbours))
    {}

    ~EngineFacadeTest() override { Stop(); }

    // Runs twice when a test calls it, once there and once from the destructor, so both steps must
    // be harmless when nothing is left to destroy.
    void Stop()
    {
        DestroyGameState();
        platform.reset();
    }

    // Declared before platform, whose constructor is given its address; swapping the two would
    // also destroy it while the facade still exists.
    TEngineNeighbours neighbours;
    std::unique_ptr<TPlatform> platform;
};

TEST_F(EngineFacadeTest, TheServicesReachTheAssetManagerTheRendererAndItsDevice)
{
    EXPECT_NE(nullptr, platform->GetAssetManager());
    EXPECT_EQ(GetAssetManager(), platform->GetAssetManager());
    std::unique_ptr<TTextureData> textureData(CreateTextureData());
    EXPECT_NE(nullptr, dynamic_cast<TDxTextureData*>(textureData.get()));

    // No renderer yet: nothing to draw with.
    EXPECT_FALSE(platform->IsDeviceReady());
    // The first GetInstance call creates the renderer. The facade then reports ready even though
    // no device has been attached yet.
    TRendererImpl& backEnd = TRenderer::GetInstance()->GetBackEnd();
    EXPECT_TRUE(platform->IsDeviceReady());
    TRecordingDevice device;
    backEnd.SetDevice(&device);
    device.SetLost(true);
    // The renderer meets the loss when it tries to begin drawing; from then on the facade and the
    // free function both answer not ready.
    EXPECT_FALSE(backEnd.BeginDraw());
    EXPECT_FALSE(platform->IsDeviceReady());
    EXPECT_FALSE(IsRenderDeviceReady());
    device.SetLost(false);
    // The start of a reset is enough to lift the lost state, with no successful draw in between.
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    EXPECT_TRUE(platform->IsDeviceReady());
    EXPECT_TRUE(IsRenderDeviceReady());
    // The device is a local that dies before the fixture tears the renderer down, so it has to be
    // detached here.
    backEnd.SetDevice(nullptr);
}

TEST_F(EngineFacadeTest, TeardownFreesTheSilhouetteBuffersAndEndsTheGraphicsObjects)
{
    TRenderer::GetInstance();
    TMeshVertex triangle[3];
    // The positions have unit length (0.6 and 0.8). One normal points along -z and two along +z,
    // so two of the three edges join opposite normals and give the silhouette something to build.
    triangle[0].position = TVec3(0, 0.6f, 0.8f);
    triangle[0].normal = TVec3(0, 0, -1);
    triangle[1].position = TVec3(0.6f, 0, 0.8f);
    triangle[1].normal = TVec3(0, 0, 1);
    triangle[2].position = TVec3(-0.6f, 0, 0.8f);
    triangle[2].normal = TVec3(0, 0, 1);
    uint32_t quadVertices = 0;
    // The silhouette is a temporary, gone when this statement ends, yet the scratch bytes are
    // still counted afterwards: the buffers are shared and wait for the teardown.
    TSilhouette(2, TColor(1, 1, 1, 1)).Build(triangle, 3, nullptr, 0, quadVertices);
    EXPECT_GT(TSilhouette::GetScratchBufferBytes(), 0u);

    // Called explicitly so that the state after teardown can be checked inside the test.
    Stop();
    EXPECT_EQ(0u, TSilhouette::GetScratchBufferBytes());
    EXPECT_EQ(nullptr, GetAssetManager());
    EXPECT_EQ(nullptr, TLoader::GetInstance());
    EXPECT_EQ(nullptr, TRendererImpl::GetInstance());
    EXPECT_EQ(nullptr, TPlatform::GetInstance());
    EXPECT_FALSE(IsRenderDeviceReady());
    // With no facade left there is nobody to make texture data, and the function returns null.
    EXPECT_EQ(nullptr, CreateTextureData());
}

// The statistics settings work on the renderer that exists; on a device that keeps no
// statistics only the first says so.
TEST_F(EngineFacadeTest, ResourceStatisticsFollowTheirSettings)
{
    VeltTest::LogCapture log;
    TRecordingDevice device;
    TRenderer::GetInstance()->GetBackEnd().SetDevice(&device);
    SetSetting("collectdxspecs", "1");
    SetSetting("dumpdxspecs", "1");
    SetSetting("stopdxspecs", "1");
    // Three settings were changed but one message is expected: dumping and stopping stay silent
    // when no query could be made.
    EXPECT_EQ(
        (std::vector<std::string>{"Error creating D3DQUERYTYPE_RESOURCEMANAGER query: This requires that "
                                  "you're running the debug DX libs."}),
        log.Take());

    TDeviceResourceStats textures;
    textures.approxBytesDownloaded = 4096;
    textures.managedObjects = 12;
    device.OfferResourceStats(textures, 1);
    SetSetting("collectdxspecs", "1");
    std::shared_ptr<TRecordingResourceQuery> query = device.GetResourceQuery();
    ASSERT_NE(nullptr, query);
    SetSetting("dumpdxspecs", "1");
    // Collecting and dumping together lead to one issue followed by two flushing reads, in that
    // order.
    EXPECT_EQ((std::vector<std::string>{"Issue", "GetData flush", "GetData flush"}), query->GetCalls());
    // One message of several lines, the statistics right-aligned in nine columns.
    const std::vector<std::string> report = {"This frame:", "Thrashing                               false",
        "Approx bytes downloaded by DX            4096", "Number of objects evicted                   0",
        "Number of objects created in VRAM           0", "Priority of last object evicted             0",
        "Number of objects on device                 0", "Number of objects on device in VRAM         0",
        "Persistent data:", "Number of objects in video memory           0",
        "Number of bytes in video memory             0", "Total managed objects                      12",
        "Total bytes of managed objects              0", ""};
    EXPECT_EQ(report, log.Take());

    // The test's own reference goes first, or it could keep the query alive after the stop.
    query.reset();
    SetSetting("stopdxspecs", "1");
    EXPECT_EQ(nullptr, device.GetResourceQuery());
    SetSetting("dumpdxspecs", "1");
    EXPECT_TRUE(log.Take().empty());
    // Detached before the local device is destroyed, as the renderer lives until the fixture's
    // teardown.
    TRenderer::GetInstance()->GetBackEnd().SetDevice(nullptr);
}

} // namespace
