// The tutorial's speech panel over the shop of the first sample level: a script of the
// scene's own moves the host to the top left, lets him say a line in the panel and waits for
// a click. The tutorial player is ticked until the host has slid in and talks; the game mode
// draws the shop with the overlay on top. The layout is what vg_tutorial_speech_check
// expects.
//
//   vg_tutorial_speech --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when its window is closed before the host stood still at the
// top left with the speech panel shown and the click wait holding. The capture is taken of
// frame 12, about 1.6 seconds after the script began.

#include "TutorialScene.h"

#include <cstdio>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 12;
const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

const char kScriptFile[] = "scene_speech.tut";
const char kScript[] = "# The host hangs from the top left and asks for the counter.\n"
                       "MovePos Left Top\n"
                       "SetText tut_first_counter roredu\n"
                       "PauseTill Click\n"
                       "PauseGame false\n";

bool g_reported = false;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    return TutorialScene::Build(kScriptFile, "tutorial speech scene");
}

void Update(long frame)
{
    TutorialScene::Update(frame);
    const TutorialPlayer& tutorial = TutorialScene::Current()->mode->GetTutorial();
    const Roredu& host = tutorial.GetHost();
    if (!g_reported && frame == kCaptureFrame && !host.IsSliding() && host.IsTalking()
        && tutorial.GetDisplayMode() == 0 && tutorial.IsWaitingForClick()) {
        g_reported = true;
        std::printf("tutorial speech: the host talks at (%.0f, %.0f)\n", host.GetAnchor().x, host.GetAnchor().y);
        std::fflush(stdout);
        SceneProgram::SetCloseExitCode(0);
    }
}

} // namespace

int main(int argc, char** argv)
{
    return TutorialScene::RunWithScript(argc, argv, kScriptFile, kScript, kCaptureFrame,
        {&BuildScene, kBackdrop, nullptr, &TutorialScene::Draw, &Update, &TutorialScene::Drop});
}
