// Checks a capture of the scene that vg_slot_machine_scene draws: the slot machine with its
// reels turning. The checks keep to what the symbols' pictures never cover: the dark title at
// the top, the legend's six light amounts on the left, the start/stop button's label, the dark
// credit line, and the lamps round the reel cells: strongly coloured tiles, the lit ones with
// their white glow; no result panel.
//   vg_slot_machine_scene_check <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace {

bool LightText(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 159, 214}, 8);
}

bool InkText(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 14);
}

bool Coloured(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) >= 60;
}

bool WhiteGlow(const Rgb& p)
{
    return p.r >= 235 && p.g >= 235 && p.b >= 235;
}

bool Cream(const Rgb& p)
{
    return p.r >= 248 && p.g >= 242 && p.b >= 232 && p.r - p.b <= 20;
}

bool CheckMachine(const Capture& capture)
{
    return ExpectAreas(capture,
               {
                   {"the dark title", {290, 5, 510, 45}, InkText, 1500},
                   {"the legend's amounts", {80, 228, 155, 372}, LightText, 800},
                   {"the start/stop button's label", {370, 540, 430, 560}, LightText, 80},
                   {"the dark credit line", {80, 568, 720, 594}, InkText, 2000},
                   {"the lamps' colours", {163, 84, 637, 516}, Coloured, 40000},
                   {"the glow of lit lamps", {163, 84, 637, 516}, WhiteGlow, 1500},
               })
        & Expect("a result panel", capture.Count({200, 225, 600, 375}, Cream), 0, 2000);
}

} // namespace

int main(int argc, char** argv)
{
    return RunCaptureCheck(argc, argv, &CheckMachine);
}
