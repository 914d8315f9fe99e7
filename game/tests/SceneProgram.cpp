/*
 * Carries one scene through the engine's main loop. Run adds the seed switch where the scene is
 * repeatable, and RunCommandLine stores the scene and its switches in one State before RunGame
 * starts. The engine then calls Init, OnMessage, Draw, Update and Shutdown, plain functions
 * without a context argument, so they reach the scene through Current. The exit code travels back
 * through FinishRun and, if there is one, the scene's verdict.
 */
#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TEvent.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRect.h"
#include "core/foundation/TString.h"
#include "core/graphics/TRenderer.h"
#include "platform/main/ProgramControl.h"
#include "platform/main/RunGame.h"
#include "platform/main/TRunSwitches.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace SceneProgram {

namespace {

struct State {
    SceneCallbacks scene{};
    std::unique_ptr<Velt::TRunSwitches> switches;
    // True from a successful init until Shutdown; Draw, Update and Shutdown call the scene's parts
    // only while it holds.
    bool built = false;
    int closeExitCode = 0;
};

State& Current()
{
    static State state;
    return state;
}

bool Init(const char* /*commandLine*/)
{
    if (Velt::TPlatform* platform = Velt::TPlatform::GetInstance()) {
        platform->SetDisplayMode(kSceneWidth, kSceneHeight, false, false, 0);
    }
    Current().built = Current().scene.init();
    return Current().built;
}

bool OnMessage(Velt::TEvent* event)
{
    // The code is read when the event arrives, so the last SetCloseExitCode before it decides.
    if (event != nullptr && (event->type == Velt::kEventClose || event->type == Velt::kEventEndRequest)) {
        if (Velt::TPlatform* platform = Velt::TPlatform::GetInstance()) {
            platform->PostQuit(Current().closeExitCode);
        }
    }
    return true;
}

void DrawScene(const SceneCallbacks& scene)
{
    Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
    // A frame that can't begin is skipped whole, without EndDraw. A failed Begin2d further down
    // drops only the 2D part.
    if (!renderer.BeginDraw()) {
        return;
    }
    renderer.ClearDepth(1.0f);
    renderer.FillRect(Velt::TRect(0, 0, kSceneWidth, kSceneHeight), scene.backdrop, nullptr);
    if (scene.draw2d != nullptr && renderer.Begin2d()) {
        scene.draw2d();
        renderer.End2d();
    }
    if (scene.draw3d != nullptr) {
        scene.draw3d();
    }
    renderer.EndDraw(true);
}

void Draw()
{
    State& state = Current();
    // The switches bracket the drawing even when no scene is built.
    state.switches->BeforeDraw();
    if (state.built) {
        DrawScene(state.scene);
    }
    state.switches->AfterDraw();
}

void Update(float elapsedSeconds)
{
    State& state = Current();
    state.switches->BeginUpdate();
    state.switches->EndUpdate(elapsedSeconds);
    // Runs after EndUpdate, so the scene gets the frame count as this update leaves it.
    if (state.built && state.scene.update != nullptr) {
        state.scene.update(state.switches->GetFrames());
    }
}

void Shutdown()
{
    State& state = Current();
    state.switches->ReleaseCapture();
    if (state.built && state.scene.shutdown != nullptr) {
        state.scene.shutdown();
    }
    state.built = false;
}

int RunCommandLine(const std::string& commandLine, const SceneEntry& scene)
{
    State& state = Current();
    state.scene = scene.callbacks;
    // Must exist before RunGame: the callbacks use it without a null check.
    state.switches = std::make_unique<Velt::TRunSwitches>(commandLine, scene.captureFrame);
    if (!state.switches->IsValid()) {
        std::fprintf(stderr, "%s\n", state.switches->GetProblem().c_str());
        return Velt::TRunSwitches::kRefusedExitCode;
    }
    Velt::LoadSettingsXml();
    if (scene.configure != nullptr) {
        scene.configure();
    }
    const int exitCode
        = Velt::RunGame(commandLine.c_str(), 0, &Init, &OnMessage, &Draw, &Update, &Shutdown, false);
    return state.switches->FinishRun(exitCode);
}

} // namespace

void SetCloseExitCode(int exitCode)
{
    Current().closeExitCode = exitCode;
}

void ReportVerdict(const char* subject, const char* verdict, bool right)
{
    std::printf("%s: %s\n", subject, verdict);
    Velt::LogMessage(Velt::TString::Format("%s: %s", subject, verdict));
    SetCloseExitCode(right ? 0 : 1);
}

void ReportFromCaptureFrame(long frame, long captureFrame, const char* subject,
    const std::function<bool()>& isRight, const char* rightVerdict, const char* wrongVerdict)
{
    // With captureFrame 20, frame 19 changes nothing, frame 20 prints the verdict, and frame 25
    // only sets the exit code anew, so a scene that goes wrong later still ends with 1.
    if (frame < captureFrame) {
        return;
    }
    const bool right = isRight();
    if (frame == captureFrame) {
        ReportVerdict(subject, right ? rightVerdict : wrongVerdict, right);
    }
    SetCloseExitCode(right ? 0 : 1);
}

int Run(int argc, char** argv, const SceneEntry& scene)
{
    // A copy, because argv itself has no room for one more switch.
    std::vector<char*> arguments(argv, argv + argc);
    // A writable array, since the argument list holds char* and a string literal doesn't convert
    // to that.
    static char seed[] = "--seed=1";
    if (scene.repeatable) {
        arguments.push_back(seed);
    }
    const int exitCode
        = RunCommandLine(Velt::JoinProgramArguments(int(arguments.size()), arguments.data()), scene);
    return scene.verdict != nullptr ? scene.verdict(exitCode) : exitCode;
}

} // namespace SceneProgram
