// Checks a capture of the scene that vg_scenes --scene=minigame-menu draws: the minigame menu at play level
// 19 with the second entry selected. Only the menu's own texts and buttons are looked for, in
// colours that its backdrop picture, frames, thumbnails and screenshots do not decide: the
// heading in light blue with its blue outline at the top, the score heading and the two
// counts in teal at the top right, the menu button at (734, 18), the lavender small titles
// under the five entries (four on the left, one at the top right), each on one line on its
// plate, and for the selected entry
// the large title in teal at (400, 465), the play button at (400, 495) and its description in
// teal at (400, 555), where the black hint no longer shows.
//   vg_capture_check minigame-menu <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "MinigameMenuLook.h"

namespace MinigameMenuCheck {

bool CheckMenu(const Capture& capture)
{
    bool right = CheckMenuFrame(capture)
        & ExpectAreas(capture,
            {
                {"large title", {200, 445, 600, 485}, IsMenuTeal, 300},
                {"play button", {330, 478, 470, 512}, IsButtonFace, 800},
                {"description", kMenuHint, IsMenuTeal, 100},
            });
    const char* const titles[] = {"small title 1", "small title 2", "small title 3", "small title 4", "small title 5"};
    for (int entry = 0; entry < 5; ++entry) {
        right &= Expect(titles[entry], capture.Count(MenuSmallTitleBox(entry), IsMenuSmallTitleLavender), 40, 800 * 600);
        right &= Expect("a second line under it", capture.Count(BelowMenuSmallTitle(entry), IsMenuSmallTitleLavender),
            0, 1);
    }
    right &= Expect("black hint under the selection", capture.Count(kMenuHint, IsMenuHintBlack), 0, 40);
    return right;
}

int Run(const char* capture)
{
    return CheckCapture(capture, CheckMenu);
}

} // namespace MinigameMenuCheck
