// One frame of the hidden-cats room, as the game runs it: one tick of the minigame and one
// draw of it, on the recording device, from the game's generated sample assets: the garden
// and its sky, five layer pictures with the 25 cats between them (each cat in a 3D block of
// its own, so that each layer covers the cats behind it), the six LED texts and the buttons.
// The baseline is the bare drawing of the same scene: the same 25 cats in one pass of a draw
// list (DrawEntries) and the same pictures, texts and buttons in one 2D block, without a tick.
//
// BM_HiddenCatsFrame reports "us_per_frame" (CPU microseconds per frame of the room),
// "baseline_us_per_frame" and "ratio" (room over baseline), from blocks timed after the
// benchmark loop, the two taking turns; the best block of each side counts.
#include "BenchCommon.h"
#include "GameBenchEngine.h"

#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/Draw3DManager.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/hiddencats/CatSneak.h"
#include "game/shop/pets/Cat.h"
#include "platform/TPlatformData.h"
#include "testing/platform/SteppedClockPlatformData.h"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>

using namespace Velt;

namespace {

constexpr std::uint32_t kFrameMs = 20;
constexpr int kTimedRounds = 6;


// The room's game with the same objects drawn the bare way beside it.
class HiddenCatsScene {
public:
    HiddenCatsScene() : HiddenCatsScene(new SteppedClockPlatformData("hiddencatsbench")) {}

    void RoomFrame()
    {
        m_data->now += kFrameMs;
        m_game->Animate();
        Drawn([this] { m_game->Draw(); });
    }

    void BaselineFrame()
    {
        Drawn([this] {
            TRenderer& renderer = *TRenderer::GetInstance();
            const TDrawSpec identity = IdentitySpec();
            m_cats.DrawEntries();
            const bool in2d = renderer.Begin2d();
            m_game->GetSeasonPicture()->Draw(identity, -1);
            m_game->GetSeasonTopPicture()->Draw(identity, -1);
            for (int layer = 1; layer <= CatSneak::kLayerCount; ++layer) {
                m_game->GetLayer(layer)->Draw(identity);
            }
            for (int text = 0; text < CatSneak::kLedTextCount; ++text) {
                m_game->GetLedText(CatSneak::LedText(text))->Draw(0, 0, 1.0f, 1.0f);
            }
            m_game->GetPauseButton()->Draw(identity);
            m_game->GetSkipButton()->Draw(identity);
            if (in2d) {
                renderer.End2d();
            }
        });
    }

    int CatCount() const { return int(m_cats.GetEntries().size()); }

private:
    // The data object belongs to the platform.
    explicit HiddenCatsScene(SteppedClockPlatformData* data)
        : m_data(data), m_engine(data), m_game(std::make_unique<CatSneak>())
    {
        for (int layer = 1; layer <= CatSneak::kLayerCount; ++layer) {
            for (const std::shared_ptr<Cat>& cat : m_game->GetCats(layer)) {
                m_cats.Add(Draw3DEntry::Of(std::static_pointer_cast<MouseObject3D>(cat)));
            }
        }
        // Nothing is drawn before the first tick.
        RoomFrame();
    }

    template <typename Drawing>
    static void Drawn(const Drawing& drawing)
    {
        TRenderer& renderer = *TRenderer::GetInstance();
        if (renderer.BeginDraw()) {
            drawing();
            renderer.EndDraw(false);
        }
    }

    SteppedClockPlatformData* m_data;
    GameBenchEngine m_engine;
    std::unique_ptr<CatSneak> m_game;
    Draw3DManager m_cats;
};

void BM_HiddenCatsFrame(benchmark::State& state)
{
    HiddenCatsScene scene;
    state.counters["cats"] = double(scene.CatCount());
    for (auto _ : state) {
        scene.RoomFrame();
    }
    auto room = [&scene] { scene.RoomFrame(); };
    auto baseline = [&scene] { scene.BaselineFrame(); };
    const BestBlocks best = TimeBestBlocks(state, room, baseline, kTimedRounds);
    const double block = double(best.block);
    state.counters["us_per_frame"] = best.ours / block * 1e6;
    state.counters["baseline_us_per_frame"] = best.baseline / block * 1e6;
    state.counters["ratio"] = best.Ratio();
}
BENCHMARK(BM_HiddenCatsFrame)->Unit(benchmark::kMicrosecond)->MinTime(1.0);

} // namespace
