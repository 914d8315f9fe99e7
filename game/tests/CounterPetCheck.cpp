// Checks the captures of a click on a station over a pet on the counter (input script
// clicks-a-station-over-a-counter-pet.txt), each by its name; the later one is compared with the
// earlier one, which lies in the same folder:
//   counter.png  day 13, the Doberman sitting on the counter's back row below the dryer;
//   clicked.png  after a click on the dryer 30 px above its head and the pointer moved on over
//                the bare floor: the Doberman still sits there, and the floor under the
//                pointer is bare (nothing was taken into the hand).
//   vg_capture_check counter-pet <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace CounterPetCheck {

constexpr int kAllPixels = 800 * 600;
// The Doberman's body on the counter, its point at about (437, 400).
const Box kDoberman{422, 370, 458, 412};
// Its black coat fills about 420 pixels of the box; the counter, the dryer and the hearts
// around it are light.
constexpr int kCoatPixels = 250;
// The bare floor at the right of the roundabout, where the pointer rests at the end.
const Box kUnderThePointer{740, 380, 790, 440};
constexpr int kBareFloorChanges = 20;

bool IsBlackCoat(const Rgb& p)
{
    return p.r < 70 && p.g < 70 && p.b < 70;
}

bool CheckCounter(const Capture& capture)
{
    return Expect("the Doberman's coat on the counter", capture.Count(kDoberman, IsBlackCoat), kCoatPixels, kAllPixels);
}

bool CheckClicked(const Capture& capture)
{
    return CheckCounter(capture)
        & ExpectChangedSince(capture, "counter.png", {{"floor under the pointer bare", kUnderThePointer}}, 0,
            kBareFloorChanges);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture, {{"counter.png", CheckCounter}, {"clicked.png", CheckClicked}});
}

} // namespace CounterPetCheck
