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

// The scene's main: the script written, then the scene run (see RunScene); 1 when the
// script cannot be written.
inline int RunWithScript(
    int argc, char** argv, const char* file, const char* script, long captureFrame, const SceneCallbacks& scene)
{
    if (!WriteScript(file, script)) {
        std::fprintf(stderr, "the tutorial script %s could not be written\n", file);
        return 1;
    }
    return RunScene(argc, argv, captureFrame, scene);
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

inline void Update(long /*frame*/)
{
    for (int i = 0; i < kTicksPerFrame; ++i) {
        Current()->mode->GetTutorial().Update(kTickSeconds);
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

} // namespace TutorialScene
