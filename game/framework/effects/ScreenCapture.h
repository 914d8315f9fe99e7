#pragma once

#include "game/framework/effects/ScreenCaptureTRL.h"

#include <memory>

namespace Velt {
class TTexture;
class TWindow;
} // namespace Velt

// Renders a window's own picture (its Draw, without its children) into a new 800 x 600
// render-target texture, for a screen that later shows a frozen image of itself. The
// object keeps only the latest capture, until the next capture or the next device reset
// (its embedded listener, registered with the platform's device-reset list while the
// object lives, lets go of it); callers keep what they show. Capture must be called
// outside every draw block: inside one the render target cannot begin and the texture
// stays blank. Main thread.
class ScreenCapture {
public:
    static constexpr int kWidth = 800;
    static constexpr int kHeight = 600;

    ScreenCapture();
    ~ScreenCapture();
    ScreenCapture(const ScreenCapture&) = delete;
    ScreenCapture& operator=(const ScreenCapture&) = delete;

    // The new capture (blank when the render target could not begin); null when the
    // device cannot make the texture.
    std::shared_ptr<Velt::TTexture> Capture(Velt::TWindow& window);
    const std::shared_ptr<Velt::TTexture>& GetCapture() const { return m_capture; }

private:
    std::shared_ptr<Velt::TTexture> m_capture;
    ScreenCaptureTRL m_listener;
};
