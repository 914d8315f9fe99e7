// Checks the capture of the third comic's stormy night ("storyrain.png").
//   vg_capture_check story-rain storyrain.png
// The window pane lit by the flash (the lightning picture is sky blue: green above red,
// where the night pane behind it is violet, red above green), light rain streaks across the
// dark wall, the caption's cream dimmed by the flicker's veil with its line in dark ink, and
// the owner's hair.
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace StoryRainCheck {

constexpr Box kPane = {270, 100, 530, 310};
constexpr Box kWall = {20, 20, 220, 360};
constexpr Box kCaption = {120, 490, 680, 580};
constexpr Box kOwner = {480, 260, 640, 460};

constexpr Rgb kHair = {144, 86, 104};

bool FlashLit(const Rgb& p)
{
    return p.g >= p.r + 3 && p.b >= p.g + 5 && p.g >= 90;
}

// The wall is a dark violet in two stripes; the streaks are far lighter.
bool RainStreak(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) >= 95;
}

// Cream (250, 243, 230) under a black veil of alpha 0.25 to 0.45.
bool DimmedCream(const Rgb& p)
{
    return p.r >= 125 && p.r <= 195 && p.r >= p.g && p.g >= p.b && p.r - p.b <= 30;
}

bool Ink(const Rgb& p)
{
    return p.r < 70 && p.g < 70 && p.b < 70;
}

int Run(const char* capture)
{
    return CheckCapture(capture, [](const Capture& capture) {
        bool right = Expect("the pane lit by the flash", capture.Count(kPane, FlashLit), 30000, 260 * 210);
        right &= Expect("rain streaks on the wall", capture.Count(kWall, RainStreak), 400, 200 * 340 / 4);
        right &= Expect("the caption's cream under the veil", capture.Count(kCaption, DimmedCream), 25000, 560 * 90);
        right &= Expect("the caption's line in ink", capture.Count(kCaption, Ink), 1500, 560 * 90 / 4);
        right &= Expect("the owner's hair", capture.Count(kOwner, [](const Rgb& p) {
            return NearColour(p, kHair, 60) && p.r > p.g + 20;
        }), 1500, 160 * 200);
        return right;
    });
}

} // namespace StoryRainCheck
