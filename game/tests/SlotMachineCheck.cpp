// Checks a capture of the scene that vg_scenes --scene=slot-machine draws: the slot machine with its
// reels turning. The checks keep to what the symbols' pictures never cover: the dark title at
// the top, the legend's six light amounts on the left, the start/stop button's label, the dark
// credit line, and the lamps round the reel cells: strongly coloured tiles, the lit ones with
// their white glow; the frame's face above and below the cells bare of the symbols cut off
// there; no result panel.
//   vg_capture_check slot-machine <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "SlotMachineLook.h"

namespace SlotMachineCheck {

int Run(const char* capture)
{
    return CheckCapture(capture, &CheckSlotMachineInPlay);
}

} // namespace SlotMachineCheck
