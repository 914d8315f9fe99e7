#pragma once

#include "platform/framework/TDeviceSettings.h"

#include <functional>

namespace Velt {

// Sizes of a window's frame, in pixels, that the fit test keeps free around the client
// area. Defaults are those of a common desktop theme; the framework replaces them with the
// window system's values once a window shows its decorations.
struct TFrameMetrics {
    int edgeWidth = 2;
    int edgeHeight = 2;
    int frameWidth = 4;
    int frameHeight = 4;
    int captionHeight = 23;
};

// The display-mode arithmetic, kept apart from any window so it can be tested.
class TDisplayModeRules {
public:
    // A window whose client area is width x height fits the desktop with its frame (and
    // caption) around it; both comparisons are strict and unsigned.
    static bool FitsDesktop(
        int width, int height, int desktopWidth, int desktopHeight, const TFrameMetrics& metrics);

    // Full screen with the aspect flag: the back buffer takes the desktop's shape around
    // the game's size, so that bars fill the sides (wider desktop) or top and bottom
    // (taller desktop); within 0.05 of the same shape, the game's size is kept and the
    // picture is stretched. Writes the back-buffer size.
    static void ApplyAspectRule(int width, int height, int desktopWidth, int desktopHeight,
        int& backBufferWidth, int& backBufferHeight);

    // Creates the device with the requested sample count, then with 2 fewer each time, until
    // a device with exactly the count tried exists or the count tried was 0 or less. The
    // creator makes a device from settings and reports the sample count it got. Returns
    // whether the last attempt succeeded.
    using TDeviceCreator = std::function<bool(const TDeviceSettings& settings, int& samplesGot)>;
    static bool CreateWithSampleFallback(TDeviceSettings settings, int samples, const TDeviceCreator& create);

    // The sample counts the device is made with: 2, 4 or 6, else none.
    static int MultisampleSamplesFor(int samples);
};

} // namespace Velt
