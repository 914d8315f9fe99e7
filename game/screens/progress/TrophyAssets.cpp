/*
 * Turns a trophy's state and index into its look, skin, icon and model. The one switch from state
 * to look is in GetTrophyStateLook, and the skin and icon functions go through it, so they agree
 * on what counts as locked. File names come from patterns whose marks are filled with the folder
 * and the index plus 1.
 */
#include "game/screens/progress/TrophyAssets.h"

#include "core/foundation/TString.h"
#include "core/graphics/TTexture.h"
#include "core/model/TModelInstance.h"
#include "game/framework/app/GameText.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/root/ProgressRecord.h"
#include "game/framework/world/ModelFileAssets.h"

using namespace Velt;

namespace {

// The null folder is what sends GetTrophyIconPath to the lock picture, and the final false keeps
// the description hidden in TrophyRecord::Make.
const TrophyStateLook kLockedTrophy{
    nullptr, "trophies/textures/locked.png", "locked", 128, 128, 128, "000000", false};
const TrophyStateLook kBronzeTrophy{
    "bronze", "trophies/textures/bronze.png", "bronze", 215, 180, 150, "BA7314", true};
const TrophyStateLook kSilverTrophy{
    "silver", "trophies/textures/silver.png", "silver", 200, 200, 200, "787878", true};
// The icon folder is "golden", while the skin and the label use "gold".
const TrophyStateLook kGoldTrophy{
    "golden", "trophies/textures/gold.png", "gold", 255, 219, 192, "8F7B48", true};

const char kLockIcon[] = "trophies/lock.png";

bool IsTrophyIndex(int trophy)
{
    return trophy >= 0 && trophy < ProgressRecord::kTrophyCount;
}

} // namespace

const TrophyStateLook& GetTrophyStateLook(int state)
{
    switch (state) {
    case ProgressRecord::kTrophyBronze:
        return kBronzeTrophy;
    case ProgressRecord::kTrophySilver:
        return kSilverTrophy;
    case ProgressRecord::kTrophyGold:
        return kGoldTrophy;
    default:
        return kLockedTrophy;
    }
}

std::shared_ptr<TTexture> GetTrophyTexture(int state)
{
    return TTexture::Get(GetTrophyStateLook(state).skin);
}

std::shared_ptr<TModelInstance> CreateTrophyModel(int trophy)
{
    GameBase* game = GameBase::GetInstance();
    // The index is checked before the name is built, so just model_1 to model_24 can be asked for.
    if (game == nullptr || !IsTrophyIndex(trophy)) {
        return nullptr;
    }
    TString file("trophies/models/model_[1].dae");
    ReplaceFirst(file, "[1]", IntToString(trophy + 1));
    return InstanceOfModelFile(game->GetGameAssets(), file);
}

std::shared_ptr<TTexture> GetTrophyIconPath(int state, int trophy)
{
    const TrophyStateLook& look = GetTrophyStateLook(state);
    if (look.iconFolder == nullptr) {
        return TTexture::Get(kLockIcon);
    }
    // Gold with index 4 gives "trophies/golden/icon_5.png".
    TString icon("trophies/[1]/icon_[2].png");
    ReplaceFirst(icon, "[1]", look.iconFolder);
    ReplaceFirst(icon, "[2]", IntToString(trophy + 1));
    return TTexture::Get(icon);
}
