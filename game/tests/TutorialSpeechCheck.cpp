// Checks a capture of the scene that vg_scenes --scene=tutorial-speech draws: the tutorial's speech panel
// with its dark text in the upper middle of the screen, and the host hanging upside down
// from the top left edge beside it, his blue glasses in the middle of his face and his
// brown hair below them.
//   vg_capture_check tutorial-speech <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace TutorialSpeechCheck {

// The speech panel's cream face.
bool IsPanelCream(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) > 225 && p.r >= p.b;
}

// The text's near-black ink.
bool IsInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 80;
}

// The host's peach skin.
bool IsSkin(const Rgb& p)
{
    return p.r > 215 && p.r > p.g + 15 && p.g > p.b + 10 && p.b > 120 && p.b < 215;
}

// The rims of his glasses.
bool IsGlassesBlue(const Rgb& p)
{
    return p.b > 150 && p.b > p.r + 60;
}

// His hair.
bool IsHairBrown(const Rgb& p)
{
    return p.r > 70 && p.r < 170 && p.r > p.g + 12 && p.g > p.b && p.r > p.b + 30;
}

// The panel stands with its centre at (450, 200), mirrored towards the host; the host's
// anchor is at (117, -10) and his head hangs down to about y = 250.
bool CheckSpeech(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"cream face of the speech panel", {290, 130, 640, 280}, IsPanelCream, 25000},
            {"ink of the spoken text", {270, 160, 640, 240}, IsInk, 1500},
            {"skin of the host's face", {0, 30, 250, 240}, IsSkin, 8000},
            {"glasses of the host", {0, 110, 250, 180}, IsGlassesBlue, 1000},
            {"hair under the glasses", {0, 170, 250, 260}, IsHairBrown, 300},
        });
    // Hanging upside down, nothing of his hair shows above the glasses.
    right &= Expect("hair above the glasses", capture.Count({0, 30, 250, 110}, IsHairBrown), 0, 200);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckSpeech);
}

} // namespace TutorialSpeechCheck
