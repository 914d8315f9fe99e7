#pragma once

#include "core/foundation/TString.h"
#include "core/graphics/TFrameEndObserver.h"
#include "core/ui/text/TFrameStatistics.h"

#include <memory>

namespace Velt {

class TTextGraphic;

// The renderer's end-of-frame companion: keeps the frame statistics and, while the
// renderer's statistics overlay is on, draws them with the engine version and the number
// of live sprites as white text in the top-left corner. Installed on the renderer by the
// platform, which removes it before the renderer goes; main thread only.
class TStatsOverlay : public TFrameEndObserver {
public:
    TStatsOverlay();
    ~TStatsOverlay() override;

    void OnEndDraw(TRenderer& renderer, bool overlayOn) override;

    const TFrameStatistics& GetStatistics() const { return m_statistics; }
    // The overlay's rich text for the current statistics.
    TString FormatText() const;

private:
    void Draw(TRenderer& renderer);

    TFrameStatistics m_statistics;
    std::unique_ptr<TTextGraphic> m_text;
};

} // namespace Velt
