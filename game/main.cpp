// Sudsby: the game program. Reads the settings file, registers the game's own settings and
// hands the process to the engine main with the game's five callbacks.
//
//   sudsby [engine switches] [--frames=N] [--capture=NAME.png] [--script=FILE] [--seed=N]
//
// --frames=N asks the window system to close the window after N frames, as the player's
// close button does; the game then answers the close request as always. --capture=NAME.png
// writes a picture of the screen as drawn on frame 5 to NAME under the user folder.
// --script=FILE plays an input script on the game (its "answer" command clicks the buttons of
// the game's quit question) and --seed=N makes the run repeatable (TRunSwitches). Refused
// switches end the program with a message before the game starts.

#include "core/foundation/SettingsFile.h"
#include "core/foundation/TString.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/GameCallbacks.h"
#include "game/framework/SpriteButton.h"
#include "game/framework/TYesNo.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"
#include "platform/main/TRunSwitches.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

using namespace Velt;

namespace {

// The first screen shows from its first frames on; early, so that a slow machine still
// captures it within its first second.
constexpr long kCaptureFrame = 5;

std::unique_ptr<TRunSwitches> g_switches;

const TYesNo* FindQuestion(const TWindow& window)
{
    if (window.IsKindOf(&TYesNo::ClassId)) {
        return static_cast<const TYesNo*>(&window);
    }
    for (auto it = window.GetChildren().Begin(); it != window.GetChildren().End(); ++it) {
        if (const TYesNo* question = FindQuestion(**it)) {
            return question;
        }
    }
    return nullptr;
}

// The quit question asks on the top modal window; it takes an answer once it has popped in.
// Its buttons' clicks are taken relative to the panel's centre.
bool FindQuitAnswer(bool yes, int& x, int& y)
{
    TWindowManager* manager = GetWindowManager();
    const TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    const TYesNo* question = top != nullptr ? FindQuestion(*top) : nullptr;
    if (question == nullptr || question->IsOpening() || question->IsClosing()) {
        return false;
    }
    const SpriteButton& button = yes ? *question->GetYesButton() : *question->GetNoButton();
    const TVec2 centre = question->GetPanelPosition() + button.GetSpritePosition();
    x = int(std::lround(centre.x));
    y = int(std::lround(centre.y));
    return true;
}

void DrawAndCapture()
{
    g_switches->BeforeDraw();
    GameDraw();
    g_switches->AfterDraw();
}

void UpdateAndCount(float elapsedSeconds)
{
    GameUpdate(elapsedSeconds);
    g_switches->EndUpdate(elapsedSeconds);
}

void ShutdownAndDropCapture()
{
    g_switches->ReleaseCapture();
    GameShutdown();
}

} // namespace

int main(int argc, char** argv)
{
    const std::string commandLine = JoinProgramArguments(argc, argv);
    g_switches = std::make_unique<TRunSwitches>(commandLine, kCaptureFrame);
    if (!g_switches->IsValid()) {
        std::fprintf(stderr, "%s\n", g_switches->GetProblem().c_str());
        return TRunSwitches::kRefusedExitCode;
    }
    g_switches->SetQuitQuestionProbe(&FindQuitAnswer);
    LoadSettingsXml();
    RegisterGameSettings();
    const int exitCode = RunGame(
        commandLine.c_str(), 0, &GameInit, &GameOnMessage, &DrawAndCapture, &UpdateAndCount, &ShutdownAndDropCapture, false);
    return g_switches->FinishRun(exitCode);
}
