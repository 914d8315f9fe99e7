#include "game/minigames/HpcItem.h"

#include "core/graphics/TAnimatedSprite.h"
#include "game/framework/app/GameDraw.h"
#include "game/framework/world/PaperAnimation.h"

void HpcItem::Move(float step)
{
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
