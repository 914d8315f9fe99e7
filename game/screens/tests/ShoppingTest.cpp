/*
 * Drives the upgrade shop with made-up strings, plain white pictures and a clock moved by hand,
 * and checks what it shows and what it writes to the player's record. A test first fills the
 * record, then opens a shop, which reads that record while it is built, and then clicks, scrolls
 * or ticks it. Money, upgrade states and the dialog queue live in the shared game application, so
 * each test sets up what it depends on. The first fixture owns the shop directly; the second opens
 * it through its Lua script, and there the window manager owns it.
 */
#include "game/screens/upgrades/Shopping.h"

#include "core/graphics/TAnimatedSprite.h"
#include "core/graphics/TDxTextureData.h"
#include "core/graphics/TTexture.h"
#include "core/graphics/assets/TAssetManager.h"
#include "core/ui/TModalWindow.h"
#include "game/framework/app/GameApplication.h"
#include "game/framework/audio/MusicManager.h"
#include "game/framework/tests/PixelTexture.h"
#include "game/framework/widgets/SpriteButton.h"
#include "game/framework/widgets/SpriteScrollbar.h"
#include "game/framework/widgets/TextPackage.h"
#include "game/framework/world/MouseObject.h"
#include "game/screens/ScreenWindowClasses.h"
#include "game/screens/startmenu/StartMenu.h"
#include "game/screens/upgrades/UpgradeTable.h"
#include "game/screens/tests/SourceAssets.h"
#include "game/shop/tests/ShopFixture.h"

#include <climits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Velt;

namespace {

using States = std::map<int, int>;

// The first three are card backgrounds, picked by an upgrade's state: 1 shows the buy card, 2 the
// purchased one, and any other value the unavailable one. The question mark stands in for the
// upgrade's own picture in that last group.
const char kBuyCard[] = "shopping/shopping_buy.png";
const char kBoughtCard[] = "shopping/shopping_purchased.png";
const char kUnavailableCard[] = "shopping/shopping_unavailable.png";
const char kQuestion[] = "shopping/question.png";
const char* const kShopButtonPictures[] = {"buttons/buttonup.png", "buttons/buttonrollover.png", "buttons/buttondown.png"};

// The sold upgrades in index order: all but the given wallpapers (10, 20) and floors (11, 22).
const std::vector<int> kListedUpgrades = {
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32};

// Holds one shop at a time together with the textures it draws. A card's place is its index in
// GetRows(), which differs from its upgrade index as soon as the states reorder the list, so the
// helpers take places and the record is read by upgrade.
class ShoppingTest : public ShopTest::ShopFixture {
protected:
    ShoppingTest()
    {
        // The [1] marks where the shop puts its number: a price of 125 reads "$125" and 275 of
        // money reads "Cash 275". The tests compare against these finished texts.
        std::vector<std::pair<std::string, std::string>> rows = {{"buy", "$[1]"}, {"cash", "Cash [1]"},
            {"purchased", "Bought"}, {"not_available", "Later"}, {"upgrades_title", "Upgrades"}, {"done", "Done"}};
        // Upgrades run from 0 to 32 while their strings are numbered 1 to 33, so the loop covers
        // the four given upgrades too, although they get no card.
        for (int number = 1; number <= 33; ++number) {
            rows.emplace_back("upgrade_name_" + std::to_string(number), "Name " + std::to_string(number));
            rows.emplace_back("upgrade_dec_" + std::to_string(number), "About " + std::to_string(number));
        }
        AddStrings(rows);
        // Opening the pause dialog from here merely appends to a global string, so no real pause
        // window gets built.
        AddFile("scripts/pause.lua", "gOpened = (gOpened or '') .. 'pause;'");
        // A player whose saved game the purchases write.
        CreateGameApplication(nullptr)->CreateNewUser("Ann");
        // The queue tests expect exactly one entry after queueing one dialog, so nothing may be
        // left over from creating the player.
        Game().ClearQueue();
        // The buttons' hit test renders into a probe texture.
        EXPECT_TRUE(TDxTextureData::ChooseTextureFormats(device));
        for (const char* button : kShopButtonPictures) {
            Picture(button, 140, 40);
        }
        for (const char* card : {kBuyCard, kBoughtCard, kUnavailableCard}) {
            Picture(card, 360, 230);
        }
        Picture(kQuestion, 50, 100);
        // Every upgrade picture fits its box exactly, but for the slow lever's (up_15, upgrade
        // 0), twice as wide as the box and lower; the disco ball's (up_2, upgrade 16) is missing.
        for (int number = 1; number <= 33; ++number) {
            // Number 2 is skipped, which leaves the shop asking for a picture that was never
            // registered.
            if (number != 2) {
                const std::string name = "shopping/up_" + std::to_string(number) + ".png";
                Picture(name.c_str(), number == 15 ? 142 : 71, number == 15 ? 50 : 125);
            }
        }
    }

