#pragma once

// What the scenes of the tutorial overlay share: the first sample level started the game's
// way with the level's own tutorial dropped, a tutorial script of the scene's own written
// into the run's user folder and loaded by the game mode's tutorial player, the player
// ticked at a fixed step each frame, and the whole game mode drawn with the overlay on top.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "core/foundation/files/FileLayer.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/root/GameBase.h"
#include "game/shop/mode/GameMode1.h"
#include "game/shop/tutorial/TutorialPlayer.h"

#include <cstdio>
#include <memory>
#include <string>

namespace TutorialScene {

constexpr float kTickSeconds = 1.0f / 30.0f;
constexpr int kTicksPerFrame = 4;

// Writes the script as "user:<file>" (the run's own user folder: the asset folder is shared
// by every scene's run); false when it cannot be written.
inline bool WriteScript(const char* file, const char* script)
{
    Velt::TFile* out = Velt::OpenFile(Velt::TString("user:") + file, 1);
    if (out == nullptr) {
        return false;
    }
    const int length = int(std::char_traits<char>::length(script));
    const bool written = Velt::WriteFileData(out, script, length) == length;
    Velt::CloseFile(out);
    return written;
}

// Level 1 started the game's way; its own opening tutorial is stopped and the scene's script
// "user:<file>" loaded in its place. False, with a log line, when anything is missing.
inline bool Build(const char* file, const char* name)
{
    GameMode1* mode = ShopScene::OpenSampleLevel(0, name);
    if (mode == nullptr) {
        return false;
    }
    TutorialPlayer& tutorial = mode->GetTutorial();
    tutorial.Stop();
    tutorial.Load(Velt::TString("user:") + file);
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

// The scene's init: the script written and the level built around it; false, with a message,
// when the script cannot be written.
inline bool BuildWithScript(const Script& script)
{
    SceneProgram::SetCloseExitCode(1);
    CurrentProgress().script = &script;
    if (!WriteScript(script.file, script.text)) {
        std::fprintf(stderr, "the tutorial script %s could not be written\n", script.file);
        return false;
    }
    return Build(script.file, script.name);
}

// The tutorial ticked; the first frame in which the awaited state holds is reported and
// lets the run end with exit code 0.
inline void Update(long frame)
{
    TutorialPlayer& tutorial = ShopScene::CurrentSampleLevel().mode->GetTutorial();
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

// The scene's entry, whose init calls BuildWithScript: the overlay's scene on a black
// backdrop; the run ends with exit code 1 when its window is closed before the awaited state
// was reached.
inline SceneEntry Entry(long captureFrame, bool (*init)())
{
    const Velt::TColor black(0.0f, 0.0f, 0.0f, 1.0f);
    SceneEntry entry{
        captureFrame, {init, black, nullptr, &ShopScene::DrawSampleLevel, &Update, &ShopScene::CloseSampleLevel}};
    // The host's face and the pets behind the overlay move by the clock and the generator:
    // only a run from the fixed seed in fixed steps draws the same capture every time.
    entry.repeatable = true;
    return entry;
}

} // namespace TutorialScene
