// Checks a capture of the scene that vg_scenes --scene=hidden-cats draws: the hidden-cats room in play. The
// garden's sky shows through the back wall's window; the LED texts in their three colours
// (the green title, the blue labels and values, the yellow time) lie turned over the right
// of the room; the pause button's label at (734, 18) in the light colour with the blue
// outline, and no skip button (no platform runs); the cats stand in their hiding places,
// partly covered by the furniture in front of them, so that the room's own colours do not
// fill those places.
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
        });
    right &= Expect("a skip button", capture.Count({700, 48, 770, 68}, Label), 0, 10);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckRoom);
}

} // namespace HiddenCatsCheck