    // Closes the shop while the fixture below, with its device and game application, is still
    // alive.
    ~ShoppingTest() override { shop.reset(); }

    // Registers an opaque white texture under the asset name, so the shop finds it without a file,
    // and keeps the same pointer in the map. Tests can then compare textures by identity. It has
    // to run before the shop that uses the picture is built.
    void Picture(const char* name, int width, int height)
    {
        auto picture = std::make_shared<PixelTexture>(width, height, name);
        std::fill(picture->pixels.begin(), picture->pixels.end(), 0xFFFFFFFFu);
        assets.RegisterAsset(name, picture, false);
        pictures[name] = picture;
    }

    // A new player's record but for the upgrades named and the money. The play level -1 (no
    // level yet) offers nothing more when the shop opens.
    void Saved(const States& states, int money)
    {
        // The reset comes first: otherwise upgrades bought in an earlier case of the same test
        // would still be in the record. Upgrades not named keep their new-player state.
        Game().ResetGameState();
        for (const auto& [upgrade, state] : states) {
            Record().Upgrades[std::size_t(upgrade)] = state;
        }
        Record().Money_Available = money;
    }

    // The recording device draws no pixels for the alpha test: a threshold of 0 makes the
    // buttons' boxes count.
    Shopping& Shop()
    {
        // The old shop must go before the new one is built. With the assignment alone, make_unique
        // would construct the second shop while the first still existed, although GetCurrent() can
        // name just one of them.
        shop.reset();
        shop = std::make_unique<Shopping>();
        for (const ShopRow& row : shop->GetRows()) {
            row.buyButton->SetHitThreshold(0);
        }
        shop->GetDoneButton()->SetHitThreshold(0);
        // Throws away what opening the shop logged, so that a later count of cash register rings
        // starts from zero.
        log.Take();
        return *shop;
    }

    // Lists the upgrade indices by place, which is the form the expected orders are written in.
    static std::vector<int> Order(const Shopping& shopping)
    {
        std::vector<int> order;
        for (const ShopRow& row : shopping.GetRows()) {
            order.push_back(row.upgrade);
        }
        return order;
    }

    // The upgrades of the first seven cards.
    static std::vector<int> OnSale(const Shopping& shopping)
    {
        const std::vector<int> order = Order(shopping);
        // The minimum keeps the end iterator inside the list should there be fewer than seven
        // cards.
        return std::vector<int>(order.begin(), order.begin() + std::min<std::size_t>(order.size(), 7));
    }

    // at() throws for a name that was never registered, where operator[] would add a null texture
    // and let a comparison with a missing picture pass.
    std::shared_ptr<TTexture> Texture(const std::string& name) const { return pictures.at(name); }

    // The middle of a card's buy button, 80 pixels below the card's anchor. Place 0 at step 0 has
    // its anchor at (190, 220), so its button is clicked at (190, 300).
    static TPoint ButtonOf(int place, int step = 0)
    {
        const TVec2 anchor = Shopping::CardAnchor(place, step);
        return TPoint(int(anchor.x), int(anchor.y) + 80);
    }

    // Sends move, press and release at one point through the shop's own handlers, so that a
    // running tutorial can take the click before the buttons do. It does not tick the shop.
    static void Click(Shopping& shopping, const TPoint& at)
    {
        shopping.OnMouseMove(at);
        shopping.OnMouseDown(at);
        shopping.OnMouseUp(at);
    }

    // How often the cash register rang since the last look (the test has no sound files, so
    // each play logs the missing sound).
    int CashRegisterRings()
    {
        // Taking the log also empties it, so two calls in a row count separate stretches: the
        // second returns 0 unless something rang in between.
        int rings = 0;
        for (const std::string& line : log.Take()) {
            rings += line.find("Sound asset not found: audio/sfx/cash_register.ogg") != std::string::npos ? 1 : 0;
        }
        return rings;
    }

