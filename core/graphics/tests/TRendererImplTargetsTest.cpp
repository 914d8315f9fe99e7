// The back end's render targets, capture, cursor, device events and options, on the
// recording device.
#include "BackEndFixture.h"
#include "FakeTexture.h"

#include "core/foundation/TMutex.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/RendererAccess.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/assets/TLoaderControl.h"
#include "core/graphics/device/TDeviceSurface.h"
#include "core/graphics/device/TDeviceTexture.h"
#include "platform/recording/TRecordingResourceQuery.h"
#include "platform/recording/TRecordingSurface.h"
#include "testing/graphics/RendererOnDevice.h"

#include <cstring>
#include <string>
#include <thread>
#include <vector>

using namespace Velt;

namespace {

// Claims to be a render target but has no device storage, so a refusal can be put down to the
// missing storage alone.
class TargetTexture : public FakeTexture {
public:
    TargetTexture(uint32_t width, uint32_t height) : FakeTexture(width, height) {}
    bool IsRenderTarget() override { return true; }
};

// A recording device that notes each viewport or clip change made while another thread
// could take the renderer mutex: the loader's device work would then run beside it.
class MutexWatchingDevice : public TRecordingDevice {
public:
    // The check comes first and the call is then passed on, so the recorded calls and their
    // results stay those of the plain recording device.
    HRESULT SetViewport(const TDeviceViewport& viewport) override
    {
        NoteIfUnguarded("SetViewport");
        return TRecordingDevice::SetViewport(viewport);
    }
    HRESULT SetScissorRect(const TRect& rect) override
    {
        NoteIfUnguarded("SetScissorRect");
        return TRecordingDevice::SetScissorRect(rect);
    }

    // Names of the calls during which the other thread got the mutex, in call order; empty means
    // that each one was guarded.
    std::vector<std::string> unguarded;

private:
    // The attempt has to come from another thread: with a mutex that its owner may take again, an
    // attempt on the calling thread would succeed and prove nothing. The join comes before the
    // flag is read, so the two threads never touch it at the same time.
    void NoteIfUnguarded(const char* call)
    {
        TMutex* mutex = FindRendererMutex();
        bool takenElsewhere = false;
        std::thread other([&] {
            // The attempt must not wait. If the caller holds the mutex, a waiting thread would
            // never finish and the join below would hang. Without a mutex nothing is noted.
            takenElsewhere = mutex != nullptr && mutex->Lock(0);
            if (takenElsewhere) {
                mutex->Unlock();
            }
        });
        other.join();
        if (takenElsewhere) {
            unguarded.push_back(call);
        }
    }
};

class CountingLoader : public TLoaderControl {
public:
    void Pause() override { ++pauses; }
    void Resume() override { ++resumes; }
    int pauses = 0;
    int resumes = 0;
};

// A renderer on the recording device with an 800 x 600 screen and back buffer.
class TargetsTest : public ::testing::Test {
protected:
    // The setup itself makes device calls and may log, so the record and the log are emptied last
    // and a test sees just what it causes.
    TargetsTest() : renderer(*TRenderer::GetInstance()), backEnd(renderer.GetBackEnd())
    {
        device.SetBackBufferSize(800, 600);
        backEnd.SetHost(&host);
        VeltTest::PutRendererOnDevice(renderer, device, 800, 600);
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        device.ClearRecord();
        log.Take();
    }

    // The renderer is a single shared instance, so it is destroyed after each test to give the
    // next a fresh one. This body runs before the members are destroyed, so the device and the
    // host still exist while the renderer shuts down.
    ~TargetsTest() override { TRenderer::DestroyInstance(); }

    // A surface texture of the picture size whose device texture has the storage size: a
    // larger storage comes from a device that pads to powers of two.
    std::shared_ptr<TTexture> MakeTexture(
        int width, int height, int storageWidth, int storageHeight, bool renderTarget)
    {
        // The storage size is not passed to the texture; a difference only switches on the
        // power-of-two limit. For 100 x 100 the next powers give 128 x 128, so callers must name
        // the size that the rounding will produce.
        device.GetCapsForEdit().powerOfTwoTexturesOnly = storageWidth != width || storageHeight != height;
        std::shared_ptr<TTexture> texture = TSurfaceTexture::CreateBlank(
            width, height, true, renderTarget ? TSurfaceTexture::kUsageRenderTarget : 0, true, false);
        // Switched off again so that the limit does not reach textures made later in the same
        // test.
        device.GetCapsForEdit().powerOfTwoTexturesOnly = false;
        EXPECT_NE(texture, nullptr);
        return texture;
    }

