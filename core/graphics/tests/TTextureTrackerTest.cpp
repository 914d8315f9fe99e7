/*
 * Exercises the texture tracker, which counts the bytes a frame would upload into a memory whose
 * size is the "virtualvram" text. The first group drives a tracker of its own: Frame sets the
 * budget, begins a frame, touches textures in order and returns the bytes counted. The count
 * starts over with each frame, but resident textures carry over, so successive Frame calls in one
 * test depend on their order. The second group draws through a TDrawCache or runs a TRenderer
 * frame and reads the process-wide tracker. Both fixtures empty the setting before and after a
 * test, because it outlives the fixture.
 */
#include "BackEndFixture.h"
#include "FakeTexture.h"

#include "core/foundation/TSettings.h"
#include "core/graphics/TDrawCache.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/TTextureTracker.h"

#include <gtest/gtest.h>

using namespace Velt;

namespace {

// Surface textures with device storage of a given size, proxies over them and animated
// textures showing a frame through fake links.
class TextureTrackerTest : public ::testing::Test {
protected:
    TextureTrackerTest()
    {
        // The budget text, the device and the texture formats are all in place before a test body
        // makes its first surface.
        SetSetting("virtualvram", "");
        TRenderer::GetInstance()->GetBackEnd().SetDevice(&device);
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
    }
    ~TextureTrackerTest() override
    {
        SetSetting("virtualvram", "");
        // The renderer's back end was given the address of the member device. This body runs
        // before members are destroyed, so the renderer goes while the device still exists.
        TRenderer::DestroyInstance();
    }

    std::shared_ptr<TTexture> Surface(int width, int height)
    {
        return TSurfaceTexture::CreateBlank(width, height, true, 0, true, false);
    }

    std::shared_ptr<TTexture> ProxyOf(const std::shared_ptr<TTexture>& parent)
    {
        return TProxyTexture::Create("proxy.png", TRect(0, 0, 16, 16), parent, false);
    }

    std::shared_ptr<TTexture> AnimatedShowing(const std::shared_ptr<TTexture>& frame)
    {
        auto animated = std::make_shared<FakeTexture>(16, 16);
        // The link is keyed by the address of the animated texture; a texture without an entry
        // shows no frame.
        links.frames[animated.get()] = frame;
        return animated;
    }

    // Starts a frame under the budget text and touches the textures in order; returns
    // the bytes counted in the frame.
    uint32_t Frame(const char* budget, std::initializer_list<std::shared_ptr<TTexture>> uses)
    {
        // The setting must be written before BeginFrame, which is where the tracker reads it; the
        // touches then run under the new budget.
        SetSetting("virtualvram", budget);
        tracker.BeginFrame();
        for (const std::shared_ptr<TTexture>& texture : uses) {
            tracker.Touch(texture);
        }
        return tracker.GetFrameBytes();
    }

    // Four bytes per pixel: 262144 for a 256 x 256 surface and 1048576 for a 512 x 512 one.
    static constexpr uint32_t kBytes256 = 256 * 256 * 4;
    static constexpr uint32_t kBytes512 = 512 * 512 * 4;

    TRecordingDevice device;
    FakeLinks links;
    TTextureTracker tracker;
};

} // namespace

TEST_F(TextureTrackerTest, WithoutBudgetEveryUseIsAnUpload)
{
    const auto texture = Surface(256, 256);
    // Empty, zero and negative texts all mean no budget. Nothing is then remembered as resident,
    // so two uses of one texture count 2 * 262144 = 524288, and a proxy counts the full storage of
    // its parent.
    EXPECT_EQ(Frame("", {texture, texture}), 524288u);
    EXPECT_EQ(Frame("0", {texture}), kBytes256);
    EXPECT_EQ(Frame("-5", {texture, ProxyOf(texture)}), 2 * kBytes256);
}

TEST_F(TextureTrackerTest, ResidentTexturesCountOnceUntilEvicted)
{
    const auto small = Surface(256, 256);
    const auto large = Surface(512, 512);
    EXPECT_EQ(Frame("1000000", {small, small}), 262144u);
    // Too large for the budget beside the small one, and alone: both go, and it counts.
    tracker.Touch(large);
    EXPECT_EQ(tracker.GetFrameBytes(), 262144u + 1048576u);
    // The large texture pushed the small one out although it could not fit itself, so the small
    // one is uploaded again: 262144 + 1048576 + 262144 bytes. It is resident afterwards, which the
    // next frame shows by counting 0.
    tracker.Touch(small);
    EXPECT_EQ(tracker.GetFrameBytes(), 2 * 262144u + 1048576u);
    EXPECT_EQ(Frame("1000000", {small}), 0u);
}

