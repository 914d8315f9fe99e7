// 2,000 batched sprites of one texture per frame through the renderer, on the OpenGL device
// (Mesa's software renderer under a virtual display in practice) next to the recording
// device. Frames per second are counted in real time; the CPU column is CPU time per
// frame. Without a display the OpenGL case reports that it was skipped.
#include "BenchCommon.h"

#include "core/graphics/SpriteQuad.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TRendererImpl.h"
#include "core/graphics/TSurfaceTexture.h"
#include "core/graphics/effects/TBasicEffect.h"
#include "platform/framework/TDeviceSettings.h"
#include "platform/framework/TSdlGlBackend.h"
#include "platform/gl/TGlRenderDevice.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/graphics/RendererOnDevice.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

using namespace Velt;

namespace {

constexpr int kSprites = 2000;

// A window and OpenGL context for the whole run, made on first use; null without a display.
TSdlGlBackend* GlBackend()
{
    static std::unique_ptr<TSdlGlBackend> backend = [] {
        auto made = std::make_unique<TSdlGlBackend>();
        TDeviceSettings settings;
        settings.backBufferWidth = kBenchScreenWidth;
        settings.backBufferHeight = kBenchScreenHeight;
        TDeviceFeatures features;
        int samples = 0;
        if (!made->CreateWindow("gl renderer bench", kBenchScreenWidth, kBenchScreenHeight)
            || !made->CreateDevice(settings, features, samples)) {
            made.reset();
        }
        return made;
    }();
    return backend.get();
}

void BM_TwoThousandBatchedSprites(benchmark::State& state)
{
    const bool onGl = state.range(0) == 1;
    TSdlGlBackend* backend = onGl ? GlBackend() : nullptr;
    if (onGl && backend == nullptr) {
        state.SkipWithError("no display for an OpenGL context");
        return;
    }
    std::unique_ptr<TRenderDevice> device;
    if (onGl) {
        backend->BeginFrame();
        auto gl = std::make_unique<TGlRenderDevice>();
        gl->SetBackBuffer(backend->GetBackBufferFramebuffer(), kBenchScreenWidth, kBenchScreenHeight, 0);
        device = std::move(gl);
    } else {
        auto recording = std::make_unique<TRecordingDevice>();
        recording->SetRecordingLines(false);
        device = std::move(recording);
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    VeltTest::PutRendererOnDevice(renderer, *device, kBenchScreenWidth, kBenchScreenHeight);

    TDxTextureData::ChooseTextureFormats(*device);
    std::shared_ptr<TTexture> texture = TSurfaceTexture::CreateBlank(16, 16, true, 0, true, true);
    std::vector<TSpriteVertex> quads(size_t(kSprites) * 4);
    for (int i = 0; i < kSprites; ++i) {
        const float x = float(i % 50) * 16;
        const float y = float(i / 50) * 14;
        const TVec2 corners[4] = {TVec2(x, y), TVec2(x + 16, y), TVec2(x + 16, y + 14), TVec2(x, y + 14)};
        const float uv[4] = {0, 0, 1, 1};
        BuildSpriteQuad(&quads[size_t(i) * 4], corners, uv, 1.0f, TColor(1, 1, 1, 1));
    }

    for (auto _ : state) {
        renderer.BeginDraw();
        renderer.Begin2d();
        auto& effect = static_cast<TBasicEffect&>(*renderer.Get2dEffect());
        effect.SetTexture(texture);
        for (int i = 0; i < kSprites; ++i) {
            renderer.DrawVertices(kTriangleFan, TVertexArray::FromSpriteVertices(&quads[size_t(i) * 4], 4));
        }
        renderer.End2d();
        renderer.EndDraw(true);
        if (backend != nullptr) {
            backend->Present(); // waits for the frame to be drawn
        }
    }
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.SetItemsProcessed(int64_t(state.iterations()) * kSprites);

    TRenderer::DestroyInstance();
    texture.reset();
    device.reset();
}

} // namespace

// Argument 0: the recording device; 1: the OpenGL device.
BENCHMARK(BM_TwoThousandBatchedSprites)->Arg(0)->Arg(1)->UseRealTime()->Unit(benchmark::kMillisecond);
