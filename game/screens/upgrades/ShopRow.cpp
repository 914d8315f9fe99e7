/*
 * Builds and restyles one upgrade card out of shared text, picture, background and button objects.
 * Make creates the parts, applies the look for the given state and labels the button last, because
 * the label is taken from the name text once that has its colours. LayOut positions the parts
 * around an anchor, and Show uses the state it is given to decide whether the button or the status
 * text is seen. ShowPurchased switches an existing card to the bought look without rebuilding it.
 */
#include "game/screens/upgrades/ShopRow.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetMap.h"
#include "game/framework/app/GameText.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/upgrades/UpgradeTable.h"

#include <algorithm>

using namespace Velt;

VG_DEFINE_ROOT_CLASS(ShopRow);

namespace {

const char kCardFont[] = "fonts/advert.mvec";
const char kQuestionPicture[] = "shopping/question.png";
const char kBuyableCard[] = "shopping/shopping_buy.png";
const char kBoughtCard[] = "shopping/shopping_purchased.png";
const char kUnavailableCard[] = "shopping/shopping_unavailable.png";

// SetPlacement takes the vertical alignment before the horizontal one, so kCardTop and kCardLeft
// can share the value 0 and only the argument's position tells them apart.
constexpr int kCardTop = 0;
constexpr int kCardCentred = 1;
constexpr int kCardLeft = 0;

struct CardRgb {
    unsigned int r, g, b;
};

// The colours of one card state: the name's outline and fill, the description's fill and
// the status text's fill and outline.
struct CardColours {
    CardRgb nameOutline;
    CardRgb name;
    CardRgb description;
    CardRgb status;
    CardRgb statusOutline;
};

constexpr CardColours kBuyableColours{{51, 159, 214}, {210, 231, 236}, {255, 255, 255}, {0, 0, 0}, {0, 0, 0}};
constexpr CardColours kBoughtColours{{85, 179, 42}, {211, 236, 210}, {54, 128, 30}, {211, 236, 210}, {85, 179, 42}};
constexpr CardColours kUnavailableColours{
    {134, 134, 134}, {255, 255, 255}, {93, 93, 93}, {93, 93, 93}, {0, 0, 0}};
constexpr unsigned int kBoughtStatusOutlineWidth = 4;

std::shared_ptr<TextPackage> MakeCardText(const TString& text, int width, int size)
{
    auto package = std::make_shared<TextPackage>();
    package->SetText(text);
    package->SetWidth(width);
    package->SetFont(kCardFont);
    package->SetSize(size);
    return package;
}

void SetOutline(TextPackage& text, const CardRgb& colour)
{
    // Fill colours are passed as bytes but outlines as fractions of 1, so 51, 159, 214 becomes
    // about 0.2, 0.62, 0.84.
    text.SetOutlineColor(float(colour.r) / 255.0f, float(colour.g) / 255.0f, float(colour.b) / 255.0f, 1.0f);
}

// Leaves statusOutline alone: ShowBought applies it itself, together with the outline width that
// goes with it.
void ApplyColours(ShopRow& row, const CardColours& colours)
{
    SetOutline(*row.nameText, colours.nameOutline);
    row.nameText->SetColorBytes(colours.name.r, colours.name.g, colours.name.b);
    row.descriptionText->SetColorBytes(colours.description.r, colours.description.g, colours.description.b);
    row.statusText->SetColorBytes(colours.status.r, colours.status.g, colours.status.b);
}

std::shared_ptr<MouseObject> MakePicture(const std::shared_ptr<TTexture>& texture)
{
    auto picture = std::make_shared<MouseObject>();
    picture->GetSprite()->SetTexture(texture);
    const float width = texture != nullptr ? float(texture->GetWidth()) : 0.0f;
    const float height = texture != nullptr ? float(texture->GetHeight()) : 0.0f;
    // A picture without pixels (missing) keeps scale 1 rather than an infinite one.
    if (width > 0.0f && height > 0.0f) {
        // The smaller ratio wins so that both sides fit: 142 by 125 gives min(0.5, 1) = 0.5, while
        // 50 by 50 gives min(1.42, 2.5) = 1.42 and grows to 71 by 71.
        const float scale = std::min(ShopRow::kPictureBoxWidth / width, ShopRow::kPictureBoxHeight / height);
        picture->SetScaleXY(scale, scale);
    }
    return picture;
}

} // namespace

