/*
 * Launches and moves the balls of the kittens game and keeps each ball's rectangle in step with
 * its picture. Launch turns three random numbers into heading, speed and colour and sets up the
 * actor; Move then advances the position and ends in UpdateBounds, so the rectangle fits the new
 * place.
 */
#include "game/minigames/hungrykittens/HpcItem.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TAnimatedTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/PaperAnimation.h"

#include <cmath>

using namespace Velt;

void HpcItem::Move(float step)
{
    // A velocity of 100 pixels a second and a step of 0.1 seconds move the ball 10 pixels.
    position = position + velocity * step;
    if (actor != nullptr) {
        // Invalidates the actor as well.
        actor->SetSpriteOffset(position);
    }
    UpdateBounds();
}

void HpcItem::UpdateBounds()
{
    if (actor == nullptr) {
        return;
    }
    // Scale and turn reach the sprite only at a draw; the rectangle must not wait for one.
    actor->ApplyTransform();
    actor->GetSprite()->GetBounds(bounds, IdentitySpec(), -1);
}

namespace {

// In the order of the Colour enum, which indexes it.
const char* const kHpcBallAnimations[HpcItem::kColourCount] = {"minigames/hpc/ball_blue.xml",
    "minigames/hpc/ball_green.xml", "minigames/hpc/ball_red.xml", "minigames/hpc/ball_yellow.xml"};

constexpr float kHpcFieldCentreX = 400.0f;
constexpr float kHpcFieldCentreY = 300.0f;
constexpr std::uint32_t kHpcDegreesPerTurn = 360;
constexpr std::uint32_t kHpcSpeedSpread = 25;
constexpr float kHpcSlowestSpeed = 100.0f;
constexpr int kHpcYellowValue = 3;

// Pushes one component; true when it needed the push.
bool PushComponent(float& component, float threshold)
{
    // Zero counts as positive, so a component of exactly 0 becomes +threshold.
    if (component >= 0.0f && component < threshold) {
        component = threshold;
        return true;
    }
    if (component < 0.0f && component > -threshold) {
        component = -threshold;
        return true;
    }
    return false;
}

} // namespace

const char* HpcItem::GetAnimationName(int colour)
{
    // The mask keeps the index within the four names for any number; 4 gives blue again.
    return kHpcBallAnimations[colour & 3];
}

HpcItem HpcItem::Launch(std::uint32_t directionDraw, std::uint32_t speedDraw, std::uint32_t colourDraw)
{
    const float angle = float(directionDraw % kHpcDegreesPerTurn) * float(M_PI) / 180.0f;
    // Gives whole speeds from 100 to 124.
    const float speed = float(speedDraw % kHpcSpeedSpread) + kHpcSlowestSpeed;
    HpcItem item;
    item.position = TVec2(kHpcFieldCentreX, kHpcFieldCentreY);
    item.velocity = TVec2(speed * std::cos(angle), speed * std::sin(angle));
    // Keeps a ball from flying exactly along an axis: heading 0 at speed 100 gives (100, 0), which
    // becomes (100, 3).
    PushOffAxes(item.velocity, kLaunchThreshold);
    item.colour = int(colourDraw & 3u);
    item.value = item.colour == kYellow ? kHpcYellowValue : 1;
    item.actor = std::make_shared<PaperAnimation>();
    item.actor->SetSpriteOffset(item.position);
    item.actor->Play(kSecondsPerFrame, PaperAnimation::kForever,
        TAnimatedTexture::Get(GetAnimationName(item.colour), false));
    item.actor->SetScaleXY(kScale, kScale);
    item.actor->SetRotation(angle);
    // Comes after scale and rotation are set, because both shape the rectangle.
    item.UpdateBounds();
    return item;
}

void HpcItem::PushOffAxes(TVec2& velocity, float threshold)
{
    // Only one component is pushed, so (1, 1) with threshold 3 becomes (3, 1). At launch speeds of
    // 100 or more, both can't be below the threshold at once.
    if (!PushComponent(velocity.x, threshold)) {
        PushComponent(velocity.y, threshold);
    }
}
