#pragma once

#include <functional>

namespace Velt {

class TAppFramework;

// The display state the platform keeps: the game's size, the device's back-buffer size
// and the full-screen aspect flag.
struct TDisplayState {
    int displayWidth = 0;
    int displayHeight = 0;
    int backBufferWidth = 0;
    int backBufferHeight = 0;
    bool keepAspect = false;
};

// What a display-mode change tells the renderer back end (either may be left empty).
struct TDisplayModeHooks {
    std::function<void(int width, int height)> setTargetSize;
    std::function<void()> invalidateRenderStates;
};

// Window and device for a display mode: a window that would not fit the desktop becomes
// full screen; full screen with the aspect flag takes the desktop's shape; the window is
// made on first use (titled by the setting "windowtitle"); the device is made with the
// requested anti-aliasing or, failing that, with 2, 4 ... fewer samples; the 250 ms
// window timer that keeps frames coming starts.
class TDisplayMode {
public:
    static constexpr unsigned int kTimerMilliseconds = 250;

    // False when no device could be made (a window that cannot be made posts a quit
    // message with exit code -1).
    static bool Change(TAppFramework& framework, TDisplayState& state, int width, int height, bool fullScreen,
        bool keepAspect, int samples, const TDisplayModeHooks& hooks = TDisplayModeHooks());
};

} // namespace Velt
