// The dance floor in a move, as the game builds it: a game object, and the minigame window
// built as the window factory builds it (no host runs, so no skip button and no report),
// ticked once per frame and drawing itself. Its middle cat's first idle run is cut short, so
// the first tick starts a move; right after it the square of the move is hit (its cat comes
// out and dances along) and the square opposite it is clicked wrongly (the red cross shows
// there).
//
//   vg_scenes --scene=dance-floor --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the game is not still in that move, with its hit and the
// red cross, at the frame of the capture (the move ends some frames later). The capture is taken of frame 30,
// on a fixed frame step with seeded generators. The layout is what vg_capture_check dance-floor expects.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TString.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/dancefloor/CatCatRevolution.h"

namespace DanceFloorScene {

using namespace Velt;

constexpr long kCaptureFrame = 30;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

// The move that the scene clicked in.
int g_move = CatCatRevolution::kMiddle;

bool BuildScene()
{
    CatCatRevolution& dance = GameWindowScene::Open<CatCatRevolution>();
    dance.GetSquares()[CatCatRevolution::kMiddle].cyclesDone = DanceSquare::kRunsPerDance;
    return true;
}

// The hit on the move's square and the wrong click on the square opposite it.
void ClickInTheMove(CatCatRevolution& dance)
{
    g_move = dance.GetCurrentMove();
    if (g_move == CatCatRevolution::kMiddle) {
        return;
    }
    dance.ClickSquare(dance.GetSquares()[std::size_t(g_move)].floor.square);
    dance.ClickSquare(dance.GetSquares()[std::size_t(8 - g_move)].floor.square);
}

void Update(long frame)
{
    CatCatRevolution& dance = GameWindowScene::Get<CatCatRevolution>();
    dance.Animate();
    if (frame == 1) {
        ClickInTheMove(dance);
    }
    if (frame != kCaptureFrame) {
        return;
    }
    const bool inMove = !dance.IsReportShown() && g_move != CatCatRevolution::kMiddle
        && dance.GetCurrentMove() == g_move && dance.GetHits() == 1 && dance.GetRedCross()->IsActive()
        && dance.GetSquares()[std::size_t(g_move)].dancer->IsActive();
    const char* verdict = inMove ? "in a move with a hit and the red cross" : "not in the move";
    SceneProgram::ReportVerdict(
        "dance floor", TString::Format("%s (move %d)", verdict, g_move).c_str(), inMove);
}

SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<CatCatRevolution>(kCaptureFrame, &BuildScene, kBackdrop, &Update);
}

} // namespace DanceFloorScene
