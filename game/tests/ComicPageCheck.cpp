// Checks a capture of the scene that vg_scenes --scene=comic-page draws: the comic viewer on a page of two
// texts in dark ink, two lines centred on (230, 150) and one centred on (570, 400), each on
// its white speech bubble with its pointer in the same white, the first below left of its
// bubble, the second above right. Round each text the bubble or the page shows light colours
// only; between the two texts there is no ink, and away from them no bubble white.
//   vg_capture_check comic-page <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace ComicPageCheck {

bool IsInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 80;
}

bool IsLight(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) > 150;
}

// The bubbles and their pointers are white; the page behind them never is.
bool IsBubbleWhite(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) >= 245;
}

bool CheckPage(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"ink of the first text", {130, 125, 330, 175}, IsInk, 150},
            {"ink of the second text", {505, 385, 635, 415}, IsInk, 100},
            {"light round the first text", {100, 100, 360, 200}, IsLight, 15000},
            {"light round the second text", {480, 360, 660, 440}, IsLight, 8000},
            {"the first text's bubble", {130, 122, 330, 178}, IsBubbleWhite, 6000},
            {"the second text's bubble", {505, 383, 635, 417}, IsBubbleWhite, 2500},
            {"the first pointer, below left of its bubble", {110, 175, 135, 195}, IsBubbleWhite, 60},
            {"the second pointer, above right of its bubble", {628, 366, 652, 385}, IsBubbleWhite, 50},
        });
    right &= Expect("ink between the texts", capture.Count({360, 230, 470, 340}, IsInk), 0, 20);
    right &= Expect("white on the page away from the texts", capture.Count({420, 40, 760, 250}, IsBubbleWhite), 0, 50);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, &CheckPage);
}

} // namespace ComicPageCheck