TEST_F(TextureTrackerTest, TheLeastRecentlyUsedTextureIsEvictedFirst)
{
    // Two surfaces take 524288 of the 600000 bytes; a third would make 786432, so one must go.
    const auto a = Surface(256, 256);
    const auto b = Surface(256, 256);
    const auto c = Surface(256, 256);
    // Room for two: using a again makes b the oldest, so c pushes out b.
    EXPECT_EQ(Frame("600000", {a, b, a, c}), 3 * kBytes256);
    // A hit also renews the order: a and c are resident here, and using a makes c the oldest. The
    // upload of b in the next frame therefore evicts c and keeps a.
    EXPECT_EQ(Frame("600000", {a}), 0u);
    EXPECT_EQ(Frame("600000", {b}), kBytes256);
    // Now b and a are resident, c was evicted.
    EXPECT_EQ(Frame("600000", {a, b}), 0u);
    EXPECT_EQ(Frame("600000", {c}), kBytes256);
}

TEST_F(TextureTrackerTest, ABudgetChangeEmptiesTheMemoryAtTheNextFrame)
{
    const auto texture = Surface(256, 256);
    EXPECT_EQ(Frame("1000000", {texture}), kBytes256);
    EXPECT_EQ(Frame("1000000", {texture}), 0u);
    SetSetting("virtualvram", "2000000");
    tracker.Touch(texture);
    EXPECT_EQ(tracker.GetFrameBytes(), 0u) << "the budget is read only when a frame begins";
    // The larger budget could still hold the texture, but a changed budget drops the resident
    // entries, so it counts again.
    EXPECT_EQ(Frame("2000000", {texture}), kBytes256);
}

TEST_F(TextureTrackerTest, ClearForgetsTheTexturesButKeepsTheFrameCount)
{
    const auto texture = Surface(256, 256);
    EXPECT_EQ(Frame("1000000", {texture}), kBytes256);
    // Clear drops residency only. The bytes already counted stay, and the next touch adds another
    // 262144.
    tracker.Clear();
    EXPECT_EQ(tracker.GetFrameBytes(), kBytes256);
    tracker.Touch(texture);
    EXPECT_EQ(tracker.GetFrameBytes(), 2 * kBytes256);
    // Had Clear lost the budget too, this BeginFrame would see a change, empty the memory and
    // count 262144 instead of 0.
    EXPECT_EQ(Frame("1000000", {texture}), 0u) << "the budget was kept";
}

TEST_F(TextureTrackerTest, UsesCountTheStorageThatTheDrawLoads)
{
    const auto page = Surface(512, 512);
    const auto sheet = Surface(256, 256);
    const auto proxy = ProxyOf(page);
    // The way to the storage has two steps here: from the animated texture to its frame, a proxy,
    // and from that to the page.
    const auto animatedOnPage = AnimatedShowing(ProxyOf(page));
    const auto animatedOnSurface = AnimatedShowing(sheet);
    const auto animatedWithoutFrame = std::make_shared<FakeTexture>(16, 16);
    const auto withoutStorage = std::make_shared<FakeTexture>(16, 16);

    // Proxies and animated frames on one page share the page's entry.
    EXPECT_EQ(Frame("100000000", {proxy, animatedOnPage, page}), kBytes512);
    // An animated texture whose frame is a surface texture of its own has no key.
    EXPECT_EQ(Frame("100000000", {animatedOnSurface, animatedWithoutFrame, withoutStorage, nullptr}), 0u);
    // Without a budget the proxy and the animated texture on the page each count the whole page,
    // while uses without a key still add nothing.
    EXPECT_EQ(Frame("0", {animatedOnSurface, withoutStorage, proxy, animatedOnPage}), 2 * kBytes512);
}

