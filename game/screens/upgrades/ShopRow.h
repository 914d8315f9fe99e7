#pragma once

#include "core/foundation/ClassIdentity.h"
#include "core/foundation/TVec2.h"

#include <memory>

namespace Velt {
class TAssetMap;
} // namespace Velt

class MouseObject;
class SpriteButton;
class TextPackage;

// One card of the upgrade shop: the upgrade's name and description, its picture (a question
// mark while it is not yet offered), the card background, the buy button labelled with the
// price, and the status text ("purchased" or "not_available") shown in the button's place.
// The card's colours and background follow the upgrade's state: 1 buyable (blue), 2 bought
// (green), every other state unavailable (grey). A value record; copies share the objects.
// The owner registers the buy button, draws the parts and decides which cards show. Images
// come from the owner's asset map; a missing image leaves its sprite empty. Main thread only.
class ShopRow {
public:
    VG_DECLARE_ROOT_CLASS(ShopRow);

    static constexpr int kBuyableState = 1;
    static constexpr int kBoughtState = 2;
    // The box the upgrade picture is scaled down (or up) to fit, keeping its proportions.
    static constexpr float kPictureBoxWidth = 71.0f;
    static constexpr float kPictureBoxHeight = 125.0f;

    // The card of the upgrade (index 0..32) in the state; hidden shows the question-mark
    // picture in place of the upgrade's own.
    static ShopRow Make(int upgrade, int state, bool hidden, Velt::TAssetMap& assets);

    ShopRow() = default;
    virtual ~ShopRow() = default;
    ShopRow(const ShopRow&) = default;
    ShopRow& operator=(const ShopRow&) = default;

    // The bought look with the status text "purchased" shown: the look a card takes at its
    // purchase.
    void ShowPurchased(Velt::TAssetMap& assets);
    // Places the card on its anchor, the centre of the background.
    void LayOut(const Velt::TVec2& anchor);
    // Shows or hides the whole card; a shown card shows its buy button while the upgrade is
    // buyable (state 1), else its status text.
    void Show(bool shown, int state);

    std::shared_ptr<TextPackage> nameText;
    std::shared_ptr<TextPackage> descriptionText;
    std::shared_ptr<MouseObject> picture;
    std::shared_ptr<MouseObject> background;
    std::shared_ptr<TextPackage> statusText;
    std::shared_ptr<SpriteButton> buyButton;
    int price = 0;
    int upgrade = 0;

private:
    void ShowBuyable(Velt::TAssetMap& assets);
    void ShowBought(Velt::TAssetMap& assets);
    void ShowUnavailable(Velt::TAssetMap& assets);
    void LabelBuyButton();
};
