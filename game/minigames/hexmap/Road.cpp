/*
 * Lays a plank sprite between two grid tiles and colours it for its owner. SetEnds rebuilds the
 * sprite's transform and SetOwner changes only its colour, so they can be called in either order.
 */
#include "game/minigames/hexmap/Road.h"

#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/FloorGrid.h"

#include <cmath>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(Road);

Road::Road() : mSprite(TSprite::Create(0, TTexture::Get(kPicture))) {}

void Road::Draw(const TDrawSpec& spec)
{
    mSprite->Draw(spec, -1);
}

void Road::SetEnds(int x1, int y1, int x2, int y2, const std::shared_ptr<FloorGrid>& grid)
{
    mX1 = x1;
    mY1 = y1;
    mX2 = x2;
    mY2 = y2;
    // Without a grid the ends are still stored, but the picture stays where it was.
    if (grid == nullptr) {
        return;
    }
    const TVec2 first = grid->GetTile(x1, y1).GetPosition();
    const TVec2 second = grid->GetTile(x2, y2).GetPosition();
    const TVec2 middle((first.x + second.x) * 0.5f, (first.y + second.y) * 0.5f);
    // Ends at (100, 100) and (200, 100) give atan2(0, -100), a half turn, around the middle (150,
    // 100).
    const float angle = std::atan2(first.y - second.y, first.x - second.x);
    TMat3& transform = mSprite->GetSpec().transform;
    // This overwrites the whole matrix, so the translation has to be written after it.
    transform = TMat3::MakeRotation(angle);
    transform.m[2] = TVec3(middle.x, middle.y, 1.0f);
}

void Road::SetOwner(int owner, const TColor& tint)
{
    mOwner = owner;
    mSprite->GetSpec().color = tint;
}
