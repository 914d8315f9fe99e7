// The upgrade shop over a seeded game: a player with 200 in cash, the slow belt lever
// (upgrade 0, 125) and the catnip pot (upgrade 2, 225) on sale, the fast belt lever (upgrade
// 1) bought and every other upgrade not yet offered. The first line shows the card on sale
// that the cash covers (left, its blue buy button) and the one it does not (right, its button
// grey); the second line the bought card (left, "purchased") and the first question-mark card
// (right, "not available"). The shop is built as the window factory builds it and ticked once
// per frame; it draws itself in its own 2D block. The layout is what vg_capture_check shop-upgrades
// expects.
//
//   vg_scenes --scene=shop-upgrades --frames=N --capture=NAME.png
//
// The run ends with exit code 1 when the four cards are not those, in that order.

#include "GameWindowScene.h"

#include "core/foundation/TColor.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/screens/upgrades/Shopping.h"

#include <vector>

namespace ShopUpgradesScene {

using namespace Velt;

constexpr long kCaptureFrame = 20;

const TColor kBackdrop(0.0f, 0.0f, 0.0f, 1.0f);

void SeedRecord(GameBase& game)
{
    ProgressRecord& record = game.GetRecord();
    record.Upgrades.fill(ProgressRecord::kUpgradeNotOffered);
    record.Upgrades[0] = ProgressRecord::kUpgradeBuyable;
    record.Upgrades[2] = ProgressRecord::kUpgradeBuyable;
    record.Upgrades[1] = ProgressRecord::kUpgradeBought;
    record.Money_Available = 200;
}

// The first four cards: upgrades 0 (enabled), 2 (disabled), 1 (bought) and 3 (not offered).
bool ShowsTheFourKinds(const Shopping& shop)
{
    const std::vector<ShopRow>& rows = shop.GetRows();
    return rows.size() >= 4 && rows[0].upgrade == 0 && rows[0].buyButton->IsEnabled() && rows[1].upgrade == 2 &&
           !rows[1].buyButton->IsEnabled() && rows[2].upgrade == 1 && !rows[2].buyButton->IsActive() &&
           rows[3].upgrade == 3 && !rows[3].buyButton->IsActive();
}

bool BuildScene()
{
    const bool right = ShowsTheFourKinds(GameWindowScene::Open<Shopping>(&SeedRecord));
    const char* verdict = right ? "a buyable, an unaffordable, a bought and a hidden card" : "not the four kinds of card";
    SceneProgram::ReportVerdict("upgrade shop", verdict, right);
    return true;
}

SceneEntry Entry()
{
    return GameWindowScene::RepeatableEntry<Shopping>(kCaptureFrame, &BuildScene, kBackdrop);
}

} // namespace ShopUpgradesScene
