/*
 * Steps a cursor animation by countdown: when the time left runs out, the object's next sprite
 * frame is shown and the wanted device image is applied.
 */
#include "game/framework/world/CursorHolder.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/world/MouseObject.h"

using namespace Velt;

void CursorHolder::AdvanceFrame(float dt)
{
    if (!animating) {
        return;
    }
    TPlatform* platform = TPlatform::GetInstance();
    countdown -= dt;
    if (platform != nullptr) {
        platform->ShowCursor(false);
    }
    if (countdown > 0.0f) {
        return;
    }
    ++frame;
    // The overshoot is dropped, so a dt of 0.6 advances one frame, not two.
    countdown = kFrameSeconds;
    if (cursorObject != nullptr) {
        TAnimatedSprite& sprite = *cursorObject->GetSprite();
        // Wraps to the start: with 4 frames, 3 becomes 4 and then 0.
        if (frame >= sprite.GetFrameCount()) {
            frame = 0;
        }
        sprite.SetFrame(frame);
    }
    ApplyWantedImage();
}

void CursorHolder::ApplyWantedImage()
{
    const bool changed
        = wanted.texture != current.texture || wanted.hotX != current.hotX || wanted.hotY != current.hotY;
    TPlatform* platform = TPlatform::GetInstance();
    if (changed && platform != nullptr) {
        platform->SetCursorImage(wanted.texture, wanted.hotX, wanted.hotY);
    }
    current = wanted;
}