    // Moves the scroll knob onto the step as a press on the rail does, then ticks.
    void ScrollTo(Shopping& shopping, int step)
    {
        // Aims at the middle of the step's share of the 440 pixel rail, which starts at y 120. The
        // added half keeps rounding from tipping the press into a neighbouring step.
        const float fraction = (float(step) + 0.5f) / float(Shopping::kScrollSteps);
        shopping.GetScrollbar()->OnMouseDown(TVec2(765.0f, 120.0f + 440.0f * fraction));
        shopping.GetScrollbar()->OnMouseUp();
        // A failed ASSERT leaves this helper without ticking, but the calling test carries on.
        ASSERT_EQ(shopping.GetScrollbar()->GetStep(), step);
        Tick(shopping);
    }

    // One frame of 20 milliseconds. The clock has to move before Animate(), which works out the
    // time passed from it.
    void Tick(Shopping& shopping)
    {
        data->now += 20;
        shopping.Animate();
    }

    using Pair = std::pair<int, int>;
    // As pairs, points can be compared with == and a failure prints both coordinates.
    static Pair XY(const TPoint& point) { return Pair(point.x, point.y); }
    static Pair XY(int x, int y) { return Pair(x, y); }

    // Both halves are needed: a button may be disabled and still show its normal picture, and that
    // does not count as grey.
    static bool IsGrey(const SpriteButton& button, const std::shared_ptr<TTexture>& upImage)
    {
        return !button.IsEnabled() && button.GetStateImage(0) != upImage;
    }