    // The cast is unchecked, so pass only surface textures, such as those from MakeTexture.
    static TDxTextureData& Data(const std::shared_ptr<TTexture>& texture)
    {
        return static_cast<TSurfaceTexture&>(*texture).GetData();
    }

    VeltTest::LogCapture log;
    MutexWatchingDevice device;
    FakeHost host;
    // Declared before backEnd, whose initialiser reads it. Both refer to the shared instance, so a
    // test that destroys that instance must not use them afterwards.
    TRenderer& renderer;
    TRendererImpl& backEnd;
};

} // namespace

// The first texture is refused for its usage, the second for its missing storage. Both refusals
// are silent, send no target to the device and open no block.
TEST_F(TargetsTest, OnlyRenderTargetTexturesOpenARenderTargetBlock)
{
    const auto plain = MakeTexture(64, 64, 64, 64, false);
    const auto withoutStorage = std::make_shared<TargetTexture>(64, 64);
    EXPECT_FALSE(renderer.BeginRenderTarget(plain));
    EXPECT_FALSE(renderer.BeginRenderTarget(withoutStorage));
    EXPECT_TRUE(log.Take().empty());
    EXPECT_TRUE(device.CallsStartingWith("SetRenderTarget").empty());
    EXPECT_FALSE(renderer.IsInDrawBlock());
}

// A texture's render target is cleared on the main thread outside any frame (a text drawn
// into a texture), while the loader may be creating textures on the same device.
TEST_F(TargetsTest, ClearingATargetOutsideAFrameKeepsTheDeviceFromOtherThreads)
{
    const std::shared_ptr<TTexture> target = MakeTexture(64, 32, 64, 32, true);
    // Making the target may already have changed the viewport or the clip; only the calls of the
    // fill are to be judged.
    device.unguarded.clear();
    device.ClearRecord();
    renderer.FillRect(TRect(0, 0, 64, 32), TColor(0, 0, 0, 0), target);
    // Comparing with an empty list, instead of asking whether it is empty, prints the names of the
    // unguarded calls on failure.
    EXPECT_EQ(device.unguarded, std::vector<std::string>());
    // Shows that the fill reached the device; without a draw the empty list above would prove
    // little.
    EXPECT_EQ(device.CallsStartingWith("DrawPrimitiveUp").size(), 1u);
}

TEST_F(TargetsTest, APaddedTargetGetsItsOwnDepthBufferAndEverythingComesBack)
{
    // The clip is pushed before the block opens, so that its return can be checked after the block
    // has closed.
    renderer.PushClipRect(TRect(10, 10, 400, 300));
    const auto target = MakeTexture(100, 100, 128, 128, true);
    device.ClearRecord();
    ASSERT_TRUE(renderer.BeginRenderTarget(target));
    EXPECT_FALSE(renderer.IsDrawingToScreen());
    // The block works in picture size: 100, not the 128 of the padded storage. The depth buffer
    // below follows the storage instead.
    EXPECT_EQ(renderer.GetViewport().right, 100);
    EXPECT_EQ(backEnd.GetTargetRect().right, 100);
    EXPECT_EQ(device.CallsStartingWith("CreateDepthStencilSurface"),
        Lines{"CreateDepthStencilSurface(surf1, 128x128, format 14, discard 1)"});
    EXPECT_EQ(device.CallsStartingWith("SetDepthStencilSurface"), Lines{"SetDepthStencilSurface(surf1)"});
    renderer.EndRenderTarget();

    // The record still holds the call made when the block began, so two entries are expected: the
    // target's own depth buffer, then the one put back.
    const Lines depth = device.CallsStartingWith("SetDepthStencilSurface");
    ASSERT_EQ(depth.size(), 2u);
    EXPECT_NE(depth[1], "SetDepthStencilSurface(surf1)"); // the back buffer's own again
    const Lines targets = device.CallsStartingWith("SetRenderTarget");
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[1], "SetRenderTarget(0, backbuffer)"); // the back buffer
    EXPECT_EQ(backEnd.GetTargetRect().right, 800);
    EXPECT_EQ(renderer.GetViewport().right, 800);
    EXPECT_EQ(renderer.GetViewport().bottom, 600);
    // The screen's clip is in force again after the target reset the scissor.
    EXPECT_EQ(device.GetScissorRect().right, 400);
    // The clip (10, 10, 400, 300) is smaller than the 800 x 600 screen, so the scissor test has to
    // be on for it to cut.
    EXPECT_EQ(device.GetRenderState(TRenderStateType::kScissorTestEnable), 1u);
    EXPECT_TRUE(log.Take().empty());

    // A target that fits needs no depth buffer of its own.
    device.ClearRecord();
    ASSERT_TRUE(renderer.BeginRenderTarget(MakeTexture(64, 32, 64, 32, true)));
    renderer.EndRenderTarget();
    EXPECT_TRUE(device.CallsStartingWith("CreateDepthStencilSurface").empty());
    renderer.PopClipRect();
}

