/*
 * Steps a story's moving parts by the elapsed time and paints each frame. The Update methods move
 * effects, models, emitters, the lightning flash and the rain frame forward, and Draw reads the
 * state they leave in members such as mFlashAlpha, mLightingIndex and mRainFrame. Painting goes
 * from back to front: black, background, scene objects, flash, rain, veil, buttons. StartFlash
 * leaves its picture to Draw or puts it into a scene entry, depending on mLightingLayer. The
 * renderer switches in and out of 2D mode during a frame, and DrawScene hands it back in 2D mode.
 */
#include "game/screens/story/AnimatedStory.h"

#include "core/foundation/TColor.h"
#include "core/foundation/TPlatform.h"
#include "core/foundation/TRect.h"
#include "core/graphics/TDrawSpec.h"
#include "core/graphics/TRenderer.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/effects/ParticleEffect.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/framework/world/MouseObject3D.h"

#include <algorithm>
#include <cstdint>

using namespace Velt;

namespace {

// The odds are per update, not per second: one idle update in 50 starts a flash on average, so the
// rate of flashes follows the frame rate.
constexpr std::uint32_t kFlashChance = 50;
// A flash starts at alpha 1.0, so at this rate it is gone after half a second.
constexpr float kFlashFadePerSecond = 2.0f;
constexpr float kRainFrameSeconds = 0.125f;
constexpr float kVeilRestingAlpha = 0.35f;

std::uint32_t StoryRandom()
{
    TPlatform* platform = TPlatform::GetInstance();
    // The fallback of 1 is not a multiple of kFlashChance, so without a platform no flash ever
    // starts.
    return platform != nullptr ? platform->Random() : 1;
}

// Advances every effect in list order and drops the finished ones, keeping the order.
template <typename Effect>
void StepEffects(std::vector<Effect>& effects, float dt)
{
    for (Effect& effect : effects) {
        effect.Update(dt);
    }
    effects.erase(std::remove_if(effects.begin(), effects.end(), [](const Effect& e) { return e.IsDone(); }),
        effects.end());
}

} // namespace

void AnimatedStory::UpdateEffects(float dt)
{
    StepEffects(mEffects2D, dt);
    StepEffects(mEffects3D, dt);
}

void AnimatedStory::UpdateObjects(float dt)
{
    for (auto& entry : mScene) {
        StoryObject& object = entry.second;
        if (object.kind == StoryObject::kImage3D && object.model != nullptr) {
            object.model->Update(dt);
        } else if (object.kind == StoryObject::kParticles && object.emitter != nullptr) {
            object.emitter->Update(dt);
        }
    }
}

void AnimatedStory::UpdateLightning(float dt)
{
    if (!mLightingOn) {
        return;
    }
    if (mFlashAlpha > 0.0f) {
        // The clamp lets the fade end at exactly zero, so the next update goes back to rolling for
        // a flash: at alpha 0.1 and dt 0.1, 0.1 - 0.2 becomes 0.
        mFlashAlpha = std::max(0.0f, mFlashAlpha - kFlashFadePerSecond * dt);
        if (mLightingIndex >= 0 && mLightingIndex < int(mLightingObjects.size())) {
            mLightingObjects[std::size_t(mLightingIndex)]->SetAlpha(mFlashAlpha);
        }
        return;
    }
    if (StoryRandom() % kFlashChance == 0) {
        StartFlash();
    }
}

void AnimatedStory::StartFlash()
{
    // Without lighting pictures there is nothing to flash.
    if (mLightingObjects.empty()) {
        return;
    }
    mFlashAlpha = 1.0f;
    mLightingIndex = int(StoryRandom() % std::uint32_t(mLightingObjects.size()));
    const std::shared_ptr<MouseObject>& flash = mLightingObjects[std::size_t(mLightingIndex)];
    flash->SetAlpha(1.0f);
    const auto layer = mScene.find(mLightingLayer);
    // The layer entry shares the flash object, so the fading done in UpdateLightning shows up
    // there without touching the entry again. Its former picture is replaced, not stacked.
    if (!mLightingLayer.IsEmpty() && layer != mScene.end() && layer->second.kind == StoryObject::kImage) {
        layer->second.image = flash;
    }
}

