/*
 * Paints one frame of the shop in three passes: flat sprites behind, the entries of mDraw3D, then
 * flat sprites in front. Draw opens a 2D block for each flat pass, and the inner scope ends the
 * first guard before the entries are drawn. Within a flat pass the order of calls is the layering,
 * so moving a call changes what covers what.
 */
#include "game/shop/mode/GameMode1.h"

#include "core/graphics/T2dBlockGuard.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/PaperAnimation.h"
#include "game/framework/effects/TrophyShow.h"
#include "game/framework/root/GameBase.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/shop/furniture/FlowerPot.h"
#include "game/shop/mode/Bench.h"

using namespace Velt;

void GameMode1::Draw()
{
    if (!mLevelStarted || GameBase::GetInstance() == nullptr) {
        return;
    }
    TRenderer& renderer = *TRenderer::GetInstance();
    const TDrawSpec spec = IdentitySpec();
    {
        T2dBlockGuard block;
        block.isOpen = renderer.Begin2d();
        // At a fade value of exactly zero the results are drawn alone and the shop is skipped; at
        // other values the whole scene is drawn and DrawOverDrawList adds the results on top.
        if (mResultsShown && mResults.IsFadingIn() == 0.0f) {
            mResults.Draw(spec);
            return;
        }
        DrawUnderDrawList(spec);
    }
    mDraw3D.DrawEntries();
    T2dBlockGuard block;
    block.isOpen = renderer.Begin2d();
    DrawOverDrawList(spec);
}

void GameMode1::DrawUnderDrawList(const TDrawSpec& spec)
{
    constexpr int32_t kAllLayers = -1;
    mSeasonSprite->Draw(spec, kAllLayers);
    if (mCarDriving) {
        mCar->Draw(spec);
    }
    mSeasonSprite1->Draw(spec, kAllLayers);
    if (mWalker->IsPlaying()) {
        mWalker->Draw(spec);
    }
    mWallSprite->Draw(spec, kAllLayers);
    mFloorSprite->Draw(spec, kAllLayers);
    // The jukebox and its shadow exist from the level's load on, bought or not.
    const bool jukebox = IsUpgradeBought(kJukeboxUpgrade);
    if (jukebox && mJukeboxShadow != nullptr) {
        mJukeboxShadow->Draw(spec);
    }
    mShadows.Draw(spec);
    mHud.Draw(spec);
    if (jukebox && mJukebox != nullptr) {
        mJukebox->Draw(spec);
    }
    mBench->Draw(spec);
}

void GameMode1::DrawOverDrawList(const TDrawSpec& spec)
{
    if (IsUpgradeBought(kDiscoUpgrade)) {
        mDisco->Draw(spec);
    }
    DrawCarriedPlant(spec);
    mBanner.Draw(spec);
    mPauseButton->Draw(spec);
    mTutorial.Draw(spec);
    if (TrophyShow* trophies = TrophyShow::GetInstance()) {
        trophies->Draw(spec);
    }
    // Comes last so that the results cover the banner, pause button, tutorial and trophies.
    if (mResultsShown) {
        mResults.Draw(spec);
    }
}

// The leaf of a carried pot goes over the pets and people it is carried to.
void GameMode1::DrawCarriedPlant(const TDrawSpec& spec)
{
    // Any other held name gives null, as does a pot that was not built, and then no leaf is drawn.
    const std::shared_ptr<FlowerPot> pot =
        mHeldName == "Flower_Pot" ? mFlowerPot : mHeldName == "Flower_Pot2" ? mFlowerPot2 : nullptr;
    if (pot != nullptr) {
        pot->DrawDetachedLeaf(spec);
    }
}
