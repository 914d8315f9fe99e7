// The minigame menu of a player at play level 19: five entries (the four of the left column
// and the first of the right one), the second (hungry kittens) selected, so that its
// screenshot, large title, description and the play button show instead of the hint. The
// menu is built as the window factory builds it and ticked once per frame; it draws itself in
// its own 2D block. The layout is what vg_capture_check minigame-menu expects.
//
//   vg_scenes --scene=minigame-menu --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the menu does not list five entries with the second
// selected.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/minigames/menu/GameMode1_5.h"

namespace MinigameMenuScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;
constexpr int kPlayLevel = 19;
constexpr int kEntries = 5;
constexpr int kSelected = 1;

// A cream close to the shop's panels; the menu's backdrop picture covers it.
const TColor kBackdrop(0.98f, 0.95f, 0.90f, 1.0f);

void SetPlayLevel(GameBase& game)
{
    game.GetRecord().Current_Level = kPlayLevel;
}

bool BuildScene()
{
    GameMode1_5& menu = GameWindowScene::Open<GameMode1_5>(&SetPlayLevel);
    menu.Select(kSelected);
    const bool right = int(menu.GetOptions().size()) == kEntries && menu.GetSelected() == kSelected;
    const char* verdict = right ? "five entries, the second selected" : "not five entries with the second selected";
    SceneProgram::ReportVerdict("minigame menu", verdict, right);
    return true;
}

SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<GameMode1_5>(kCaptureFrame, &BuildScene, kBackdrop);
}

} // namespace MinigameMenuScene
