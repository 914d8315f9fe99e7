// Draw-cache throughput: sprites submitted through the renderer to the recording device,
// and the number of device draw calls a 2,000-sprite scene of four textures costs.
#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TBasicEffect.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/TTextureLinks.h"
#include "platform/recording/TRecordingDevice.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

using namespace Velt;

namespace {

constexpr int kSceneSprites = 2000;
constexpr int kTextureCount = 4;

class BenchTexture : public TTexture {
public:
    void DrawSprite(const TDrawSpec&) override {}
    void CopyTo(int32_t, int32_t, const TRect*, std::shared_ptr<TTexture>) override {}
    bool Lock(uint32_t*&, uint32_t&, int) override { return false; }
    void Unlock() override {}
    uint32_t GetWidth() override { return 64; }
    uint32_t GetHeight() override { return 64; }
    TString GetFileName() override { return TString(); }
    bool IsSlow() override { return false; }
    bool IsRenderTarget() override { return false; }
    bool HasAlpha() override { return true; }
    void Clear() override {}
    bool Save(const TString&, float) override { return false; }
    bool GetUvRect(float rect[4], bool& rotated) override
    {
        rect[0] = rect[1] = 0.0f;
        rect[2] = rect[3] = 0.5f;
        rotated = false;
        return true;
    }
};

class BenchLinks : public TTextureLinks {
public:
    std::shared_ptr<TTexture> GetProxyParent(const TTexture& texture) const override
    {
        auto found = parents.find(&texture);
        return found != parents.end() ? found->second : nullptr;
    }
    std::shared_ptr<TTexture> GetCurrentFrame(const TTexture&) const override { return nullptr; }
    TDeviceTexture* GetDeviceTexture(const TTexture& texture) const override
    {
        auto parent = parents.find(&texture);
        const TTexture* storage = parent != parents.end() ? parent->second.get() : &texture;
        auto found = deviceTextures.find(storage);
        return found != deviceTextures.end() ? found->second.get() : nullptr;
    }
    std::shared_ptr<TTexture> GetTextureNamed(const TString&) const override { return nullptr; }

    std::map<const TTexture*, std::shared_ptr<TTexture>> parents;
    std::map<const TTexture*, std::shared_ptr<TDeviceTexture>> deviceTextures;
};

// How the scene's sprites use the four textures.
enum Arrangement {
    kGroupedByTexture = 0,   // all sprites of a texture one after the other
    kInterleaved = 1,        // the texture changes from every sprite to the next
    kOneAtlasPage = 2,       // four rectangles of one atlas page, interleaved
};

class Scene {
public:
    explicit Scene(Arrangement arrangement) : renderer(*TRenderer::GetInstance())
    {
        device.SetRecordingLines(false);
        renderer.GetBackEnd().SetDevice(&device);
        renderer.GetBackEnd().SetTargetSize(800, 600);
        renderer.SetOption("initcache", "");
        renderer.SetOption("width", "800");
        renderer.SetOption("height", "600");
        renderer.PushViewport(TRect(0, 0, 800, 600));
        renderer.PushClipRect(TRect(0, 0, 800, 600));
        TTextureLinks::Install(&links);

        auto page = std::make_shared<BenchTexture>();
        AddStorage(*page);
        for (int i = 0; i < kTextureCount; ++i) {
            textures.push_back(std::make_shared<BenchTexture>());
            if (arrangement == kOneAtlasPage) {
                links.parents[textures.back().get()] = page;
            } else {
                AddStorage(*textures.back());
            }
        }
        for (int i = 0; i < kSceneSprites; ++i) {
            const int texture = arrangement == kGroupedByTexture ? i * kTextureCount / kSceneSprites : i % kTextureCount;
            order.push_back(textures[size_t(texture)]);
            BuildQuad(float(i % 50) * 16, float(i / 50) * 14);
        }
    }

    ~Scene()
    {
        TTextureLinks::Install(nullptr);
        TRenderer::DestroyInstance();
    }

    void DrawFrame()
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
    void AddStorage(TTexture& texture)
    {
        std::shared_ptr<TDeviceTexture> storage;
        device.CreateTexture(64, 64, 1, 0, TDeviceFormat::kA8R8G8B8, TDevicePool::kManaged, storage);
        links.deviceTextures[&texture] = storage;
    }

    void BuildQuad(float x, float y)
    {
        const TVec2 corners[4] = {TVec2(x, y), TVec2(x + 16, y), TVec2(x + 16, y + 14), TVec2(x, y + 14)};
        const float uv[4] = {0, 0, 1, 1};
        quads.resize(quads.size() + 4);
        BuildSpriteQuad(&quads[quads.size() - 4], corners, uv, 1.0f, TColor(1, 1, 1, 1));
    }

    TRenderer& renderer;
    BenchLinks links;
    std::vector<std::shared_ptr<TTexture>> textures;
    std::vector<std::shared_ptr<TTexture>> order;
    std::vector<TSpriteVertex> quads;
};

void BM_SceneOfFourTextures(benchmark::State& state)
{
    Scene scene(Arrangement(state.range(0)));
    const uint64_t before = scene.device.GetDrawCallCount();
    int64_t frames = 0;
    for (auto _ : state) {
        scene.DrawFrame();
        ++frames;
    }
    state.SetItemsProcessed(frames * kSceneSprites);
    state.counters["draw_calls_per_frame"] =
        benchmark::Counter(double(scene.device.GetDrawCallCount() - before) / double(frames > 0 ? frames : 1));
}

} // namespace

BENCHMARK(BM_SceneOfFourTextures)->Arg(kGroupedByTexture)->Arg(kInterleaved)->Arg(kOneAtlasPage);
