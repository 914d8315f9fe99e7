// The minigame menu of a player at play level 19: five entries (the four of the left column
// and the first of the right one), the second (hungry kittens) selected, so that its
// screenshot, large title, description and the play button show instead of the hint. The
// menu is built as the window factory builds it and ticked once per frame; it draws itself in
// its own 2D block. The layout is what vg_minigame_menu_check expects.
//
//   vg_minigame_menu --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the menu does not list five entries with the second
// selected.

#include "SceneProgram.h"

#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/minigames/menu/GameMode1_5.h"

#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 20;
constexpr int kPlayLevel = 19;
constexpr int kEntries = 5;
constexpr int kSelected = 1;

// A cream close to the shop's panels; the menu's backdrop picture covers it.
const TColor kBackdrop(0.98f, 0.95f, 0.90f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<GameMode1_5> menu;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    SceneProgram::SetCloseExitCode(1);
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.game = std::make_unique<GameBase>();
    scene.game->GetRecord().Current_Level = kPlayLevel;
    scene.menu = std::make_unique<GameMode1_5>();
    scene.menu->Select(kSelected);
    const bool right = int(scene.menu->GetOptions().size()) == kEntries && scene.menu->GetSelected() == kSelected;
    const char* verdict = right ? "five entries, the second selected" : "not five entries with the second selected";
    SceneProgram::ReportVerdict("minigame menu", verdict, right);
    return true;
}

void Update(long /*frame*/)
{
    g_scene->menu->Animate();
}

void DrawMenu()
{
    g_scene->menu->Draw();
}

void DropScene()
{
    g_scene->menu.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunRepeatableScene(argc, argv, kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawMenu, &Update, &DropScene});
}
