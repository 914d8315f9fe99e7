// Checks the captures of the slot machine played in the game (level 4 from its newspaper):
// the machine with its reels turning ("slotsspin.png"), its result panel after the loss and
// after the win ("slotslost.png", "slotswon.png") and the newspaper of level 5 that follows
// the win ("slotsnews5.png"). The checks keep to what the symbols' pictures never cover: the
// dark title, the legend's light amounts on the left, the credit line along the bottom, the
// start/stop button, the lamps' colours round the reel cells and the result panel.
//   vg_capture_check slot-machine-capture <one of the capture names above, in the working folder>
// Machine: the title "Cat Slots" dark at the top, six legend amounts in the light colour
// with their blue outline, the dark credit line, the button's label, lit lamps: bright,
// strongly coloured tiles in the nine cells, and the frame's pale face above and below the
// cells bare of symbols. Result: the panel's cream face over the cells with a dark text and
// its OK button, its title readable on the header band; the loss's one short line is
// centred, the win's longer text starts further left. Newspaper: the sheet's newsprint and no slot machine title.
// Exit code 0 when the pictures are right; otherwise 1 with what was wrong.

#include "NewsPageColours.h"
#include "SlotMachineLook.h"

namespace SlotMachineCaptureCheck {

constexpr Box kResultText = {230, 282, 570, 318};
constexpr Box kResultTextLeft = {230, 282, 290, 318};
constexpr Box kOkLabel = {370, 395, 430, 415};
// The result's title on the panel's header band.
constexpr Box kResultTitle = {355, 193, 445, 213};

bool CheckResult(const Capture& capture)
{
    return CheckSlotMachineFrame(capture)
        & ExpectAreas(capture,
            {
                {"the result panel's face", kSlotsPanelFace, SlotsPanelCream, 25000},
                {"the result text", kResultText, SlotsDarkText, 150},
                {"the OK button's label", kOkLabel, SlotsLightText, 80},
                {"lamps beside the panel", {163, 84, 637, 150}, SlotsLampColour, 1500},
            })
        & ExpectReadableLabel(capture, "the result's title", kResultTitle);
}

bool CheckLost(const Capture& capture)
{
    return CheckResult(capture) & Expect("the short line's left end", capture.Count(kResultTextLeft, SlotsDarkText), 0, 10);
}

bool CheckWon(const Capture& capture)
{
    return CheckResult(capture) & Expect("the long text's left end", capture.Count(kResultTextLeft, SlotsDarkText), 60, 60 * 36);
}

bool CheckNextNewspaper(const Capture& capture)
{
    return Expect("newsprint of the sheet", capture.Count({20, 140, 780, 540}, IsNewsprint), 150000, 760 * 400)
        & Expect("the slot machine's credit line", capture.Count(kSlotsCreditLine, SlotsDarkText), 0, 1500);
}

int Run(const char* capture)
{
    return CheckNamedCapture(capture,
        {{"slotsspin.png", CheckSlotMachineInPlay}, {"slotslost.png", CheckLost}, {"slotswon.png", CheckWon},
            {"slotsnews5.png", CheckNextNewspaper}});
}

} // namespace SlotMachineCaptureCheck
