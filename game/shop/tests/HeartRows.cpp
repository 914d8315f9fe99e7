/*
 * Builds a box from the heart picture's size and the number of hearts at full health, then
 * compares two boxes for closeness; without the picture, its size counts as zero and the box
 * shrinks to the line through the heart centres.
 */
#include "HeartRows.h"

#include "core/graphics/TAnimatedTexture.h"
#include "game/framework/app/GameDraw.h"
#include "game/shop/pets/Cat.h"
#include "game/shop/pets/CatAssetNames.h"

#include <memory>

using namespace Velt;

namespace ShopTest {

namespace {

constexpr float kHeartStep = 15.0f;
const TVec2 kFirstHeart(-20.0f, -20.0f);
// Rows at one height nearer than this side by side read as one.
constexpr float kRowGap = 12.0f;

} // namespace

HeartRowBox FullHeartRowAt(const Cat& pet, const TVec2& drawnAt)
{
    const std::shared_ptr<TAnimatedTexture> heart = GetGameAnimatedTexture(CatAssetNames::kHeartAnimation);
    const float width = heart != nullptr ? float(heart->GetWidth()) : 0.0f;
    const float height = heart != nullptr ? float(heart->GetHeight()) : 0.0f;
    const std::size_t hearts = Cat::GetHeartRow(pet.GetMaxHealth(), pet.GetMaxHealth(), true).size();
    const TVec2 first = drawnAt + kFirstHeart;
    // Hearts are centred on their points, so half a picture sticks out at each end: three hearts
    // 10 wide span 2 * 15 + 10 = 40.
    return {first.x - width / 2, first.x + kHeartStep * (float(hearts) - 1.0f) + width / 2, first.y - height / 2,
        first.y + height / 2};
}

bool HeartRowsRunTogether(const HeartRowBox& a, const HeartRowBox& b)
{
    const bool sameHeight = a.top < b.bottom && b.top < a.bottom;
    // The comparison is strict: rows 11 apart run together, rows 12 apart do not.
    const bool sideBySide = a.left < b.right + kRowGap && b.left < a.right + kRowGap;
    return sameHeight && sideBySide;
}

} // namespace ShopTest
