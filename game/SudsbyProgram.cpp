// The game program's main, shared by the game and its test builds.

#include "game/SudsbyProgram.h"

#include "core/foundation/SettingsFile.h"
#include "core/foundation/StartUpProblems.h"
#include "core/foundation/TString.h"
#include "core/foundation/files/FilePaths.h"
#include "core/ui/TModalWindow.h"
#include "core/ui/TWindowManager.h"
#include "game/framework/dialogs/TYesNo.h"
#include "game/framework/entry/GameCallbacks.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/minigames/MinigameWindowClasses.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/shop/ShopWindowClasses.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"
#include "platform/main/TRunSwitches.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

using namespace Velt;

namespace {

// The first screen shows from its first frames on; early, so that a slow machine still
// captures it within its first second.
constexpr long kCaptureFrame = 5;

// Returned before the engine starts; the switches' refusal has an exit code of its own, so a
// caller can tell the two apart.
constexpr int kNoAssetsExitCode = 1;

// The draw, update and shutdown callbacks take no context argument, so they reach the switches
// through this pointer. RunSudsby fills it before RunGame can call any of them.
std::unique_ptr<TRunSwitches> g_switches;

// The engine takes "assets" from the working folder, or else from the program's folder.
bool FindAssetFolder()
{
    // The program folder is joined without a slash and the working folder below with one, so
    // GetProgramFolder has to end in a separator.
    const TString programAssets = GetProgramFolder() + "assets";
    if (IsFolder("assets") || IsFolder(programAssets)) {
        return true;
    }
    const TString workingAssets = CurrentFolder() + "/assets";
    // Started from its own folder, the program would look in one place twice; the message then
    // names that folder once.
    const TString where = workingAssets == programAssets
        ? TString::Format("%s is not a folder", programAssets)
        : TString::Format("neither %s nor %s is a folder", workingAssets, programAssets);
    ReportStartUpProblem(
        TString::Format("ERROR: no asset folder: %s; the game cannot start without its assets", where));
    return false;
}

// Searches depth first, testing the window itself before its children, and returns the first
// question met in child order, or null when the subtree has none.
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
    // Each step passes null on, so a missing manager, no open modal or a modal without a question
    // all end in the one test below. x and y are written only when the answer is true.
    TWindowManager* manager = GetWindowManager();
    const TModalWindow* top = manager != nullptr ? manager->GetTopModal() : nullptr;
    const TYesNo* question = top != nullptr ? FindQuestion(*top) : nullptr;
    if (question == nullptr || question->IsOpening() || question->IsClosing()) {
        return false;
    }
    const SpriteButton& button = yes ? *question->GetYesButton() : *question->GetNoButton();
    // The button's position is an offset from the panel: a panel at (400, 300) and a button at
    // (-60, 45) give the click point (340, 345).
    const TVec2 centre = question->GetPanelPosition() + button.GetSpritePosition();
    // Rounds to the nearest pixel, where a plain cast would cut 340.7 down to 340.
    x = int(std::lround(centre.x));
    y = int(std::lround(centre.y));
    return true;
}

void DrawAndCapture()
{
    // A frame that is not drawn still tells both the game and the platform that it was skipped,
    // and leaves out the BeforeDraw and AfterDraw pair.
    if (!g_switches->ShouldDrawFrame()) {
        GameSkipDraw();
        SkipFramePresent();
        return;
    }
    g_switches->BeforeDraw();
    GameDraw();
    g_switches->AfterDraw();
}

// Brackets the game's update so that the switches see both sides of every step; only the closing
// call is given the elapsed time.
void UpdateAndCount(float elapsedSeconds)
{
    g_switches->BeginUpdate();
    GameUpdate(elapsedSeconds);
    g_switches->EndUpdate(elapsedSeconds);
}

void ShutdownAndDropCapture()
{
    // The capture is released first, while the game is still up.
    g_switches->ReleaseCapture();
    GameShutdown();
}

} // namespace

int RunSudsby(int argc, char** argv, const std::vector<GameWindowClass>& testClasses)
{
    const std::string commandLine = JoinProgramArguments(argc, argv);
    g_switches = std::make_unique<TRunSwitches>(commandLine, kCaptureFrame);
    // Refused switches end the run here, before the asset check, the settings or the engine are
    // touched.
    if (!g_switches->IsValid()) {
        std::fprintf(stderr, "%s\n", g_switches->GetProblem().c_str());
        return TRunSwitches::kRefusedExitCode;
    }
    if (!FindAssetFolder()) {
        return kNoAssetsExitCode;
    }
    // Hands over the function itself, not a position: the question exists only later in the run,
    // so its button has to be looked up when asked for.
    g_switches->SetQuitQuestionProbe(&FindQuitAnswer);
    LoadSettingsXml();
    RegisterGameSettings();
    AddGameWindowClasses(GetShopWindowClasses());
    AddGameWindowClasses(GetScreenWindowClasses());
    AddGameWindowClasses(GetMinigameWindowClasses());
    // Added after the game's own classes, because a test build may replace a window that one of
    // them has already named.
    AddGameWindowClasses(testClasses);
    const int exitCode = RunGame(commandLine.c_str(), 0, &GameInit, &GameOnMessage, &DrawAndCapture, &UpdateAndCount,
        &ShutdownAndDropCapture, false);
    // The switches have the last word on the exit code; RunGame's own result is only their input.
    return g_switches->FinishRun(exitCode);
}
