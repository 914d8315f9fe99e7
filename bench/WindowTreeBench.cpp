// One frame of a window tree of 1,000 windows, six levels below a full-screen dialog, on the
// recording device: one update pass, one draw pass (every window fills its rectangle) and
// 100 hit tests from the top modal. The baseline does the same work without the window
// system: a plain loop over a flat array of the 1,000 screen rectangles pushes the same
// FillRects straight to the renderer and answers the same hit tests.
//
// Both report "us_per_frame" (CPU microseconds per frame); the tree's benchmark also reports
// "ratio", its time over the baseline's, both timed after the benchmark loop in alternating
// blocks of the same size (the best block of each side counts).
#include "BenchCommon.h"

#include "core/foundation/TGameState.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TRenderer.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TScreen.h"
#include "core/ui/TWindowManager.h"
#include "platform/TEngineNeighbours.h"
#include "platform/TPlatformData.h"
#include "platform/recording/TRecordingDevice.h"
#include "testing/graphics/RendererOnDevice.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

using namespace Velt;

namespace {

constexpr int kWindows = 1000;
constexpr int kDepth = 6;
constexpr int kBranching = 3;
constexpr int kHitTests = 100;

// A window that fills its rectangle.
class FilledWindow : public TWindow {
public:
    explicit FilledWindow(const TColor& colour) : m_colour(colour) {}
    void Draw() override { TRenderer::GetInstance()->FillRect(GetLocalRect(), m_colour, nullptr); }

private:
    TColor m_colour;
};

struct THitPoint {
    int x;
    int y;
};

std::vector<THitPoint> MakeHitPoints()
{
    std::vector<THitPoint> points;
    unsigned seed = 12345;
    for (int i = 0; i < kHitTests; ++i) {
        seed = seed * 1103515245u + 12345u;
        const int x = int((seed >> 8) % kBenchScreenWidth);
        seed = seed * 1103515245u + 12345u;
        points.push_back({x, int((seed >> 8) % kBenchScreenHeight)});
    }
    return points;
}

// The platform with its window manager, the renderer on a recording device, the screen and
// a dialog holding the tree; the flat rectangles of the baseline beside it.
class TWindowTreeScene {
public:
    TWindowTreeScene() : m_hitPoints(MakeHitPoints())
    {
        m_device.SetRecordingLines(false);
        VeltTest::PutRendererOnDevice(*TRenderer::GetInstance(), m_device, kBenchScreenWidth, kBenchScreenHeight);
        m_platform = std::make_unique<TPlatform>(new TPlatformData("bench", 0, true), &m_neighbours);
        m_manager = GetWindowManager();
        m_manager->SetScreen(new TScreen());
        m_dialog = new TModalWindow();
        m_manager->PushModal(m_dialog);
        BuildTree();
    }

    ~TWindowTreeScene()
    {
        m_platform.reset();
        DestroyGameState();
        ClearSettings();
        TRenderer::DestroyInstance();
    }

    void TreeFrame()
    {
        m_manager->Update(0.016f);
        m_manager->Draw();
        for (const THitPoint& point : m_hitPoints) {
            TPoint local(point.x, point.y);
            m_dialog->ScreenToLocal(local);
            benchmark::DoNotOptimize(m_dialog->FindWindowAt(local, -1));
        }
    }

    void FlatFrame()
    {
        TRenderer& renderer = *TRenderer::GetInstance();
        if (renderer.BeginDraw()) {
            renderer.ClearDepth(1.0f);
            for (const TRect& rect : m_flat) {
                renderer.FillRect(rect, m_colour, nullptr);
            }
            renderer.EndDraw(true);
        }
        for (const THitPoint& point : m_hitPoints) {
            const TRect* hit = nullptr;
            for (const TRect& rect : m_flat) {
                if (point.x >= rect.left && point.x < rect.right && point.y >= rect.top
                    && point.y < rect.bottom) {
                    hit = &rect;
                }
            }
            benchmark::DoNotOptimize(hit);
        }
    }

private:
    // Breadth first: each window splits its parent in three, across on odd levels and down
    // on even ones, until there are kWindows windows kDepth levels deep.
    void BuildTree()
    {
        std::vector<TWindow*> level = {m_dialog};
        int made = 0;
        for (int depth = 1; depth <= kDepth && made < kWindows; ++depth) {
            std::vector<TWindow*> next;
            for (TWindow* parent : level) {
                for (int i = 0; i < kBranching && made < kWindows; ++i, ++made) {
                    next.push_back(AddChild(parent, i, depth % 2 == 1));
                }
            }
            level.swap(next);
        }
    }

    TWindow* AddChild(TWindow* parent, int index, bool across)
    {
        const int width = across ? parent->GetWidth() / kBranching : parent->GetWidth();
        const int height = across ? parent->GetHeight() : parent->GetHeight() / kBranching;
        TWindow* child = new FilledWindow(m_colour);
        child->SetPosition(across ? index * width : 0, across ? 0 : index * height);
        child->SetSize(width - 1, height - 1);
        parent->AddChild(child, false);
        m_flat.push_back(child->GetScreenRect());
        return child;
    }

    TRecordingDevice m_device;
    TEngineNeighbours m_neighbours;
    std::unique_ptr<TPlatform> m_platform;
    TWindowManager* m_manager = nullptr;
    TModalWindow* m_dialog = nullptr;
    std::vector<TRect> m_flat;
    std::vector<THitPoint> m_hitPoints;
    TColor m_colour = TColor(0.7f, 0.85f, 0.8f, 1.0f);
};

void BM_WindowTreeFrame(benchmark::State& state)
{
    TWindowTreeScene scene;
    auto tree = [&scene] { scene.TreeFrame(); };
    auto flat = [&scene] { scene.FlatFrame(); };
    for (auto _ : state) {
        tree();
    }
    const BestBlocks best = TimeBestBlocks(state, tree, flat, 8);
    state.counters["us_per_frame"] = best.ours / double(best.block) * 1e6;
    state.counters["baseline_us_per_frame"] = best.baseline / double(best.block) * 1e6;
    state.counters["ratio"] = best.Ratio();
}

void BM_FlatRectsFrame(benchmark::State& state)
{
    TWindowTreeScene scene;
    for (auto _ : state) {
        scene.FlatFrame();
    }
}

} // namespace

BENCHMARK(BM_WindowTreeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FlatRectsFrame)->Unit(benchmark::kMicrosecond);
