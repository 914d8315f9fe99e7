/*
 * Blinks a floor light at its own pace: Place sets the period and a random starting point, Advance
 * counts down, and SetLit keeps flag and picture in step.
 */
#include "game/minigames/hungrykittens/HpcLight.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/kit/MinigameRandom.h"

using namespace Velt;

namespace {

constexpr float kHpcLightCellWidth = 158.0f;
constexpr float kHpcLightCellHeight = 144.0f;

} // namespace

void HpcLight::Place(int lightColumn, int lightRow)
{
    column = lightColumn;
    row = lightRow;
    if (object == nullptr) {
        object = std::make_shared<MouseObject>();
    }
    object->SetSpriteOffset(TVec2(400.0f + kHpcLightCellWidth * float(column - 1),
        300.0f + kHpcLightCellHeight * float(row - 1)));
    period = kShortestPeriod + kPeriodSpread * NextRand15Fraction();
    // The period must be drawn first because it scales the timer.
    timer = period * NextRand15Fraction();
    SetLit(false);
}

void HpcLight::Advance(float dt)
{
    timer -= dt;
    if (timer <= 0.0f) {
        // Time beyond zero is dropped, so a long tick flips the light once at most.
        timer = period;
        SetLit(!lit);
    }
}

void HpcLight::SetLit(bool on)
{
    lit = on;
    if (object != nullptr) {
        object->GetSprite()->SetTexture(lit ? onImage : offImage);
    }
}
