// Checks a capture of the scene that vg_scenes --scene=hidden-cats draws: the hidden-cats room in play. The
// garden's sky shows through the back wall's window; the LED texts in their three colours
// (the green title, the blue labels and values, the yellow time) lie turned on the dark
// panel of the score board at the top right, with no lamp shade among them, and the board
// with its bezel ends inside the screen's right edge; the pause
// button's label at (734, 18) in the light colour with the blue outline, and no skip button
// (no platform runs); the furniture that hides the cats' heads and legs (the cushion on the
// sofa, the lower cubby of the cat tree, the planter and the chest of drawers) shows whole
// in front of them, so that no cat there is drawn in the open; and each cat that hangs, climbs
// or perches has what it holds on to drawn behind it: the quilt, the scratching mat and the
// curtain the wall cats climb down, the cat tree's roped post, the ceiling hatch, the rope by
// the board, the trapeze bar and the small wall shelf.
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

// The score board's dark panel and bezel and their outline.
bool BoardDark(const Rgb& p)
{
    return p.r + p.g + p.b < 250;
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

bool QuiltPatch(const Rgb& p)
{
    for (const Rgb& patch : {Rgb{204, 189, 238}, Rgb{253, 238, 163}, Rgb{188, 221, 247}, Rgb{253, 199, 168},
             Rgb{251, 188, 196}, Rgb{250, 242, 230}}) {
        if (NearColour(p, patch, 6))
            return true;
    }
    return false;
}

bool Sisal(const Rgb& p)
{
    return NearColour(p, {223, 208, 148}, 10);
}

bool Curtain(const Rgb& p)
{
    return NearColour(p, {157, 202, 252}, 10);
}

bool HatchOpening(const Rgb& p)
{
    return NearColour(p, {101, 82, 90}, 10);
}

bool TrapezeBar(const Rgb& p)
{
    return NearColour(p, {248, 133, 148}, 10);
}

bool ShelfWood(const Rgb& p)
{
    return NearColour(p, {202, 160, 142}, 10);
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
            {"the planter over the rug cats' legs", {430, 566, 635, 598}, Planter, 5000},
            {"the drawers over the right cats' legs", {640, 476, 790, 590}, Drawers, 10000},
        });
    // Beside or behind each cat that holds on to something, whatever its coat and wherever
    // its bob has it: enough of the thing to read round the cat.
    right &= ExpectAreas(capture,
        {
            {"the quilt the cat climbs down to the sofa", {200, 356, 280, 452}, QuiltPatch, 5000},
            {"the scratching mat the cat climbs down into the bush", {436, 254, 478, 292}, Sisal, 600},
            {"the curtain the cat climbs down into the box", {378, 420, 430, 500}, Curtain, 1200},
            {"the cat tree's post above the upper cubby", {589, 266, 613, 330}, Sisal, 400},
            {"the cat tree's post between the cubbies", {589, 402, 613, 432}, Sisal, 200},
            {"the ceiling hatch the cat peeks out of", {332, 0, 376, 11}, HatchOpening, 120},
            {"the rope the cat climbs by the board", {535, 14, 545, 40}, Sisal, 90},
            {"the trapeze bar the cat hangs from", {264, 178, 336, 187}, TrapezeBar, 300},
            {"the wall shelf the cat stands on", {98, 400, 176, 410}, ShelfWood, 400},
        });
    right &= Expect("a skip button", capture.Count({700, 48, 770, 68}, Label), 0, 10);
    right &= Expect("a lamp shade among the texts", capture.Count({500, 20, 800, 230}, LampShade), 0, 20);
    right &= Expect("the score board in the screen's last columns", capture.Count({796, 16, 800, 260}, BoardDark), 0,
        10);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckRoom);
}

// The cats that hide behind the half wall, the planter and the chest of drawers, each found by
// a click on its hiding place, leave the boxes where their heads showed over the furniture
// changed since the room opened ("sneakopen.png"): a person could see each of them.
bool CheckPeekingCatsFound(const Capture& capture)
{
    return ExpectChangedSince(capture, "sneakopen.png",
        {
            {"the cat behind the half wall at the left", {5, 250, 50, 268}},
            {"the cat behind the half wall under the window", {350, 250, 395, 268}},
            {"the cat behind the half wall by the cat tree", {518, 248, 565, 268}},
            {"the cat behind the low wall at the right", {678, 300, 725, 321}},
            {"the cat behind the planter at the left", {455, 516, 505, 545}},
            {"the cat behind the planter at the right", {530, 516, 580, 545}},
            {"the cat behind the chest at its left", {600, 440, 655, 470}},
            {"the cat behind the chest under its plant", {700, 444, 750, 470}},
        },
        40, 800 * 600);
}

int RunPeek(const char* capture)
{
    return CheckCapture(capture, CheckPeekingCatsFound);
}

} // namespace HiddenCatsCheck
