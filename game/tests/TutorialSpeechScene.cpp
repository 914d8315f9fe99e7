// The tutorial's speech panel over the shop of the first sample level: a script of the
// scene's own moves the host to the top left, lets him say a line in the panel and waits for
// a click. The tutorial player is ticked until the host has slid in and talks; the game mode
// draws the shop with the overlay on top. The layout is what vg_capture_check tutorial-speech
// expects.
//
//   vg_scenes --scene=tutorial-speech --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when its window is closed before the host stood still at the
// top left with the speech panel shown and the click wait holding. The capture is taken of
// frame 12, about 1.6 seconds after the script began.

#include "TutorialScene.h"

namespace TutorialSpeechScene {

constexpr long kCaptureFrame = 12;

const char kScriptFile[] = "scene_speech.tut";
const char kScript[] = "# The host hangs from the top left and asks for the counter.\n"
                       "MovePos Left Top\n"
                       "SetText tut_first_counter roredu\n"
                       "PauseTill Click\n"
                       "PauseGame false\n";

// The host has slid in and talks in the panel, and the click wait holds.
bool HostTalks(const TutorialPlayer& tutorial, long frame)
{
    const Roredu& host = tutorial.GetHost();
    return frame == kCaptureFrame && !host.IsSliding() && host.IsTalking() && tutorial.GetDisplayMode() == 0
        && tutorial.IsWaitingForClick();
}

const TutorialScene::Script kScene{kScriptFile, kScript, "tutorial speech", kCaptureFrame, &HostTalks,
    "the host talks at the top left"};

bool BuildScene()
{
    return TutorialScene::BuildWithScript(kScene);
}

SceneEntry Entry()
{
    return TutorialScene::Entry(kCaptureFrame, &BuildScene);
}

} // namespace TutorialSpeechScene