TEST_F(TargetsTest, CaptureCopiesTheBackBufferOncePerRequest)
{
    // Fills the recorded back buffer with one pixel value. The bytes are copied because the
    // storage is a byte vector, and the loop condition keeps an incomplete last pixel from being
    // written past the end.
    auto fillBackBuffer = [&](uint32_t pixel) {
        std::vector<uint8_t>& bytes = device.GetBackBuffer()->GetBytes();
        for (size_t i = 0; i + 4 <= bytes.size(); i += 4) {
            std::memcpy(&bytes[i], &pixel, 4);
        }
    };
    const auto capture = MakeTexture(800, 600, 800, 600, false);
    // A capture texture has to match the 800 x 600 screen; any other size leaves no request
    // behind.
    renderer.SetCaptureTexture(MakeTexture(640, 480, 640, 480, false)); // not the screen's size
    EXPECT_EQ(renderer.GetCaptureTexture(), nullptr);
    renderer.SetCaptureTexture(capture);
    ASSERT_EQ(renderer.GetCaptureTexture(), capture);

    fillBackBuffer(0x00123456);
    ASSERT_TRUE(renderer.BeginDraw());
    renderer.EndDraw(true);
    // The request is used up by the frame that served it, so the second frame, with its different
    // colour, must not overwrite the picture.
    EXPECT_EQ(renderer.GetCaptureTexture(), nullptr);
    fillBackBuffer(0x00ABCDEF);
    ASSERT_TRUE(renderer.BeginDraw());
    renderer.EndDraw(true);

    TDeviceTexture* storage = Data(capture).GetDeviceTexture();
    TLockedRect locked;
    ASSERT_EQ(storage->LockRect(0, locked, nullptr, kLockReadOnly), D3D_OK);
    const auto* pixels = static_cast<const uint32_t*>(locked.bits);
    EXPECT_EQ(pixels[0], 0xFF123456u); // the first frame's, made opaque
    // The last pixel of the picture: 599 * 800 + 799 = 479999, which is 800 * 600 - 1. The index
    // takes the rows to lie one after another without padding.
    EXPECT_EQ(pixels[599 * 800 + 799], 0xFF123456u);
    storage->UnlockRect(0);
    EXPECT_EQ(device.CallsStartingWith("GetRenderTargetData").size(), 1u);
}

TEST_F(TargetsTest, ACaptureWithoutSurfaceStaysAndAMissingBackBufferDropsIt)
{
    const auto capture = MakeTexture(800, 600, 800, 600, false);
    renderer.SetCaptureTexture(capture);
    // The texture object stays but its device storage goes, so the frame finds a request that it
    // cannot serve yet. The request is kept for a later frame.
    Data(capture).ReleaseDeviceObjects();
    ASSERT_TRUE(renderer.BeginDraw());
    renderer.EndDraw(true);
    EXPECT_EQ(log.Take(), Lines{"Error getting the DX surface for a capture texture!"});
    EXPECT_EQ(renderer.GetCaptureTexture(), capture);

    // With the storage back, the only thing that can fail in the next frame is the fetching of the
    // back buffer.
    Data(capture).Restore();
    device.FailCall("GetBackBuffer", D3DERR_INVALIDCALL);
    ASSERT_TRUE(renderer.BeginDraw());
    renderer.EndDraw(true);
    const Lines lines = log.Take();
    ASSERT_EQ(lines.size(), 2u);
    // A search limited to position 0 tests how the line starts, and leaves the rest of the message
    // open.
    EXPECT_EQ(lines[0].rfind("DX Error: D3DERR_INVALIDCALL", 0), 0u);
    EXPECT_EQ(lines[1], "Failed to get a back buffer surface from DirectX");
    // Unlike a missing texture surface, a missing back buffer ends the request, so the next frame
    // does not try again.
    EXPECT_EQ(renderer.GetCaptureTexture(), nullptr);
}

