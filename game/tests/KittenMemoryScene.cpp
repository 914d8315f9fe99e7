// Kitten memory in playback, as the game builds it: a game object, and the minigame window
// built as the window factory builds it (no host runs, so no skip button and no report),
// ticked once per frame and drawing itself: the floor sections in 2D, the kittens through its
// draw list, then the title, help line and pause button in 2D again. Its drawn sequence is
// replaced by one step on section 4 (the middle of the board), which lights with its kitten
// one second after the start and stays lit for more than half a second.
//
//   vg_kitten_memory --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when section 4, and only it, is not lit at the capture. The
// capture is taken of frame 56, on a fixed frame step with seeded generators. The layout is
// what vg_kitten_memory_check expects.

#include "SceneProgram.h"

#include "core/foundation/Log.h"
#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/kittenmemory/CatMemoryGame.h"
#include "game/shop/pets/Cat.h"

#include <cstdio>
#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 56;
constexpr int kLitSection = 4;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<CatMemoryGame> memory;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    g_scene->game = std::make_unique<GameBase>();
    g_scene->memory = std::make_unique<CatMemoryGame>();
    g_scene->memory->GetSequence() = {kLitSection};
    return true;
}

bool OnlyTheSceneSectionIsLit(CatMemoryGame& memory)
{
    for (std::size_t k = 0; k < memory.GetSections().size(); ++k) {
        const FloorSection& section = memory.GetSections()[k];
        const bool shown = section.lit && section.kitten != nullptr && section.kitten->IsActive();
        if (shown != (int(k) == kLitSection)) {
            return false;
        }
    }
    return memory.IsShowingSequence();
}

void Update(long frame)
{
    CatMemoryGame& memory = *g_scene->memory;
    memory.Animate();
    if (frame != kCaptureFrame) {
        return;
    }
    const bool lit = OnlyTheSceneSectionIsLit(memory);
    const char* verdict = lit ? "section 4 lit with its kitten" : "not section 4 alone lit";
    std::printf("kitten memory: %s\n", verdict);
    LogMessage(TString::Format("kitten memory: %s", verdict));
    SceneProgram::SetCloseExitCode(lit ? 0 : 1);
}

// The window opens and closes its own 2D blocks around its draw list.
void DrawMemory()
{
    g_scene->memory->Draw();
}

void DropScene()
{
    g_scene->memory.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunRepeatableScene(
        argc, argv, kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawMemory, &Update, &DropScene});
}
