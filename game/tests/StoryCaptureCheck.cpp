// Checks the captures of the first comic played in the game: at its first stop
// ("comic1.png"), at its second ("kitten.png"), at its end with the replay button
// ("replay.png") and just after the replay started it again ("restart.png").
//   vg_capture_check story-capture <one of the capture names above, in the working folder>
// At the first stop: the owner stands beside the door she has turned the sign on, the
// caption shows its line in dark ink and, in its lower right corner, the hint that the comic
// waits for a click, and the skip button shows its light label with the blue outline. At the
// second stop: the ginger kitten, a 3D pet, sitting by the shop window whole above the caption
// box, beside the neighbour, and the hint again. At the end: the owner and the caption's last
// line, and the replay button's light label without the skip label's outline where the skip
// button was. After the replay: the street as the comic starts it, the door without its sign,
// no owner yet, an empty caption without the hint, and the skip button back.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace StoryCaptureCheck {

constexpr Box kOwner = {590, 270, 740, 470};
constexpr Box kCaptionLine = {140, 500, 660, 560};
constexpr Box kButtonLabel = {660, 18, 770, 46};
constexpr Box kDoorWindow = {500, 285, 590, 365};
constexpr Box kKitten = {190, 390, 250, 475};
// The hint in the caption's lower right corner while the comic waits for a click.
constexpr Box kClickHint = {530, 558, 665, 582};
constexpr Rgb kHintInk = {110, 90, 130};

// Her skin is the shop front's peach; her hair is hers alone.
constexpr Rgb kHair = {144, 86, 104};
constexpr Rgb kInk = {51, 41, 56};
constexpr Rgb kSkipOutline = {51, 159, 214};
constexpr Rgb kLabelLight = {210, 231, 236};
constexpr Rgb kDoorGlass = {195, 222, 245};

auto Near(Rgb colour, int tolerance)
{
    return [colour, tolerance](const Rgb& pixel) { return NearColour(pixel, colour, tolerance); };
}

int Dark(const Capture& capture, const Box& box)
{
    return capture.Count(box, [](const Rgb& p) { return p.r < 110 && p.g < 110 && p.b < 110; });
}

bool ExpectOwner(const Capture& capture, bool present)
{
    const int hair = capture.Count(kOwner, Near(kHair, 12));
    return present ? Expect("the owner's hair", hair, 3000, 150 * 200) : Expect("the owner's hair", hair, 0, 50);
}

bool ExpectSkipButton(const Capture& capture)
{
    return Expect("the skip label's blue outline", capture.Count(kButtonLabel, Near(kSkipOutline, 30)), 60, 2000);
}

bool ExpectClickHint(const Capture& capture, bool shown)
{
    const int hint = capture.Count(kClickHint, Near(kHintInk, 25));
    return shown ? Expect("the hint that the comic waits for a click", hint, 150, 135 * 24)
                 : Expect("the hint that the comic waits for a click", hint, 0, 20);
}

bool CheckFirstStop(const Capture& capture)
{
    bool right = ExpectOwner(capture, true);
    right &= ExpectClickHint(capture, true);
    right &= Expect("the caption's line in ink", Dark(capture, kCaptionLine), 1500, 520 * 60 / 2);
    right &= Expect("the door's glass behind the sign", capture.Count(kDoorWindow, Near(kDoorGlass, 20)), 0, 800);
    right &= ExpectSkipButton(capture);
    return right;
}

// The ginger coat, lit and shaded; the shop front's peach and the window box's butter are
// far less red against their blue.
bool Ginger(const Rgb& p)
{
    return p.r >= 200 && p.g >= 110 && p.g <= 212 && p.b <= 150 && p.r - p.b >= 90;
}

bool CheckSecondStop(const Capture& capture)
{
    return ExpectOwner(capture, true) & ExpectClickHint(capture, true)
        & Expect("the kitten's ginger coat", capture.Count(kKitten, Ginger), 250, 60 * 85);
}

bool CheckEnd(const Capture& capture)
{
    bool right = ExpectOwner(capture, true);
    right &= Expect("the caption's last line in ink", Dark(capture, kCaptionLine), 1500, 520 * 60 / 2);
    right &= Expect("the replay label's light letters", capture.Count(kButtonLabel, Near(kLabelLight, 30)), 60, 2000);
    right &= Expect("the skip label's blue outline", capture.Count(kButtonLabel, Near(kSkipOutline, 30)), 0, 10);
    return right;
}

bool CheckRestart(const Capture& capture)
{
    bool right = ExpectOwner(capture, false);
    right &= ExpectClickHint(capture, false);
    right &= Expect("ink in the empty caption", Dark(capture, kCaptionLine), 0, 50);
    right &= Expect("the door's glass without the sign", capture.Count(kDoorWindow, Near(kDoorGlass, 20)), 3000,
        90 * 80);
    right &= ExpectSkipButton(capture);
    return right;
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"comic1.png", CheckFirstStop}, {"kitten.png", CheckSecondStop}, {"replay.png", CheckEnd},
            {"restart.png", CheckRestart}});
}

} // namespace StoryCaptureCheck
