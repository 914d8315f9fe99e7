/*
 * Shows a city as its owner's flag, scaled and anchored once in the constructor, so that SetOwner
 * can swap the picture without moving the pole foot off its tile.
 */
#include "game/minigames/hexmap/City.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"

using namespace Velt;

VG_DEFINE_CLASS_KINDS(City, GSTileActor, GSActor, MouseObject);

City::City()
{
    SetScaleXY(kFlagScale, kFlagScale);
    SetOutlineColour(TColor(0.0f, 0.0f, 0.0f, 1.0f));
    TDrawSpec& spec = GetSprite()->GetSpec();
    spec.flags |= TDrawSpec::kAnchorAtOrigin;
    spec.origin = TVec2(kPoleFootX, kPoleFootY);
}

void City::SetOwner(int owner, std::shared_ptr<TTexture> flag)
{
    mOwner = owner;
    GetSprite()->SetTexture(std::move(flag));
}
