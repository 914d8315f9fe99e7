// Checks a capture of the scene that vg_slot_machine_scene draws: the slot machine with its
// reels turning. The checks keep to what the symbols' pictures never cover: the dark title at
// the top, the legend's six light amounts on the left, the start/stop button's label, the dark
// credit line, and the lamps round the reel cells: strongly coloured tiles, the lit ones with
// their white glow; no result panel.
//   vg_slot_machine_scene_check <capture.png in the working folder>
// Exit code 0 when the picture is right; otherwise 1 with what was wrong.

#include "SlotMachineLook.h"

int main(int argc, char** argv)
{
    return RunCaptureCheck(argc, argv, &CheckSlotMachineInPlay);
}