TEST_F(TargetsTest, CursorTextureAndPosition)
{
    // A null cursor texture is passed over in silence: the single log line checked below belongs
    // to the texture without storage.
    backEnd.SetCursorTexture(nullptr, 1, 2);
    const auto withoutStorage = std::make_shared<FakeTexture>(32, 32);
    withoutStorage->SetLoadState(TAsset::kLoaded);
    backEnd.SetCursorTexture(withoutStorage, 1, 2);
    EXPECT_EQ(log.Take(), Lines{"ERROR setting cursor: Cursor surface null."});
    const auto cursorImage = MakeTexture(32, 32, 32, 32, false);
    cursorImage->SetLoadState(TAsset::kLoaded);
    backEnd.SetCursorTexture(cursorImage, 3, 4);
    const Lines cursor = device.CallsStartingWith("SetCursorProperties");
    ASSERT_EQ(cursor.size(), 1u);
    // The first two values are the hot spot as given. The rest of the call is left out of the
    // comparison.
    EXPECT_EQ(cursor[0].rfind("SetCursorProperties(3, 4, ", 0), 0u);

    host.offset = TPoint(10, 20);
    // A negative coordinate sends nothing to the device. The returned point is still relative to
    // the host's offset: 0 - 10 and 0 - 20.
    const TPoint unmoved = backEnd.SetCursorPosition(-1, 5);
    EXPECT_TRUE(device.CallsStartingWith("SetCursorPosition").empty());
    EXPECT_EQ(unmoved.x, -10);
    EXPECT_EQ(unmoved.y, -20);
    backEnd.SetCursorPosition(7, 8);
    EXPECT_EQ(device.CallsStartingWith("SetCursorPosition"), Lines{"SetCursorPosition(7, 8)"});
}

// Pauses and resumes have to balance: a repeated loss must not pause again, because the single
// reset that follows resumes only once.
TEST_F(TargetsTest, TheLoaderIsPausedOncePerLossAndResumedByTheReset)
{
    CountingLoader loader;
    backEnd.SetLoaderControl(&loader);
    backEnd.OnDeviceEvent(TRendererImpl::kEventLost);
    backEnd.OnDeviceEvent(TRendererImpl::kEventLost);
    EXPECT_EQ(loader.pauses, 1);
    EXPECT_TRUE(backEnd.IsLoaderHeld());
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
    backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
    EXPECT_EQ(loader.resumes, 1);
    EXPECT_FALSE(backEnd.IsLoaderHeld());
    EXPECT_EQ(backEnd.GetLastDeviceEvent(), TRendererImpl::kEventResetFinished);

    // A renderer that goes while the device is lost lets the loader go on.
    backEnd.OnDeviceEvent(TRendererImpl::kEventLost);
    EXPECT_EQ(loader.pauses, 2);
    // Destroyed here, while the loader still exists. The fixture's teardown would come too late,
    // since the loader is local to this test and is gone by then.
    TRenderer::DestroyInstance();
    EXPECT_EQ(loader.resumes, 2);
    TRenderer::GetInstance(); // for the fixture's teardown
}

TEST_F(TargetsTest, OptionsAndResourceStatistics)
{
    // The failure option is a message to the log; an option that is not known is taken without a
    // word and reads back empty.
    backEnd.SetOption("failure", "texture:create");
    backEnd.SetOption("other", "value");
    // This device offers no query, so switching the statistics on logs one line. Reporting and
    // switching off without a query add nothing.
    backEnd.EnableResourceStats(true);
    backEnd.ReportResourceStats();
    backEnd.EnableResourceStats(false);
    EXPECT_EQ(log.Take(),
        (Lines{"DirectX Failure: texture:create",
            "Error creating D3DQUERYTYPE_RESOURCEMANAGER query: This requires that you're "
            "running the debug DX libs."}));
    // The value is worked out when asked for: it is 1 when the shutdown setting is on or when
    // there is no device.
    EXPECT_EQ(backEnd.GetOption("gfxnull"), "0");
    SetSetting("shutdown", "1");
    EXPECT_EQ(backEnd.GetOption("gfxnull"), "1");
    // Put back first, so that the next 1 can come only from the missing device.
    SetSetting("shutdown", "0");
    backEnd.SetDevice(nullptr);
    EXPECT_EQ(backEnd.GetOption("gfxnull"), "1");
    EXPECT_EQ(backEnd.GetOption("other"), "");
}

