#pragma once

// What the programs that draw one test scene share: an 800 x 600 screen, the run switches
// (--frames=N closes the window after N frames, --capture=NAME.png takes the scene's capture
// frame into the user folder, --script and --seed as for the game), the quit on the close
// request (with the exit code the scene last set, 0 unless it set one) and the frame around
// the scene's drawing: the back buffer cleared to the backdrop, the scene's 2D part in a 2D
// block, then its 3D part.
//
//   int main(int argc, char** argv) { return RunScene(argc, argv, kCaptureFrame, kScene); }

#include "core/foundation/Log.h"
#include "core/foundation/SettingsFile.h"
#include "core/foundation/TColor.h"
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

constexpr int kSceneWidth = 800;
constexpr int kSceneHeight = 600;

// The scene's parts; any but init may be null.
struct SceneCallbacks {
    // Builds the scene; false ends the program.
    bool (*init)();
    Velt::TColor backdrop;
    void (*draw2d)();
    void (*draw3d)();
    // After each update, with the frames updated so far (from 1).
    void (*update)(long frame);
    // Lets the scene go, before the device goes.
    void (*shutdown)();
};

namespace SceneProgram {

struct State {
    SceneCallbacks scene{};
    std::unique_ptr<Velt::TRunSwitches> switches;
    bool built = false;
    int closeExitCode = 0;
};

inline State& Current()
{
    static State state;
    return state;
}

// The exit code with which the close request ends the run: a scene that checks its own
// progress sets 1 until everything it waits for has happened.
inline void SetCloseExitCode(int exitCode)
{
    Current().closeExitCode = exitCode;
}

// Prints and logs "SUBJECT: VERDICT" (the checker and a reader of the log see what the scene
// found) and lets the close request end the run with 0 only when the scene is right.
inline void ReportVerdict(const char* subject, const char* verdict, bool right)
{
    std::printf("%s: %s\n", subject, verdict);
    Velt::LogMessage(Velt::TString::Format("%s: %s", subject, verdict));
    SetCloseExitCode(right ? 0 : 1);
}

inline bool Init(const char* /*commandLine*/)
{
    if (Velt::TPlatform* platform = Velt::TPlatform::GetInstance()) {
        platform->SetDisplayMode(kSceneWidth, kSceneHeight, false, false, 0);
    }
    Current().built = Current().scene.init();
    return Current().built;
}

inline bool OnMessage(Velt::TEvent* event)
{
    if (event != nullptr && event->type == Velt::kEventClose) {
        if (Velt::TPlatform* platform = Velt::TPlatform::GetInstance()) {
            platform->PostQuit(Current().closeExitCode);
        }
    }
    return true;
}

inline void DrawScene(const SceneCallbacks& scene)
{
    Velt::TRenderer& renderer = *Velt::TRenderer::GetInstance();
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

inline void Draw()
{
    State& state = Current();
    state.switches->BeforeDraw();
    if (state.built) {
        DrawScene(state.scene);
    }
    state.switches->AfterDraw();
}

inline void Update(float elapsedSeconds)
{
    State& state = Current();
    state.switches->EndUpdate(elapsedSeconds);
    if (state.built && state.scene.update != nullptr) {
        state.scene.update(state.switches->GetFrames());
    }
}

inline void Shutdown()
{
    State& state = Current();
    state.switches->ReleaseCapture();
    if (state.built && state.scene.shutdown != nullptr) {
        state.scene.shutdown();
    }
    state.built = false;
}

} // namespace SceneProgram

// The program's main: runs the scene until its window is closed; the exit code is the run's,
// or TRunSwitches::kRefusedExitCode, with a message, for refused switches. Configure, when
// given, runs after the settings file was read and before the engine starts.
inline int RunScene(
    int argc, char** argv, long captureFrame, const SceneCallbacks& scene, void (*configure)() = nullptr)
{
    SceneProgram::State& state = SceneProgram::Current();
    const std::string commandLine = Velt::JoinProgramArguments(argc, argv);
    state.scene = scene;
    state.switches = std::make_unique<Velt::TRunSwitches>(commandLine, captureFrame);
    if (!state.switches->IsValid()) {
        std::fprintf(stderr, "%s\n", state.switches->GetProblem().c_str());
        return Velt::TRunSwitches::kRefusedExitCode;
    }
    Velt::LoadSettingsXml();
    if (configure != nullptr) {
        configure();
    }
    const int exitCode = Velt::RunGame(commandLine.c_str(), 0, &SceneProgram::Init, &SceneProgram::OnMessage,
        &SceneProgram::Draw, &SceneProgram::Update, &SceneProgram::Shutdown, false);
    return state.switches->FinishRun(exitCode);
}

// RunScene as a repeatable run (--seed=1 added to the command line): the generators start
// from a fixed seed and every frame is one fixed step, however slowly the machine draws, so
// that a scene whose picture depends on them captures the same frame on every run.
inline int RunRepeatableScene(int argc, char** argv, long captureFrame, const SceneCallbacks& scene)
{
    std::vector<char*> arguments(argv, argv + argc);
    static char seed[] = "--seed=1";
    arguments.push_back(seed);
    return RunScene(int(arguments.size()), arguments.data(), captureFrame, scene);
}