void AnimatedStory::UpdateRain(float dt)
{
    if (!mRainOn) {
        return;
    }
    mRainTimer -= dt;
    if (mRainTimer <= 0.0f) {
        // The timer restarts in full instead of carrying the remainder over, so one call moves on
        // by at most one frame: a dt of 0.5 advances one frame, not four.
        mRainTimer = kRainFrameSeconds;
        mRainFrame = (mRainFrame + 1) % int(mRainFrames.size());
    }
}

void AnimatedStory::Draw()
{
    TRenderer* renderer = TRenderer::GetInstance();
    if (renderer == nullptr) {
        return;
    }
    if (!renderer->IsIn2d()) {
        renderer->Begin2d();
    }
    const TDrawSpec identity = IdentitySpec();
    renderer->FillRect(TRect(0, 0, 800, 600), TColor(0.0f, 0.0f, 0.0f, 1.0f), nullptr);
    mBackground->Draw(identity, -1);
    DrawScene();
    // Only a flash without a named layer is painted here; with a layer, DrawScene has already
    // painted it as that entry's image.
    if (mLightingOn && mLightingLayer.IsEmpty() && mFlashAlpha > 0.0f && mLightingIndex >= 0
        && mLightingIndex < int(mLightingObjects.size())) {
        mLightingObjects[std::size_t(mLightingIndex)]->Draw(identity);
    }
    if (mRainOn && mRainFrame >= 0 && mRainFrame < int(mRainFrames.size()) && mRainFrames[std::size_t(mRainFrame)]) {
        mRainFrames[std::size_t(mRainFrame)]->Draw(400.0f, 300.0f, 1.0f, 1.0f, 0.0f, 0);
    }
    if (mFlickerOn) {
        DrawFlicker();
    }
    mSkipButton->Draw(identity);
    mReplayButton->Draw(identity);
    if (renderer->IsIn2d()) {
        renderer->End2d();
    }
}

void AnimatedStory::DrawScene()
{
    TRenderer& renderer = *TRenderer::GetInstance();
    const TDrawSpec identity = IdentitySpec();
    for (const auto& entry : mScene) {
        const StoryObject& object = entry.second;
        if (object.kind == StoryObject::kImage3D) {
            // Models are drawn outside 2D mode. The mode changes only when the kind of object
            // demands it, so neighbouring 3D entries share one switch.
            if (renderer.IsIn2d()) {
                renderer.End2d();
            }
            mDraw3D.Draw3D(object.model);
            continue;
        }
        if (!renderer.IsIn2d()) {
            renderer.Begin2d();
        }
        if (object.kind == StoryObject::kImage && object.image != nullptr) {
            object.image->Draw(identity);
        } else if (object.kind == StoryObject::kParticles && object.emitter != nullptr) {
            object.emitter->Draw(identity);
        } else if (object.kind == StoryObject::kText && object.text != nullptr) {
            object.text->Draw(0, 0, 1.0f, 1.0f);
        }
    }
    // If the last entry was a model, 2D mode is still off here, and the flash, rain, veil and
    // buttons that Draw paints next need it.
    if (!renderer.IsIn2d()) {
        renderer.Begin2d();
    }
}

void AnimatedStory::DrawFlicker()
{
    // Starting from the resting value each time keeps the jitter from adding up. One draw in ten
    // is darker, 0.36 to 0.45, and one in ten lighter, 0.25 to 0.34.
    mVeilAlpha = kVeilRestingAlpha;
    const std::uint32_t roll = StoryRandom() % 10;
    if (roll == 0) {
        mVeilAlpha = kVeilRestingAlpha + float(StoryRandom() % 10 + 1) / 100.0f;
    } else if (roll == 1) {
        mVeilAlpha = kVeilRestingAlpha - float(StoryRandom() % 10 + 1) / 100.0f;
    }
    DrawColoredPolygon(mVeilCorners, 4, TColor(0.0f, 0.0f, 0.0f, mVeilAlpha));
}