    // Members are destroyed in reverse order, so the assets and pictures declared here outlive the
    // shop below them.
    TAssetManager assets;
    std::map<std::string, std::shared_ptr<PixelTexture>> pictures;
    std::unique_ptr<Shopping> shop;
};

// The list has three groups, each in index order: state 1, then state 2, then the rest. In the
// mixed record 1, 5 and 30 are on sale, 0 and 3 are bought, and 2, 4, 6 and so on follow. The loop
// then compares each card with the state in the record, not with the case table, so upgrades a
// case leaves out are checked as well.
TEST_F(ShoppingTest, TheCardsListTheBuyableThenTheBoughtThenTheRestEachDecoratedByItsState)
{
    const struct {
        const char* name;
        States states;
        std::vector<int> order;
    } cases[] = {
        {"new player: 29 question cards, no given upgrade", {}, kListedUpgrades},
        {"mixed record", {{5, 1}, {1, 1}, {3, 2}, {0, 2}, {9, 0}, {30, 1}},
            {1, 5, 30, 0, 3, 2, 4, 6, 7, 8, 9, 12, 13, 14, 15, 16, 17, 18, 19, 21, 23, 24, 25, 26, 27, 28, 29, 31,
                32}},
        // The given wallpapers and floors stay out whatever their state.
        {"given upgrades in every state", {{10, 2}, {11, 1}, {20, 2}, {22, 0}}, kListedUpgrades},
        // Only a damaged saved game holds a state outside 0..3: it is listed with the rest.
        {"a state of 7", {{12, 7}, {13, 1}},
            {13, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 14, 15, 16, 17, 18, 19, 21, 23, 24, 25, 26, 27, 28, 29, 30, 31,
                32}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saved(c.states, 100000);
        Shopping& shopping = Shop();
        ASSERT_EQ(Order(shopping), c.order);
        for (const ShopRow& row : shopping.GetRows()) {
            SCOPED_TRACE(row.upgrade);
            const int state = Record().Upgrades[std::size_t(row.upgrade)];
            // An empty name means the button is not registered with the shop. Just the cards on
            // sale may be registered, since a registered button takes part in the clicks.
            const bool registered = !shopping.GetRegistry().FindName(row.buyButton.get()).IsEmpty();
            EXPECT_EQ(row.price, GetUpgradePrice(row.upgrade));
            EXPECT_EQ(row.buyButton->GetLabel(), TString::Format("$%d", row.price));
            EXPECT_EQ(row.nameText->GetText(), GetUpgradeNameLabel(row.upgrade));
            EXPECT_EQ(row.descriptionText->GetText(), GetUpgradeDescriptionLabel(row.upgrade));
            const std::shared_ptr<TTexture>& background = row.background->GetSprite()->GetTexture();
            const std::shared_ptr<TTexture>& picture = row.picture->GetSprite()->GetTexture();
            if (state == 1) {
                EXPECT_EQ(background, Texture(kBuyCard));
                EXPECT_NE(picture, Texture(kQuestion));
                EXPECT_TRUE(registered);
                EXPECT_EQ(row.nameText->GetColor().r, 210.0f / 255.0f);
                EXPECT_EQ(row.buyButton->GetLabelPackage()->GetColor().r, 210.0f / 255.0f);
            } else if (state == 2) {
                EXPECT_EQ(background, Texture(kBoughtCard));
                EXPECT_NE(picture, Texture(kQuestion));
                EXPECT_FALSE(registered);
                EXPECT_FALSE(row.buyButton->IsActive());
                EXPECT_EQ(row.statusText->GetText(), TString("Bought"));
                EXPECT_EQ(row.nameText->GetColor().g, 236.0f / 255.0f);
                EXPECT_EQ(row.descriptionText->GetColor().g, 128.0f / 255.0f);
            } else {
                // This branch takes states 0 and 3 as well as the damaged 7, which therefore has
                // to look like an upgrade not yet offered.
                EXPECT_EQ(background, Texture(kUnavailableCard));
                EXPECT_EQ(picture, Texture(kQuestion));
                EXPECT_FALSE(registered);
                EXPECT_FALSE(row.buyButton->IsActive());
                EXPECT_EQ(row.statusText->GetText(), TString("Later"));
                EXPECT_EQ(row.descriptionText->GetColor().g, 93.0f / 255.0f);
            }
        }
    }
}

TEST_F(ShoppingTest, PicturesAreScaledToFitTheirBoxKeepingTheirShape)
{
    // The scale is the smaller of 71 / width and 125 / height, so the whole picture fits the box.
    // The 142 by 50 lever gives 0.5 and 2.5, hence 0.5. The 50 by 100 question mark gives 1.42 and
    // 1.25, hence 1.25, which shows that small pictures are enlarged. State 3 makes upgrade 5 show
    // the question mark.
    const struct {
        const char* name;
        int upgrade;
        int state;
        float scale;
    } cases[] = {
        {"twice as wide as the box", 0, 1, 0.5f},
        {"exactly the box", 17, 2, 1.0f},
        {"question mark, taller than wide", 5, 3, 1.25f},
        {"missing picture keeps its scale", 16, 1, 1.0f},
    };
    States states;
    for (const auto& c : cases) {
        states[c.upgrade] = c.state;
    }
    Saved(states, 0);
    Shopping& shopping = Shop();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        for (const ShopRow& row : shopping.GetRows()) {
            if (row.upgrade == c.upgrade) {
                EXPECT_FLOAT_EQ(row.picture->GetScale().x, c.scale);
                EXPECT_FLOAT_EQ(row.picture->GetScale().y, c.scale);
            }
        }
    }
}

// The expected values follow from the prices: upgrade 0 costs 125 and upgrade 1 costs 300. With
// 400, buying upgrade 0 leaves 275. Upgrade 1 was affordable before the click and no longer is, so
// it turns grey together with 7, while 2, 3, 5 and 6 stay within reach.
TEST_F(ShoppingTest, ABuyButtonBuysWhileTheCashCoversThePriceAndGreysEveryButtonItNoLongerCovers)
{
    // Seven cards on sale; places 4 to 6 (upgrades 5, 6, 7) are not shown at step 0.
    const States onSale = {{0, 1}, {1, 1}, {2, 1}, {3, 1}, {5, 1}, {6, 1}, {7, 1}};
    // Upgrade 4 is not on sale, so from place 4 on the place and the upgrade index differ by one.
    // Mixing up the two would show in these cards.
    const std::vector<int> order = {0, 1, 2, 3, 5, 6, 7};
    const struct {
        const char* name;
        int money;
        int place;
        bool bought;
        int moneyAfter;
        std::set<int> greyAfter;
    } cases[] = {
        {"exactly the price leaves nothing", 125, 0, true, 0, {1, 2, 3, 5, 6, 7}},
        {"one short: the button is grey and the click does nothing", 124, 0, false, 124, {0, 1, 2, 3, 5, 6, 7}},
        {"the dearer cards turn grey at once, hidden ones too", 400, 0, true, 275, {1, 7}},
        {"no money", 0, 2, false, 0, {0, 1, 2, 3, 5, 6, 7}},
        {"the most money there is", INT_MAX, 1, true, INT_MAX - 300, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Saved(onSale, c.money);
        // Writes the starting record to the saved game. In the cases without a purchase the later
        // load must bring back this record and not one from an earlier case.
        Game().SaveSettings();
        Shopping& shopping = Shop();
        ASSERT_EQ(Order(shopping).size(), kListedUpgrades.size());
        ASSERT_EQ(OnSale(shopping), order);
        // The row is a copy, but its pointers lead to the card's own widgets, so the checks after
        // the click see what the purchase did to them.
        const ShopRow row = shopping.GetRows()[std::size_t(c.place)];
        Click(shopping, ButtonOf(c.place));

        // No tick runs between the click and these checks. Record, cash text, card and grey
        // buttons must therefore be up to date as soon as the mouse button is released.
        EXPECT_EQ(Record().Money_Available, c.moneyAfter);
        EXPECT_EQ(Record().Upgrades[std::size_t(row.upgrade)], c.bought ? 2 : 1);
        EXPECT_EQ(Record().IntMetrics[Shopping::kBoughtUpgradesMetric], c.bought ? 1 : 0);
        // The first purchase earns the bronze of the shopping trophy.
        EXPECT_EQ(Game().GetTrophyState(18), c.bought ? 1 : 4);
        EXPECT_EQ(CashRegisterRings(), c.bought ? 1 : 0);
        EXPECT_EQ(shopping.GetCashText()->GetText(), TString::Format("Cash %d", c.moneyAfter));
        EXPECT_EQ(OnSale(shopping), order) << "the bought card keeps its place";
        EXPECT_EQ(row.background->GetSprite()->GetTexture(), Texture(c.bought ? kBoughtCard : kBuyCard));
        EXPECT_EQ(row.statusText->IsVisible(), c.bought);
        EXPECT_EQ(row.buyButton->IsActive(), !c.bought);
        EXPECT_EQ(shopping.GetRegistry().FindName(row.buyButton.get()).IsEmpty(), c.bought);
        // Every card whose price the cash no longer covers turns grey, the ones on sale
        // included; only the bought one is out of the question.
        for (const ShopRow& other : shopping.GetRows()) {
            // Limits the check to the other cards on sale. Cards in other states have no active
            // buy button whose colour could matter.
            if (other.upgrade != row.upgrade && std::count(order.begin(), order.end(), other.upgrade) == 1) {
                EXPECT_EQ(IsGrey(*other.buyButton, Texture(kShopButtonPictures[0])), c.greyAfter.count(other.upgrade) == 1)
                    << other.upgrade;
            }
        }

        // The purchase is in the saved game, with its count.
        const ProgressRecord afterBuy = Record();
        Game().ResetGameState();
        Game().LoadSettings();
        EXPECT_EQ(Record().Money_Available, afterBuy.Money_Available);
        EXPECT_EQ(Record().Upgrades, afterBuy.Upgrades);
        EXPECT_EQ(Record().IntMetrics, afterBuy.IntMetrics);

        // Neither a second click nor a direct call buys the card again.
        Click(shopping, ButtonOf(c.place));
        // The direct call goes around the disabled button, so Buy() has to refuse by itself. After
        // the purchase from INT_MAX the cash still covers the 300, which leaves the bought state
        // as the reason; in the cases one short or without money it is the cash.
        shopping.Buy(row.upgrade, c.place);
        EXPECT_EQ(Record().Money_Available, c.moneyAfter);
        EXPECT_EQ(CashRegisterRings(), 0);
    }
}

// Just state 1 can be bought. The 5000 would cover the slow lever's 125 many times over, and
// neither the damaged state 7 nor the unoffered state 0 may change the money or the record.
TEST_F(ShoppingTest, ACardInADamagedStateCannotBeBought)
{
    Saved({{12, 7}, {14, 0}}, 5000);
    Shopping& shopping = Shop();
    // Buy() wants the card's place besides its upgrade, and the place depends on the sorted list,
    // so it is looked up instead of assumed.
    for (int place = 0; place < int(shopping.GetRows().size()); ++place) {
        const ShopRow& row = shopping.GetRows()[std::size_t(place)];
        if (row.upgrade == 12 || row.upgrade == 14) {
            shopping.Buy(row.upgrade, place);
        }
    }
    // With 29 cards the places run from 0 to 28, so these two lie just outside at either end. Both
    // calls must leave everything as it was.
    shopping.Buy(0, -1);
    shopping.Buy(0, 29);
    EXPECT_EQ(Record().Money_Available, 5000);
    EXPECT_EQ(Record().Upgrades[12], 7);
    EXPECT_EQ(Record().Upgrades[14], 0);
    EXPECT_EQ(CashRegisterRings(), 0);
}

// Step s shows the places 2s to 2s + 3. Step 1 shows 2 to 5, and step 13 would show 26 to 29, but
// the list ends at 28. Going back to step 0 at the end proves that hidden cards come back.
TEST_F(ShoppingTest, TheScrollStepShowsTwoLinesOfTwoCardsFromItsLine)
{
    // The first card is on sale, the other 28 are not yet offered.
    Saved({{0, 1}}, 1000);
    Shopping& shopping = Shop();
    ASSERT_EQ(shopping.GetRows().size(), 29u);
    const struct {
        int step;
        std::set<int> shown;
    } cases[] = {{0, {0, 1, 2, 3}}, {1, {2, 3, 4, 5}}, {13, {26, 27, 28}}, {0, {0, 1, 2, 3}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step);
        ScrollTo(shopping, c.step);
        for (int place = 0; place < 29; ++place) {
            const ShopRow& row = shopping.GetRows()[std::size_t(place)];
            const bool shown = c.shown.count(place) == 1;
            EXPECT_EQ(row.nameText->IsVisible(), shown) << place;
            EXPECT_EQ(row.descriptionText->IsVisible(), shown) << place;
            EXPECT_EQ(row.background->IsActive(), shown) << place;
            EXPECT_EQ(row.picture->IsActive(), shown) << place;
            const bool onSale = place == 0;
            // A visible card has either a buy button with its label or a status text, never both.
            // Here just place 0 is on sale, so the others carry the status text.
            EXPECT_EQ(row.buyButton->IsActive(), shown && onSale) << place;
            EXPECT_EQ(row.buyButton->GetLabelPackage()->IsVisible(), shown && onSale) << place;
            EXPECT_EQ(row.statusText->IsVisible(), shown && !onSale) << place;

            const TVec2 anchor = Shopping::CardAnchor(place, c.step);
            const int x = int(anchor.x);
            const int y = int(anchor.y);
            // Positions are checked for hidden cards too: scrolling moves the whole list, not
            // merely the four cards in view.
            EXPECT_EQ(row.background->GetSpritePosition(), anchor) << place;
            EXPECT_EQ(row.picture->GetSpritePosition(), TVec2(anchor.x + 85.0f, anchor.y - 10.0f)) << place;
            EXPECT_EQ(row.buyButton->GetSpritePosition(), TVec2(anchor.x, anchor.y + 80.0f)) << place;
            EXPECT_EQ(XY(row.nameText->GetAnchor()), XY(x - 130, y - 75)) << place;
            EXPECT_EQ(XY(row.descriptionText->GetAnchor()), XY(x - 140, y - 50)) << place;
            EXPECT_EQ(XY(row.statusText->GetAnchor()), XY(x, y + 80)) << place;
        }
    }
}

TEST_F(ShoppingTest, CardsSitInTwoColumnsOnLines250Apart)
{
    const struct {
        int place, step;
        float x, y;
    } cases[] = {
        {0, 0, 190, 220}, {1, 0, 570, 220}, {2, 0, 190, 470}, {3, 0, 570, 470}, {4, 0, 190, 720},
        {2, 1, 190, 220}, {5, 1, 570, 470}, {0, 1, 190, -30},
        {26, 13, 190, 220}, {27, 13, 570, 220}, {28, 13, 190, 470}, {0, 13, 190, -3030},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Shopping::CardAnchor(c.place, c.step), TVec2(c.x, c.y)) << c.place << " at step " << c.step;
    }
}

// Each case is checked twice: once through the static rule with plain flags, and once by opening a
// shop beside a real game mode or start menu, which it has to notice by itself.
TEST_F(ShoppingTest, TheTutorialStartsOnlyInTheShopAfterLevelTwoWithNoGameModeOrStartMenu)
{
    AddFile("tutorials/shopping.tut", "PauseTill Click\n");
    // The start menu built in some cases needs these labels.
    AddStrings({{"gamemode1", "Play"}, {"gamemode2", "Minigames"}, {"options", "Options"}, {"medals", "Trophies"},
        {"changeplayer", "Change Player"}, {"welcome", "Hi [1]"}, {"version1", "V"}, {"copyright", "C"}});
    const struct {
        int playLevel;
        bool gameMode, startMenu;
        bool tutorial;
    } cases[] = {
        {1, false, false, true},
        {2, false, false, false},
        {0, false, false, false},
        {1, true, false, false},
        {1, false, true, false},
        {1, true, true, false},
        {2, true, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "level " << c.playLevel << (c.gameMode ? ", game mode" : "")
                                        << (c.startMenu ? ", start menu" : ""));
        EXPECT_EQ(Shopping::ShouldPlayTutorial(c.playLevel, c.gameMode, c.startMenu), c.tutorial);
        SetPlayLevel(c.playLevel);
        Record().Money_Available = 1000;
        // Mode and menu must exist before the shop opens, because whether the tutorial runs is
        // already settled when Shop() returns. They are taken down in the reverse order, the shop
        // first.
        auto mode = c.gameMode ? std::make_unique<GameMode1>() : nullptr;
        auto menu = c.startMenu ? std::make_unique<StartMenu>() : nullptr;
        Shopping& shopping = Shop();
        EXPECT_EQ(shopping.GetTutorial().IsRunning(), c.tutorial);
        shop.reset();
        menu.reset();
        mode.reset();
    }
}

// The same click at the same spot is made twice. While the tutorial waits, it uses up the click
// and the money stays at 1000; once the tutorial has ended, the click reaches the button and buys
// for 125, leaving 875.
TEST_F(ShoppingTest, ARunningTutorialTakesTheClickBeforeTheShop)
{
    // The wait holds while a line is left to run after it.
    AddFile("tutorials/shopping.tut", "PauseTill Click\nPauseGame false\n");
    SetPlayLevel(1);
    Record().Money_Available = 1000;
    Shopping& shopping = Shop();
    // Level 1 offers the slow belt lever (upgrade 0) first.
    ASSERT_EQ(shopping.GetRows().front().upgrade, 0);
    // The first tick runs the script as far as its wait. A click before that would not find the
    // tutorial waiting.
    Tick(shopping);
    ASSERT_TRUE(shopping.GetTutorial().IsWaitingForClick());
    // The host has been up long enough for a click to answer him.
    for (int tick = 0; tick < 10; ++tick) {
        Tick(shopping);
    }
    ASSERT_TRUE(shopping.GetTutorial().IsClickWaitAnswerable());
    Click(shopping, ButtonOf(0));
    EXPECT_EQ(Record().Money_Available, 1000);
    // The click just ends the wait; this tick runs the remaining line and finishes the tutorial.
    Tick(shopping);
    ASSERT_FALSE(shopping.GetTutorial().IsRunning());
    Click(shopping, ButtonOf(0));
    EXPECT_EQ(Record().Money_Available, 875);
}

// Pausing stops the music, and the time spent paused must not reach the animation. Ten seconds
// pass on the clock, yet the backdrop moves by 0.02 seconds' worth, as in an ordinary 20
// millisecond tick.
TEST_F(ShoppingTest, AfterAPauseTheFirstTickCountsOneShortStep)
{
    Shopping& shopping = Shop();
    EXPECT_EQ(Shopping::GetCurrent(), &shopping);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kShopping), static_cast<LiveScreen*>(&shopping));
    Tick(shopping);
    Tick(shopping);
    shopping.SetPaused(true);
    ASSERT_NE(MusicManager::GetInstance(), nullptr);
    EXPECT_TRUE(MusicManager::GetInstance()->IsPaused());
    data->now += 10000;
    shopping.SetPaused(false);
    EXPECT_FALSE(MusicManager::GetInstance()->IsPaused());
    const float before = shopping.GetBackdrop().GetScroll();
    shopping.Animate();
    EXPECT_NEAR(shopping.GetBackdrop().GetScroll() - before, 0.02f * PawBackground::kScrollPerSecond, 1e-6f);
    // The shop never reacts to keys.
    EXPECT_FALSE(shopping.OnPauseKey('P', 0));

    // Closing the shop must clear both ways of finding it, or later callers would get a dangling
    // pointer.
    shop.reset();
    EXPECT_EQ(Shopping::GetCurrent(), nullptr);
    EXPECT_EQ(LiveScreens::GetLive(LiveScreens::kShopping), nullptr);
}

