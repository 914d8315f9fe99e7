#pragma once

// What the scenes of the tutorial overlay share: the first sample level started the game's
// way with the level's own tutorial dropped, a tutorial script of the scene's own written
// into the scene's asset folder and loaded by the game mode's tutorial player, the player
// ticked at a fixed step each frame, and the whole game mode drawn with the overlay on top.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/root/GameBase.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <cstdio>
#include <fstream>
#include <memory>

namespace TutorialScene {

constexpr float kTickSeconds = 1.0f / 30.0f;
constexpr int kTicksPerFrame = 4;

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<GameMode1> mode;
};

inline std::unique_ptr<Scene>& Current()
{
    static std::unique_ptr<Scene> scene;
    return scene;
}

// Writes the script as "tutorials/<file>" of the asset folder beside the program (the
// working folder of the run); false when it cannot be written. Called before the engine
// starts, so that the file is there when the engine indexes its assets.
inline bool WriteScript(const char* file, const char* script)
{
    std::ofstream out(std::string("assets/tutorials/") + file, std::ios::binary | std::ios::trunc);
    out << script;
    return bool(out);
}

// Level 1 started the game's way; its own opening tutorial is stopped and the scene's script
// "tutorials/<file>" loaded in its place. False, with a log line, when anything is missing.
inline bool Build(const char* file, const char* name)
{
    Velt::RegisterContainerAssetCreators();
    Current() = std::make_unique<Scene>();
    Scene& scene = *Current();
    scene.game = std::make_unique<GameBase>();
    scene.mode = ShopScene::StartSampleLevel(*scene.game, 0, name);
    if (scene.mode == nullptr) {
        return false;
    }
    TutorialPlayer& tutorial = scene.mode->GetTutorial();
    tutorial.Stop();
    tutorial.Load(Velt::TString("tutorials/") + file);
    if (!tutorial.IsRunning()) {
        LogMessage(Velt::TString::Format("%s: the script did not load", name));
        return false;
    }
    return true;
}

// One scene of the overlay: its script, the capture frame, and the state the run waits for.
struct Script {
    const char* file;
    const char* text;
    // Names the scene in log lines and in the printed milestone.
    const char* name;
    long captureFrame;
    bool (*reached)(const TutorialPlayer& tutorial, long frame);
    const char* milestone;
};

struct Progress {
    const Script* script = nullptr;
    bool reported = false;
};

inline Progress& CurrentProgress()
{
    static Progress progress;
    return progress;
}

inline bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    return Build(CurrentProgress().script->file, CurrentProgress().script->name);
}

// The tutorial ticked; the first frame in which the awaited state holds is reported and
// lets the run end with exit code 0.
inline void Update(long frame)
{
    TutorialPlayer& tutorial = Current()->mode->GetTutorial();
    for (int i = 0; i < kTicksPerFrame; ++i) {
        tutorial.Update(kTickSeconds);
    }
    Progress& progress = CurrentProgress();
    if (!progress.reported && progress.script->reached(tutorial, frame)) {
        progress.reported = true;
        std::printf("%s: %s\n", progress.script->name, progress.script->milestone);
        std::fflush(stdout);
        SceneProgram::SetCloseExitCode(0);
    }
}

inline void Draw()
{
    Current()->mode->Draw();
}

inline void Drop()
{
    Current()->mode.reset();
    Current()->game.reset();
    Current().reset();
}

// The scene's main: the script written, then the scene run on a black backdrop (see
// RunScene); the run ends with exit code 1 when its window is closed before the awaited
// state was reached, or when the script cannot be written.
inline int RunWithScript(int argc, char** argv, const Script& script)
{
    if (!WriteScript(script.file, script.text)) {
        std::fprintf(stderr, "the tutorial script %s could not be written\n", script.file);
        return 1;
    }
    CurrentProgress().script = &script;
    const Velt::TColor black(0.0f, 0.0f, 0.0f, 1.0f);
    return RunScene(argc, argv, script.captureFrame, {&BuildScene, black, nullptr, &Draw, &Update, &Drop});
}

} // namespace TutorialScene
