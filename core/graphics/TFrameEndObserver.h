#pragma once

namespace Velt {

class TRenderer;

// What the renderer tells at the end of every frame (TRenderer::SetFrameEndObserver): the
// place for frame statistics and for what is drawn over everything else, such as the
// statistics overlay. Called on the drawing thread inside the frame's draw block.
class TFrameEndObserver {
public:
    virtual ~TFrameEndObserver() = default;
    // overlayOn: the renderer's statistics overlay is switched on.
    virtual void OnEndDraw(TRenderer& renderer, bool overlayOn) = 0;
};

} // namespace Velt