// Opens the shop as a dialog through the game's own script and window factories. The inherited
// shop pointer stays null, so these tests reach the screen through GetCurrent(), which turns null
// once the dialog is destroyed.
class ShoppingScriptTest : public ShoppingTest {
protected:
    ShoppingScriptTest()
    {
        AddFile("scripts/shopping.lua", ReadSourceAsset("scripts/shopping.lua"));
        for (const GameWindowClass& windowClass : GetScreenWindowClasses()) {
            manager->RegisterWindowFactory(windowClass.name, windowClass.factory);
        }
    }

    // Opens the game's screen script as the root window opens it; the dialog on top after it.
    TModalWindow* Open()
    {
        EXPECT_EQ(Lua().DoLuaString("return function() DoModal('scripts/shopping.lua') end", -1, 0), 0);
        TModalWindow* top = manager->GetTopModal();
        // EXPECT is used because ASSERT cannot leave a function that returns a value. The null
        // test comes first so that a script that failed to open is reported without dereferencing
        // it.
        EXPECT_TRUE(top != nullptr && top->GetName() == TString("shoppingwindow"));
        if (Shopping* opened = Shopping::GetCurrent()) {
            opened->GetDoneButton()->SetHitThreshold(0);
        }
        return top;
    }

    // Closing takes effect by way of messages and deferred destruction. Messages go first because
    // handling one can mark a window for destruction, and further rounds pick up what the previous
    // one set off.
    void Settle()
    {
        for (int round = 0; round < 4; ++round) {
            manager->ProcessMessages();
            manager->ProcessDeferredDestroys();
        }
    }

