// Draw-cache throughput: sprites submitted through the renderer to the recording device,
// and the number of device draw calls a 2,000-sprite scene of four textures costs.
// BM_AlternatingOverGroupedTextures reports the counter "ratio": the CPU time of a frame
// whose sprites change texture from each to the next over that of the same frame with the
// sprites grouped by texture, both timed in the same run.
#include "BenchCommon.h"

#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TProxyTexture.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/graphics/RendererOnDevice.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Velt;

namespace {

constexpr int kSceneSprites = 2000;
constexpr int kTextureCount = 4;

// How the scene's sprites use the four textures.
enum Arrangement {
    kGroupedByTexture = 0, // all sprites of a texture one after the other
    kInterleaved = 1,      // the texture changes from every sprite to the next
    kOneAtlasPage = 2,     // four rectangles of one atlas page, interleaved
};

using TextureOrder = std::vector<std::shared_ptr<TTexture>>;

class Scene {
public:
    // Four textures of their own, or four rectangles of one atlas page.
    explicit Scene(bool onOneAtlasPage) : renderer(*TRenderer::GetInstance())
    {
        device.SetRecordingLines(false);
        VeltTest::PutRendererOnDevice(renderer, device, kBenchScreenWidth, kBenchScreenHeight);
        TDxTextureData::ChooseTextureFormats(device);

        // The atlas page holds the four images side by side, 64 x 64 each.
        const std::shared_ptr<TTexture> page = TSurfaceTexture::CreateBlank(256, 64, true, 0, true, false);
        for (int i = 0; i < kTextureCount; ++i) {
            if (onOneAtlasPage) {
                textures.push_back(
                    TProxyTexture::Create("image.png", TRect(i * 64, 0, i * 64 + 64, 64), page, false));
            } else {
                textures.push_back(TSurfaceTexture::CreateBlank(64, 64, true, 0, true, false));
            }
        }
        for (int i = 0; i < kSceneSprites; ++i) {
            BuildQuad(float(i % 50) * 16, float(i / 50) * 14);
        }
    }

    ~Scene()
    {
        textures.clear();
        TRenderer::DestroyInstance();
    }

    // The texture of every sprite, in drawing order.
    TextureOrder OrderFor(Arrangement arrangement) const
    {
        TextureOrder order;
        for (int i = 0; i < kSceneSprites; ++i) {
            const int texture
                = arrangement == kGroupedByTexture ? i * kTextureCount / kSceneSprites : i % kTextureCount;
            order.push_back(textures[size_t(texture)]);
        }
        return order;
    }

    void DrawFrame(const TextureOrder& order)
    {
        renderer.BeginDraw();
        renderer.Begin2d();
        auto* effect = static_cast<TBasicEffect*>(renderer.Get2dEffect().get());
        for (int i = 0; i < kSceneSprites; ++i) {
            effect->SetTexture(order[size_t(i)]);
            renderer.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(&quads[size_t(i) * 4], 4));
        }
        renderer.End2d();
        renderer.EndDraw(true);
    }

    TRecordingDevice device;

private:
    void BuildQuad(float x, float y)
    {
        const TVec2 corners[4] = {TVec2(x, y), TVec2(x + 16, y), TVec2(x + 16, y + 14), TVec2(x, y + 14)};
        const float uv[4] = {0, 0, 1, 1};
        quads.resize(quads.size() + 4);
        BuildSpriteQuad(&quads[quads.size() - 4], corners, uv, 1.0f, TColor(1, 1, 1, 1));
    }

    TRenderer& renderer;
    std::vector<std::shared_ptr<TTexture>> textures;
    std::vector<TSpriteVertex> quads;
};

void BM_SceneOfFourTextures(benchmark::State& state)
{
    const Arrangement arrangement = Arrangement(state.range(0));
    Scene scene(arrangement == kOneAtlasPage);
    const TextureOrder order = scene.OrderFor(arrangement);
    const uint64_t before = scene.device.GetDrawCallCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.DrawFrame(order);
        ++frames;
    }
    state.SetItemsProcessed(frames * kSceneSprites);
    state.counters["draw_calls_per_frame"] = benchmark::Counter(
        double(scene.device.GetDrawCallCount() - before) / double(frames > 0 ? frames : 1));
}

void BM_AlternatingOverGroupedTextures(benchmark::State& state)
{
    Scene scene(false);
    const TextureOrder alternating = scene.OrderFor(kInterleaved);
    const TextureOrder grouped = scene.OrderFor(kGroupedByTexture);
    auto ours = [&] { scene.DrawFrame(alternating); };
    auto baseline = [&] { scene.DrawFrame(grouped); };
    for (auto _ : state) {
        ours();
    }
    state.counters["ratio"] = TimeBestBlocks(state, ours, baseline, 8).Ratio();
    state.SetItemsProcessed(int64_t(state.iterations()) * kSceneSprites);
}

} // namespace

BENCHMARK(BM_SceneOfFourTextures)->Arg(kGroupedByTexture)->Arg(kInterleaved)->Arg(kOneAtlasPage);
BENCHMARK(BM_AlternatingOverGroupedTextures);
