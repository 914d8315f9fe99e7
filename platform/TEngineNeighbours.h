#pragma once

#include "core/foundation/TPlatformNeighbours.h"

namespace Velt {

// The platform facade's neighbours in the whole engine: the foundation's own calls plus
// the renderer's part of display mode changes and teardown, and the texture flip rule.
// The engine main keeps one for the facade's life.
class TEngineNeighbours : public TPlatformNeighbours {
public:
    void SetNoFlipCenter() override;
    // The renderer exists before the window and device change.
    void PrepareDisplayModeChange() override;
    // Renderer options "initcache", "width" and "height", and one clip rectangle covering
    // the new screen in place of the last one.
    void ApplyDisplayMode(int width, int height) override;
    void DestroyRenderer() override;
};

} // namespace Velt