TEST_F(TextureTrackerTest, TexturesAreNotKeptAliveAndMayDieWhileResident)
{
    auto dying = Surface(256, 256);
    const std::weak_ptr<TTexture> watch = dying;
    const auto other = Surface(256, 256);
    EXPECT_EQ(Frame("600000", {dying}), kBytes256);
    dying.reset();
    EXPECT_TRUE(watch.expired());
    // The dead entry still takes its room until it is evicted like any other.
    const auto third = Surface(256, 256);
    // The dead entry and other fill 524288 bytes, so third evicts the dead one as the oldest. The
    // second use of other is a hit, which leaves two uploads.
    EXPECT_EQ(Frame("600000", {other, third, other}), 2 * kBytes256);
    EXPECT_EQ(Frame("600000", {other, third}), 0u);
}

namespace {

// The process-wide tracker as the renderer feeds it, with one 256 x 256 texture bound.
class TrackedDrawTest : public BackEndTest {
protected:
    TrackedDrawTest()
    {
        SetSetting("virtualvram", "");
        texture = MakeSurface(256, 256);
        backEnd.SetTexture(texture);
        // The tracker is shared by the whole process, so entries of earlier tests are dropped.
        // BeginFrame then adopts the empty budget, under which each touch adds kBytes.
        tracker.Clear();
        tracker.BeginFrame();
    }

    ~TrackedDrawTest() override
    {
        backEnd.SetTexture(nullptr);
        tracker.Clear();
        SetSetting("virtualvram", "");
    }

    void DrawQuad(TDrawCache& cache)
    {
        const TSpriteVertex corners[4] = {};
        cache.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(corners, 4));
    }

    static constexpr uint32_t kBytes = 256 * 256 * 4;

    std::shared_ptr<TTexture> texture;
    TTextureTracker& tracker = *TTextureTracker::GetInstance();
};

} // namespace

TEST_F(TrackedDrawTest, TheDrawCacheTouchesOncePerBatchAndPerImmediateDraw)
{
    TDrawCache cache(nullptr, &backEnd);
    cache.Init();
    // Two fans gather in one batch. The texture is touched when the batch is sent, not when a quad
    // is added, so the count stays 0 until Flush.
    DrawQuad(cache);
    DrawQuad(cache);
    EXPECT_EQ(tracker.GetFrameBytes(), 0u);
    cache.Flush();
    EXPECT_EQ(tracker.GetFrameBytes(), kBytes);
    cache.Flush();
    EXPECT_EQ(tracker.GetFrameBytes(), kBytes) << "an empty flush uses no texture";

    // Strips are not batched: the plain and the indexed draw each go to the device at once and
    // touch the texture once. With the one batch before them that makes three touches and three
    // device draws.
    TSpriteVertex strip[4] = {};
    cache.DrawVertices(kTriangleStrip, TVertexArray::FromSpriteVertices(strip, 4));
    EXPECT_EQ(tracker.GetFrameBytes(), 2 * kBytes);
    const uint16_t indices[4] = {0, 1, 2, 3};
    cache.DrawIndexedVertices(kTriangleStrip, TVertexArray::FromSpriteVertices(strip, 4), indices, 4);
    EXPECT_EQ(tracker.GetFrameBytes(), 3 * kBytes);
    EXPECT_EQ(device.GetDraws().size(), 3u);
    EXPECT_EQ(cache.GetDeviceDrawCount(), 3u) << "the cache counts the draws it sent";
}

TEST_F(TrackedDrawTest, TheRendererStartsATrackerFrameAndClearsTheTrackerWhenItGoes)
{
    SetSetting("virtualvram", "100000000");
    TRenderer& renderer = *TRenderer::GetInstance();
    renderer.GetBackEnd().SetDevice(&device);
    renderer.GetBackEnd().SetTargetSize(800, 600);
    tracker.BeginFrame();
    tracker.Touch(texture);
    EXPECT_EQ(tracker.GetFrameBytes(), kBytes);

    // BeginDraw starts the tracker's frame, so the count falls to 0 while the texture stays
    // resident. That is why the touch after EndDraw adds nothing.
    ASSERT_TRUE(renderer.BeginDraw());
    EXPECT_EQ(tracker.GetFrameBytes(), 0u);
    renderer.EndDraw(true);
    tracker.Touch(texture);
    EXPECT_EQ(tracker.GetFrameBytes(), 0u) << "still resident";

    // The reference renderer is dead after this line. Destroying the renderer also empties the
    // tracker, so the next touch counts as an upload.
    TRenderer::DestroyInstance();
    tracker.Touch(texture);
    EXPECT_EQ(tracker.GetFrameBytes(), kBytes);
}
