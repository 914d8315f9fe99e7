// Checks a capture of the scene that vg_comic_page draws: the comic viewer on a page of two
// texts in dark ink, "next" centred on (230, 170) and "back" centred on (570, 400), each on
// its speech bubble (soft white with a darker outline) with its pointer in the same white.
// Round each text the bubble or the page shows light colours only; between the two texts,
// where nothing of the page's texts lies, there is no ink.
//   vg_comic_page_check <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

#include <algorithm>

namespace {

bool IsInk(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) < 80;
}

bool IsLight(const Rgb& p)
{
    return std::min({p.r, p.g, p.b}) > 150;
}

bool CheckPage(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"ink of the first text", {170, 150, 290, 190}, IsInk, 60},
            {"ink of the second text", {510, 380, 630, 420}, IsInk, 60},
            {"light round the first text", {120, 120, 340, 220}, IsLight, 12000},
            {"light round the second text", {460, 350, 680, 450}, IsLight, 12000},
        });
    right &= Expect("ink between the texts", capture.Count({330, 230, 470, 340}, IsInk), 0, 20);
    return right;
}

} // namespace

int main(int argc, char** argv)
{
    return RunCaptureCheck(argc, argv, &CheckPage);
}
