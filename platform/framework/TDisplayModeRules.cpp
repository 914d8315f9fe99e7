/*
 * Works out whether a window fits, what shape the back buffer takes and which sample count the
 * device is made with. Nothing is kept between calls: results go out through return values, the
 * size references and the settings passed to the creator.
 */
#include "platform/framework/TDisplayModeRules.h"

#include <cstdint>

namespace Velt {

namespace {
constexpr float kAspectTolerance = 0.05f;
}

bool TDisplayModeRules::FitsDesktop(
    int width, int height, int desktopWidth, int desktopHeight, const TFrameMetrics& metrics)
{
    // With the default metrics a desktop of 1024 x 768 leaves 1012 x 733 free, so a client width
    // of 1011 fits and 1012 does not.
    const std::uint32_t freeWidth
        = std::uint32_t(desktopWidth) - 2u * std::uint32_t(metrics.edgeWidth + metrics.frameWidth);
    const std::uint32_t freeHeight = std::uint32_t(desktopHeight)
        - 2u * std::uint32_t(metrics.edgeHeight + metrics.frameHeight) - std::uint32_t(metrics.captionHeight);
    return freeWidth > std::uint32_t(width) && freeHeight > std::uint32_t(height);
}

void TDisplayModeRules::ApplyAspectRule(
    int width, int height, int desktopWidth, int desktopHeight, int& backBufferWidth, int& backBufferHeight)
{
    backBufferWidth = width;
    backBufferHeight = height;
    if (width <= 0 || height <= 0 || desktopWidth <= 0 || desktopHeight <= 0) {
        return;
    }
    const float difference = float(desktopWidth) / float(desktopHeight) - float(width) / float(height);
    // For 800 x 600 on 1920 x 1080 the shapes differ by about 0.44, so the width becomes 1920 *
    // 600 / 1080 = 1066 and the height stays 600.
    if (difference > kAspectTolerance) {
        backBufferWidth
            = int(std::uint32_t(desktopWidth) * std::uint32_t(height) / std::uint32_t(desktopHeight));
    } else if (difference < -kAspectTolerance) {
        backBufferHeight
            = int(std::uint32_t(desktopHeight) * std::uint32_t(width) / std::uint32_t(desktopWidth));
    }
}

int TDisplayModeRules::MultisampleSamplesFor(int samples)
{
    return samples == 2 || samples == 4 || samples == 6 ? samples : 0;
}

bool TDisplayModeRules::CreateWithSampleFallback(
    TDeviceSettings settings, int samples, const TDeviceCreator& create)
{
    // A request for 6 tries 6, 4, 2 and 0. A device with another count than the one tried is
    // passed over until 0, where the creator's answer is final.
    for (int tried = samples;; tried -= 2) {
        settings.multisampleSamples = MultisampleSamplesFor(tried);
        int samplesGot = 0;
        const bool created = create(settings, samplesGot);
        if ((created && samplesGot == settings.multisampleSamples) || tried <= 0) {
            return created;
        }
    }
}

} // namespace Velt
