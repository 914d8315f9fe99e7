// Checks a capture of the scene that vg_scenes --scene=dance-floor draws: the dance floor in a move. The
// title in dark ink at the top and the score line in dark ink at the bottom, opening with the
// rule (its ink reaches far left of the count alone, which starts past x 300); the nine floor
// squares round (400, 300), 158 apart across and 144 apart down, each in its colour's hue
// (light blue twice: column 0 row 1 and column 2 row 0), the cats standing on them may cover
// part of them; the orange cat on the middle square and on exactly one outer square (the
// square of the move, hit), and the red cross on the square opposite that one, across the
// middle; the pause button's label at (734, 18) and no skip button (no platform runs).
//   vg_capture_check dance-floor <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "FloorLightHues.h"

#include <string>

namespace DanceFloorCheck {

bool Ink(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 16);
}

bool Label(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 158, 214}, 8);
}

bool Violet(const Rgb& p)
{
    return p.b > p.g + 40 && p.b > p.r + 20 && p.r > p.g;
}

// The dancing cat's orange fur.
bool Fur(const Rgb& p)
{
    return NearColour(p, {253, 199, 92}, 8);
}

// The red cross's rose red.
bool CrossRed(const Rgb& p)
{
    return NearColour(p, {208, 115, 131}, 10);
}

// The box round the floor tile a cat stands on: 150 apart from (250, 150).
Box Tile(int square)
{
    const int x = 250 + 150 * (square / 3), y = 150 + 150 * (square % 3);
    return {x - 50, y - 60, x + 50, y + 60};
}

bool CheckDance(const Capture& capture)
{
    constexpr int kSquareShows = 1200;
    bool right = ExpectAreas(capture,
        {
            {"the title", {200, 5, 600, 45}, Ink, 1500},
            {"the score line", {150, 565, 650, 595}, Ink, 400},
            {"the rule opening the score line", {80, 565, 300, 595}, Ink, 400},
            {"the beige square", LightCell(0, 0), Warm, kSquareShows},
            {"the purple square", LightCell(1, 0), Violet, kSquareShows},
            {"the lightblue square at the top right", LightCell(2, 0), Bluish, kSquareShows},
            {"the lightblue square at the left", LightCell(0, 1), Bluish, kSquareShows},
            {"the green square", LightCell(1, 1), Greenish, 600},
            {"the yellow square", LightCell(2, 1), Warm, kSquareShows},
            {"the pink square", LightCell(0, 2), Pinkish, kSquareShows},
            {"the orange square", LightCell(1, 2), Warm, kSquareShows},
            {"the blue square", LightCell(2, 2), Bluish, kSquareShows},
            {"the pause button's label", {700, 8, 770, 28}, Label, 150},
            {"the middle cat", Tile(4), Fur, 800},
        });
    right &= Expect("a skip button", capture.Count({700, 48, 770, 68}, Label), 0, 10);
    int hit = -1;
    int cats = 0;
    for (int square = 0; square < 9; ++square) {
        if (square != 4 && capture.Count(Tile(square), Fur) >= 800) {
            hit = square;
            ++cats;
        }
    }
    right &= Expect("outer squares with a cat", cats, 1, 1);
    for (int square = 0; square < 9 && hit >= 0; ++square) {
        const bool crossed = square == 8 - hit;
        const std::string what = "the red cross on square " + std::to_string(square);
        right &= Expect(what.c_str(), capture.Count(LightCell(square / 3, square % 3), CrossRed), crossed ? 600 : 0,
            crossed ? 100 * 90 : 40);
    }
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckDance);
}

} // namespace DanceFloorCheck
