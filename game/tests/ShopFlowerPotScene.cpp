// The shop of the first sample level with both catnip pots bought, drawn the way the game
// draws it: the game object reads the level through the game mode's level reader on the game
// mode's first tick, which builds the pots from their data-object entries on the floor. The
// pots are then grown for their full 25 seconds and the shop is drawn by the game mode
// itself. The layout is what vg_capture_check shop-flower-pot expects.
//
//   vg_scenes --scene=shop-flower-pot --frames=N --capture=NAME.png
//
// The capture is taken of frame 2.

#include "SceneProgram.h"
#include "ShopScene.h"

#include "core/foundation/TColor.h"
#include "game/framework/root/GameBase.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/GameMode1.h"

#include <memory>

namespace ShopFlowerPotScene {

using namespace Velt;

constexpr long kCaptureFrame = 2;
// The upgrades of the two pots.
constexpr int kFirstPotUpgrade = 2;
constexpr int kSecondPotUpgrade = 19;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

void BuyThePots(GameBase& game)
{
    game.SetUpgradeBought(kFirstPotUpgrade);
    game.SetUpgradeBought(kSecondPotUpgrade);
}

bool BuildScene()
{
    GameMode1* mode = ShopScene::OpenSampleLevel(0, "shop flower pot scene", &BuyThePots);
    if (mode == nullptr) {
        return false;
    }
    for (int which : {1, 2}) {
        const std::shared_ptr<FlowerPot>& pot = mode->GetFlowerPot(which);
        if (pot == nullptr) {
            return false;
        }
        pot->Update(FlowerPot::kGrowSeconds);
    }
    return true;
}

SceneEntry Entry()
{
    return {kCaptureFrame,
        {&BuildScene, kBackdrop, nullptr, &ShopScene::DrawSampleLevel, nullptr,
            &ShopScene::CloseSampleLevel}};
}

} // namespace ShopFlowerPotScene
