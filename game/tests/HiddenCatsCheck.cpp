// Checks a capture of the scene that vg_scenes --scene=hidden-cats draws: the hidden-cats room in play. The
// garden's sky shows through the back wall's window; the LED texts in their three colours
// (the green title, the blue labels and values, the yellow time) lie turned on the dark
// panel of the score board at the top right, with no lamp shade among them; the pause
// button's label at (734, 18) in the light colour with the blue outline, and no skip button
// (no platform runs); the furniture that hides the cats' heads and legs (the cushion on the
// sofa, the lower cubby of the cat tree, the planter and the chest of drawers) shows whole
// in front of them, so that no cat there is drawn in the open.
//   vg_capture_check hidden-cats <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace HiddenCatsCheck {

bool Label(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 158, 214}, 8);
}

bool LedGreen(const Rgb& p)
{
    return NearColour(p, {95, 255, 92}, 40);
}

bool LedBlue(const Rgb& p)
{
    return NearColour(p, {92, 71, 255}, 40);
}

bool LedYellow(const Rgb& p)
{
    return NearColour(p, {255, 234, 0}, 40);
}

bool BoardPanel(const Rgb& p)
{
    return NearColour(p, {17, 17, 28}, 10);
}

bool LampShade(const Rgb& p)
{
    return NearColour(p, {252, 237, 163}, 14);
}

bool Cushion(const Rgb& p)
{
    return NearColour(p, {171, 212, 245}, 10);
}

bool Cubby(const Rgb& p)
{
    return NearColour(p, {189, 174, 220}, 10);
}

bool Planter(const Rgb& p)
{
    return NearColour(p, {145, 190, 172}, 10);
}

bool Drawers(const Rgb& p)
{
    return NearColour(p, {253, 210, 186}, 10);
}

bool Sky(const Rgb& p)
{
    return p.b > p.r + 25 && p.b > 150;
}

bool CheckRoom(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"the sky through the window", {160, 45, 380, 110}, Sky, 2000},
            {"the green LED title", {300, 0, 800, 400}, LedGreen, 150},
            {"the blue LED labels and values", {300, 0, 800, 400}, LedBlue, 300},
            {"the yellow LED time", {300, 0, 800, 400}, LedYellow, 60},
            {"the pause button's label", {700, 8, 770, 28}, Label, 150},
            {"the score board's panel under the texts", {560, 40, 790, 200}, BoardPanel, 18000},
            {"the cushion over two sofa cats' heads", {100, 504, 175, 544}, Cushion, 2700},
            {"the lower cubby over a wall cat's head", {538, 444, 586, 494}, Cubby, 850},
            {"the planter over the rug cats' legs", {430, 520, 635, 595}, Planter, 12000},
            {"the drawers over the right cats' legs", {640, 440, 790, 590}, Drawers, 15000},
        });
    right &= Expect("a skip button", capture.Count({700, 48, 770, 68}, Label), 0, 10);
    right &= Expect("a lamp shade among the texts", capture.Count({500, 20, 800, 230}, LampShade), 0, 20);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckRoom);
}

} // namespace HiddenCatsCheck
