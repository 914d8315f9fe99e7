// Kitten memory in playback, as the game builds it: a game object, and the minigame window
// built as the window factory builds it (no host runs, so no skip button and no report),
// ticked once per frame and drawing itself: the floor sections in 2D, the kittens through its
// draw list, then the title, help line and pause button in 2D again. Its drawn sequence is
// replaced by one step on section 4 (the middle of the board), which lights with its kitten
// one second after the start and stays lit for more than half a second.
//
//   vg_scenes --scene=kitten-memory --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when section 4, and only it, is not lit at the capture. The
// capture is taken of frame 56, on a fixed frame step with seeded generators. The layout is
// what vg_capture_check kitten-memory expects.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/minigames/kittenmemory/CatMemoryGame.h"
#include "game/shop/pets/Cat.h"

namespace KittenMemoryScene {

using namespace Velt;

constexpr long kCaptureFrame = 56;
constexpr int kLitSection = 4;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

bool BuildScene()
{
    GameWindowScene::Open<CatMemoryGame>().GetSequence() = {kLitSection};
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

// The verdict of the capture frame alone: the sequence's playback goes on after it.
void Update(long frame)
{
    CatMemoryGame& memory = GameWindowScene::Get<CatMemoryGame>();
    memory.Animate();
    if (frame == kCaptureFrame) {
        const bool lit = OnlyTheSceneSectionIsLit(memory);
        SceneProgram::ReportVerdict(
            "kitten memory", lit ? "section 4 lit with its kitten" : "not section 4 alone lit", lit);
    }
}

// Drawn by the window itself, which opens and closes its own 2D blocks around its draw list.
SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<CatMemoryGame>(kCaptureFrame, &BuildScene, kBackdrop, &Update);
}

} // namespace KittenMemoryScene
