/*
 * Makes a new backdrop sprite on each call, using the picture held by the caller's map.
 */
#include "game/minigames/kit/MinigameBackdrop.h"

#include "core/graphics/TSprite.h"
#include "core/graphics/assets/TAssetMap.h"

using namespace Velt;

std::shared_ptr<TSprite> MakeMinigameBackdrop(TAssetMap& assets)
{
    std::shared_ptr<TSprite> backdrop = TSprite::Create(0, assets.GetTexture(kMinigameBackdrop));
    // Row 2 of the transform holds the translation.
    backdrop->GetSpec().transform.m[2].x = 400.0f;
    backdrop->GetSpec().transform.m[2].y = 300.0f;
    return backdrop;
}
