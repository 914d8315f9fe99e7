// Checks the captures of a pet that leapt at the wall, found there and put back (input scripts
// grabs-a-wall-pet-on-day-six.txt and grabs-a-wall-pet-on-day-forty-eight.txt), each by its name; the later ones are compared with the
// earlier ones of the same run, which lie in the same folder:
//   clinging.png  the pet clings at its wall spot while the host speaks: his arrow comes down
//                 at the pet from above and to the right, its tip short of the pet's body and
//                 its row of hearts;
//   putback.png   just after the pet was pulled off the wall by a press on its body and let go
//                 over the belt: where its body clung the wall has changed (the pet showed
//                 there, in front of whatever stands behind the spot, and has gone), and the
//                 board's clock has moved since the clinging, so the day runs again;
//   later.png     two seconds on: the board's clock has moved again, so the day goes on.
//   dog.png       (day 48) the host's speech about the first runaway dog: the arrow of the wall
//                 pet's speech is not carried over into it, so no arrow stands by the wall spot.
// Each day's pet clings at its own spot: the check of the day names the spot's boxes.
// The captures of day 6 in click mode (input script takes-a-wall-pet-by-clicks.txt):
//   clinging.png  as above;
//   inhand.png    a press held on the pet until it came loose was let go where it clung, and the
//                 pointer moved over the bare floor: the wall spot has changed since the
//                 clinging, and the pet hangs under the pointer there, in the hand;
//   putdown.png   a click over the belt, then the pointer back over the same floor: the floor
//                 there is bare again, as at the clinging, and the board's clock has moved.
//   vg_capture_check wall-pet-day-6|wall-pet-day-48|wall-pet-by-clicks <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include <cstring>

namespace WallPetCheck {

constexpr int kAllPixels = 800 * 600;
// One step of the clock's last digit (9 to 8 changes the fewest) moves at least this many.
constexpr int kMovedPixels = 10;
// A clinging pet's body covers a good part of its box; the wall behind it stands still.
constexpr int kBodyPixels = 400;
// The arrow over a clinging pet fills 800 pixels and more of its box; the pink hearts of a
// groomer's row standing in the box, with no arrow there, about 300.
constexpr int kArrowPixels = 600;

const Box kBoardClock{640, 58, 712, 88};

// Where a pet clinging at a spot shows: its body around the spot's point, its row of hearts
// above the body, and the host's arrow above and to the right of both, pointing down at it
// with its tip clear of them.
struct WallSpotView {
    Box body;
    Box hearts;
    Box arrow;
};

// Wall spot 11, (676, 254): over the empty sink at the back right of the belt.
constexpr WallSpotView kDaySixSpot{{655, 240, 690, 285}, {650, 224, 740, 238}, {705, 160, 760, 222}};
// Wall spot 16, (226, 248): at the left, above the dance floor's rim, below the groomers' line.
constexpr WallSpotView kDayFortyEightSpot{{210, 235, 244, 280}, {200, 218, 276, 232}, {255, 150, 305, 215}};
// Stray pixels of the arrow's colour in a box the arrow keeps clear of.
constexpr int kStrayArrowPixels = 5;

// The pink of the host's arrow.
bool IsArrowPink(const Rgb& p)
{
    return p.r > 200 && p.g > 90 && p.g < 190 && p.b > 110 && p.b < 200;
}

// The arrow's own pink, which holds more blue than green: the edges of a red heart blended
// into the wall hold less.
bool IsArrowBody(const Rgb& p)
{
    return IsArrowPink(p) && p.b > p.g;
}

bool CheckClinging(const Capture& capture, const WallSpotView& spot)
{
    return Expect("arrow pink above and right of the pet", capture.Count(spot.arrow, IsArrowPink), kArrowPixels,
               kAllPixels)
        & Expect("arrow over the pet's body", capture.Count(spot.body, IsArrowBody), 0, kStrayArrowPixels)
        & Expect("arrow over the pet's hearts", capture.Count(spot.hearts, IsArrowBody), 0, kStrayArrowPixels);
}

bool CheckPutBack(const Capture& capture, const WallSpotView& spot)
{
    return ExpectChangedSince(capture, "clinging.png", {{"pet's body gone from its wall spot", spot.body}},
               kBodyPixels, kAllPixels)
        & ExpectChangedSince(capture, "clinging.png", {{"board's clock moved", kBoardClock}}, kMovedPixels, kAllPixels);
}

bool CheckLater(const Capture& capture)
{
    return ExpectChangedSince(capture, "putback.png", {{"board's clock moved", kBoardClock}}, kMovedPixels, kAllPixels);
}

// The checks of the captures of a day whose pet clings at that spot.
template <const WallSpotView& kSpot>
int RunDay(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"clinging.png", [](const Capture& shot) { return CheckClinging(shot, kSpot); }},
            {"putback.png", [](const Capture& shot) { return CheckPutBack(shot, kSpot); }},
            {"later.png", CheckLater}});
}

int RunDaySix(const char* capture)
{
    return RunDay<kDaySixSpot>(capture);
}

// The face of the host's speech panel, bottom left of the screen.
const Box kSpeechPanelFace{180, 340, 520, 460};
// Where the arrow of the wall pet's speech stood, clear of the pets' bubbles.
const Box kWallArrowShaft{265, 175, 300, 215};

bool IsPanelWhite(const Rgb& p)
{
    return p.r > 235 && p.g > 235 && p.b > 225;
}

bool CheckDogSpeech(const Capture& capture)
{
    return Expect("the host's speech panel", capture.Count(kSpeechPanelFace, IsPanelWhite), 20000, kAllPixels)
        & Expect("no arrow left from the wall pet's speech", capture.Count(kWallArrowShaft, IsArrowPink), 0, 60);
}

int RunDayFortyEight(const char* capture)
{
    if (std::strcmp(capture, "dog.png") == 0) {
        return CheckNamedCapture(capture, {{"dog.png", CheckDogSpeech}});
    }
    return RunDay<kDayFortyEightSpot>(capture);
}

// Where the pointer goes over the bare floor at the front left of the shop, (70, 520), clear of
// the host's panel and face: the pet in the hand hangs under it there.
const Box kUnderThePointer{55, 505, 100, 555};
// A pet's body fills about a third of that box.
constexpr int kPetInHandPixels = 300;
// Nothing but the floor's own faint changes.
constexpr int kBareFloorChanges = 20;

bool CheckInHand(const Capture& capture)
{
    return ExpectChangedSince(capture, "clinging.png", {{"pet's body gone from its wall spot", kDaySixSpot.body}},
               kBodyPixels, kAllPixels)
        & ExpectChangedSince(
            capture, "clinging.png", {{"pet under the pointer", kUnderThePointer}}, kPetInHandPixels, kAllPixels);
}

bool CheckPutDown(const Capture& capture)
{
    return ExpectChangedSince(
               capture, "clinging.png", {{"floor under the pointer bare", kUnderThePointer}}, 0, kBareFloorChanges)
        & ExpectChangedSince(capture, "clinging.png", {{"board's clock moved", kBoardClock}}, kMovedPixels, kAllPixels);
}

int RunByClicks(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"clinging.png", [](const Capture& shot) { return CheckClinging(shot, kDaySixSpot); }},
            {"inhand.png", CheckInHand}, {"putdown.png", CheckPutDown}});
}

} // namespace WallPetCheck
