// The shop of the first sample level with both catnip pots bought, drawn the way the game
// draws it: the game object reads the level through the game mode's level reader on the game
// mode's first tick, which builds the pots from their data-object entries on the floor. The
// pots are then grown for their full 25 seconds and the shop is drawn by the game mode
// itself. The layout is what vg_shop_flower_pot_check expects.
//
//   vg_shop_flower_pot --frames=N --capture=NAME.png
//
// The capture is taken of frame 2.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/TColor.h"
#include "core/model/ContainerFiles.h"
#include "game/framework/root/GameBase.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/GameMode1.h"

#include <memory>

using namespace Velt;

namespace {

constexpr long kCaptureFrame = 2;
// The upgrades of the two pots.
constexpr int kFirstPotUpgrade = 2;
constexpr int kSecondPotUpgrade = 19;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

struct Scene {
    std::unique_ptr<GameBase> game;
    std::unique_ptr<GameMode1> mode;
};

std::unique_ptr<Scene> g_scene;

bool BuildScene()
{
    RegisterContainerAssetCreators();
    g_scene = std::make_unique<Scene>();
    Scene& scene = *g_scene;
    scene.game = std::make_unique<GameBase>();
    scene.game->SetUpgradeBought(kFirstPotUpgrade);
    scene.game->SetUpgradeBought(kSecondPotUpgrade);
    scene.mode = ShopScene::StartSampleLevel(*scene.game, 0, "shop flower pot scene");
    if (scene.mode == nullptr) {
        return false;
    }
    for (int which : {1, 2}) {
        const std::shared_ptr<FlowerPot>& pot = scene.mode->GetFlowerPot(which);
        if (pot == nullptr) {
            return false;
        }
        pot->Update(FlowerPot::kGrowSeconds);
    }
    return true;
}

void DrawShop()
{
    g_scene->mode->Draw();
}

void DropScene()
{
    g_scene->mode.reset();
    g_scene->game.reset();
    g_scene.reset();
}

} // namespace

int main(int argc, char** argv)
{
    return RunScene(argc, argv, kCaptureFrame, {&BuildScene, kBackdrop, nullptr, &DrawShop, nullptr, &DropScene});
}
