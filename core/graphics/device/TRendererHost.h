#pragma once

#include "core/foundation/TPoint.h"

namespace Velt {

// What the renderer asks of the platform: where the game's display sits in the window,
// the viewport scaling, and the report of an exhausted video memory. The platform installs
// its host when it creates the renderer; without one the display fills the window at
// scale 1.
class TRendererHost {
public:
    virtual ~TRendererHost() = default;

    // Offset of the game's display inside the window (letterboxing), in window pixels.
    virtual TPoint GetCenteringOffset() const = 0;
    // Whether the viewport is scaled, and by how much.
    virtual bool IsViewportScaling() const = 0;
    virtual float GetViewportScale() const = 0;
    // The window's client area, in window pixels.
    virtual int GetClientWidth() const = 0;
    virtual int GetClientHeight() const = 0;
    // A device call ran out of video memory.
    virtual void OnOutOfVideoMemory() = 0;
    // The display mode draws with several samples per pixel.
    virtual bool IsMultisampling() const { return false; }
    // The system cursor in the window's client coordinates.
    virtual TPoint GetCursorPosition() const { return TPoint(0, 0); }
};

} // namespace Velt
