// Checks the captures of the slot machine played in the game (level 4 from its newspaper):
// the machine with its reels turning ("slotsspin.png"), its result panel after the loss and
// after the win ("slotslost.png", "slotswon.png") and the newspaper of level 5 that follows
// the win ("slotsnews5.png"). The checks keep to what the symbols' pictures never cover: the
// dark title, the legend's light amounts on the left, the credit line along the bottom, the
// start/stop button, the lamps' colours round the reel cells and the result panel.
//   vg_slot_machine_capture_check <one of the capture names above, in the working folder>
// Machine: the title "Kitty Slots" dark at the top, six legend amounts in the light colour
// with their blue outline, the dark credit line, the button's label, and lit lamps: bright,
// strongly coloured tiles in the nine cells. Result: the panel's cream face over the cells
// with a dark text and its OK button; the loss's one short line is centred, the win's longer
// text starts further left. Newspaper: the sheet's newsprint and no slot machine title.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "CaptureImage.h"
#include "NewsPageColours.h"

#include <algorithm>
#include <cstring>

namespace {

constexpr Box kTitle = {290, 5, 510, 45};
constexpr Box kLegend = {80, 228, 155, 372};
constexpr Box kCreditLine = {80, 568, 720, 594};
constexpr Box kButtonLabel = {370, 540, 430, 560};
constexpr Box kCells = {163, 84, 637, 516};
constexpr Box kPanelFace = {200, 225, 600, 375};
constexpr Box kResultText = {230, 282, 570, 318};
constexpr Box kResultTextLeft = {230, 282, 290, 318};
constexpr Box kOkLabel = {370, 395, 430, 415};

bool LightLabel(const Rgb& p)
{
    return NearColour(p, {210, 231, 236}, 8) || NearColour(p, {51, 159, 214}, 8);
}

bool DarkText(const Rgb& p)
{
    return NearColour(p, {10, 20, 30}, 14);
}

// A strongly coloured pixel, as a lamp's tile shows it lit or unlit.
bool LampColour(const Rgb& p)
{
    return std::max({p.r, p.g, p.b}) - std::min({p.r, p.g, p.b}) >= 60;
}

// The lit lamps' white rims and glows.
bool Glow(const Rgb& p)
{
    return p.r >= 235 && p.g >= 235 && p.b >= 235;
}

bool PanelCream(const Rgb& p)
{
    return p.r >= 248 && p.g >= 242 && p.b >= 232 && p.r - p.b <= 20;
}

bool CheckMachineFrame(const Capture& capture)
{
    return ExpectAreas(capture,
        {
            {"the dark title", kTitle, DarkText, 1500},
            {"the legend's amounts", kLegend, LightLabel, 800},
            {"the dark credit line", kCreditLine, DarkText, 2000},
            {"the start/stop button's label", kButtonLabel, LightLabel, 80},
        });
}

bool CheckSpinning(const Capture& capture)
{
    return CheckMachineFrame(capture)
        & ExpectAreas(capture,
            {
                {"the lamps' colours", kCells, LampColour, 40000},
                {"the glow of lit lamps", kCells, Glow, 1500},
            })
        & Expect("a result panel", capture.Count(kPanelFace, PanelCream), 0, 2000);
}

bool CheckResult(const Capture& capture)
{
    return CheckMachineFrame(capture)
        & ExpectAreas(capture,
            {
                {"the result panel's face", kPanelFace, PanelCream, 25000},
                {"the result text", kResultText, DarkText, 300},
                {"the OK button's label", kOkLabel, LightLabel, 80},
                {"lamps beside the panel", {163, 84, 637, 150}, LampColour, 1500},
            });
}

bool CheckLost(const Capture& capture)
{
    return CheckResult(capture) & Expect("the short line's left end", capture.Count(kResultTextLeft, DarkText), 0, 10);
}

bool CheckWon(const Capture& capture)
{
    return CheckResult(capture) & Expect("the long text's left end", capture.Count(kResultTextLeft, DarkText), 60, 60 * 36);
}

bool CheckNextNewspaper(const Capture& capture)
{
    return Expect("newsprint of the sheet", capture.Count({20, 140, 780, 540}, IsNewsprint), 150000, 760 * 400)
        & Expect("the slot machine's credit line", capture.Count(kCreditLine, DarkText), 0, 1500);
}

} // namespace

int main(int argc, char** argv)
{
    const struct {
        const char* name;
        bool (*check)(const Capture&);
    } checks[] = {{"slotsspin.png", CheckSpinning}, {"slotslost.png", CheckLost}, {"slotswon.png", CheckWon},
        {"slotsnews5.png", CheckNextNewspaper}};
    for (const auto& entry : checks) {
        if (argc == 2 && std::strcmp(argv[1], entry.name) == 0) {
            return RunCaptureCheck(argc, argv, entry.check);
        }
    }
    std::fprintf(stderr, "usage: %s <one of the capture names above>\n", argv[0]);
    return 2;
}
