// Checks a capture of the scene that vg_scenes --scene=pets-on-floor draws: the floor of two greens, the
// black-and-white cat on tile (2, 3) after its walk with nothing of it left on its start tile
// (0, 3), the shepherd's tan coat on tile (4, 1) with nothing over its head and chest, and
// just over each pet's head its want bubble, a white balloon holding the icon of the service
// it wants.
//   vg_capture_check pets-on-floor <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace PetsOnFloorCheck {

constexpr Rgb kTileLight = {168, 227, 199};
constexpr Rgb kTileDark = {133, 199, 173};

// Around the pets where they stand, their start, the shepherd's head and chest, and their
// bubbles.
constexpr Box kCatArea = {300, 305, 370, 350};
constexpr Box kCatStart = {165, 235, 255, 300};
constexpr Box kShepherdArea = {555, 300, 630, 350};
constexpr Box kShepherdFront = {572, 305, 602, 335};
constexpr Box kCatBubble = {322, 238, 382, 297};
constexpr Box kShepherdBubble = {579, 238, 639, 297};
constexpr Box kFloor = {100, 300, 700, 420};
// A balloon's white round its icon.
constexpr int kBalloonWhite = 350;

bool IsFloor(const Rgb& pixel)
{
    return NearColour(pixel, kTileLight, 16) || NearColour(pixel, kTileDark, 16);
}

// The cat's black patches and the ink.
bool IsDark(const Rgb& pixel)
{
    return std::max({pixel.r, pixel.g, pixel.b}) < 90;
}

// The cat's white.
bool IsWhite(const Rgb& pixel)
{
    return std::min({pixel.r, pixel.g, pixel.b}) > 215;
}

// The balloon's white, brighter than the backdrop around it.
bool IsBalloonWhite(const Rgb& pixel)
{
    return std::min({pixel.r, pixel.g, pixel.b}) > 238;
}

// The shepherd's coat: warm browns, red well above blue.
bool IsTan(const Rgb& pixel)
{
    return pixel.r > 120 && pixel.r > pixel.g && pixel.g > pixel.b && pixel.r - pixel.b > 60;
}

// The icons: the cat wants drying (a blue dryer), the shepherd shampoo (a lilac bottle).
bool IsDryerBlue(const Rgb& pixel)
{
    return pixel.b > pixel.r + 50 && pixel.b > 150;
}

bool IsShampooLilac(const Rgb& pixel)
{
    return pixel.b > pixel.g + 30 && pixel.r > pixel.g + 10;
}

bool CheckPets(const Capture& capture)
{
    bool right = Expect("floor tiles below the pets", capture.Count(kFloor, IsFloor), 30000, 600 * 120);
    right
        &= Expect("dark patches of the cat on its last tile", capture.Count(kCatArea, IsDark), 80, 70 * 45);
    right &= Expect("white of the cat", capture.Count(kCatArea, IsWhite), 100, 70 * 45);
    right &= Expect("dark pixels left on the cat's first tile", capture.Count(kCatStart, IsDark), 0, 0);
    right &= Expect("tan coat of the shepherd", capture.Count(kShepherdArea, IsTan), 40, 75 * 50);
    right &= Expect("tan of the shepherd's head and chest", capture.Count(kShepherdFront, IsTan), 15, 30 * 30);
    right &= Expect("balloon over the shepherd's head and chest", capture.Count(kShepherdFront, IsBalloonWhite), 0, 50);
    right &= Expect(
        "white balloon over the cat", capture.Count(kCatBubble, IsBalloonWhite), kBalloonWhite, 60 * 59);
    right &= Expect("white balloon over the shepherd", capture.Count(kShepherdBubble, IsBalloonWhite),
        kBalloonWhite, 60 * 59);
    right &= Expect("blue dryer in the cat's bubble", capture.Count(kCatBubble, IsDryerBlue), 100, 60 * 59);
    right &= Expect(
        "lilac bottle in the shepherd's bubble", capture.Count(kShepherdBubble, IsShampooLilac), 60, 60 * 59);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckPets);
}

} // namespace PetsOnFloorCheck
