// Checks a capture of the scene that vg_scenes --scene=results-panel draws: the day's report after the
// count-up of an expert day on the fifth level. The newspaper sheet fills the screen but for
// a thin rim of the paw backdrop (whose colour changes from run to run, so it is not
// checked); the report's lines are centred on x = 160 in the sheet's left column: the level
// line in the light heading blue, the grey normal-goal stamp, the gold expert-goal stamp and
// the gold expert verdict below it; the shop's photo in its white mount is centred on
// (525, 300); the quit, continue and shop buttons stand at (225, 450), (575, 450) and
// (400, 485), and the restart button, hidden after an expert day, leaves its place at
// (400, 450) empty; each shown button's label reads on its face (a contrast ratio of 4.5 or
// more). The stacked lines stand apart (level and title, title, goal line and stamp, verdict and
// earned line), no line runs off the sheet's left edge or into the photo's mount, and no
// line runs across the sheet's middle.
//   vg_capture_check results-panel <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "NewsPageColours.h"

#include <algorithm>

namespace ResultsPanelCheck {

bool IsMountWhite(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) >= 225 && p.r - p.b <= 15;
}

// The shop in the photo: neither the sheet nor the mount.
bool IsPhotoOfShop(const Rgb& p)
{
    return !IsNewsprint(p) && !IsMountWhite(p);
}

bool CheckPanel(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"newsprint of the sheet", {20, 140, 780, 540}, IsNewsprint, 150000},
            {"level line", {30, 150, 300, 195}, IsHeadingBlue, 1500},
            {"normal-goal stamp", {60, 240, 260, 272}, IsSilver, 1000},
            {"expert-goal stamp", {60, 305, 260, 337}, IsGold, 1000},
            {"expert verdict", {30, 340, 300, 376}, IsGold, 1500},
            {"shop photo", {430, 205, 620, 395}, IsPhotoOfShop, 22000},
            {"mount left of the photo", {411, 200, 423, 400}, IsMountWhite, 600},
            {"mount right of the photo", {627, 200, 639, 400}, IsMountWhite, 600},
            {"quit button", {150, 430, 300, 470}, IsButtonFace, 2500},
            {"continue button", {500, 430, 650, 470}, IsButtonFace, 2500},
            {"shop button", {325, 466, 475, 505}, IsButtonFace, 2500},
        });
    right &= ExpectColourReadsOnFace(capture, "the goal stamp's grey", kStampFace, kVerdictGrey);
    right &= ExpectColourReadsOnFace(capture, "the expert verdict's gold", kVerdictFace, {251, 223, 183});
    right &= ExpectReportLinesApart(capture);
    right &= Expect("restart button's place", capture.Count({330, 428, 470, 456}, IsButtonFace), 0, 20);
    right &= ExpectReadableLabel(capture, "the quit button's label", {190, 437, 262, 462});
    right &= ExpectReadableLabel(capture, "the continue button's label", {515, 437, 635, 462});
    right &= ExpectReadableLabel(capture, "the shop button's label", {360, 472, 440, 497});
    right &= Expect(
        "lines past the sheet's left edge", capture.Count({18, 140, 30, 420}, IsNotNewsprint), 0, 20);
    right &= Expect(
        "lines running into the photo's mount", capture.Count({380, 140, 406, 420}, IsNotNewsprint), 0, 20);
    // The bare sheet beside the report's lines and right of the photo is plain across its middle.
    right &= Expect("a line across the sheet's middle, left", CountRowSeamPixels(capture, {20, 290, 44, 310}), 0, 10);
    right &= Expect(
        "a line across the sheet's middle, right", CountRowSeamPixels(capture, {650, 290, 770, 310}), 0, 10);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckPanel);
}

} // namespace ResultsPanelCheck