TEST_F(TargetsTest, TheResourceQueryLastsUntilItIsSwitchedOffOrTheDeviceGoes)
{
    // Without this offer the device refuses the query and there would be nothing to keep or drop.
    device.OfferResourceStats(TDeviceResourceStats());
    struct Case {
        const char* what;
        std::vector<int> events;
        bool kept;
    };
    const Case cases[] = {
        {"a reset keeps it", {TRendererImpl::kEventResetBegins, TRendererImpl::kEventResetFinished}, true},
        {"a loss drops it", {TRendererImpl::kEventLost}, false},
        {"the destruction drops it", {TRendererImpl::kEventDestroyed}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        backEnd.EnableResourceStats(true);
        const std::shared_ptr<TRecordingResourceQuery> query = device.GetResourceQuery();
        ASSERT_NE(query, nullptr);
        backEnd.EnableResourceStats(true); // one query at a time
        EXPECT_EQ(device.CallsStartingWith("CreateResourceQuery").size(), 1u);
        for (int event : c.events) {
            backEnd.OnDeviceEvent(event);
        }
        // The test holds one reference itself, so a count above 1 means that the back end still
        // holds the query.
        EXPECT_EQ(query.use_count() > 1, c.kept);
        backEnd.EnableResourceStats(false);
        // Ends the loss that a case may have left behind, so that the next case starts with a
        // usable device and without a query. The record is cleared too, because each case counts
        // its own creations.
        backEnd.OnDeviceEvent(TRendererImpl::kEventResetBegins);
        backEnd.OnDeviceEvent(TRendererImpl::kEventResetFinished);
        device.ClearRecord();
    }
    EXPECT_TRUE(log.Take().empty());
}

// A second loss in a row is the same loss: a query made in between is kept.
TEST_F(TargetsTest, OnlyTheFirstOfRepeatedLossesDropsTheQuery)
{
    device.OfferResourceStats(TDeviceResourceStats());
    backEnd.OnDeviceEvent(TRendererImpl::kEventLost);
    // Created between the two losses. Only the back end keeps it alive, so finding it on the
    // device afterwards shows that the second loss did not drop it.
    backEnd.EnableResourceStats(true);
    backEnd.OnDeviceEvent(TRendererImpl::kEventLost);
    EXPECT_NE(device.GetResourceQuery(), nullptr);
}

TEST_F(TargetsTest, AFailingQueryIsReportedAndWritesNoStatistics)
{
    // Running out of video memory has three effects here: the general error line, the line about
    // the query, and one report to the host.
    device.FailCall("CreateResourceQuery", D3DERR_OUTOFVIDEOMEMORY);
    backEnd.EnableResourceStats(true);
    Lines lines = log.Take();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].rfind("DX Error: D3DERR_OUTOFVIDEOMEMORY", 0), 0u) << lines[0];
    EXPECT_EQ(lines[1].rfind("Error creating D3DQUERYTYPE_RESOURCEMANAGER query", 0), 0u) << lines[1];
    EXPECT_EQ(host.outOfMemoryReports, 1);

    device.OfferResourceStats(TDeviceResourceStats(), 3);
    backEnd.EnableResourceStats(true);
    const std::shared_ptr<TRecordingResourceQuery> query = device.GetResourceQuery();
    ASSERT_NE(query, nullptr);
    query->FailGetData(D3DERR_DEVICELOST);
    backEnd.ReportResourceStats();
    lines = log.Take();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].rfind("DX Error: D3DERR_DEVICELOST", 0), 0u) << lines[0];
    // The failed read ends the attempt: the query is issued once and read once, not polled again,
    // and no statistics line follows the error.
    EXPECT_EQ(query->GetCalls(), (Lines{"Issue", "GetData flush"}));
}
