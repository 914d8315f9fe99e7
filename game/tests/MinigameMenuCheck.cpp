// Checks a capture of the scene that vg_minigame_menu draws: the minigame menu at play level
// 19 with the second entry selected. Only the menu's own texts and buttons are looked for, in
// colours that its backdrop picture, frames, thumbnails and screenshots do not decide: the
// heading in light blue with its blue outline at the top, the score heading and the two
// counts in teal at the top right, the menu button at (734, 18), the lavender small titles
// under the five entries (four on the left, one at the top right), and for the selected entry
// the large title in teal at (400, 465), the play button at (400, 495) and its description in
// teal at (400, 555), where the black hint no longer shows.
//   vg_minigame_menu_check <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "CaptureImage.h"

namespace {

bool IsHeadingBlue(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 12) || NearColour(p, {51, 159, 214}, 12);
}

bool IsTeal(const Rgb& p)
{
    return NearColour(p, {4, 86, 109}, 14);
}

bool IsButtonBlue(const Rgb& p)
{
    return p.b >= 200 && p.b > p.r + 20 && p.g > p.r + 5;
}

bool IsSmallTitleLavender(const Rgb& p)
{
    return NearColour(p, {222, 217, 237}, 8);
}

bool IsHintBlack(const Rgb& p)
{
    return NearColour(p, {0, 0, 0}, 16);
}

// The box under entry i's picture where its small title stands.
Box SmallTitleBox(int entry)
{
    const int x = entry < 4 ? 65 : 735;
    const int y = 120 + 135 * (entry % 4);
    return {x - 50, y + 22, x + 50, y + 56};
}

bool CheckMenu(const Capture& capture)
{
    bool right = ExpectAreas(capture,
        {
            {"heading", {150, 25, 650, 75}, IsHeadingBlue, 1000},
            {"score heading", {470, 65, 720, 96}, IsTeal, 150},
            {"counts", {520, 96, 670, 132}, IsTeal, 150},
            {"menu button", {690, 0, 780, 40}, IsButtonBlue, 500},
            {"large title", {200, 445, 600, 485}, IsTeal, 300},
            {"play button", {330, 478, 470, 512}, IsButtonBlue, 800},
            {"description", {190, 540, 610, 572}, IsTeal, 100},
        });
    const char* const titles[] = {"small title 1", "small title 2", "small title 3", "small title 4", "small title 5"};
    for (int entry = 0; entry < 5; ++entry) {
        right &= Expect(titles[entry], capture.Count(SmallTitleBox(entry), IsSmallTitleLavender), 40, 800 * 600);
    }
    right &= Expect("black hint under the selection", capture.Count({190, 540, 610, 572}, IsHintBlack), 0, 40);
    return right;
}

} // namespace

int main(int argc, char** argv)
{
    return RunCaptureCheck(argc, argv, CheckMenu);
}