ShopRow ShopRow::Make(int upgrade, int state, bool hidden, TAssetMap& assets)
{
    ShopRow row;
    row.upgrade = upgrade;
    row.nameText = MakeCardText(GetUpgradeNameLabel(upgrade), 200, 18);
    row.nameText->SetOutlineWidth(1);
    row.descriptionText = MakeCardText(GetUpgradeDescriptionLabel(upgrade), 175, 16);
    // Hiding swaps only the picture; the name, description and price are still the upgrade's own.
    row.picture = MakePicture(assets.GetTexture(hidden ? TString(kQuestionPicture) : GetUpgradePicture(upgrade)));
    row.price = GetUpgradePrice(upgrade);
    row.buyButton = std::make_shared<SpriteButton>();
    row.background = std::make_shared<MouseObject>();
    // Starts empty. A buyable card keeps it blank and hidden until ShowPurchased fills it in.
    row.statusText = MakeCardText(TString(), 400, 40);
    if (state == kBuyableState) {
        row.ShowBuyable(assets);
    } else if (state == kBoughtState) {
        row.ShowBought(assets);
    } else {
        row.ShowUnavailable(assets);
    }
    row.LabelBuyButton();
    return row;
}

void ShopRow::ShowBuyable(TAssetMap& assets)
{
    ApplyColours(*this, kBuyableColours);
    background->GetSprite()->SetTexture(assets.GetTexture(kBuyableCard));
    statusText->SetVisible(false);
}

// Sets the look but not the status text's visibility, which is left to Show and ShowPurchased.
void ShopRow::ShowBought(TAssetMap& assets)
{
    ApplyColours(*this, kBoughtColours);
    background->GetSprite()->SetTexture(assets.GetTexture(kBoughtCard));
    buyButton->SetActive(false);
    SetOutline(*statusText, kBoughtColours.statusOutline);
    statusText->SetOutlineWidth(kBoughtStatusOutlineWidth);
    statusText->SetText(GetLocalizedString("purchased"));
}

void ShopRow::ShowUnavailable(TAssetMap& assets)
{
    ApplyColours(*this, kUnavailableColours);
    background->GetSprite()->SetTexture(assets.GetTexture(kUnavailableCard));
    buyButton->SetActive(false);
    statusText->SetText(GetLocalizedString("not_available"));
}

void ShopRow::ShowPurchased(TAssetMap& assets)
{
    ShowBought(assets);
    // A card built as buyable had this text hidden by ShowBuyable, so it is turned on here rather
    // than waiting for the next Show.
    statusText->SetVisible(true);
}

void ShopRow::LabelBuyButton()
{
    TextPackage& label = *buyButton->GetLabelPackage();
    // The copy comes first so that the size, placement and price set below are what the label ends
    // up with.
    label.CopyFrom(nameText);
    label.SetSize(18);
    label.SetPlacement(0, 0, kCardCentred, kCardCentred);
    TString priceText = GetLocalizedString("buy");
    // The localized text marks the price's place with [1], so each language can put the number
    // where its sentence needs it.
    ReplaceFirst(priceText, "[1]", IntToString(price));
    buyButton->SetLabel(priceText);
}

void ShopRow::LayOut(const TVec2& anchor)
{
    // Texts are placed on whole pixels, so any fraction of the anchor is dropped for them but kept
    // for the sprites.
    const int x = int(anchor.x);
    const int y = int(anchor.y);
    nameText->SetPlacement(x - 130, y - 75, kCardCentred, kCardLeft);
    descriptionText->SetPlacement(x - 140, y - 50, kCardTop, kCardLeft);
    picture->SetSpriteOffset(TVec2(anchor.x + 85.0f, anchor.y - 10.0f));
    background->SetSpriteOffset(anchor);
    buyButton->SetSpriteOffset(TVec2(anchor.x, anchor.y + 80.0f));
    // Same spot as the buy button, (190, 300) for the anchor (190, 220); Show never makes both
    // visible.
    statusText->SetPlacement(x, y + 80, kCardCentred, kCardCentred);
    buyButton->GetLabelPackage()->SetPlacement(0, 0, kCardCentred, kCardCentred);
}

void ShopRow::Show(bool shown, int state)
{
    nameText->SetVisible(shown);
    descriptionText->SetVisible(shown);
    picture->SetActive(shown);
    background->SetActive(shown);
    // The state comes from the caller on each call, so a card can change from button to status
    // text without being rebuilt.
    const bool buyable = state == kBuyableState;
    buyButton->SetActive(shown && buyable);
    buyButton->GetLabelPackage()->SetVisible(shown && buyable);
    statusText->SetVisible(shown && !buyable);
}
