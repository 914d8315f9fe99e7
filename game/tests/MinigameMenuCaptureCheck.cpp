// Checks the captures of the minigame menu played in the game (play level 19): the menu as the
// start menu's second mode opens it ("menuopen.png") and the menu after a lost slot machine and
// won hungry kittens ("menucounts.png"), hungry kittens still selected.
//   vg_capture_check minigame-menu-capture <one of the capture names above, in the working folder>
// Both: the menu's frame (heading, score heading, counts, menu button) and the lavender small
// titles of its five entries. Opened: the black hint and no play button. After the games: the
// selected entry's large title, play button and description, no hint. Each count line ends
// in its digit: the middle column of the line's rightmost glyph tells a "1" (filled top to
// bottom by its stroke) from a "0" (its hole).
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "MinigameMenuLook.h"

namespace MinigameMenuCaptureCheck {

constexpr Box kWinsLine = {520, 96, 670, 113};
constexpr Box kLossesLine = {520, 113, 670, 132};
constexpr Box kPlayButton = {330, 478, 470, 512};

// The columns of the rightmost glyph of teal text in the line: from the rightmost column
// holding teal leftwards up to the first column without any (left inside, right outside).
Box RightmostGlyph(const Capture& capture, const Box& line)
{
    Box glyph = {line.left, line.top, line.left, line.bottom};
    for (int x = line.right - 1; x >= line.left; --x) {
        const bool teal = capture.Count({x, line.top, x + 1, line.bottom}, IsMenuTeal) > 0;
        if (teal && glyph.right == line.left) {
            glyph.right = x + 1;
        } else if (!teal && glyph.right != line.left) {
            glyph.left = x + 1;
            break;
        }
    }
    return glyph;
}

// The share in percent of the glyph's rows that hold teal in its middle column: a "1" is its
// upright stroke there, top to bottom; a "0" has its hole there, teal only above and below.
int MiddleColumnFill(const Capture& capture, const Box& line)
{
    const Box glyph = RightmostGlyph(capture, line);
    int rows = 0;
    for (int y = glyph.top; y < glyph.bottom; ++y) {
        rows += capture.Count({glyph.left, y, glyph.right, y + 1}, IsMenuTeal) > 0 ? 1 : 0;
    }
    const int middle = (glyph.left + glyph.right) / 2;
    const int filled = capture.Count({middle, glyph.top, middle + 1, glyph.bottom}, IsMenuTeal);
    return rows > 0 ? 100 * filled / rows : 0;
}

bool ExpectDigit(const Capture& capture, const char* what, const Box& line, int minimum, int maximum)
{
    return Expect(what, MiddleColumnFill(capture, line), minimum, maximum);
}

bool CheckEntries(const Capture& capture)
{
    const char* const titles[] = {"small title 1", "small title 2", "small title 3", "small title 4", "small title 5"};
    bool right = true;
    for (int entry = 0; entry < 5; ++entry) {
        right &= Expect(titles[entry], capture.Count(MenuSmallTitleBox(entry), IsMenuSmallTitleLavender), 40, 800 * 600);
    }
    return right;
}

bool CheckOpened(const Capture& capture)
{
    return CheckMenuFrame(capture) & CheckEntries(capture)
        & Expect("the black hint", capture.Count(kMenuHint, IsMenuHintBlack), 300, 800 * 600)
        & Expect("a play button", capture.Count(kPlayButton, IsButtonFace), 0, 100)
        & ExpectDigit(capture, "the middle column of the wins' digit 0 (percent filled)", kWinsLine, 0, 50)
        & ExpectDigit(capture, "the middle column of the losses' digit 0 (percent filled)", kLossesLine, 0, 50);
}

bool CheckCounts(const Capture& capture)
{
    return CheckMenuFrame(capture) & CheckEntries(capture)
        & ExpectAreas(capture,
            {
                {"large title", {200, 445, 600, 485}, IsMenuTeal, 300},
                {"play button", kPlayButton, IsButtonFace, 800},
                {"description", kMenuHint, IsMenuTeal, 100},
            })
        & Expect("the black hint", capture.Count(kMenuHint, IsMenuHintBlack), 0, 40)
        & ExpectDigit(capture, "the middle column of the wins' digit 1 (percent filled)", kWinsLine, 80, 100)
        & ExpectDigit(capture, "the middle column of the losses' digit 1 (percent filled)", kLossesLine, 80, 100);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture, {{"menuopen.png", CheckOpened}, {"menucounts.png", CheckCounts}});
}

} // namespace MinigameMenuCaptureCheck
