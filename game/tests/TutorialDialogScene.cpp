// The tutorial's dialog box over the shop of the first sample level: a script of the
// scene's own gives the box a title, three pictures and a text, and waits for its OK button.
// The game mode draws the shop with the overlay on top. The layout is what
// vg_capture_check tutorial-dialog expects.
//
//   vg_scenes --scene=tutorial-dialog --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when its window is closed before the dialog box was shown
// with the click wait holding. The capture is taken of frame 4.

#include "TutorialScene.h"

namespace TutorialDialogScene {

constexpr long kCaptureFrame = 4;

const char kScriptFile[] = "scene_dialog.tut";
const char kScript[] = "# The catnip dialog with a picture in each slot.\n"
                       "PauseGame true\n"
                       "SetTitle tut_catnip_title\n"
                       "SetImage left flowers/temp_pot.png\n"
                       "SetImage centre flowers/bud.png\n"
                       "SetImage right flowers/left_leaf.png\n"
                       "SetText tut_catnip\n"
                       "PauseTill Click\n"
                       "PauseGame false\n";

bool DialogWaits(const TutorialPlayer& tutorial, long /*frame*/)
{
    return tutorial.GetDisplayMode() == 1 && tutorial.IsWaitingForClick();
}

const TutorialScene::Script kScene{kScriptFile, kScript, "tutorial dialog", kCaptureFrame, &DialogWaits,
    "the dialog box waits for its OK button"};

bool BuildScene()
{
    return TutorialScene::BuildWithScript(kScene);
}

SceneEntry Entry()
{
    return TutorialScene::Entry(kCaptureFrame, &BuildScene);
}

} // namespace TutorialDialogScene
