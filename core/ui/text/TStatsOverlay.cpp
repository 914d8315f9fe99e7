/*
 * Records the statistics at the end of each frame and, when the overlay is on, formats them as
 * rich text and draws them. The text graphic is created at the first draw and reused, with its
 * text replaced each time.
 */
#include "core/ui/text/TStatsOverlay.h"

#include "core/foundation/Log.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TSettingKeys.h"
#include "core/foundation/TSettings.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TTextureTracker.h"
#include "core/ui/text/TTextGraphic.h"

namespace Velt {

namespace {

constexpr int kBoxSize = 512;
constexpr int kTextSize = 16;
constexpr int kClipHeight = 0x200;
const TRect kBackground(0, 0, 320, 64);

} // namespace

TStatsOverlay::TStatsOverlay() = default;

// Defined here, where TTextGraphic is a complete type, because the unique_ptr must be able to
// delete it.
TStatsOverlay::~TStatsOverlay() = default;

void TStatsOverlay::OnEndDraw(TRenderer& renderer, bool overlayOn)
{
    // Fed even while the overlay is off, so the figures are current when it is switched on.
    m_statistics.OnFrameEnd(GetTimer(), TTextureTracker::GetInstance()->GetFrameBytes());
    if (overlayOn) {
        Draw(renderer);
    }
}

TString TStatsOverlay::FormatText() const
{
    // Byte counts are divided as integers, so 1500 bytes show as 1 kB.
    return TString::Printf(
        "Veltgrove Version %d.%d.%d.%d %s<br>%4.1f FPS<tab pos='75'>%ums<tab pos='140'>Sprites: "
        "%d<br>Mem: %ukB<tab pos='140'>AvgTexThrash: %ukB<br>MaxMem: %ukB<tab "
        "pos='140'>MaxTexThrash: %ukB<br>",
        5, 0, 12, 0, IsSettingEnabled(TSettingKeys::kCheatMode) ? "CHEAT" : "",
        double(m_statistics.GetFramesPerSecond()), m_statistics.GetLastFrameMs(),
        GetSetting(TSettingKeys::kCurrentSpriteCount, "0").ToInt(), GetMemoryUsage() / 1024,
        m_statistics.GetAverageUpload() / 1024, GetMaxMemoryUsage() / 1024,
        m_statistics.GetLargestUpload() / 1024);
}

void TStatsOverlay::Draw(TRenderer& renderer)
{
    if (m_text == nullptr) {
        m_text
            = TTextGraphic::Create("", kBoxSize, kBoxSize, 0, "", kTextSize, TColor(1.0f, 1.0f, 1.0f, 1.0f));
    }
    const bool began = renderer.Begin2d();
    renderer.FillRect(kBackground, TColor(0.0f, 0.0f, 0.0f, 0.0f), nullptr);
    m_text->SetText(FormatText());
    m_text->Draw(TVec2(0.0f, 0.0f), kClipHeight, 1.0f, 1.0f, nullptr);
    // Ends the 2D section only if Begin2d reported true above, so the two calls stay paired.
    if (began) {
        renderer.End2d();
    }
}

} // namespace Velt
