// Checks a capture of the scene that vg_scenes --scene=hungry-kittens draws: hungry kittens in play with
// scores. The title in dark ink at the top; the nine floor lights round (400, 300), 158
// apart across and 144 apart down, each in its colour's hue whether lit or not (lightblue
// twice: column 0 row 1 and column 2 row 0); each kitten's score in white with a black
// outline at (200, 535), (200, 60), (600, 60) and (600, 535); the bite button's label at
// (125, 575) and the pause button's at (734, 18) in the light colour with the blue outline,
// and no skip button (no platform runs). The kittens' heads and the balls may or may not be
// drawn: the counts leave room for them.
//   vg_capture_check hungry-kittens <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "FloorLightHues.h"

#include <algorithm>
#include <string>

namespace HungryKittensCheck {

bool Ink(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 16);
}

bool Label(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 158, 214}, 8);
}

bool ScoreWhite(const Rgb& p)
{
    return p.r >= 235 && p.g >= 235 && p.b >= 235;
}

bool OutlineBlack(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 50;
}

Box ScoreBox(int x, int y)
{
    return {x - 55, y - 10, x + 55, y + 10};
}

bool CheckKittens(const Capture& capture)
{
    constexpr int kLitOrUnlit = 3000;
    bool right = ExpectNineFloorLights(capture, kLitOrUnlit);
    right &= ExpectAreas(capture,
        {
            {"the title", {240, 5, 560, 45}, Ink, 1500},
            {"the bite button's label", {60, 562, 190, 590}, Label, 100},
            {"the pause button's label", {700, 8, 770, 28}, Label, 150},
        });
    const struct {
        const char* kitten;
        int x, y;
    } scores[] = {{"player's", 200, 535}, {"top left", 200, 60}, {"top right", 600, 60}, {"bottom right", 600, 535}};
    for (const auto& score : scores) {
        const std::string white = std::string("white of the ") + score.kitten + " score";
        const std::string outline = std::string("outline of the ") + score.kitten + " score";
        const Box box = ScoreBox(score.x, score.y);
        right &= Expect(white.c_str(), capture.Count(box, ScoreWhite), 60, 110 * 20);
        right &= Expect(outline.c_str(), capture.Count(box, OutlineBlack), 40, 110 * 20);
    }
    right &= Expect("a skip button", capture.Count({700, 48, 770, 68}, Label), 0, 10);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckKittens);
}

} // namespace HungryKittensCheck
