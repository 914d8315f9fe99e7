/*
 * Shows a board hexagon as one sprite that flickers at random between two textures. SetKind loads
 * the texture pair, Invalidate moves the sprite to its tile's place in the grid, and Draw lets
 * Twinkle swap the texture before drawing. Since the swap is tried in Draw, its rate follows the
 * number of draws, not elapsed time.
 */
#include "game/minigames/hexmap/HexTerrain.h"

#include "core/foundation/TPlatform.h"
#include "core/graphics/TSprite.h"
#include "core/graphics/TTexture.h"
#include "game/framework/world/FloorGrid.h"

using namespace Velt;

VG_DEFINE_CLASS_KINDS(HexTerrain, GSTileActor, GSActor, MouseObject);

namespace {

struct HexPictures {
    const char* lit;
    const char* unlit;
};

// Indexed by kind, so the order of the rows decides which colour a kind shows.
const HexPictures kHexPictures[HexTerrain::kKindCount] = {
    {"minigames/sct/on/tan_blue.png", "minigames/sct/off/off_tan_blue.png"},
    {"minigames/sct/on/tan_dkorange.png", "minigames/sct/off/off_tan_dkorange.png"},
    {"minigames/sct/on/tan_green.png", "minigames/sct/off/off_tan_green.png"},
    {"minigames/sct/on/tan_ltblue.png", "minigames/sct/off/off_tan_ltblue.png"},
    {"minigames/sct/on/tan_orange.png", "minigames/sct/off/off_tan_orange.png"},
    {"minigames/sct/on/tan_pink.png", "minigames/sct/off/off_tan_pink.png"},
    {"minigames/sct/on/tan_purple.png", "minigames/sct/off/off_tan_purple.png"},
};

} // namespace

HexTerrain::HexTerrain() : mImage(TSprite::Create(0, nullptr)) {}

void HexTerrain::SetKind(int kind)
{
    mKind = kind;
    // Guards the table index; a kind outside the range keeps the textures loaded for an earlier
    // kind.
    if (kind >= 0 && kind < kKindCount) {
        mLitPicture = TTexture::Get(kHexPictures[kind].lit);
        mUnlitPicture = TTexture::Get(kHexPictures[kind].unlit);
    }
    mImage->SetTexture(mUnlitPicture);
}

void HexTerrain::Invalidate()
{
    // The floor is held weakly; once it is gone the sprite keeps its last place.
    const std::shared_ptr<FloorGrid> grid = GetFloor().lock();
    if (grid == nullptr) {
        return;
    }
    const TVec2 position = grid->GetTilePosition(GetTileXY().x, GetTileXY().y);
    // Only the translation is replaced, so a scale or turn in the matrix survives.
    TVec3& translation = mImage->GetSpec().transform.m[2];
    translation = TVec3(position.x, position.y, 1.0f);
}

void HexTerrain::Draw(const TDrawSpec& spec)
{
    Twinkle();
    mImage->Draw(spec, -1);
}

void HexTerrain::Twinkle()
{
    TPlatform* platform = TPlatform::GetInstance();
    // The generator is asked last, so a hexagon without both pictures uses up no random number.
    if (mLitPicture == nullptr || mUnlitPicture == nullptr || platform == nullptr ||
        platform->Random() % kTwinkleChance != 0) {
        return;
    }
    mLit = !mLit;
    mImage->SetTexture(mLit ? mLitPicture : mUnlitPicture);
}
