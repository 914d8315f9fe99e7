/*
 * Gives each lamp a random blink rhythm and swaps its image whenever the countdown runs out.
 */
#include "game/minigames/slotmachine/SlotLamp.h"

#include "core/foundation/TVec2.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/MouseObject.h"
#include "game/minigames/kit/MinigameRandom.h"

using namespace Velt;

SlotLamp SlotLamp::Make(float x, float y)
{
    SlotLamp lamp;
    lamp.picture = std::make_shared<MouseObject>();
    lamp.picture->SetSpriteOffset(TVec2(x, y));
    lamp.period = NextRand15Fraction() * kPeriodSpread + kShortestPeriod;
    // Starting part-way through the period keeps lamps built together from toggling in step; a
    // period of 1.0 with a draw of 0.25 first toggles after 0.25 s.
    lamp.timer = lamp.period * NextRand15Fraction();
    return lamp;
}

void SlotLamp::Light(bool on)
{
    lit = on;
    picture->GetSprite()->SetTexture(on ? onImage : offImage);
}

void SlotLamp::Blink(float dt)
{
    timer -= dt;
    if (timer <= 0.0f) {
        timer = period;
        Light(!lit);
    }
}