    // The cast is unchecked, so it relies on the manager's script being a TWindowScript.
    TWindowScript& Lua() { return *static_cast<TWindowScript*>(manager->GetScript()); }
};

// The message must have "quit", in lower case, as its complete first word. "Quit" fails on case,
// "quitting" on the longer word, "go quit" on position, and the empty message has no word; they
// raise no error and leave dialog and queue alone. "quit now please" counts, whatever follows the
// first word.
TEST_F(ShoppingScriptTest, QuitAsFirstWordEmptiesTheQueueAndCloses)
{
    TModalWindow* top = Open();
    ASSERT_NE(Shopping::GetCurrent(), nullptr);
    Game().QueueDialog("scripts/progress.lua");
    for (const char* ignored : {"Quit", "quitting", "go quit", ""}) {
        ASSERT_EQ(Lua().DoLuaString(TString::Format("OnGameMessage('%s')", ignored), -1, 0), 0) << ignored;
        Settle();
        EXPECT_EQ(manager->GetTopModal(), top) << ignored;
    }
    EXPECT_EQ(Game().GetQueue().size(), 1u);
    ASSERT_EQ(Lua().DoLuaString("OnGameMessage('quit now please')", -1, 0), 0);
    Settle();
    // The dialog is gone by now, so top serves just as an address to compare and must not be
    // dereferenced.
    EXPECT_NE(manager->GetTopModal(), top);
    EXPECT_EQ(Shopping::GetCurrent(), nullptr);
    EXPECT_TRUE(Game().GetQueue().empty());
    // The binding went with the shop.
    EXPECT_NE(Lua().DoLuaString("OnGameMessage('quit')", -1, 0), 0);
}

// Unlike the quit message, the Done button keeps the queue: the dialog queued while the shop was
// open is still first in line after it closes.
TEST_F(ShoppingScriptTest, DoneClosesAndTheGameGoesOnWithItsQueue)
{
    TModalWindow* top = Open();
    ASSERT_NE(Shopping::GetCurrent(), nullptr);
    Game().QueueDialog("scripts/progress.lua");
    Click(*Shopping::GetCurrent(), TPoint(730, 25));
    Settle();
    EXPECT_NE(manager->GetTopModal(), top);
    EXPECT_EQ(Shopping::GetCurrent(), nullptr);
    ASSERT_EQ(Game().GetQueue().size(), 1u);
    EXPECT_EQ(Game().GetQueue().front(), TString("scripts/progress.lua"));
}

} // namespace
